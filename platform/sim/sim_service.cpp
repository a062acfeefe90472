// The simulated environment, clock, service control manager and programs.
// Starting a service runs its program at once: the program's runAsService
// reports start pending, running and stopped and runs the work before
// StartService returns, so the service is stopped again when the caller
// first asks.
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/service.h"
#include "platform/sim/sim_state.h"
#include "platform/system.h"

using sim::detail::state;

namespace {

// The machine, for the code inside platform::service, where "state" names
// the service states.
sim::detail::State& machine() { return sim::detail::state(); }

namespace svc = platform::service;

// The error that startService sets when the started program never reports a state to the manager.
constexpr uint32_t ServiceRequestTimeout = 1053;

// The flag tells a manager handle from a service handle. The access is exactly what was asked for
// at open time and is what hasAccess checks. The name is the key into the service table.
struct SimHandle {
    bool manager = false;
    uint32_t access = 0;
    std::string name;  // services only
};

// Casts whatever the handle holds, without checking whether it is a manager or a service handle.
SimHandle* simHandle(const svc::Handle& handle) { return static_cast<SimHandle*>(handle.raw()); }

// Looks the record up by name on every call. A handle to a service that was deleted since then
// finds no record.
sim::detail::ServiceRecord* serviceRecord(const svc::Handle& handle) {
    auto found = state().services.find(simHandle(handle)->name);
    return found == state().services.end() ? nullptr : &found->second;
}

// Every bit of the right must be present. A right of 0 always passes.
bool hasAccess(const svc::Handle& handle, uint32_t right) {
    if ((simHandle(handle)->access & right) == right) return true;
    platform::setLastError(platform::win_error::AccessDenied);
    return false;
}

// The program path of a command line: the quoted text, or up to the first blank.
std::string programPath(const std::string& commandLine, std::string* rest) {
    std::string path;
    size_t end = 0;
    // A quoted path runs to the closing quote, or to the end if none follows. For "\"C:\\a
    // b\\p.exe\" -x" the path is C:\a b\p.exe and the rest is " -x".
    if (!commandLine.empty() && commandLine[0] == '"') {
        end = commandLine.find('"', 1);
        if (end == std::string::npos) end = commandLine.size();
        path = commandLine.substr(1, end - 1);
        // Steps past the closing quote so that the rest does not start with it.
        ++end;
    } else {
        // An unquoted path runs to the first space. For "p.exe -x y" the path is p.exe and the
        // rest is " -x y"; splitArguments later drops the leading space.
        end = commandLine.find(' ');
        if (end == std::string::npos) end = commandLine.size();
        path = commandLine.substr(0, end);
    }
    if (rest) *rest = end < commandLine.size() ? commandLine.substr(end) : std::string();
    return path;
}

// Splits only on spaces and gives quotes no meaning, so "\"a b\"" becomes two arguments. Runs of
// spaces produce no empty arguments.
std::vector<std::string> splitArguments(const std::string& text) {
    std::vector<std::string> arguments;
    std::string current;
    for (char c : text) {
        if (c == ' ') {
            if (!current.empty()) arguments.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) arguments.push_back(current);
    return arguments;
}

// A program runs only if it is both registered and its file exists. Otherwise the call sets file
// not found and returns no code.
std::optional<int> runProgram(const std::string& path, const std::vector<std::string>& arguments) {
    auto found = state().programs.find(path);
    if (found == state().programs.end() || !platform::fileExists(path)) {
        platform::setLastError(platform::win_error::FileNotFound);
        return std::nullopt;
    }
    // The program is copied, so it can change the program table while it runs without affecting
    // this call.
    const sim::Program program = found->second;
    const std::string callerPath = state().executablePath;
    const std::vector<std::string> callerArguments = state().commandLine;
    // While the program runs, the machine's executable path and command line are its own. The
    // caller's values are put back afterwards.
    state().executablePath = path;
    state().commandLine = arguments;
    const int code = program(arguments);
    state().executablePath = callerPath;
    state().commandLine = callerArguments;
    return code;
}

// Calls are logged in order before any check, so calls that fail also appear in the log.
void record(const std::string& call) { state().serviceCalls.push_back(call); }

}  // namespace

// ---- Test controls ---------------------------------------------------------

namespace sim {

// A missing value removes the variable.
void setEnvironmentVariable(const std::string& name, std::optional<std::string> value) {
    if (value)
        state().environment[name] = *value;
    else
        state().environment.erase(name);
}
void setWindowsFolder(std::optional<std::string> folder) { state().windowsFolder = std::move(folder); }
void setUserName(std::optional<std::string> name) { state().userName = std::move(name); }

void installProgram(const std::string& path, Program main) {
    // Writes the program file so that runProgram's file check passes. Installing the same path
    // again replaces the program.
    writeFile(path, "MZ");
    state().programs[path] = std::move(main);
}
std::vector<std::string> programsRun() { return state().programsRun; }

void setServiceManagerAvailable(bool available) { state().serviceManagerAvailable = available; }

// Returns a copy of the record's definition, state, reported states and start count.
std::optional<ServiceInfo> serviceInfo(const std::string& name) {
    auto found = state().services.find(name);
    if (found == state().services.end()) return std::nullopt;
    const auto& record = found->second;
    return ServiceInfo{record.definition, record.state, record.reportedStates, record.starts};
}

// Adds the service or replaces its definition. An existing record keeps its state, history and
// counters.
void addService(const platform::service::Definition& definition) {
    state().services[definition.name].definition = definition;
}

// at() throws for a service that does not exist. Answers are appended, and each Interrogate uses
// up one of them.
void queueInterrogateStates(const std::string& name, const std::vector<uint32_t>& states) {
    auto& answers = state().services.at(name).interrogateAnswers;
    answers.insert(answers.end(), states.begin(), states.end());
}

std::vector<std::string> serviceCalls() { return state().serviceCalls; }

}  // namespace sim

// ---- Platform functions ----------------------------------------------------

namespace platform {

// Replaces each %NAME% with the variable's value. With A=1, "%A%x" gives "1x". An unpaired
// trailing '%' is copied as is, and this version always returns a string.
std::optional<std::string> expandEnvironmentStrings(const std::string& text) {
    std::string result;
    size_t position = 0;
    while (position < text.size()) {
        const size_t open = text.find('%', position);
        const size_t close = open == std::string::npos ? open : text.find('%', open + 1);
        if (close == std::string::npos) {
            result += text.substr(position);
            break;
        }
        result += text.substr(position, open - position);
        const std::string name = text.substr(open + 1, close - open - 1);
        auto found = state().environment.find(name);
        if (found != state().environment.end()) {
            result += found->second;
            position = close + 1;
        } else {
            // An undefined name stays; its closing '%' may open the next one.
            result += text.substr(open, close - open);
            // Resuming at the closing '%' lets it open the next name. With Y=2, "%X%Y%" keeps "%X"
            // and then expands "%Y%" to give "%X2".
            position = close;
        }
    }
    return result;
}

std::optional<std::string> windowsFolder() { return state().windowsFolder; }
std::optional<std::string> userName() { return state().userName; }

// Advances the simulated tick count at once, without waiting.
void sleepMilliseconds(uint32_t milliseconds) { state().tickCount += milliseconds; }

}  // namespace platform

namespace platform::service {

// The source's handle is nulled so that its destructor deletes nothing.
Handle::Handle(Handle&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }

// The self-check keeps a handle moved onto itself from deleting its own SimHandle.
Handle& Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        delete static_cast<SimHandle*>(handle_);
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Handle::~Handle() { delete static_cast<SimHandle*>(handle_); }

// The requested access is stored as given. Only the availability switch can make the open fail.
std::optional<Handle> openManager(uint32_t desiredAccess) {
    record("OpenSCManager");
    if (!machine().serviceManagerAvailable) {
        setLastError(win_error::AccessDenied);
        return std::nullopt;
    }
    return Handle(new SimHandle{true, desiredAccess, {}});
}

// Only the handle's kind is checked here, not the manager's access rights. The service handle
// stores the table's key for the name.
std::optional<Handle> openService(const Handle& manager, const std::string& name, uint32_t desiredAccess) {
    record("OpenService " + name);
    if (!simHandle(manager)->manager) {
        setLastError(6);  // invalid handle
        return std::nullopt;
    }
    auto found = machine().services.find(name);
    if (found == machine().services.end()) {
        setLastError(error::ServiceDoesNotExist);
        return std::nullopt;
    }
    return Handle(new SimHandle{false, desiredAccess, found->first});
}

// Needs the create right. The new service's handle gets all access, whatever the manager's own
// rights are.
std::optional<Handle> createService(const Handle& manager, const Definition& definition) {
    record("CreateService " + definition.name);
    if (!hasAccess(manager, access::ManagerCreateService)) return std::nullopt;
    if (machine().services.count(definition.name)) {
        setLastError(error::ServiceExists);
        return std::nullopt;
    }
    machine().services[definition.name].definition = definition;
    return Handle(new SimHandle{false, access::AllAccess, definition.name});
}

// Needs the delete right. The record goes at once, whatever the service's state, and other handles
// to it then find no record.
bool deleteService(const Handle& service) {
    record("DeleteService " + simHandle(service)->name);
    if (!hasAccess(service, access::Delete)) return false;
    if (!machine().services.erase(simHandle(service)->name)) {
        setLastError(error::ServiceDoesNotExist);
        return false;
    }
    return true;
}

// Only a stopped service can start. It goes to start pending, and its name is set as the one
// starting, so that runAsService inside the program accepts the connection.
bool startService(const Handle& service) {
    record("StartService " + simHandle(service)->name);
    if (!hasAccess(service, access::Start)) return false;
    auto* service_ = serviceRecord(service);
    if (!service_) {
        setLastError(error::ServiceDoesNotExist);
        return false;
    }
    if (service_->state != state::Stopped) {
        setLastError(error::ServiceAlreadyRunning);
        return false;
    }
    service_->state = state::StartPending;
    const std::string name = simHandle(service)->name;
    machine().startingService = name;
    std::string rest;
    // Runs the binary path as a command line, synchronously. By the time it returns, the program
    // has already run its work.
    const auto code = runProgram(programPath(service_->definition.binaryPath, &rest), splitArguments(rest));
    // Cleared at once, so a runAsService call made outside a start fails to connect.
    machine().startingService.clear();
    service_ = serviceRecord(service);  // the program may have changed the table
    // If the program deleted its own service, the start fails without setting an error.
    if (!service_) return false;
    if (!code) {
        service_->state = state::Stopped;
        return false;  // the program file is missing
    }
    // The service only counts as started if it reported at least one state. A program that returns
    // without calling runAsService leaves it stopped.
    if (service_->reportedStates.empty()) {
        // The program never connected to the manager.
        service_->state = state::Stopped;
        setLastError(ServiceRequestTimeout);
        return false;
    }
    // Only successful starts are counted. The state is left as the program last reported it, which
    // after runAsService is stopped.
    ++service_->starts;
    return true;
}

ControlResult controlService(const Handle& service, uint32_t controlCode) {
    record("ControlService " + simHandle(service)->name + " " + std::to_string(controlCode));
    // Stop needs the stop right and Interrogate the interrogate right. Any other code needs no
    // right.
    const uint32_t right = controlCode == control::Stop ? access::Stop
                           : controlCode == control::Interrogate ? access::Interrogate
                                                                 : 0;
    if (!hasAccess(service, right)) return {};
    auto* service_ = serviceRecord(service);
    if (!service_) {
        setLastError(error::ServiceDoesNotExist);
        return {};
    }
    // Queued answers come first, even for a stopped service, and one is used up per interrogation.
    if (controlCode == control::Interrogate && !service_->interrogateAnswers.empty()) {
        const uint32_t answer = service_->interrogateAnswers.front();
        service_->interrogateAnswers.pop_front();
        return {true, answer};
    }
    // Every control sent to a stopped service, stop included, fails with service not active but
    // still returns a stopped status.
    if (service_->state == state::Stopped) {
        setLastError(error::ServiceNotActive);
        return {false, state::Stopped};  // Windows fills in the status here
    }
    // Returns the current state. No control code changes the state here, stop included.
    return {true, service_->state};
}

// Connects only while startService is running a program, and only under the service name being
// started, matched without regard to case.
bool runAsService(const std::string& name, const std::function<void()>& work) {
    auto found = machine().services.find(name);
    if (machine().startingService.empty() || found == machine().services.end() ||
        !sim::detail::equalNoCase(machine().startingService, name)) {
        setLastError(error::FailedServiceControllerConnect);
        return false;
    }
    // Each report both sets the current state and appends it to the history that startService and
    // the tests read.
    auto report = [&](uint32_t newState) {
        found->second.state = newState;
        found->second.reportedStates.push_back(newState);
    };
    report(state::StartPending);
    report(state::Running);
    // Exceptions from the work are swallowed, so the service always ends reporting stopped and the
    // call returns true.
    try {
        work();
    } catch (...) {
    }
    report(state::Stopped);
    return true;
}

// The command line is logged before the program is looked up, so missing programs appear too. The
// timeout is unused because the program runs synchronously. An exit code of -1 comes back as
// 0xFFFFFFFF.
std::optional<uint32_t> runProgramAndWait(const std::string& commandLine, uint32_t /*timeoutMs*/) {
    machine().programsRun.push_back(commandLine);
    std::string rest;
    const std::string path = programPath(commandLine, &rest);
    const auto code = runProgram(path, splitArguments(rest));
    if (!code) return std::nullopt;
    return static_cast<uint32_t>(*code);
}

}  // namespace platform::service
