// Running processes on real Windows: toolhelp snapshot and termination.
#include <windows.h>
#include <tlhelp32.h>

#include "platform/process.h"
#include "platform/win32/win32_strings.h"

namespace platform {

// Takes one toolhelp snapshot of all processes and walks it. A snapshot whose first entry cannot
// be read gives an empty list rather than nullopt. Only a failed snapshot gives nullopt.
std::optional<std::vector<ProcessEntry>> processSnapshot() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return std::nullopt;
    std::vector<ProcessEntry> processes;
    PROCESSENTRY32W entry{};
    // Process32FirstW requires dwSize to be set before the first call.
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        processes.push_back({entry.th32ProcessID, win32::narrow(entry.szExeFile)});
    CloseHandle(snapshot);
    return processes;
}

uint32_t currentProcessId() { return GetCurrentProcessId(); }

// Opens the process with the terminate right only. It returns false when the id cannot be opened,
// whether it is gone or access is refused. The handle is closed whatever TerminateProcess answers.
bool terminateProcess(uint32_t id, uint32_t exitCode) {
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, id);
    if (!process) return false;
    const bool ended = TerminateProcess(process, exitCode) != FALSE;
    CloseHandle(process);
    return ended;
}

}  // namespace platform
