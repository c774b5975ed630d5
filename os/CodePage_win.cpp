// The Windows side of code-page text: MultiByteToWideChar and WideCharToMultiByte,
// never with a best-fit mapping.

#include <windows.h>

#include "os/CodePage.hpp"
#include "os/WideText.hpp"
#include "os/WinText.hpp"

namespace {

// The placeholder becomes the real page number here, so a system whose code page is UTF-8 compares
// equal to CP_UTF8 later on.
UINT Resolved(unsigned codePage) { return codePage == kSystemCodePage ? GetACP() : codePage; }

std::optional<std::wstring> ToWide(std::string_view bytes, UINT codePage, DWORD flags) {
    // MultiByteToWideChar fails on a length of 0, so empty text is answered first and not taken
    // for an error.
    if (bytes.empty()) return std::wstring();
    const int length = static_cast<int>(bytes.size());
    // The first call only measures; the second must fill exactly that many units.
    const int size = MultiByteToWideChar(codePage, flags, bytes.data(), length, nullptr, 0);
    if (size <= 0) return std::nullopt;
    std::wstring wide(static_cast<size_t>(size), L'\0');
    if (MultiByteToWideChar(codePage, flags, bytes.data(), length, wide.data(), size) != size) return std::nullopt;
    return wide;
}

}  // namespace

std::string CodePageToUtf8(std::string_view bytes, unsigned codePage) {
    const std::optional<std::wstring> wide = ToWide(bytes, Resolved(codePage), 0);
    // If the conversion fails, the bytes come back unchanged, so the result may then not be UTF-8.
    return wide ? Utf8Text(*wide) : std::string(bytes);
}

std::optional<std::string> Utf8ToCodePage(std::string_view text, unsigned codePage) {
    const std::optional<std::wstring> wide = WideText(text);
    if (!wide) return std::nullopt;
    if (wide->empty()) return std::string();
    const UINT page = Resolved(codePage);
    // UTF-8 as the system code page takes neither flags nor a default character.
    const bool utf8 = page == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    // With CP_UTF8 the call fails if given this pointer, so `usedDefault` then stays FALSE and the
    // checks on it pass.
    BOOL* usedDefaultOut = utf8 ? nullptr : &usedDefault;
    const int length = static_cast<int>(wide->size());
    const int size = WideCharToMultiByte(page, flags, wide->data(), length, nullptr, 0, nullptr, usedDefaultOut);
    // The measuring call already reports a character the page lacks, so such text is refused
    // before anything is allocated.
    if (size <= 0 || usedDefault) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    if (WideCharToMultiByte(page, flags, wide->data(), length, bytes.data(), size, nullptr, usedDefaultOut) != size ||
        usedDefault)
        return std::nullopt;
    // Exact only when the bytes read back as the very same name.
    const std::optional<std::wstring> back = ToWide(bytes, page, MB_ERR_INVALID_CHARS);
    if (!back || *back != *wide) return std::nullopt;
    return bytes;
}

std::string_view StoredLineAsText(std::string_view line, std::string& converted) {
    // UTF-8 is tested first because a code page would also accept it and garble it: in 1252 the
    // bytes C3 A9 (é) read as two characters, Ã©.
    if (IsUtf8Text(line)) return line;
    converted = CodePageToUtf8(line);
    return converted;
}
