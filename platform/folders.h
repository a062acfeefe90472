// Folders the system names: the shell's special folders and environment
// strings such as "%AppData%".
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

// ExpandEnvironmentStrings, with a buffer of the size the system asks for.
// A variable that is not set stays in the text as it was ("%AppData%").
// nullopt when the expansion fails.
std::optional<std::string> expandEnvironmentStrings(const std::string& text);

}  // namespace platform
