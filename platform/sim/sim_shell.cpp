// The simulated shell: recorded ShellExecute calls, the Recycle Bin function
// and the clipboard.
#include "platform/error.h"
#include "platform/shell.h"
#include "platform/sim/sim_state.h"
#include "platform/system.h"

using sim::detail::state;

namespace platform {

void shellExecute(void* /*ownerWindow*/, const std::string& verb, const std::string& file,
                  const std::string& parameters, const std::string& folder, int showCommand) {
    // Each call is appended in order to shellExecutions, which sim::shellExecutions returns as a
    // copy; the owner window is ignored and nothing is launched.
    state().shellExecutions.push_back({verb, file, parameters, folder, showCommand});
}

RecycleBinResult emptyRecycleBin() {
    auto& machine = state();
    // The checks run in this order, so a shell32 that cannot load is reported before a missing
    // function, and neither failure changes the empty count.
    if (!machine.shell32Loadable) return RecycleBinResult::LibraryMissing;
    if (!machine.recycleBinFunctionPresent) return RecycleBinResult::FunctionMissing;
    ++machine.recycleBinEmptyCount;
    return RecycleBinResult::Emptied;
}

void emptyClipboard() {
    // OpenClipboard fails with access denied while another window holds it.
    if (state().clipboardHeldByOther) throwSystemError(win_error::AccessDenied);
    // Clearing leaves clipboardText with no value, so sim::clipboardText then returns nullopt
    // rather than an empty string.
    state().clipboardText.reset();
}

}  // namespace platform

namespace sim {

void setShell32Loadable(bool loadable) { state().shell32Loadable = loadable; }
void setRecycleBinFunctionPresent(bool present) { state().recycleBinFunctionPresent = present; }
// The count rises only when both the library and the function are present.
int recycleBinEmptyCount() { return state().recycleBinEmptyCount; }
void setClipboardText(const std::string& text) { state().clipboardText = text; }
std::optional<std::string> clipboardText() { return state().clipboardText; }
void setClipboardHeldByOther(bool held) { state().clipboardHeldByOther = held; }
std::vector<ShellExecution> shellExecutions() { return state().shellExecutions; }

}  // namespace sim
