// Environment expansion, the Windows folder and the user name on Windows.
#include <windows.h>

#include <vector>

#include "platform/environment.h"
#include "platform/win32/win32_strings.h"

namespace platform {

using win32::narrow;
using win32::widen;

std::optional<std::string> expandEnvironmentStrings(const std::string& text) {
    const std::wstring wide = widen(text);
    std::vector<wchar_t> buffer(256);
    for (;;) {
        DWORD needed = ExpandEnvironmentStringsW(wide.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (needed == 0) return std::nullopt;
        if (needed <= buffer.size()) return narrow(buffer.data());
        buffer.resize(needed);
    }
}

std::optional<std::string> windowsFolder() {
    wchar_t buffer[MAX_PATH + 1];
    UINT length = GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH) return std::nullopt;
    std::string folder = narrow(buffer, length);
    // The root folder of a drive keeps its backslash ("C:\"); drop it.
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}

std::optional<std::string> userName() {
    wchar_t buffer[257];
    DWORD length = 257;
    if (!GetUserNameW(buffer, &length)) return std::nullopt;
    return narrow(buffer);
}

}  // namespace platform
