#pragma once

#include <string>

// The file named on the command line; empty when there was none.
extern std::string g_szStartupFile;
// 1 until the view's first draw has run the start-up.
extern int g_bFirstDraw;
