/*
 * Defines the POSIX separator; the header's extern gives this const external linkage.
 */
#include "os/Separator.hpp"

const char kSeparator = '/';
