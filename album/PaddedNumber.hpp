#pragma once
// Numbers as the program's files and lists show them, without printf.

#include <string>

// Appends printf's "%0*d" of `value`: at least `width` characters, zeros after the sign.
void AppendPadded(std::string& out, long long value, int width);
