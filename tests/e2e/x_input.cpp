// Host commands and real X input for the end-to-end tests.
#include "tests/e2e/x_input.h"

#include <stdexcept>

#include "tests/e2e/driver.h"

namespace e2e {

namespace {

// The Linux path of a file under /tmp, and its name on drive Z:.
struct HostFile {
    std::string linuxPath;
    std::wstring windowsPath;
};

HostFile hostTempFile(const std::string& suffix) {
    // The process id keeps names apart between processes and the counter keeps them apart within
    // one, e.g. "quillmoor-e2e-42-1.status". The same file is /tmp/… on Linux and Z:\tmp\… through
    // Wine's Z: drive.
    static int counter = 0;
    const std::string name = "quillmoor-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++counter) + suffix;
    return {"/tmp/" + name, L"Z:\\tmp\\" + toWide(name)};
}

std::string readHostFile(const HostFile& file) {
    HANDLE handle = CreateFileW(file.windowsPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                nullptr);
    // A file that cannot be opened reads as empty, the same as an empty file.
    if (handle == INVALID_HANDLE_VALUE) return {};
    std::string content;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(handle, buffer, sizeof(buffer), &got, nullptr) && got > 0) content.append(buffer, got);
    CloseHandle(handle);
    return content;
}

}  // namespace

std::optional<int> runHostCommand(const std::string& shellCommand) {
    // The script is wrapped in double quotes on the sh command line, so a double quote inside it
    // would end that argument early.
    if (shellCommand.find('"') != std::string::npos)
        throw std::invalid_argument("host commands take no double quotes: " + shellCommand);
    const HostFile status = hostTempFile(".status");
    // The status appears whole (written aside, then renamed) when the command ended.
    const std::string script = "PATH=/usr/local/bin:/usr/bin:/bin; (" + shellCommand + "); echo $? > " +
                               status.linuxPath + ".part && mv " + status.linuxPath + ".part " + status.linuxPath;
    // Wine runs the Linux sh given as Z:\bin\sh.
    std::wstring commandLine = L"Z:\\bin\\sh -c \"" + toWide(script) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(L"Z:\\bin\\sh", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        return std::nullopt;
    if (info.hThread) CloseHandle(info.hThread);
    if (info.hProcess) CloseHandle(info.hProcess);
    // Waits, within waitUntil's bound, for the renamed status file; a command that takes longer
    // returns nullopt and leaves its file behind.
    if (!waitUntil([&] { return fileExists(status.windowsPath); })) return std::nullopt;
    // The status file holds the number from echo $?; content that is not a number makes stoi
    // throw.
    const int code = std::stoi(readHostFile(status));
    DeleteFileW(status.windowsPath.c_str());
    return code;
}

void xdotool(const std::string& arguments) {
    const HostFile errors = hostTempFile(".err");
    // xdotool's standard error goes to its own host file, so its message can go into the
    // exception.
    const std::optional<int> code = runHostCommand("xdotool " + arguments + " 2> " + errors.linuxPath);
    const std::string complaint = readHostFile(errors);
    DeleteFileW(errors.windowsPath.c_str());
    if (!code) throw std::runtime_error("xdotool " + arguments + " did not run or did not end");
    if (*code != 0)
        throw std::runtime_error("xdotool " + arguments + " failed with status " + std::to_string(*code) + ": " +
                                 complaint);
}

bool focusWindow(HWND window) {
    // Wine keeps the X window of a top-level window in this property.
    const auto xWindow = reinterpret_cast<UINT_PTR>(GetPropW(window, L"__wine_x11_whole_window"));
    if (!xWindow) return false;
    // windowfocus --sync makes xdotool wait until the X focus has moved; the loop that follows
    // then waits for Windows to report the same window in front.
    xdotool("windowfocus --sync " + std::to_string(xWindow));
    return waitUntil([&] { return GetForegroundWindow() == window; });
}

}  // namespace e2e
