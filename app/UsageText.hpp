#pragma once
// The text of "trackloom --help": the usage every system shares, then this platform's
// own words on which arguments count as flags, where the settings are kept and what
// happens without a display.

#include <string>

std::string UsageText();

// The platform's part of the text, which follows the shared usage.
const char* PlatformUsageNotes();
