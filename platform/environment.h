// What the system says about the user's environment: environment-variable
// expansion, the Windows folder and the logged-on user's name. Each returns
// nullopt when the system call fails; the caller decides what an empty or
// unexpanded answer means.
#pragma once

#include <optional>
#include <string>

namespace platform {

// ExpandEnvironmentStrings: every %name% of a defined variable replaced by
// its value; a variable that is not defined stays as written.
std::optional<std::string> expandEnvironmentStrings(const std::string& text);

// GetWindowsDirectory: "C:\WINDOWS", without a trailing backslash.
std::optional<std::string> windowsFolder();

// GetUserName: the name of the user the process runs as.
std::optional<std::string> userName();

}  // namespace platform
