#include "support/NoReplaceRefusal.hpp"

// Windows has one way to rename without replacing (MoveFileExA without
// MOVEFILE_REPLACE_EXISTING) and no flag a file system could refuse: the tests
// that ask for a refusal run against that one way.
NoReplaceRefused::NoReplaceRefused() = default;
NoReplaceRefused::~NoReplaceRefused() = default;
