// The simulated list view, progress bar and file-open dialog, drives with
// labels and free space, posted messages and the WM_COPYDATA hand-over.
// The controls keep their state in the shared half (ui_controls.cpp); the
// native side has nothing to mirror.
#include <cctype>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/sim/sim_state.h"
#include "platform/ui_controls.h"
#include "platform/ui_controls_native.h"

using sim::detail::findDrive;
using sim::detail::state;

namespace platform {

namespace ui {
namespace native {

// These native hooks store nothing; ListView and the other controls keep all row, cell and check
// state on their own side, so each hook only has to accept the call.
void setupListView(Handle, const ListViewStyle&) {}
void insertListRow(Handle, size_t, const std::vector<std::string>&) {}
void deleteListRow(Handle, size_t) {}
void clearListRows(Handle) {}
void setListCell(Handle, size_t, size_t, const std::string&) {}
void setListRowChecked(Handle, size_t, bool) {}
void setListRowSelected(Handle, size_t, bool) {}
void makeListRowVisible(Handle, size_t) {}
// The sim's users change rows through ListView::setChecked and setSelected.
std::optional<ListRowChange> listRowChange(Handle, intptr_t) { return std::nullopt; }
void setProgressPosition(Handle, int) {}
void repaintControl(Handle) {}

}  // namespace native

// Each call is recorded in openDialogsShown before it answers, so a test can check the options
// even when no answer was queued. Answers are taken in the order they were queued, and an empty
// queue returns nullopt.
std::optional<std::vector<std::string>> showOpenDialog(Window& /*owner*/, const OpenDialogOptions& options) {
    auto& machine = state();
    machine.openDialogsShown.push_back(options);
    if (machine.openDialogAnswers.empty()) return std::nullopt;
    // A queued nullopt comes back as nullopt too, so a test can place a dialog with no files
    // between real answers.
    auto answer = std::move(machine.openDialogAnswers.front());
    machine.openDialogAnswers.pop_front();
    return answer;
}

}  // namespace ui

// ---- Drives ----------------------------------------------------------------

namespace {

// Only the first two characters of root are looked at. A string that is too short, has no colon or
// names an unknown letter fails with PathNotFound, and a drive without medium fails with 21. Both
// failures set the last error and return nullptr, e.g. "Q:\\" with no Q drive.
sim::detail::Drive* readyDrive(const std::string& root) {
    auto* drive = root.size() >= 2 && root[1] == ':' ? findDrive(root[0]) : nullptr;
    if (!drive) {
        setLastError(win_error::PathNotFound);
        return nullptr;
    }
    if (drive->noMedium) {
        setLastError(21);  // the device is not ready
        return nullptr;
    }
    return drive;
}

}  // namespace

// Each known drive sets bit (letter - 'A'). addDrive stores letters upper-case, so drives C and E
// give 4 + 16 = 20.
uint32_t logicalDriveMask() {
    uint32_t mask = 0;
    for (const auto& [letter, drive] : state().drives) mask |= 1u << (letter - 'A');
    return mask;
}

std::optional<std::string> volumeLabel(const std::string& root) {
    auto* drive = readyDrive(root);
    if (!drive) return std::nullopt;
    return drive->volumeLabel;
}

std::optional<DiskSpace> diskSpace(const std::string& root) {
    auto* drive = readyDrive(root);
    if (!drive) return std::nullopt;
    return DiskSpace{drive->freeSpace, drive->capacity, drive->freeSpace};
}

// ---- Messages --------------------------------------------------------------

void postMessage(ui::Window& window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    ui::Handle target = window.handle();
    // Looked up when it arrives: the window may be gone by then.
    sim::atProcessMessages(1, [target, message, wParam, lParam] {
        auto found = state().windows.find(target);
        // A window closed before the deferred call runs is skipped without any error. The post
        // itself cannot fail.
        if (found != state().windows.end()) found->second.window->dispatchMessage(message, wParam, lParam);
    });
}

// Only the first window of that class, in the order of the windows map, receives the data, and its
// dispatch result is returned. The CopyData lives in this frame, so the pointer in lParam is valid
// only during the synchronous dispatch. With no matching window the result is false.
bool sendCopyData(const std::string& windowClass, uint32_t tag, const std::string& data) {
    for (const auto& [handle, record] : state().windows) {
        if (record.className != windowClass) continue;
        CopyData copy{tag, data};
        return record.window->dispatchMessage(WM_COPYDATA_, 0, reinterpret_cast<intptr_t>(&copy));
    }
    return false;
}

// Any non-zero lParam is read as the CopyData that sendCopyData built, and a copy is returned, so
// a handler may keep it after the dispatch returns.
std::optional<CopyData> copyDataOf(intptr_t lParam) {
    if (!lParam) return std::nullopt;
    return *reinterpret_cast<const CopyData*>(lParam);
}

// "X:\..." and UNC "\\..." paths come back unchanged. A rooted "\a" takes the drive of the current
// folder, so current "D:\work\" gives "D:\a". Anything else is appended to currentFolder as it
// stands, so "a.txt" gives "D:\work\a.txt". No "." or ".." is resolved here.
std::optional<std::string> fullPathName(const std::string& path) {
    if (path.empty()) return std::nullopt;
    const bool drivePath = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                           path[2] == '\\';
    if (drivePath || path.starts_with("\\\\")) return path;
    if (path.starts_with('\\')) return state().currentFolder.substr(0, 2) + path;
    return state().currentFolder + path;
}

}  // namespace platform

// ---- Test controls ---------------------------------------------------------

namespace sim {

// Each of these setters does nothing for a letter with no drive; findDrive accepts either case.
void setVolumeLabel(char letter, const std::string& label) {
    if (auto* drive = findDrive(letter)) drive->volumeLabel = label;
}
void setNoMedium(char letter, bool noMedium) {
    if (auto* drive = findDrive(letter)) drive->noMedium = noMedium;
}
void setDiscardContent(char letter, bool discard) {
    if (auto* drive = findDrive(letter)) drive->discardContent = discard;
}
// No backslash is added; fullPathName appends relative names directly to this text.
void setCurrentFolder(const std::string& pathWithBackslash) { state().currentFolder = pathWithBackslash; }

std::vector<platform::ui::OpenDialogOptions> openDialogsShown() { return state().openDialogsShown; }
// Answers queue first-in, first-out; nullopt makes the matching dialog return nothing.
void queueOpenDialogAnswer(std::optional<std::vector<std::string>> files) {
    state().openDialogAnswers.push_back(std::move(files));
}

}  // namespace sim
