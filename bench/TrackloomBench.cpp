// Timings of the program's own operations on generated fixtures, and of the
// floors they are measured against (Floors.hpp), in one program so that
// bench/run interleaves every row with its floor.
//   TRACKLOOM_BENCH_LIBRARY        the music library (300 artists x 10 albums x 12 songs, ID3v1.1 tags)
//   TRACKLOOM_BENCH_LIBRARY_ID3V2  the same shape, songs with an ID3v2.3 tag only (optional)
//   TRACKLOOM_BENCH_SLOW_LIBRARY   a smaller library on slow storage (optional)
//   TRACKLOOM_BENCH_REMOUNT        a command that unmounts and mounts the libraries'
//                                  file system again, run before every cold run (optional)
//   TRACKLOOM_BENCH_OUT            a folder for playlists and selection files
//   TRACKLOOM_BENCH_READ_THREADS   reader threads of the scans (unset: sized by the reader)
//   TRACKLOOM_BENCH_FLOOR_THREADS  walkers of the parallel floors, to try other sizes (unset: as chosen below)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Floors.hpp"
#include "OperationFloors.hpp"

#include "album/AlbumOrder.hpp"
#include "album/ReaderPool.hpp"
#include "app/TrackloomApp.hpp"
#include "app/TrackloomView.hpp"
#include "dialogs/SongListDlg.hpp"
#include "os/Cpus.hpp"
#include "winsys/Dialog.hpp"
#include "winsys/WinApp.hpp"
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

void Scan(const std::string& library, int readTracks) {
    g_view->OnClearList();
    g_view->m_bReadTrackNumbers = readTracks;
    g_view->m_nReadThreads = ReaderThreads();
    g_view->ScanMusicDirectory(library + "/-");
}

void ScanReading(benchmark::State& state, const std::string& library, int readTracks) {
    for (auto _ : state) Scan(library, readTracks);
    state.counters["albums"] = g_view->m_table.m_nAlbums;
    if (readTracks)
        state.counters["reader_threads"] = ReaderThreads() > 0 ? ReaderThreads() : ReaderPoolLimit(AllowedCpus(), false, true);
}

// What the program's own scan with reading on finds in `library`, found once:
// every floor must find the same songs, and a floor that reads the same tracks.
const WalkTotals& ScanTotals(const std::string& library) {
    static std::map<std::string, WalkTotals> found;
    auto [known, added] = found.try_emplace(library);
    if (added) {
        Scan(library, 1);
        for (int a = 0; a < g_view->m_table.m_nAlbums; ++a) {
            const CAlbum& album = g_view->m_table.m_albums[a];
            known->second.songs += album.m_nSongs;
            for (int s = 0; s < album.m_nSongs; ++s) known->second.tracks += album.GetSongTrack(s);
        }
    }
    return known->second;
}

// Errs the row out where the floor missed a song, or a track it should have read.
void CheckFloor(benchmark::State& state, const std::string& library, const WalkTotals& got, bool reads) {
    const WalkTotals& want = ScanTotals(library);
    state.counters["songs"] = static_cast<double>(got.songs);
    if (got.songs != want.songs || (reads && got.tracks != want.tracks)) {
        const std::string what = "the floor found " + std::to_string(got.songs) + " songs, tracks summing to " +
                                 std::to_string(got.tracks) + "; the scan finds " + std::to_string(want.songs) +
                                 " and " + std::to_string(want.tracks);
        state.SkipWithError(what.c_str());
    }
}

// Threads of a floor: TRACKLOOM_BENCH_FLOOR_THREADS where set (to try other sizes), else `chosen`.
int FloorThreads(int chosen) {
    const int asked = std::atoi(Env("TRACKLOOM_BENCH_FLOOR_THREADS").c_str());
    return asked > 0 ? asked : chosen;
}

// Runs the command that unmounts and mounts the libraries' file system again,
// so that none of its pages are in the cache; false when there is none.
bool Remount() {
    const std::string command = Env("TRACKLOOM_BENCH_REMOUNT");
    return !command.empty() && std::system(command.c_str()) == 0;
}

template <typename Body>
void Cold(benchmark::State& state, Body body) {
    for (auto _ : state) {
        state.PauseTiming();
        if (!Remount()) {
            state.SkipWithError("skipped: cold runs need the library's own file system (root)");
            break;
        }
        state.ResumeTiming();
        body();
    }
}

