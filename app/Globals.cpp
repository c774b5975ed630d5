#include "app/Globals.hpp"

std::string g_szStartupFile;
int g_bFirstDraw = 1;
