#pragma once
// Where this program keeps things of its own for the user, where it is installed,
// and the few file-system steps that set up its own folders.

#include <optional>
#include <string>

// The user's home folder: HOME when it is an absolute path, else the one the
// user database gives, when that is absolute; nothing otherwise (and on Windows,
// which keeps the user's things elsewhere). Never a relative path.
std::optional<std::string> UserHome();

// The folder this program keeps the user's files in, ending in a separator and
// not made here: $XDG_DATA_HOME/trackloom/ (XDG_DATA_HOME when absolute, else
// ~/.local/share) on Linux, %LOCALAPPDATA%\Trackloom\ on Windows; nothing where
// the user has no such folder (no absolute home, no absolute LOCALAPPDATA).
std::optional<std::string> OwnDataFolder();

// The folder the settings file lives in, without a separator at the end:
// $XDG_CONFIG_HOME when absolute, else ~/.config. Nothing without an absolute
// home, and on Windows, where the settings are in the registry.
std::optional<std::string> UserConfigFolder();

// Whether the two players, Windows programs, are reached through the player
// bridge from a player folder of the program's own (Linux). On Windows they are
// the real programs, in the folders they install into.
bool PlayersRunThroughTheBridge();

// The running program's own file, links resolved; nothing where it can't be told.
std::optional<std::string> ExecutablePath();

// True for a regular file (after links) that this user may run.
bool IsRunnableFile(const std::string& path);

// Makes `folder` and every missing folder above it, each made private to the
// user. True when `folder` is a folder afterwards.
bool MakeFolderPath(const std::string& folder);

// What stands at a path, links not followed.
enum class PathKind { Missing, LinkLeadingNowhere, LinkTo, Other };

// The kind of `path`; for a link, its target as stored in `target`.
PathKind InspectPath(const std::string& path, std::string* target);

// Makes `link` a symbolic link to `target`; fails when `link` exists.
bool MakeSymbolicLink(const std::string& target, const std::string& link);

// Removes `path` when it is a symbolic link (never a file or a folder).
bool RemoveSymbolicLink(const std::string& path);
