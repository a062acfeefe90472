// Operating-system facts and security on real Windows: error texts, version,
// token membership and groups, the user SID, the single-instance mutex, the
// executable's path and command line, the error mode and the console.
#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "platform/error.h"
#include "platform/system.h"
#include "platform/win32/win32_strings.h"

namespace platform {

using win32::narrow;
using win32::widen;

// ---- Errors ----------------------------------------------------------------

std::string systemErrorMessage(uint32_t code) {
    wchar_t* buffer = nullptr;
    DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string message;
    if (length > 0 && buffer) {
        message = narrow(buffer, length);
        LocalFree(buffer);
    }
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    if (message.empty()) message = "System Error.  Code: " + std::to_string(code) + ".";
    return message;
}

void throwSystemError(uint32_t code) { throw Error(systemErrorMessage(code), code); }

// ---- Version ---------------------------------------------------------------

OsVersion osVersion() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    OsVersion version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExW(&info)) return version;
#pragma GCC diagnostic pop
    version.major = info.dwMajorVersion;
    version.minor = info.dwMinorVersion;
    version.build = info.dwBuildNumber & 0xFFFF;
    version.nt = info.dwPlatformId == VER_PLATFORM_WIN32_NT;
    return version;
}

// ---- SIDs and tokens -------------------------------------------------------

namespace {

class Handle {
public:
    explicit Handle(HANDLE handle = nullptr) : handle_(handle) {}
    ~Handle() {
        if (handle_) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    HANDLE* put() { return &handle_; }

private:
    HANDLE handle_;
};

Sid sidFromNative(PSID native) {
    Sid sid;
    sid.revision = static_cast<const SID*>(native)->Revision;
    const SID_IDENTIFIER_AUTHORITY* authority = GetSidIdentifierAuthority(native);
    for (size_t i = 0; i < sid.authority.size(); ++i) sid.authority[i] = authority->Value[i];
    UCHAR count = *GetSidSubAuthorityCount(native);
    for (UCHAR i = 0; i < count; ++i) sid.subAuthorities.push_back(*GetSidSubAuthority(native, i));
    return sid;
}

// A SID in the system's binary form; empty when it has too many parts.
std::vector<BYTE> sidToNative(const Sid& sid) {
    if (sid.subAuthorities.size() > SID_MAX_SUB_AUTHORITIES) return {};
    UCHAR count = static_cast<UCHAR>(sid.subAuthorities.size());
    std::vector<BYTE> buffer(GetSidLengthRequired(count));
    SID_IDENTIFIER_AUTHORITY authority;
    for (size_t i = 0; i < sid.authority.size(); ++i) authority.Value[i] = sid.authority[i];
    if (!InitializeSid(buffer.data(), &authority, count)) return {};
    for (UCHAR i = 0; i < count; ++i) *GetSidSubAuthority(buffer.data(), i) = sid.subAuthorities[i];
    static_cast<SID*>(static_cast<void*>(buffer.data()))->Revision = sid.revision;
    return buffer;
}

// Reads one class of token information, asking for the size first and
// growing the buffer while the system answers "insufficient buffer".
std::optional<std::vector<BYTE>> tokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind) {
    DWORD needed = 0;
    std::vector<BYTE> buffer;
    for (;;) {
        BOOL ok = GetTokenInformation(token, kind, buffer.empty() ? nullptr : buffer.data(),
                                      static_cast<DWORD>(buffer.size()), &needed);
        // A first call that succeeds with no buffer gives nothing to read.
        if (ok) return buffer.empty() ? std::nullopt : std::optional(std::move(buffer));
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= buffer.size()) return std::nullopt;
        buffer.resize(needed);
    }
}

}  // namespace

Sid administratorsSid() {
    Sid sid;
    sid.revision = 1;
    sid.authority = {0, 0, 0, 0, 0, 5};
    sid.subAuthorities = {32, 544};
    return sid;
}

