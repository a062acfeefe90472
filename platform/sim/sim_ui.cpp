// The simulated window layer: fake window and control handles, visibility and
// foreground, message boxes and modal windows answered by the test, message
// processing that runs the test's queued input, timers, pop-up menus and the
// tray icon list.
#include <algorithm>

#include "platform/sim/sim_state.h"
#include "platform/ui.h"
#include "platform/ui_native.h"

using sim::detail::state;

namespace platform::ui {
namespace {

// Handles stay unique across resets, so a window left over from an earlier
// test can never be mistaken for a new one.
Handle newHandle() {
    // The counter starts at 0x10000 and steps by 0x10 before use, so the first handle is 0x10010
    // and the next 0x10020; it is never reset, and no handle is null.
    static uintptr_t next = 0x10000;
    next += 0x10;
    return reinterpret_cast<Handle>(next);
}

// runMessageLoop keeps running only while this is true.
bool hasQueuedActions() { return !state().queuedActions.empty(); }

// Two entries are the same icon when owner and id match, and the other fields are ignored, so
// adding an icon with a new tip but the same owner and id is refused.
bool sameIcon(const TrayIconData& a, const TrayIconData& b) { return a.owner == b.owner && a.id == b.id; }

}  // namespace

// ---- Application -----------------------------------------------------------

void setApplicationTitle(const std::string& title) { state().applicationTitle = title; }
std::string applicationTitle() { return state().applicationTitle; }
void setApplicationToolWindowStyle() { state().toolWindowStyle = true; }

// Each call gets the next number, starting at 1; an action queued for call n runs once, in the
// first call whose number is n or later, and then leaves the queue.
void processMessages() {
    auto& machine = state();
    int now = ++machine.processMessagesCount;
    // Take the due actions out first: an action may process messages itself.
    std::vector<std::function<void()>> due;
    auto& queue = machine.queuedActions;
    for (auto it = queue.begin(); it != queue.end();) {
        if (it->dueAt <= now) {
            // Because actions are moved out and erased before any of them runs, an action that
            // calls processMessages again cannot run itself a second time.
            due.push_back(std::move(it->action));
            it = queue.erase(it);
        } else {
            ++it;
        }
    }
    // Due actions run in the order they were queued.
    for (auto& action : due) action();
}

void runMessageLoop(Window& mainWindow) {
    // The loop lives as long as the test has input queued; with none left
    // nothing could ever close the window, so it returns instead of waiting.
    constexpr int MaxRounds = 10'000'000;
    // Each round is one processMessages call; an action queued far ahead keeps the loop turning
    // until its call number comes up, and MaxRounds bounds this at ten million calls.
    for (int round = 0; round < MaxRounds && !mainWindow.closed() && hasQueuedActions(); ++round)
        processMessages();
}

Point cursorPosition() { return state().cursorPosition; }

int messageBox(Handle /*owner*/, const std::string& text, const std::string& caption, unsigned flags) {
    auto& machine = state();
    machine.messageBoxes.push_back({text, caption, flags});
    if (!machine.messageBoxAnswers.empty()) {
        int answer = machine.messageBoxAnswers.front();
        machine.messageBoxAnswers.pop_front();
        return answer;
    }
    // With no queued answer, a box whose low four flag bits are YesNo answers No, and any other
    // button set answers OK.
    return (flags & 0xF) == mb::YesNo ? mb::IdNo : mb::IdOk;
}

// The shell refuses to add an icon that is already there (same owner and id).
bool addTrayIcon(const TrayIconData& data) {
    auto& icons = state().trayIcons;
    if (std::any_of(icons.begin(), icons.end(), [&](const auto& icon) { return sameIcon(icon, data); }))
        return false;
    icons.push_back(data);
    return true;
}

bool deleteTrayIcon(const TrayIconData& data) {
    auto& icons = state().trayIcons;
    auto found = std::find_if(icons.begin(), icons.end(), [&](const auto& icon) { return sameIcon(icon, data); });
    if (found == icons.end()) return false;
    icons.erase(found);
    return true;
}

// ---- Native windows --------------------------------------------------------

namespace native {

Handle createWindow(Window& window, const WindowSpec& layout) {
    Handle handle = newHandle();
    // New windows start hidden; showWindow makes them visible and foreground.
    state().windows[handle] = {&window, false, layout.className};
    return handle;
}

void destroyWindow(Handle window) {
    auto& machine = state();
    // Destroying a window also drops its timers and every control whose parent it is, and clears
    // the foreground if it held it.
    machine.windows.erase(window);
    if (machine.foregroundWindow == window) machine.foregroundWindow = nullptr;
    auto& timers = machine.runningTimers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const auto& t) { return t.window == window; }),
                 timers.end());
    std::erase_if(machine.controls, [&](const auto& entry) { return entry.second.parent == window; });
}

void showWindow(Handle window, bool visible) {
    auto& machine = state();
    auto found = machine.windows.find(window);
    if (found == machine.windows.end()) return;
    found->second.visible = visible;
    // Showing makes a window the foreground one; hiding clears the foreground only when it was
    // that window, and unknown handles are ignored.
    if (visible) machine.foregroundWindow = window;
    else if (machine.foregroundWindow == window) machine.foregroundWindow = nullptr;
}

void restoreWindow(Handle /*window*/) {}

void bringToFront(Handle window) {
    if (state().windows.count(window)) state().foregroundWindow = window;
}

