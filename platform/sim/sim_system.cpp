// The simulated machine's system facts, security, mutexes, process data and
// error texts, plus the fresh machine that reset() restores.
#include <map>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/sim/sim_state.h"
#include "platform/system.h"

namespace sim::detail {

namespace {

// The six-byte identifier authority is zero except its last byte, which takes the given value; the
// sub-authorities follow in the order given.
platform::Sid makeSid(uint8_t authority, std::vector<uint32_t> subAuthorities) {
    platform::Sid sid;
    sid.authority = {0, 0, 0, 0, 0, authority};
    sid.subAuthorities = std::move(subAuthorities);
    return sid;
}

// The groups of an interactive administrator's token on Windows XP.
std::vector<platform::TokenGroup> administratorTokenGroups() {
    constexpr uint32_t mandatoryEnabled = 0x7;  // mandatory, enabled by default, enabled
    // The administrators entry carries 0x8 as well as the three bits; checkTokenMembership counts
    // a group only when SeGroupEnabled is set and SeGroupUseForDenyOnly is not.
    return {
        {makeSid(5, {21, 1004336348, 1177238915, 682003330, 513}), mandatoryEnabled},
        {makeSid(1, {0}), mandatoryEnabled},
        {platform::administratorsSid(), mandatoryEnabled | 0x8 /* owner */},
        {makeSid(5, {32, 545}), mandatoryEnabled},
        {makeSid(5, {4}), mandatoryEnabled},
        {makeSid(5, {11}), mandatoryEnabled},
    };
}

}  // namespace

// The one machine shared by every sim file is built on first use by sim::reset(), so a test that
// never calls reset still starts from the fresh machine with drive C; a function-local static is
// initialized once, even with several threads.
State& state() {
    static State machine;
    static bool prepared = false;
    if (!prepared) {
        prepared = true;  // before reset(), which comes back here
        sim::reset();
    }
    return machine;
}

void makeFreshMachine(State& machine) {
    // Assigning a default State clears everything a previous test left, including queued actions,
    // handlers, drives and registry trees, before the user SID and token groups are set again.
    machine = State{};
    machine.userSid = makeSid(5, {21, 1004336348, 1177238915, 682003330, 1000});
    machine.tokenGroups = administratorTokenGroups();
    // Each of the five roots starts as an empty node, so registry code finds every root key
    // without having to create it.
    for (auto root : {platform::RegRoot::CurrentUser, platform::RegRoot::LocalMachine,
                      platform::RegRoot::Users, platform::RegRoot::ClassesRoot,
                      platform::RegRoot::CurrentConfig})
        machine.registryRoots[root] = std::make_shared<RegNode>();
}

}  // namespace sim::detail

using sim::detail::state;

// ---- Test controls ---------------------------------------------------------

namespace sim {

void reset() {
    // The order matters: the fresh machine has no drives, so drive C must exist before the temp
    // folder is made and before setExecutablePath, which writes the program file only when its
    // drive is found.
    detail::makeFreshMachine(state());
    constexpr int64_t GiB = int64_t{1} << 30;
    addDrive('C', 64 * GiB, 32 * GiB);
    makeDirectory("C:\\Temp");
    setTempFolder("C:\\Temp\\");
    setExecutablePath("C:\\Program Files\\Quillmoor\\Mirefold.exe");
    // The last error is set to 0, so a test starts from there whatever the setup calls above left
    // behind.
    platform::setLastError(0);
}

void setOsVersion(const platform::OsVersion& version) { state().osVersion = version; }
void setCheckTokenMembership(std::optional<bool> answer) { state().checkTokenMembership = answer; }
void setTokenGroups(std::optional<std::vector<platform::TokenGroup>> groups) {
    state().tokenGroups = std::move(groups);
}
void setUserSid(std::optional<platform::Sid> sid) { state().userSid = std::move(sid); }
void addExistingMutex(const std::string& name) { state().existingMutexes.insert(name); }
std::vector<std::string> createdMutexes() { return state().createdMutexes; }

// An empty path, or one whose first character names no drive, is only recorded; a file already at
// the path is kept, not overwritten.
void setExecutablePath(const std::string& path) {
    state().executablePath = path;
    // The program file itself exists where its drive does.
    if (!path.empty() && detail::findDrive(path[0]) && !fileContent(path)) writeFile(path, "MZ");
}

void setMutexCreationError(uint32_t error) { state().mutexCreationError = error; }
// tickCount is 32-bit, so advancing past its maximum wraps around: 4294967000 plus 1000 gives 704.
void advanceClock(uint32_t milliseconds) { state().tickCount += milliseconds; }
void setClockStepPerFileWrite(uint32_t milliseconds) { state().ticksPerFileWrite = milliseconds; }

void setCommandLine(const std::vector<std::string>& arguments) { state().commandLine = arguments; }
std::vector<std::string> consoleLines() { return state().consoleLines; }
void setParentConsole(bool present) { state().parentConsole = present; }

}  // namespace sim

