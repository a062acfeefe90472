// Folders the system names, on real Windows: SHGetFolderPath and
// ExpandEnvironmentStrings.
#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "platform/folders.h"
#include "platform/win32/win32_strings.h"

namespace platform {

std::optional<std::string> specialFolderPath(int csidl) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return std::nullopt;
    return win32::narrow(path);
}

std::optional<std::string> expandEnvironmentStrings(const std::string& text) {
    const std::wstring source = win32::widen(text);
    std::vector<wchar_t> expanded(256);
    for (;;) {
        const DWORD needed =
            ExpandEnvironmentStringsW(source.c_str(), expanded.data(), static_cast<DWORD>(expanded.size()));
        if (needed == 0) return std::nullopt;
        if (needed <= expanded.size()) return win32::narrow(expanded.data());
        expanded.resize(needed);
    }
}

}  // namespace platform
