#pragma once
// File operations that must never lose a user's file.

#include <string>

// Renames `from` to `to` and fails when `to` exists; never replaces a file.
bool RenameNoReplace(const std::string& from, const std::string& to);
