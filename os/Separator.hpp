#pragma once
// The separator this program inserts into the paths it builds: "/" on POSIX,
// "\" on Windows. Routines that split paths accept both.

extern const char kSeparator;