std::optional<bool> checkTokenMembership(const Sid& sid) {
    using CheckTokenMembershipFn = BOOL(WINAPI*)(HANDLE, PSID, PBOOL);
    HMODULE advapi = GetModuleHandleW(L"advapi32.dll");
    if (!advapi) return std::nullopt;
    auto check = reinterpret_cast<CheckTokenMembershipFn>(
        reinterpret_cast<void*>(GetProcAddress(advapi, "CheckTokenMembership")));
    if (!check) return std::nullopt;
    std::vector<BYTE> native = sidToNative(sid);
    if (native.empty()) return false;
    BOOL member = FALSE;
    if (!check(nullptr, native.data(), &member)) return false;
    return member != FALSE;
}

std::optional<std::vector<TokenGroup>> currentTokenGroups() {
    Handle token;
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, token.put())) {
        if (GetLastError() != ERROR_NO_TOKEN) return std::nullopt;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put())) return std::nullopt;
    }
    std::optional<std::vector<BYTE>> buffer = tokenInformation(token.get(), TokenGroups);
    if (!buffer) return std::nullopt;
    const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(buffer->data());
    std::vector<TokenGroup> result;
    for (DWORD i = 0; i < groups->GroupCount; ++i) {
        const SID_AND_ATTRIBUTES& entry = groups->Groups[i];
        if (!IsValidSid(entry.Sid)) continue;
        result.push_back({sidFromNative(entry.Sid), entry.Attributes});
    }
    return result;
}

std::optional<Sid> processUserSid() {
    Handle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put())) return std::nullopt;
    std::optional<std::vector<BYTE>> buffer = tokenInformation(token.get(), TokenUser);
    if (!buffer) return std::nullopt;
    PSID user = reinterpret_cast<const TOKEN_USER*>(buffer->data())->User.Sid;
    if (!IsValidSid(user)) return std::nullopt;
    return sidFromNative(user);
}

// ---- Single instance -------------------------------------------------------

bool createSingleInstanceMutex(const std::string& name) {
    // Never closed: the system releases the mutex when the process ends,
    // which is what tells a later copy that this one is gone.
    static std::vector<HANDLE> keptOpen;
    HANDLE mutex = CreateMutexW(nullptr, TRUE, widen(name).c_str());
    // No handle: the name is held where this process cannot open it (another
    // session, a copy with higher rights), which also means a copy runs.
    if (!mutex) return true;
    bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    keptOpen.push_back(mutex);
    return existed;
}

// ---- The executable --------------------------------------------------------

uint32_t tickCount() { return GetTickCount(); }

std::string executablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return narrow(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

std::string executableFolder() {
    std::string path = executablePath();
    size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::vector<std::string> commandLineArguments() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> result;
    if (!arguments) return result;
    for (int i = 1; i < count; ++i) result.push_back(narrow(arguments[i]));
    LocalFree(arguments);
    return result;
}

uint32_t setErrorMode(uint32_t mode) { return SetErrorMode(mode); }

// ---- Console ---------------------------------------------------------------

namespace {

bool usableHandle(HANDLE handle) {
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

bool attachParentConsole() {
    // Output that is already redirected (a pipe or a file, or the terminal
    // Wine hands over) is used as it is.
    if (usableHandle(GetStdHandle(STD_OUTPUT_HANDLE))) return true;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    if (!usableHandle(GetStdHandle(STD_OUTPUT_HANDLE))) {
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
        if (console == INVALID_HANDLE_VALUE) return false;
        SetStdHandle(STD_OUTPUT_HANDLE, console);
    }
    return true;
}

void writeConsoleLine(const std::string& line) {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (!usableHandle(output)) return;
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(output, &mode)) {
        // A console shows UTF-16 text whatever its code page is.
        std::wstring wide = widen(line) + L"\r\n";
        WriteConsoleW(output, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        std::string bytes = line + "\r\n";
        WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
}

}  // namespace platform
