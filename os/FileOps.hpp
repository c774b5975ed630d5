#pragma once
// File operations that must never lose a user's file.

#include <string>

class OpenFolder;

// Renames `from` to `to` and fails when `to` exists; never replaces a file.
bool RenameNoReplace(const std::string& from, const std::string& to);
// The same for the entry `from` of an open folder, renamed to `to` beside it.
bool RenameNoReplaceIn(const OpenFolder& folder, const std::string& from, const std::string& to);

// True when something of that name exists (a file, a folder or anything else).
bool PathExists(const std::string& path);

// True when something that is not a regular file (a FIFO, a device, a folder) stands
// at `path`, links followed. Opening such a thing for reading may block for ever.
bool IsOtherThanRegularFile(const std::string& path);
