/*
 * Defines the shared start-up values: both names begin empty, the flag set.
 */
#include "app/Globals.hpp"

std::string g_szStartupFile;
std::string g_szOpenFile;
int g_bFirstDraw = 1;
