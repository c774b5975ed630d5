#include "selection/SelectionFiles.hpp"

#include <istream>
#include <new>

#include "album/PathUtil.hpp"
#include "os/MessageText.hpp"
#include "os/TextFile.hpp"
#include "selection/SelectionFormat.hpp"

namespace {

enum class LoadOutcome { CannotOpen, CannotRead, Read };

// Reads the file into the emptied table. Anything short of the whole file (a
// failed read, a line beyond the limit, memory that ran out) keeps nothing of it.
LoadOutcome ReadIntoTable(AlbumTable& table, BoundedWaitFile& file, SelectionReadResult& result) {
    try {
        switch (file.Open()) {
            case FileOpen::CannotOpen: return LoadOutcome::CannotOpen;
            case FileOpen::NoAnswer: return LoadOutcome::CannotRead;
            case FileOpen::Opened: break;
        }
        std::istream in(&file);
        result = ReadSelectionFile(in, table.m_albums, table.m_nAlbums);
    } catch (const std::bad_alloc&) {
        result.readFailed = true;
    }
    if (result.lineTooLong || result.readFailed || !result.readAnything) {
        // The album a read that ran out of memory still had open goes too.
        if (!table.Full()) table.m_albums[table.m_nAlbums].Detach();
        table.Clear();
        return LoadOutcome::CannotRead;
    }
    return LoadOutcome::Read;
}

}  // namespace

bool LoadSelectionFile(AlbumTable& table, const std::string& path, MessageSink& messages,
                       std::chrono::milliseconds patience) {
    BoundedWaitFile file(patience);
    try {
        file.Start(path);
    } catch (const std::bad_alloc&) {  // as a read that ran out of memory
        table.Clear();
        messages.Show(FormatMessageText("Can't read %s correctly", path));
        return false;
    }
    return LoadSelectionFile(table, file, path, messages);
}

bool LoadSelectionFile(AlbumTable& table, BoundedWaitFile& file, const std::string& path, MessageSink& messages) {
    table.Clear();
    table.BeginCommand();
    SelectionReadResult result;
    switch (ReadIntoTable(table, file, result)) {
        case LoadOutcome::CannotOpen: messages.Show(FormatMessageText("Can't open %s for read", path)); return false;
        case LoadOutcome::CannotRead: messages.Show(FormatMessageText("Can't read %s correctly", path)); return false;
        case LoadOutcome::Read: break;
    }
    if (!result.headerOk) messages.Show(FormatMessageText("%s is not in the correct format", path));
    if (result.albumLimitHit) table.ReportAlbumLimit(messages);
    return true;
}

bool SaveSelectionFile(AlbumTable& table, const std::string& path, MessageSink& messages) {
    const std::optional<std::string> bytes = FormatSelectionFileWithoutLineBreaks(table.m_albums, table.m_nAlbums);
    if (!bytes) {  // the old file stays as it was
        messages.Show(FormatMessageText("Can't write %s", path));
        return false;
    }
    switch (SaveFileSafely(path, *bytes)) {
        case SaveResult::OpenFailed: messages.Show(FormatMessageText("Can't open %s for write", path)); return false;
        case SaveResult::WriteFailed: messages.Show(FormatMessageText("Can't write %s", path)); return false;
        case SaveResult::Ok: break;
    }
    return true;
}