// A floor's row: `floor()` gives its WalkTotals, checked once the runs are over;
// a cold row remounts the file system before every run.
template <typename Floor>
void FloorRow(benchmark::State& state, const std::string& library, bool cold, bool reads, int threads, Floor floor) {
    ScanTotals(library);  // before the runs: a cold run remounts after it
    WalkTotals got;
    auto body = [&] { benchmark::DoNotOptimize(got = floor(threads)); };
    if (cold)
        Cold(state, body);
    else
        for (auto _ : state) body();
    if (threads > 0) state.counters["threads"] = threads;
    if (!state.error_occurred()) CheckFloor(state, library, got, reads);
}

// The serial floor of the scan, for reference: the listing alone, by readdir.
void FloorWalk(benchmark::State& state, const std::string& library, bool cold) {
    FloorRow(state, library, cold, false, 0, [&](int) { return WalkTotals{WalkSongs(library), 0}; });
}

// The old floor of reading on, for reference: one serial walk feeding `threads` readers.
void FloorWalkAndRead(benchmark::State& state, const std::string& library, bool cold, int threads) {
    FloorRow(state, library, cold, true, threads, [&](int n) { return WalkAndReadTags(library, n); });
}

void FloorParallelWalk(benchmark::State& state, const std::string& library, bool cold, int threads, Items items) {
    FloorRow(state, library, cold, false, threads,
             [&](int n) { return ParallelWalk(library, n, Descriptors::Own, items); });
}

void FloorParallelWalkAndRead(benchmark::State& state, const std::string& library, bool cold, int threads,
                              Descriptors descriptors, Items items) {
    FloorRow(state, library, cold, true, threads,
             [&](int n) { return ParallelWalkAndRead(library, n, descriptors, items); });
}

void BM_RefreshAlbumList(benchmark::State& state) {
    Scan(g_library, 0);
    for (auto _ : state) g_view->RefreshAlbumList();
}

// The floor of the refresh: 3000 plain rows into the same list widget.
void BM_PlainRows(benchmark::State& state) {
    Scan(g_library, 0);
    QListWidget* list = g_view->m_listAlbums.GetWidget();
    QStringList rows;
    for (int i = 0; i < g_view->m_table.m_nAlbums; ++i) rows << QString::fromStdString(g_view->m_table.m_albums[i].m_pszName);
    for (auto _ : state) {
        list->clear();
        for (const QString& row : rows) list->addItem(row);
    }
}

// One album of 10,000 songs, every third one disabled, as the only row.
constexpr int kSongListSongs = 10000;

void FillSongListAlbum() {
    g_view->OnClearList();
    CAlbum& album = g_view->m_table.m_albums[g_view->m_table.m_nAlbums++];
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

// The floor: a new list, the same rows added at once, the enabled runs
// selected in one call, read back, and the list destroyed.
void BM_FloorSongList(benchmark::State& state) {
    std::vector<std::pair<int, std::string>> songs;
    std::vector<bool> enabled;
    for (int s = 0; s < kSongListSongs; ++s) {
        songs.emplace_back(s % 100 + 1, "Song number " + std::to_string(s + 1) + ".mp3");
        enabled.push_back(s % 3 != 0);
    }
    for (auto _ : state) {
        std::vector<bool> read = enabled;
        SongListFloor(songs, read);
        if (read != enabled) state.SkipWithError("the selection read back differs");
    }
}

// The old reference: the same rows as plain text into the Song List's own list, reused, nothing selected.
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
        CAlbum& album = g_view->m_table.m_albums[g_view->m_table.m_nAlbums++];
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

std::vector<std::string> LaunchEntries() {
    std::ifstream in(g_out + "/launch-entries.txt", std::ios::binary);
    std::vector<std::string> entries;
    for (std::string line; std::getline(in, line);) entries.push_back(line);
    return entries;
}

// The floor of the launch: the same entries shuffled and written to a file.
void BM_FloorShuffle(benchmark::State& state) {
    std::vector<std::string> entries = LaunchEntries();
    unsigned seed = 1;
    for (auto _ : state)
        if (!ShuffleToFile(entries, g_out + "/floor-shuffle.m3u", seed++)) state.SkipWithError("can't write");
    state.counters["entries"] = static_cast<double>(entries.size());
}

std::string SelectionFile() { return g_out + "/selection.cfg"; }

void BM_LoadSelection(benchmark::State& state) {
    for (auto _ : state) g_view->LoadSelectionFile(SelectionFile());
    state.counters["albums"] = g_view->m_table.m_nAlbums;
}

// What Load and Save pay besides the file: the last selection file named in the
// settings, as Load of that file pays it (the profile names it already after the first).
void BM_SettingsWrite(benchmark::State& state) {
    for (auto _ : state) g_view->RememberLastConfig(SelectionFile());
}

// The floor of Load: the file parsed by the line into albums and songs, and
// the same rows, selected as the program selects them, into the same list.
void BM_FloorLoad(benchmark::State& state) {
    std::vector<FloorAlbum> albums;
    QListWidget* list = g_view->m_listAlbums.GetWidget();
    int read = 0;
    for (auto _ : state)
        if ((read = LoadFloor(SelectionFile(), albums, list)) < 0) state.SkipWithError("can't read");
    state.counters["albums"] = read;
}

// The old reference of Load: a plain read of the whole file.
void BM_FloorReadFile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ReadWholeFile(SelectionFile()));
}

