// Services on Windows: the service control manager for the control side, and
// the dispatcher, control handler and status reports for the service side.
#include <windows.h>

#include <vector>

#include "platform/service.h"
#include "platform/win32/win32_strings.h"

namespace platform::service {

using win32::widen;

namespace {

SC_HANDLE sc(const Handle& handle) { return static_cast<SC_HANDLE>(handle.raw()); }

// ---- The service side: one service per process -----------------------------

std::wstring serviceName;
// These are set by runAsService before the dispatcher starts. They are then read by serviceMain on
// the service thread and by controlHandler on the main thread. status keeps its checkpoint from
// one report to the next.
const std::function<void()>* serviceWork = nullptr;
SERVICE_STATUS_HANDLE statusHandle = nullptr;
SERVICE_STATUS status{};
CRITICAL_SECTION statusLock;

// Stop and shutdown are accepted only while running. The checkpoint is reset in the running and
// stopped states and counts up in the pending ones. Example: START_PENDING sends 1, RUNNING sends
// 0, and a later STOP_PENDING sends 1. The lock keeps the handler and the service thread from
// changing and sending status at the same time.
void reportStatus(DWORD currentState, DWORD waitHint = 0) {
    EnterCriticalSection(&statusLock);
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = currentState;
    status.dwControlsAccepted =
        currentState == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN : 0;
    status.dwWin32ExitCode = NO_ERROR;
    status.dwWaitHint = waitHint;
    if (currentState == SERVICE_RUNNING || currentState == SERVICE_STOPPED)
        status.dwCheckPoint = 0;
    else
        ++status.dwCheckPoint;
    SetServiceStatus(statusHandle, &status);
    LeaveCriticalSection(&statusLock);
}

// Runs on the process's main thread, inside the dispatcher.
DWORD WINAPI controlHandler(DWORD controlCode, DWORD, void*, void*) {
    // Stop and shutdown do not interrupt the work; they only report that a stop is pending.
    // INTERROGATE resends the last status unchanged. Any other code is refused.
    switch (controlCode) {
        case SERVICE_CONTROL_STOP:
        case SERVICE_CONTROL_SHUTDOWN:
            // The work is short: it ends by itself and the stopped report
            // follows. A stop that comes after it must not undo that report.
            if (status.dwCurrentState != SERVICE_STOPPED) reportStatus(SERVICE_STOP_PENDING, 5000);
            return NO_ERROR;
        case SERVICE_CONTROL_INTERROGATE:
            EnterCriticalSection(&statusLock);
            SetServiceStatus(statusHandle, &status);
            LeaveCriticalSection(&statusLock);
            return NO_ERROR;
        default:
            return ERROR_CALL_NOT_IMPLEMENTED;
    }
}

// The service's own thread, started by the dispatcher.
void WINAPI serviceMain(DWORD, LPWSTR*) {
    // The handler must be registered first, because every status report needs its handle. If
    // registration fails, the work never runs.
    statusHandle = RegisterServiceCtrlHandlerExW(serviceName.c_str(), controlHandler, nullptr);
    if (!statusHandle) return;
    // Running is reported right after start pending, before the work begins, and the work runs on
    // this thread.
    reportStatus(SERVICE_START_PENDING, 3000);
    reportStatus(SERVICE_RUNNING);
    try {
        (*serviceWork)();
    } catch (...) {
        // The work swallows its own errors; nothing may escape the thread.
    }
    reportStatus(SERVICE_STOPPED);
}

}  // namespace

// The source is left empty so that only one object closes the service handle.
Handle::Handle(Handle&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }

Handle& Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        if (handle_) CloseServiceHandle(static_cast<SC_HANDLE>(handle_));
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Handle::~Handle() {
    if (handle_) CloseServiceHandle(static_cast<SC_HANDLE>(handle_));
}

// Null names mean the local machine and its active services database.
std::optional<Handle> openManager(uint32_t desiredAccess) {
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, desiredAccess);
    if (!manager) return std::nullopt;
    return Handle(manager);
}

std::optional<Handle> openService(const Handle& manager, const std::string& name, uint32_t desiredAccess) {
    SC_HANDLE service = OpenServiceW(sc(manager), widen(name).c_str(), desiredAccess);
    if (!service) return std::nullopt;
    return Handle(service);
}

// Creates a service that runs in its own process, with demand or automatic start. No load order
// group, dependencies, account or password is given.
std::optional<Handle> createService(const Handle& manager, const Definition& definition) {
    SC_HANDLE service = CreateServiceW(
        sc(manager), widen(definition.name).c_str(), widen(definition.displayName).c_str(), SERVICE_ALL_ACCESS,
        SERVICE_WIN32_OWN_PROCESS, definition.demandStart ? SERVICE_DEMAND_START : SERVICE_AUTO_START,
        SERVICE_ERROR_NORMAL, widen(definition.binaryPath).c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
    if (!service) return std::nullopt;
    return Handle(service);
}

bool deleteService(const Handle& service) { return DeleteService(sc(service)) != FALSE; }

bool startService(const Handle& service) { return StartServiceW(sc(service), 0, nullptr) != FALSE; }

// currentState is copied even on failure. The zeroed struct gives 0 when the system did not fill
// it.
ControlResult controlService(const Handle& service, uint32_t controlCode) {
    SERVICE_STATUS reported{};
    ControlResult result;
    result.succeeded = ControlService(sc(service), controlCode, &reported) != FALSE;
    result.currentState = reported.dwCurrentState;
    return result;
}

// This call blocks inside StartServiceCtrlDispatcherW until the service has stopped. That blocking
// is what keeps serviceName, which the table points into, and the caller's work alive while
// serviceMain runs. The dispatcher's error is saved before the cleanup and restored after it, so
// the caller can still read it.
bool runAsService(const std::string& name, const std::function<void()>& work) {
    InitializeCriticalSection(&statusLock);
    serviceName = widen(name);
    serviceWork = &work;
    SERVICE_TABLE_ENTRYW table[] = {{serviceName.data(), serviceMain}, {nullptr, nullptr}};
    const bool ran = StartServiceCtrlDispatcherW(table) != FALSE;
    const DWORD error = GetLastError();
    serviceWork = nullptr;
    DeleteCriticalSection(&statusLock);
    SetLastError(error);
    return ran;
}

// The command is widened into a writable buffer because CreateProcessW may modify it. Only the
// process handle is kept. nullopt means the program did not start, did not end within timeoutMs,
// or gave no exit code. On a timeout the program is left running.
std::optional<uint32_t> runProgramAndWait(const std::string& commandLine, uint32_t timeoutMs) {
    std::wstring command = widen(commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return std::nullopt;
    CloseHandle(process.hThread);
    std::optional<uint32_t> exitCode;
    if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0) {
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code)) exitCode = code;
    }
    CloseHandle(process.hProcess);
    return exitCode;
}

}  // namespace platform::service
