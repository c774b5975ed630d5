#pragma once
// The text of "trackloom --help", in this platform's own words: where the settings are
// kept, which arguments count as flags, and what happens without a display.

const char* HelpText();
