#include "selection/SelectionFiles.hpp"

#include <fstream>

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

bool SaveSelectionFile(AlbumTable& table, const std::string& path, MessageSink& messages) {
    switch (SaveFileSafely(path, FormatSelectionFile(table.m_albums, table.m_nAlbums))) {
        case SaveResult::OpenFailed: messages.Show(FormatMessageText("Can't open %s for write", path)); return false;
        case SaveResult::WriteFailed: messages.Show(FormatMessageText("Can't write %s", path)); return false;
        case SaveResult::Ok: break;
    }
    return true;
}