void runModal(Window& window, Window* /*owner*/) {
    // The window is shown first, so the handler sees it visible and foreground; whatever the
    // handler does, the window ends closed, and with no handler it closes at once.
    showWindow(window.handle(), true);
    // A copy: the handler may replace itself while it runs.
    auto handler = state().modalHandler;
    if (handler) handler(window);
    if (!window.closed()) window.close();
}

void endLoopFor(Window& /*window*/) {
    // The sim's loops watch Window::closed(), which close() has already set.
}

// Controls start enabled and visible, with the caption as their text; the id and bounds are not
// kept.
Handle createControl(Window& parent, ControlKind kind, int /*id*/, Rect /*bounds*/, const std::string& caption) {
    Handle handle = newHandle();
    state().controls[handle] = {parent.handle(), kind, caption, true, true};
    return handle;
}

void destroyControl(Handle control) {
    state().controls.erase(control);
    if (state().focusedControl == control) state().focusedControl = nullptr;
}

void setControlText(Handle control, const std::string& text) {
    auto found = state().controls.find(control);
    if (found != state().controls.end()) found->second.text = text;
}

// Lines are split by CRLF, and everything from the start of line firstLine to the end is replaced:
// "a\r\nb\r\nc" with firstLine 1 and text "x" becomes "a\r\nx". If firstLine is past the last
// line, start stops at the end and the text is appended.
void replaceMemoLines(Handle memo, size_t firstLine, const std::string& text) {
    auto found = state().controls.find(memo);
    if (found == state().controls.end()) return;
    std::string& shown = found->second.text;
    size_t start = 0;
    for (size_t line = 0; line < firstLine && start < shown.size(); ++line) {
        const size_t end = shown.find("\r\n", start);
        start = end == std::string::npos ? shown.size() : end + 2;
    }
    shown.replace(start, std::string::npos, text);
}

void rewriteMemoLastLine(Handle memo, size_t line, const std::string& text) { replaceMemoLines(memo, line, text); }

void setControlEnabled(Handle control, bool enabled) {
    auto found = state().controls.find(control);
    if (found != state().controls.end()) found->second.enabled = enabled;
}

void setControlVisible(Handle control, bool visible) {
    auto found = state().controls.find(control);
    if (found != state().controls.end()) found->second.visible = visible;
}

void focusControl(Handle control) {
    if (state().controls.count(control)) state().focusedControl = control;
}

// Starting a timer that already runs for the same window and id replaces it, so the list holds at
// most one entry for each pair.
void startTimer(Window& owner, int id, uint32_t intervalMs) {
    stopTimer(owner, id);
    state().runningTimers.push_back({owner.handle(), id, intervalMs});
}

void stopTimer(Window& owner, int id) {
    auto& timers = state().runningTimers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const auto& t) { return t.window == owner.handle() && t.id == id; }),
                 timers.end());
}

int trackPopupMenu(Window& /*owner*/, const std::vector<std::string>& captions, Point at) {
    auto& machine = state();
    machine.lastPopupPoint = at;
    machine.lastPopupCaptions = captions;
    // The choice is used once, since it is reset to -1 before returning; an index outside the
    // captions shown also yields -1.
    int choice = machine.popupChoice;
    machine.popupChoice = -1;
    return choice >= 0 && static_cast<size_t>(choice) < captions.size() ? choice : -1;
}

}  // namespace native
}  // namespace platform::ui

// ---- Test controls ---------------------------------------------------------

namespace sim {

std::vector<MessageBoxShown> messageBoxes() { return state().messageBoxes; }
void clearMessageBoxes() { state().messageBoxes.clear(); }
void queueMessageBoxAnswer(int answer) { state().messageBoxAnswers.push_back(answer); }

void atProcessMessages(int nth, std::function<void()> action) {
    auto& machine = state();
    // An nth below 1 counts as 1, so the action is due no sooner than the next call: with count 4,
    // nth 0 or 1 gives due 5, and nth 3 gives due 7.
    machine.queuedActions.push_back({machine.processMessagesCount + std::max(nth, 1), std::move(action)});
}

int processMessagesCount() { return state().processMessagesCount; }

void setModalHandler(std::function<void(platform::ui::Window&)> handler) {
    state().modalHandler = std::move(handler);
}

std::vector<platform::ui::TrayIconData> trayIcons() { return state().trayIcons; }
bool toolWindowStyleSet() { return state().toolWindowStyle; }
platform::ui::Handle foregroundWindow() { return state().foregroundWindow; }

bool isWindowVisible(platform::ui::Handle window) {
    auto found = state().windows.find(window);
    return found != state().windows.end() && found->second.visible;
}

void setPopupChoice(int index) { state().popupChoice = index; }
std::optional<platform::ui::Point> lastPopupPoint() { return state().lastPopupPoint; }
std::vector<std::string> lastPopupCaptions() { return state().lastPopupCaptions; }
void setCursorPosition(platform::ui::Point point) { state().cursorPosition = point; }
std::vector<RunningTimer> runningTimers() { return state().runningTimers; }
platform::ui::Handle focusedControl() { return state().focusedControl; }

// The map is ordered by handle, and handles grow, so the buttons come back in the order they were
// created.
std::vector<platform::ui::Handle> defaultButtons(platform::ui::Handle window) {
    std::vector<platform::ui::Handle> found;
    for (const auto& [handle, control] : state().controls)
        if (control.parent == window && control.kind == platform::ui::ControlKind::DefaultButton)
            found.push_back(handle);
    return found;
}

}  // namespace sim
