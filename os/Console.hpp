#pragma once
// Standard output for "--help" and "--version".

// A Windows GUI program started from a command prompt has no standard output of
// its own: it writes to its parent's console instead, where there is one. Output
// redirected into a file or a pipe, and POSIX standard output, stay as they are.
void UseParentConsoleForOutput();
