#pragma once
// Load Selections and Save Selections: a selection file into the album table and
// the table into a selection file.

#include <chrono>
#include <string>

#include "album/AlbumTable.hpp"
#include "album/MessageSink.hpp"
#include "os/BoundedWaitFile.hpp"

// Empties the table and reads the selection file at `path` into it. True when the
// file was read (the profile's Last Config then names it); the messages say what
// went wrong otherwise, and what was odd about a file that was read. A file that
// gives nothing for `patience` (a share that stops answering) can't be read.
bool LoadSelectionFile(AlbumTable& table, const std::string& path, MessageSink& messages,
                       std::chrono::milliseconds patience = kReadPatience);
// The same through `file`, which the caller has started on `path` (BoundedWaitFile::Start):
// its helper starts while the caller and the emptying of the table still work.
bool LoadSelectionFile(AlbumTable& table, BoundedWaitFile& file, const std::string& path, MessageSink& messages);

// Writes the table to `path`, replacing the old file only once the new one is
// complete. True when it was written.
bool SaveSelectionFile(AlbumTable& table, const std::string& path, MessageSink& messages);
