#include "os/Console.hpp"

#include <windows.h>

#include <cstdio>

void UseParentConsoleForOutput() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE) return;  // into a file or a pipe
    if (AttachConsole(ATTACH_PARENT_PROCESS)) (void)std::freopen("CONOUT$", "w", stdout);
}
