#pragma once
// Where this program keeps things of its own for the user, where it is installed,
// and the few file-system steps that set up its own player folder. On Windows the
// player folder stays the one the user is given by default, so there is no folder
// of the program's own and nothing here is ever done.

#include <optional>
#include <string>

// The user's data folder ($XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share), without a separator at the end; nothing where the system
// offers none (Windows, or no home folder).
std::optional<std::string> UserDataFolder();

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
