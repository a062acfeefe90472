// Windows services, both halves: the control side (the service control
// manager: open, create, delete, start, control) used by the main program
// and by the service program's install switches, and the service side (the
// dispatcher, the control handler and the status reports) that turns a
// process into a running service. Also the one way the main program starts
// another program and waits for it (the service program's install command).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform::service {

// Access rights, controls and states with the values of the Windows API.
namespace access {
inline constexpr uint32_t ManagerConnect = 0x0001;
inline constexpr uint32_t ManagerCreateService = 0x0002;
inline constexpr uint32_t ManagerAllAccess = 0xF003F;
inline constexpr uint32_t QueryConfig = 0x0001;
inline constexpr uint32_t QueryStatus = 0x0004;
inline constexpr uint32_t Start = 0x0010;
inline constexpr uint32_t Stop = 0x0020;
inline constexpr uint32_t Interrogate = 0x0080;
inline constexpr uint32_t Delete = 0x10000;
inline constexpr uint32_t AllAccess = 0xF01FF;
}  // namespace access

namespace control {
inline constexpr uint32_t Stop = 1;
inline constexpr uint32_t Interrogate = 4;
}  // namespace control

namespace state {
inline constexpr uint32_t Stopped = 1;
inline constexpr uint32_t StartPending = 2;
inline constexpr uint32_t StopPending = 3;
inline constexpr uint32_t Running = 4;
inline constexpr uint32_t ContinuePending = 5;
inline constexpr uint32_t PausePending = 6;
inline constexpr uint32_t Paused = 7;
}  // namespace state

// Service error codes the program looks at.
namespace error {
inline constexpr uint32_t ServiceAlreadyRunning = 1056;
inline constexpr uint32_t ServiceDoesNotExist = 1060;
inline constexpr uint32_t ServiceNotActive = 1062;
inline constexpr uint32_t FailedServiceControllerConnect = 1063;
inline constexpr uint32_t ServiceExists = 1073;
}  // namespace error

// A handle of the service control manager or of one service; closed when it
// goes away. Failures leave the Windows error in platform::lastError().
class Handle {
public:
    Handle(Handle&& other) noexcept;
    Handle& operator=(Handle&& other) noexcept;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle();

    void* raw() const { return handle_; }
    explicit Handle(void* handle) : handle_(handle) {}

private:
    void* handle_ = nullptr;
};

// The service control manager of the local machine.
std::optional<Handle> openManager(uint32_t desiredAccess);
std::optional<Handle> openService(const Handle& manager, const std::string& name, uint32_t desiredAccess);

// What CreateService registers.
struct Definition {
    std::string name;
    std::string displayName;
    std::string binaryPath;  // the command line the manager runs, quoted path included
    bool demandStart = true; // false: automatic start
    // An own-process, non-interactive service with normal error control,
    // running as the local system account (no account is given).
};
std::optional<Handle> createService(const Handle& manager, const Definition& definition);
bool deleteService(const Handle& service);

// StartService without arguments.
bool startService(const Handle& service);

struct ControlResult {
    bool succeeded = false;
    // The service's state as the call reported it; 0 when it reported none.
    uint32_t currentState = 0;
};
// ControlService. The state is taken from the status the call fills in,
// which it does also for some failures (a stopped service, say).
ControlResult controlService(const Handle& service, uint32_t controlCode);

// The service side. Connects the process to the service control manager as
// the service of that name and runs `work` on the service's own thread:
// reports start pending, then running (accepting stop and shutdown), runs
// work once, and reports stopped when it returns. A stop control is
// answered with stop pending; the work is short and runs to its end.
// Returns when the service has stopped; false (error in lastError()) when
// the process was not started by the service control manager.
bool runAsService(const std::string& name, const std::function<void()>& work);

// Starts a program by its command line (the program's path quoted when it
// holds blanks, then its arguments) and waits for it to end, at most
// timeoutMs. Its exit code; nullopt when it could not be started or did not
// end in time.
std::optional<uint32_t> runProgramAndWait(const std::string& commandLine, uint32_t timeoutMs);

}  // namespace platform::service
