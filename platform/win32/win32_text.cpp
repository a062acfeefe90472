// Text in the system's ANSI code page converted to UTF-8 on real Windows.
#include <windows.h>

#include "platform/text.h"
#include "platform/win32/win32_strings.h"

namespace platform {

namespace {

constexpr wchar_t Replacement = 0xFFFD;

// One character of the code page (one byte, or a lead byte and its trail
// byte) as UTF-16; U+FFFD when the code page does not define it.
std::wstring decodeCharacter(const char* bytes, int count) {
    wchar_t wide[2];
    int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, count, wide, 2);
    return length > 0 ? std::wstring(wide, static_cast<size_t>(length)) : std::wstring(1, Replacement);
}

}  // namespace

std::string ansiToUtf8(std::string_view ansi) {
    if (ansi.empty()) return {};
    int size = static_cast<int>(ansi.size());
    int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi.data(), size, nullptr, 0);
    if (length > 0) {
        std::wstring wide(static_cast<size_t>(length), L'\0');
        MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi.data(), size, wide.data(), length);
        return win32::narrow(wide);
    }
    // Some bytes are undefined: go character by character.
    std::wstring wide;
    for (size_t i = 0; i < ansi.size();) {
        int count = (IsDBCSLeadByte(static_cast<BYTE>(ansi[i])) && i + 1 < ansi.size()) ? 2 : 1;
        wide += decodeCharacter(ansi.data() + i, count);
        i += static_cast<size_t>(count);
    }
    return win32::narrow(wide);
}

}  // namespace platform
