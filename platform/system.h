// Operating-system facts and security: version, tokens, SIDs, the
// single-instance mutex, the executable's own path and command line, the
// process error mode and the console used by unattended runs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Windows error codes the program looks at by number.
namespace win_error {
inline constexpr uint32_t Success = 0;
inline constexpr uint32_t FileNotFound = 2;
inline constexpr uint32_t PathNotFound = 3;
inline constexpr uint32_t AccessDenied = 5;
inline constexpr uint32_t WriteProtect = 19;
inline constexpr uint32_t SharingViolation = 32;
inline constexpr uint32_t FileExists = 80;
inline constexpr uint32_t InsufficientBuffer = 122;
inline constexpr uint32_t AlreadyExists = 183;
inline constexpr uint32_t NoToken = 1008;
}  // namespace win_error

struct OsVersion {
    uint32_t major = 5;
    uint32_t minor = 1;
    uint32_t build = 2600;
    bool nt = true;  // false on the Windows 9x family
};

OsVersion osVersion();

// A security identifier as its parts; the text form is built by the program.
struct Sid {
    uint8_t revision = 1;
    std::array<uint8_t, 6> authority{};  // most significant byte first
    std::vector<uint32_t> subAuthorities;
    bool operator==(const Sid&) const = default;
};

// S-1-5-32-544, the built-in Administrators alias.
Sid administratorsSid();

inline constexpr uint32_t SeGroupEnabled = 0x4;
inline constexpr uint32_t SeGroupUseForDenyOnly = 0x10;

struct TokenGroup {
    Sid sid;
    uint32_t attributes = 0;
};

// CheckTokenMembership, looked up by name in advapi32 at run time, asked for
// the caller's effective token. nullopt: the function is not there. false:
// the call failed or the SID is not an enabled member.
std::optional<bool> checkTokenMembership(const Sid& sid);

// The groups of the current thread's token (impersonation) or, when the
// thread has none, of the process token. nullopt when the token cannot be
// opened or its groups cannot be read.
std::optional<std::vector<TokenGroup>> currentTokenGroups();

// The user SID of the process token. nullopt when the token cannot be opened,
// read, or holds an invalid SID.
std::optional<Sid> processUserSid();

// Creates the named mutex, initially owned, and keeps its handle open until
// the process ends. Returns true when a mutex of that name already existed,
// and when it cannot be created (another session or a copy with higher
// rights may hold it: access denied).
bool createSingleInstanceMutex(const std::string& name);

// Full path of the running executable, and its folder without a trailing
// backslash.
std::string executablePath();
std::string executableFolder();

// Command-line arguments after the program name.
std::vector<std::string> commandLineArguments();

// Milliseconds since the system started (GetTickCount; it wraps after 49
// days, so compare differences in uint32_t). For spacing out work.
uint32_t tickCount();

// SetErrorMode: sets the mode and returns the previous one.
inline constexpr uint32_t SemFailCriticalErrors = 0x0001;
uint32_t setErrorMode(uint32_t mode);

// Attaches to the console of the parent process (unattended runs); false when
// there is none. writeConsoleLine writes one line to standard output.
bool attachParentConsole();
void writeConsoleLine(const std::string& line);

}  // namespace platform
