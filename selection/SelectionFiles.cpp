#include "selection/SelectionFiles.hpp"

#include <fstream>

#include "album/PathUtil.hpp"
#include "os/MessageText.hpp"
#include "os/TextFile.hpp"
#include "selection/SelectionFormat.hpp"

bool LoadSelectionFile(AlbumTable& table, const std::string& path, MessageSink& messages) {
    table.Clear();
    std::ifstream in;
    if (!OpenInputFile(in, path, std::ios::in | std::ios::binary)) {
        messages.Show(FormatMessageText("Can't open %s for read", path));
        return false;
    }
    table.BeginCommand();
    const SelectionReadResult result = ReadSelectionFile(in, table.m_albums, table.m_nAlbums);
    in.close();
    if (result.lineTooLong) {
        // A line beyond any real selection file: nothing of the file is kept.
        table.Clear();
        messages.Show(FormatMessageText("Can't read %s correctly", path));
        return false;
    }
    if (!result.readAnything) {
        messages.Show(FormatMessageText("Can't read %s correctly", path));
        return false;
    }
    if (!result.headerOk) messages.Show(FormatMessageText("%s is not in the correct format", path));
    if (result.albumLimitHit) table.ReportAlbumLimit(messages);
    return true;
}

namespace {

// A line break in a name, a path or a song name would split its line, and the
// file would load as other albums.
bool HoldsLineBreaks(const AlbumTable& table) {
    for (int a = 0; a < table.m_nAlbums; ++a) {
        const CAlbum& album = table.m_albums[a];
        if (HasLineBreak(album.m_pszName) || HasLineBreak(album.m_pszPath)) return true;
        for (const std::string& song : album.m_ppszSongs)
            if (HasLineBreak(song)) return true;
    }
    return false;
}

}  // namespace

bool SaveSelectionFile(AlbumTable& table, const std::string& path, MessageSink& messages) {
    if (HoldsLineBreaks(table)) {  // the old file stays as it was
        messages.Show(FormatMessageText("Can't write %s", path));
        return false;
    }
    switch (SaveFileSafely(path, FormatSelectionFile(table.m_albums, table.m_nAlbums))) {
        case SaveResult::OpenFailed: messages.Show(FormatMessageText("Can't open %s for write", path)); return false;
        case SaveResult::WriteFailed: messages.Show(FormatMessageText("Can't write %s", path)); return false;
        case SaveResult::Ok: break;
    }
    return true;
}
