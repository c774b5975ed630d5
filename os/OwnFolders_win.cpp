// The Windows side of the program's own folders: none. The player folder stays the
// one the user is given by default, so no folder of the program's own is prepared.

#include "os/OwnFolders.hpp"

std::optional<std::string> UserDataFolder() { return std::nullopt; }

std::optional<std::string> ExecutablePath() { return std::nullopt; }

bool IsRunnableFile(const std::string&) { return false; }

bool MakeFolderPath(const std::string&) { return false; }

PathKind InspectPath(const std::string&, std::string*) { return PathKind::Other; }

bool MakeSymbolicLink(const std::string&, const std::string&) { return false; }

bool RemoveSymbolicLink(const std::string&) { return false; }
