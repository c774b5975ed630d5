#pragma once

#include <string>

// The file named on the command line; empty when there was none.
extern std::string g_szStartupFile;
// The selection file of "--open FILE", made absolute; empty when there was none.
extern std::string g_szOpenFile;
// 1 until the view's first draw has run the start-up.
extern int g_bFirstDraw;
