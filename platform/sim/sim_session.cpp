// The simulated end of the Windows session: requests are only recorded, and
// the shell's shut-down dialog succeeds or fails as the test chose.
#include "platform/error.h"
#include "platform/session.h"
#include "platform/sim/sim_state.h"

using sim::detail::state;

namespace platform {

void enableShutdownPrivilege() { ++state().shutdownPrivilegeEnables; }

void exitWindows(uint32_t flags) { state().exitWindowsRequests.push_back(flags); }

void showShutdownWindowsDialog() {
    ++state().shutdownDialogRequests;
    if (auto code = state().shutdownDialogError) throwSystemError(*code);
}

}  // namespace platform

namespace sim {

int shutdownPrivilegeEnables() { return state().shutdownPrivilegeEnables; }
std::vector<uint32_t> exitWindowsRequests() { return state().exitWindowsRequests; }
int shutdownDialogRequests() { return state().shutdownDialogRequests; }
void setShutdownDialogError(std::optional<uint32_t> code) { state().shutdownDialogError = code; }

}  // namespace sim
