// Timings of the program's own operations on generated fixtures. bench/run
// compares each against the floor of a plain tool on the same data.
//   TRACKLOOM_BENCH_LIBRARY  the generated music library (300 artists x 10 albums x 12 songs)
//   TRACKLOOM_BENCH_OUT      a folder for playlists and selection files
//   TRACKLOOM_BENCH_READ_THREADS  reader threads of the scans (unset: sized from the hardware)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "album/AlbumOrder.hpp"
#include "album/TrackReader.hpp"
#include "app/TrackloomApp.hpp"
#include "app/TrackloomView.hpp"
#include "dialogs/SongListDlg.hpp"
#include "winsys/Dialog.hpp"
#include "winsys/ModalHost.hpp"

namespace {

// Answers every file dialog with one path and lets messages pass unseen. A
// dialog is built with its widgets, filled, and ended through its own OK.
class BenchHost : public ModalHost {
public:
    std::string fileAnswer;
    int RunDialog(CDialog& dialog) override {
        dialog.CreateDialogWindow();
        dialog.OnInitDialog();
        dialog.OnOK();
        return dialog.GetResult();
    }
    void ShowMessage(const std::string&) override {}
    std::optional<std::string> RunFileDialog(const FileDialogRequest&) override { return fileAnswer; }
    std::optional<std::string> RunFolderPicker(const FolderPickerRequest&) override { return std::nullopt; }
};

std::string g_library;
std::string g_out;
BenchHost g_host;
std::unique_ptr<CTrackloomView> g_view;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

int ReaderThreads() { return std::atoi(Env("TRACKLOOM_BENCH_READ_THREADS").c_str()); }

void Scan(int readTracks) {
    g_view->OnClearList();
    g_view->m_bReadTrackNumbers = readTracks;
    g_view->m_nReadThreads = ReaderThreads();
    g_view->ScanMusicDirectory(g_library + "/-");
}

void BM_ScanReadingOff(benchmark::State& state) {
    for (auto _ : state) Scan(0);
    state.counters["albums"] = g_view->m_nAlbums;
}

void BM_ScanReadingOn(benchmark::State& state) {
    for (auto _ : state) Scan(1);
    state.counters["albums"] = g_view->m_nAlbums;
    state.counters["reader_threads"] = ReaderThreads() > 0 ? ReaderThreads() : ParallelTrackReader::DefaultThreads();
}

void BM_RefreshAlbumList(benchmark::State& state) {
    Scan(0);
    for (auto _ : state) g_view->RefreshAlbumList();
}

// The floor of the refresh: 3000 plain rows into the same list widget.
void BM_PlainRows(benchmark::State& state) {
    Scan(0);
    QListWidget* list = g_view->m_listAlbums.GetWidget();
    QStringList rows;
    for (int i = 0; i < g_view->m_nAlbums; ++i) rows << QString::fromStdString(g_view->m_albums[i].m_pszName);
    for (auto _ : state) {
        list->clear();
        for (const QString& row : rows) list->addItem(row);
    }
}

// Empties the page cache, so the scan waits on the disk as after a reboot.
bool DropPageCache() {
    sync();
    std::ofstream control("/proc/sys/vm/drop_caches");
    return static_cast<bool>(control << "3" << std::flush);
}

void ColdScan(benchmark::State& state, int readTracks) {
    for (auto _ : state) {
        state.PauseTiming();
        if (!DropPageCache()) {
            state.SkipWithError("skipped: dropping the page cache needs root");
            break;
        }
        state.ResumeTiming();
        Scan(readTracks);
    }
}

void BM_ColdScanReadingOff(benchmark::State& state) { ColdScan(state, 0); }
void BM_ColdScanReadingOn(benchmark::State& state) { ColdScan(state, 1); }

// One album of 10,000 songs, every third one disabled, as the only row.
constexpr int kSongListSongs = 10000;

void FillSongListAlbum() {
    g_view->OnClearList();
    CAlbum& album = g_view->m_albums[g_view->m_nAlbums++];
    album.SetName("Artist_Everything");
    album.SetPath(g_library + "/Artist/Everything/");
    for (int s = 0; s < kSongListSongs; ++s) {
        album.AddSong("Song number " + std::to_string(s + 1) + ".mp3", s % 100 + 1);
        album.SetSongFlags(s, s % 3 ? 1 : 0);
    }
    g_view->RefreshAlbumList();
}

// A double-click on the album's row: the Song List opens, fills and ends with OK.
void BM_SongListOpenOk(benchmark::State& state) {
    FillSongListAlbum();
    for (auto _ : state) {
        g_view->m_listAlbums.SetCaretIndex(0);
        g_view->OnDblclkAlbumList();
    }
}

// The floor: the same rows as plain text into the Song List's own list.
void BM_SongListPlainRows(benchmark::State& state) {
    CSongListDlg dialog;
    dialog.CreateDialogWindow();
    dialog.OnInitDialog();
    QListWidget* list = dialog.m_listSongs.GetWidget();
    QStringList rows;
    for (int s = 0; s < kSongListSongs; ++s)
        rows << QString::fromStdString(SongRowText(s % 100 + 1, "Song number " + std::to_string(s + 1) + ".mp3"));
    for (auto _ : state) {
        list->clear();
        for (const QString& row : rows) list->addItem(row);
    }
}

// 3000 selected albums of 17 enabled songs, put into the table directly.
void FillLaunchTable() {
    g_view->OnClearList();
    for (int a = 0; a < kMaxAlbums; ++a) {
        CAlbum& album = g_view->m_albums[g_view->m_nAlbums++];
        const std::string folder = g_library + "/Artist " + std::to_string(a / 10) + "/Album " + std::to_string(a) + "/";
        album.SetName("Artist " + std::to_string(a / 10) + "_Album " + std::to_string(a));
        album.SetPath(folder);
        album.m_bSelected = 1;
        for (int s = 1; s <= 17; ++s) album.AddSong(std::to_string(s) + " Song number " + std::to_string(s) + ".mp3", s);
    }
    g_view->RefreshAlbumList();
    g_view->m_strPlayerPath = g_out + "/";
    g_view->m_nPlayerId = 99;  // unsupported: the launch ends with the closed playlist
}

void BM_LaunchListOrder(benchmark::State& state) {
    FillLaunchTable();
    for (auto _ : state) g_view->LaunchPlayer(0);
}

void BM_LaunchShuffled(benchmark::State& state) {
    FillLaunchTable();
    for (auto _ : state) g_view->LaunchPlayer(1);
}

std::string SelectionFile() { return g_out + "/selection.cfg"; }

void BM_LoadSelection(benchmark::State& state) {
    for (auto _ : state) g_view->LoadSelectionFile(SelectionFile());
    state.counters["albums"] = g_view->m_nAlbums;
}

void BM_SaveSelection(benchmark::State& state) {
    g_view->LoadSelectionFile(SelectionFile());
    g_host.fileAnswer = g_out + "/saved.cfg";
    for (auto _ : state) g_view->OnSaveSelections();
}

// The fixtures the floors need: the selection file and the launch's entry list.
void PrepareFixtures() {
    Scan(0);
    g_host.fileAnswer = SelectionFile();
    g_view->OnSaveSelections();
    FillLaunchTable();
    g_view->LaunchPlayer(0);
    std::ifstream playlist(g_out + "/MyList.m3u", std::ios::binary);
    std::ofstream entries(g_out + "/launch-entries.txt", std::ios::binary);
    for (std::string line; std::getline(playlist, line);)
        if (line.size() > 1) entries << line.substr(0, line.size() - 1) << '\n';
}

}  // namespace

BENCHMARK(BM_ScanReadingOff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanReadingOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdScanReadingOff)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_ColdScanReadingOn)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_RefreshAlbumList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SongListOpenOk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SongListPlainRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchListOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchShuffled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSelection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSelection)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_library = Env("TRACKLOOM_BENCH_LIBRARY");
    g_out = Env("TRACKLOOM_BENCH_OUT");
    if (g_library.empty() || g_out.empty()) {
        std::fprintf(stderr, "set TRACKLOOM_BENCH_LIBRARY and TRACKLOOM_BENCH_OUT (bench/run does)\n");
        return 2;
    }
    QApplication qtApp(argc, argv);
    CTrackloomApp app;
    app.SetRegistryKey("Wrenfold");  // bench/run points XDG_CONFIG_HOME into its own folder
    SetModalHost(&g_host);
    g_view = std::make_unique<CTrackloomView>();
    g_view->Create(nullptr);
    PrepareFixtures();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_view.reset();
    SetModalHost(nullptr);
    return 0;
}
