// Text conversions at the edge of the program: files written by other
// programs may be in the ANSI code page rather than UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Converts text in the system's ANSI code page to UTF-8. Bytes the code page
// does not define become U+FFFD.
std::string ansiToUtf8(std::string_view ansi);

}  // namespace platform
