// UTF-8 <-> UTF-16 conversion at the boundary between the program (UTF-8
// std::string everywhere) and the W functions of Windows.
#pragma once

#include <windows.h>

#include <string>

namespace platform::win32 {

// Two passes: the first call only measures the UTF-16 length, and the second fills a string of
// exactly that size. Empty input returns at once.
inline std::wstring widen(const std::string& text) {
    if (text.empty()) return {};
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// Measures the UTF-8 size first and then converts into a buffer of that size. length is given
// explicitly, so the text needs no terminating zero.
inline std::string narrow(const wchar_t* text, size_t length) {
    if (length == 0) return {};
    int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

inline std::string narrow(const std::wstring& text) { return narrow(text.data(), text.size()); }

// A null pointer gives an empty string. Otherwise the text must end with a zero.
inline std::string narrow(const wchar_t* text) { return text ? narrow(text, wcslen(text)) : std::string(); }

}  // namespace platform::win32