std::string LargeSelectionFile() { return g_out + "/large-selection.cfg"; }

// 3000 albums of 400 songs each (about 80 MB), written as Save writes them: the
// large file of load_peak (LoadPeak.cpp), which bench/run measures beside the usual one.
void WriteLargeSelectionFile() {
    std::ofstream out(LargeSelectionFile(), std::ios::binary);
    out << "Trackloom Config\r\n";
    for (int a = 0; a < kMaxAlbums; ++a) {
        out << "PATH=" << g_library << "/Artist " << a / 10 << "/Album " << a << "/\r\nNAME=Artist " << a / 10
            << "_Album " << a << "\r\nFLAGS=1\r\n";
        for (int s = 1; s <= 400; ++s)
            out << "SONG_TRACK=" << 10000 + s << ",Song number " << s << ".mp3\r\nSONG_FLAGS=0x00000001\r\n";
        out << "NEXT\r\n";
    }
}

void BM_SaveSelection(benchmark::State& state) {
    g_view->LoadSelectionFile(SelectionFile());
    g_host.fileAnswer = g_out + "/saved.cfg";
    for (auto _ : state) g_view->OnSaveSelections();
}

std::string SelectionBytes() {
    std::ifstream in(SelectionFile(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The floor of Save: the same bytes through the steps a safe save takes
// (unnamed file, owner and mode, fsync, link, rename over the old file).
void BM_FloorSafeSave(benchmark::State& state) {
    const std::string content = SelectionBytes();
    const std::string target = g_out + "/floor-safe-saved.cfg";
    if (!WriteSyncRename(target, content)) state.SkipWithError("can't write");
    for (auto _ : state)
        if (!SafeSaveFloor(target, content)) state.SkipWithError("can't write");
}

// The old reference of Save: the same bytes written, flushed and renamed over the old file.
void BM_FloorSaveFile(benchmark::State& state) {
    const std::string content = SelectionBytes();
    for (auto _ : state)
        if (!WriteSyncRename(g_out + "/floor-saved.cfg", content)) state.SkipWithError("can't write");
}

// The fixtures the floors need: the selection file and the launch's entry list.
void PrepareFixtures() {
    Scan(g_library, 0);
    g_host.fileAnswer = SelectionFile();
    g_view->OnSaveSelections();
    WriteLargeSelectionFile();
    FillLaunchTable();
    g_view->LaunchPlayer(0);
    std::ifstream playlist(g_out + "/MyList.m3u", std::ios::binary);
    std::ofstream entries(g_out + "/launch-entries.txt", std::ios::binary);
    for (std::string line; std::getline(playlist, line);)
        if (line.size() > 1) entries << line.substr(0, line.size() - 1) << '\n';
}

}  // namespace

BENCHMARK(BM_RefreshAlbumList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SongListOpenOk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SongListPlainRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorSongList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchListOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchShuffled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorShuffle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSelection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSelection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorSaveFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorSafeSave)->Unit(benchmark::kMillisecond);

namespace {

// The scans and their floors, warm, cold and on slow storage, once for each
// library given: BM_Scan..., BM_Cold..., BM_Slow...; a library's rows end in its suffix.
enum class ScanKind { Warm, Cold, Slow };

// Walkers of the parallel floors where the listing and reads wait on the disk,
// the fastest of 15 to 256 measured: cold listing 64, cold reading 128 (more
// reads in flight), slow storage 64 (as many as the slow file system serves at once).
constexpr int kColdWalkers = 64;
constexpr int kColdReadingWalkers = 128;
constexpr int kSlowWalkers = 64;

void RegisterScans(const std::string& library, const std::string& suffix, ScanKind kind) {
    const char* prefix = kind == ScanKind::Cold ? "BM_Cold" : kind == ScanKind::Slow ? "BM_Slow" : "BM_";
    auto add = [&](const std::string& name, auto body) {
        auto* bench = benchmark::RegisterBenchmark((prefix + name + suffix).c_str(), body);
        bench->Unit(benchmark::kMillisecond);
        if (kind == ScanKind::Cold) bench->Iterations(1);
    };
    const bool cold = kind == ScanKind::Cold;
    if (cold) {
        add("ScanReadingOff", [library](benchmark::State& s) { Cold(s, [&] { Scan(library, 0); }); });
        add("ScanReadingOn", [library](benchmark::State& s) { Cold(s, [&] { Scan(library, 1); }); });
    } else {
        add("ScanReadingOff", [library](benchmark::State& s) { ScanReading(s, library, 0); });
        add("ScanReadingOn", [library](benchmark::State& s) { ScanReading(s, library, 1); });
    }
    add("FloorWalk", [library, cold](benchmark::State& s) { FloorWalk(s, library, cold); });
    if (kind == ScanKind::Slow) {
        // Where every call waits, the albums are the work items: an artist's
        // ten albums listed one after another would wait in turn.
        const int walkers = FloorThreads(kSlowWalkers);
        add("FloorParallelWalk", [library, walkers](benchmark::State& s) {
            FloorParallelWalk(s, library, false, walkers, Items::Albums);
        });
        add("FloorArtistsWalk", [library, walkers](benchmark::State& s) {
            FloorParallelWalk(s, library, false, walkers, Items::Artists);
        });
        // For reference: the same walk reading every song, as the scan with reading on must.
        add("FloorParallelWalkAndRead", [library, walkers](benchmark::State& s) {
            FloorParallelWalkAndRead(s, library, false, walkers, Descriptors::Own, Items::Albums);
        });
        return;
    }
    const int walkers = FloorThreads(cold ? kColdWalkers : AllowedCpus());
    add("FloorParallelWalk", [library, cold, walkers](benchmark::State& s) {
        FloorParallelWalk(s, library, cold, walkers, Items::Artists);
    });
    // Reads that wait on the disk are best kept many at once: cold, as many
    // readers as the track reader grows to there.
    const int readers = cold ? kMostReaderThreads : AllowedCpus();
    add("FloorWalkAndRead",
        [library, cold, readers](benchmark::State& s) { FloorWalkAndRead(s, library, cold, readers); });
    const int reading = FloorThreads(cold ? kColdReadingWalkers : AllowedCpus());
    // Cold, the album folders are the work items (faster in seven of ten
    // interleaved comparisons): 128 walkers stay busy to the end, where 300 artist
    // folders of 120 songs leave most of them idle in the last round.
    add("FloorParallelWalkAndRead", [library, cold, reading](benchmark::State& s) {
        FloorParallelWalkAndRead(s, library, cold, reading, Descriptors::Own, cold ? Items::Albums : Items::Artists);
    });
    if (cold)
        add("FloorArtistsWalkAndRead", [library, reading](benchmark::State& s) {
            FloorParallelWalkAndRead(s, library, true, reading, Descriptors::Own, Items::Artists);
        });
    // For reference: the same walkers sharing the process's descriptor table, as a plain thread pool does.
    if (!cold)
        add("FloorSharedFdsWalkAndRead", [library, reading](benchmark::State& s) {
            FloorParallelWalkAndRead(s, library, false, reading, Descriptors::Shared, Items::Artists);
        });
}

void RegisterAllScans() {
    const std::string id3v2 = Env("TRACKLOOM_BENCH_LIBRARY_ID3V2");
    const std::string slow = Env("TRACKLOOM_BENCH_SLOW_LIBRARY");
    RegisterScans(g_library, "", ScanKind::Warm);
    RegisterScans(g_library, "", ScanKind::Cold);
    if (!id3v2.empty()) {
        RegisterScans(id3v2, "_ID3v2", ScanKind::Warm);
        RegisterScans(id3v2, "_ID3v2", ScanKind::Cold);
    }
    if (!slow.empty()) RegisterScans(slow, "", ScanKind::Slow);
}

}  // namespace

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
    RegisterAllScans();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_view.reset();
    SetModalHost(nullptr);
    return 0;
}
