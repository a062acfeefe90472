// The one exception type of the program. Failures that end an operation and
// reach the application's error box are thrown as platform::Error carrying the
// system's (or the program's) message; nothing else is thrown on purpose.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, uint32_t code = 0)
        : std::runtime_error(message), code_(code) {}
    // The Windows error code behind the failure, 0 when the program raised it.
    uint32_t code() const { return code_; }

private:
    uint32_t code_;
};

// Text of a Windows error code as the system words it ("Access is denied.").
std::string systemErrorMessage(uint32_t code);

// Throws Error(systemErrorMessage(code), code).
[[noreturn]] void throwSystemError(uint32_t code);

}  // namespace platform
