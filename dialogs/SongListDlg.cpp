#include "dialogs/SongListDlg.hpp"

#include <string>

#include "album/AlbumOrder.hpp"
#include "album/PaddedNumber.hpp"
#include "res/Resource.hpp"

namespace {
constexpr int kSongTabStop = 12;  // dialog units
}

namespace {

// A Song List may hold thousands of rows: formatting through printf would cost
// more than the rest of a row.
void AppendSongRow(std::string& row, int track, const std::string& name) {
    AppendPadded(row, track, 2);
    row += '\t';
    row += name;
}

}  // namespace

std::string SongRowText(int track, const std::string& name) {
    std::string row;
    row.reserve(name.size() + 8);
    AppendSongRow(row, track, name);
    return row;
}

CSongListDlg::CSongListDlg() : CDialog(IDD_SONG_LIST) {}

void CSongListDlg::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, IDC_SONG_LIST, m_listSongs); }

bool CSongListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_pAlbum) return true;
    m_listSongs.SetTabStops(kSongTabStop);
    // All rows in one insertion and all enabled rows in one selection: row by row,
    // each call would cost a walk over the rows or ranges already there.
    // The rows are written one after another into one text, as the walk gives the songs.
    const std::string* name = m_pAlbum->GetFirstSong();
    m_listSongs.AddStrings(m_pAlbum->m_nSongs, [&](int i, std::string& row) {
        if (!name) return;
        AppendSongRow(row, m_pAlbum->GetSongTrack(i), *name);
        name = m_pAlbum->GetNextSong();
    });
    std::vector<int> enabled;
    for (int i = 0; i < m_pAlbum->m_nSongs; ++i)
        if (IsSongEnabled(m_pAlbum->GetSongFlags(i))) enabled.push_back(i);
    m_listSongs.SetSelRows(enabled);
    return true;
}

void CSongListDlg::OnOK() {
    if (m_pAlbum) {
        const std::vector<bool> selected = m_listSongs.GetSelStates();  // one entry per row
        for (int i = 0; i < m_pAlbum->m_nSongs; ++i) {
            const bool on = static_cast<size_t>(i) < selected.size() && selected[static_cast<size_t>(i)];
            m_pAlbum->SetSongFlags(i, on ? 1 : 0);
        }
    }
    CDialog::OnOK();
}

bool CSongListDlg::OnCommand(int id, int notifyCode) {
    if (notifyCode == BN_CLICKED && id == IDC_SONGS_SELECT_ALL) {
        OnSelectAll();
        return true;
    }
    if (notifyCode == BN_CLICKED && id == IDC_SONGS_UNSELECT_ALL) {
        OnUnselectAll();
        return true;
    }
    return CDialog::OnCommand(id, notifyCode);
}

void CSongListDlg::OnSelectAll() { m_listSongs.SelItemRangeEx(0, m_listSongs.GetCount()); }

void CSongListDlg::OnUnselectAll() { m_listSongs.SelItemRangeEx(m_listSongs.GetCount(), 0); }
