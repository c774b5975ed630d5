#pragma once
// Small routines on paths and song file names. Both "\" and "/" count as separators.

#include <string>
#include <string_view>

#include "os/Separator.hpp"

inline bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The folder of a path: the text before its last separator. A text without one is
// its own folder. "C:\Music\-" gives "C:\Music".
std::string FolderOfPath(std::string_view path);

// The folder a file dialog is to open for a folder kept without its trailing separator: a root
// keeps its separator ("" cut from "/x.cfg" is "/", "C:" cut from "C:\x.cfg" is "C:\"), as
// without it the text names the current folder.
std::string FolderToOpen(std::string_view folder);

// The path without its last character: "C:\Music\-" gives "C:\Music\".
std::string DropLastCharacter(std::string_view path);

// The album name a folder path makes: "C:\Music\Rock\" gives "Music_Rock",
// "C:\Music\" gives "C:_Music", a lone separator gives "".
std::string NamePartOfPath(std::string_view path);

// A song file name at the scan's and the renamer's name test: longer than four
// characters and ending in ".mp3" exactly, in lower case.
bool IsSongFileName(std::string_view name);

// Names that cannot be written to the line-oriented playlist and selection files.
bool HasLineBreak(std::string_view name);
