// Folders the system names, on real Windows: SHGetFolderPath. Environment
// expansion lives in win32_environment.cpp.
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

}  // namespace platform