// ---- Platform functions ----------------------------------------------------

namespace platform {

OsVersion osVersion() { return state().osVersion; }

Sid administratorsSid() {
    Sid sid;
    sid.authority = {0, 0, 0, 0, 0, 5};
    sid.subAuthorities = {32, 544};
    return sid;
}

// With no configured answer the check itself fails (nullopt). The administrators SID gets the
// configured answer directly, without the token groups; any other SID is a member only if some
// group with that SID has SeGroupEnabled set and SeGroupUseForDenyOnly clear, so a group with both
// bits does not count.
std::optional<bool> checkTokenMembership(const Sid& sid) {
    const auto& answer = state().checkTokenMembership;
    if (!answer) return std::nullopt;
    if (sid == administratorsSid()) return *answer;
    if (!state().tokenGroups) return false;
    for (const auto& group : *state().tokenGroups)
        if (group.sid == sid && (group.attributes & (SeGroupEnabled | SeGroupUseForDenyOnly)) == SeGroupEnabled)
            return true;
    return false;
}

std::optional<std::vector<TokenGroup>> currentTokenGroups() { return state().tokenGroups; }

std::optional<Sid> processUserSid() { return state().userSid; }

bool createSingleInstanceMutex(const std::string& name) {
    auto& machine = state();
    // A non-zero configured error makes the call report the mutex as held and set that error,
    // without recording the name in createdMutexes or existingMutexes.
    if (machine.mutexCreationError) {
        setLastError(machine.mutexCreationError);
        return true;  // held where this process cannot reach it
    }
    // Named objects compare their names with regard to case.
    bool existed = machine.existingMutexes.count(name) > 0;
    // existingMutexes is a set, so inserting again is harmless, while createdMutexes keeps every
    // call: two calls with one name list it twice, and the second returns true with AlreadyExists.
    machine.existingMutexes.insert(name);
    machine.createdMutexes.push_back(name);
    if (existed) setLastError(win_error::AlreadyExists);
    return existed;
}

std::string executablePath() { return state().executablePath; }

uint32_t tickCount() { return state().tickCount; }

// The result is everything before the last backslash: "C:\\Tools\\app.exe" gives "C:\\Tools", and
// a path with no backslash gives an empty string.
std::string executableFolder() {
    const auto& path = state().executablePath;
    auto slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::vector<std::string> commandLineArguments() { return state().commandLine; }

// As with SetErrorMode, the previous mode is returned so a caller can restore it.
uint32_t setErrorMode(uint32_t mode) {
    uint32_t previous = state().errorMode;
    state().errorMode = mode;
    return previous;
}

// Attaching succeeds only when the test set a parent console; a failed attempt also clears an
// earlier attachment, so later lines are dropped.
bool attachParentConsole() {
    state().consoleAttached = state().parentConsole;
    return state().consoleAttached;
}

void writeConsoleLine(const std::string& line) {
    // Without a console the process has no standard output to write to.
    if (state().consoleAttached) state().consoleLines.push_back(line);
}

// ---- Errors ----------------------------------------------------------------

std::string systemErrorMessage(uint32_t code) {
    static const std::map<uint32_t, std::string> texts = {
        {0, "The operation completed successfully."},
        {1, "Incorrect function."},
        {2, "The system cannot find the file specified."},
        {3, "The system cannot find the path specified."},
        {4, "The system cannot open the file."},
        {5, "Access is denied."},
        {6, "The handle is invalid."},
        {8, "Not enough storage is available to process this command."},
        {15, "The system cannot find the drive specified."},
        {17, "The system cannot move the file to a different disk drive."},
        {19, "The media is write protected."},
        {21, "The device is not ready."},
        {32, "The process cannot access the file because it is being used by another process."},
        {33, "The process cannot access the file because another process has locked a portion of the file."},
        {80, "The file exists."},
        {87, "The parameter is incorrect."},
        {112, "There is not enough space on the disk."},
        {122, "The data area passed to a system call is too small."},
        {123, "The filename, directory name, or volume label syntax is incorrect."},
        {145, "The directory is not empty."},
        {183, "Cannot create a file when that file already exists."},
        {267, "The directory name is invalid."},
        {1008, "An attempt was made to reference a token that does not exist."},
        {1056, "An instance of the service is already running."},
        {1060, "The specified service does not exist as an installed service."},
        {1062, "The service has not been started."},
        {1073, "The specified service already exists."},
        {1418, "Thread does not have a clipboard open."},
        {0x80004001, "Not implemented."},
    };
    // Codes missing from the table fall back to a generic text: 9999 gives "System Error.  Code:
    // 9999." with two spaces after the first full stop.
    auto found = texts.find(code);
    if (found != texts.end()) return found->second;
    // What the program says when the system has no text for the code.
    return "System Error.  Code: " + std::to_string(code) + ".";
}

// The exception carries the code as well as the text, so callers can test the code instead of
// parsing the message.
void throwSystemError(uint32_t code) { throw Error(systemErrorMessage(code), code); }

}  // namespace platform
