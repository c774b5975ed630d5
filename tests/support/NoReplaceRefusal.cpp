#include "support/NoReplaceRefusal.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>

#include <cerrno>

namespace {
bool g_refused = false;
}

NoReplaceRefused::NoReplaceRefused() { g_refused = true; }
NoReplaceRefused::~NoReplaceRefused() { g_refused = false; }

// Takes the place of the C library's renameat2 in this test program: the
// program's own code calls it unchanged, and it forwards unless refusing.
extern "C" int renameat2(int oldDir, const char* oldPath, int newDir, const char* newPath, unsigned int flags) noexcept {
    if (g_refused && (flags & RENAME_NOREPLACE)) {
        errno = EINVAL;
        return -1;
    }
    using Renameat2 = int (*)(int, const char*, int, const char*, unsigned int);
    static const auto real = reinterpret_cast<Renameat2>(dlsym(RTLD_NEXT, "renameat2"));
    if (!real) {
        errno = ENOSYS;
        return -1;
    }
    return real(oldDir, oldPath, newDir, newPath, flags);
}
