// Folders the system names: the shell's special folders. Environment
// strings such as "%AppData%" are expanded by platform/environment.h.
#pragma once

#include <optional>
#include <string>

namespace platform {

inline constexpr int CsidlInternetCache = 0x20;  // Temporary Internet Files
inline constexpr int CsidlHistory = 0x22;

// SHGetFolderPath for the current user, without creating the folder; the
// path as the system gives it (no trailing backslash as a rule). nullopt when
// the lookup fails.
std::optional<std::string> specialFolderPath(int csidl);


}  // namespace platform
