// The simulated process list: a snapshot of it and termination.
#include <algorithm>

#include "platform/process.h"
#include "platform/sim/sim_state.h"
#include "platform/system.h"

using sim::detail::state;

namespace {

// Linear scan by process id. It returns the list's end iterator when no process has that id.
auto findProcess(uint32_t id) {
    auto& processes = state().browsers.processes;
    return std::find_if(processes.begin(), processes.end(), [&](const auto& p) { return p.entry.id == id; });
}

}  // namespace

namespace platform {

// Returns no snapshot while tests have it switched off. Otherwise it returns a copy of the entries
// in list order.
std::optional<std::vector<ProcessEntry>> processSnapshot() {
    if (!state().browsers.snapshotAvailable) return std::nullopt;
    return sim::runningProcesses();
}

// The first process in the list stands for the calling program, so the list must hold at least one
// process.
uint32_t currentProcessId() { return state().browsers.processes.front().entry.id; }

bool terminateProcess(uint32_t id, uint32_t /*exitCode*/) {
    auto found = findProcess(id);
    if (found == state().browsers.processes.end()) {
        setLastError(87);  // no such process: the parameter is incorrect
        return false;
    }
    // A protected process is refused with access denied and stays in the list.
    if (found->isProtected) {
        setLastError(win_error::AccessDenied);
        return false;
    }
    // The exit code is ignored and the process leaves the list at once.
    state().browsers.processes.erase(found);
    return true;
}

}  // namespace platform

namespace sim {

// Ids step by 4. If nextProcessId is 100, this returns 100 and the next process gets 104. New
// processes start unprotected.
uint32_t addProcess(const std::string& exeFile) {
    auto& machine = state().browsers;
    const uint32_t id = machine.nextProcessId;
    machine.nextProcessId += 4;
    machine.processes.push_back({{id, exeFile}, false});
    return id;
}

std::vector<platform::ProcessEntry> runningProcesses() {
    std::vector<platform::ProcessEntry> entries;
    for (const auto& process : state().browsers.processes) entries.push_back(process.entry);
    return entries;
}

// An unknown id is ignored.
void setProcessProtected(uint32_t id, bool isProtected) {
    auto found = findProcess(id);
    if (found != state().browsers.processes.end()) found->isProtected = isProtected;
}

void setProcessSnapshotAvailable(bool available) { state().browsers.snapshotAvailable = available; }

}  // namespace sim
