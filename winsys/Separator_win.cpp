/*
 * Supplies the backslash as the path separator for Windows builds.
 */
#include "winsys/Separator.hpp"

const char kSeparator = '\\';
