// The simulated global atom table, hot-key registrations and the top-level
// windows of other programs that tests place on the desktop.
#include <algorithm>

#include "platform/hotkeys.h"
#include "platform/sim/sim_state.h"
#include "platform/top_windows.h"

using sim::detail::state;

namespace {

// Looks a window up by handle with a linear scan of the test-placed windows. The pointer points
// into that vector, so it stays valid only until a window is added; every caller here uses it at
// once and does not keep it.
sim::detail::TopWindow* findTopWindow(platform::ui::Handle window) {
    auto& windows = state().topWindows;
    auto found = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.handle == window; });
    return found == windows.end() ? nullptr : &*found;
}

// Handles of other programs' windows: far from the program's own.
platform::ui::Handle newTopWindowHandle() {
    // The counter is shared by all calls and nothing here resets it. It steps before returning, so
    // the first window gets 0x7F000010, the next 0x7F000020, and so on.
    static uintptr_t next = 0x7F000000;
    next += 0x10;
    return reinterpret_cast<platform::ui::Handle>(next);
}

}  // namespace

namespace platform {

// Atoms are counted per name. Adding "X" twice returns the same atom and leaves two references, so
// it takes two deletes to free it.
uint16_t addGlobalAtom(const std::string& name) {
    auto& machine = state();
    auto& entry = machine.globalAtoms[name];
    // The map's operator[] creates a missing name with zero references, and only then is a fresh
    // atom number drawn. A name that is added again keeps its first atom.
    if (entry.references == 0) entry.atom = machine.nextAtom++;
    ++entry.references;
    return entry.atom;
}

// Finds the entry by atom number with a linear scan. An unknown atom is ignored and sets no error.
// The entry is erased only when its last reference goes.
void deleteGlobalAtom(uint16_t atom) {
    auto& atoms = state().globalAtoms;
    auto found = std::find_if(atoms.begin(), atoms.end(), [&](const auto& e) { return e.second.atom == atom; });
    if (found != atoms.end() && --found->second.references == 0) atoms.erase(found);
}

// One combination belongs to one registration at a time.
bool registerHotKey(ui::Handle window, int id, uint32_t modifiers, uint32_t virtualKey) {
    auto& keys = state().hotKeys;
    // Only the key combination is compared, not the window or id. The same combination from
    // another window fails. The same window and id with a new combination adds a second entry.
    bool taken = std::any_of(keys.begin(), keys.end(), [&](const auto& k) {
        return k.modifiers == modifiers && k.virtualKey == virtualKey;
    });
    if (taken) return false;
    keys.push_back({window, id, modifiers, virtualKey});
    return true;
}

void unregisterHotKey(ui::Handle window, int id) {
    // Removes every entry with this window and id. If none matches, nothing changes and no error
    // is set.
    std::erase_if(state().hotKeys, [&](const auto& k) { return k.window == window && k.id == id; });
}

// The walk stops as soon as the visitor returns false.
void enumTopLevelWindows(const std::function<bool(ui::Handle)>& visit) {
    // A copy: the visitor may change the windows it is given.
    std::vector<ui::Handle> handles;
    for (const auto& window : state().topWindows) handles.push_back(window.handle);
    // The walk uses the handles copied before it began, so windows the visitor adds are not
    // visited.
    for (ui::Handle handle : handles)
        if (!visit(handle)) return;
}

// An unknown handle and an empty class name both give an empty string. A maxChars of 0 also gives
// an empty string.
std::string windowClassName(ui::Handle window, size_t maxChars) {
    const auto* found = findTopWindow(window);
    return found ? found->className.substr(0, maxChars) : std::string();
}

std::string windowTitle(ui::Handle window, size_t maxChars) {
    const auto* found = findTopWindow(window);
    return found ? found->title.substr(0, maxChars) : std::string();
}

// An unknown handle is ignored. Every command is kept, repeats included, and any command other
// than SwHide makes the window visible.
void showTopLevelWindow(ui::Handle window, int command) {
    auto* found = findTopWindow(window);
    if (!found) return;
    found->showCommands.push_back(command);
    found->visible = command != SwHide;
}

}  // namespace platform

// ---- Test controls ---------------------------------------------------------

namespace sim {

// Returns a copy, so tests cannot change the registrations through it.
std::vector<RegisteredHotKey> registeredHotKeys() { return state().hotKeys; }

// Looks the atom up without adding a reference.
std::optional<uint16_t> findGlobalAtom(const std::string& name) {
    auto found = state().globalAtoms.find(name);
    if (found == state().globalAtoms.end()) return std::nullopt;
    return found->second.atom;
}

// The new window starts with no show commands. Several windows may share a class name and title,
// because only the handle tells them apart.
platform::ui::Handle addTopLevelWindow(const std::string& className, const std::string& title, bool visible) {
    platform::ui::Handle handle = newTopWindowHandle();
    state().topWindows.push_back({handle, className, title, visible, {}});
    return handle;
}

// An unknown handle reports false, the same as a hidden window.
bool topLevelWindowVisible(platform::ui::Handle window) {
    const auto* found = findTopWindow(window);
    return found && found->visible;
}

// Returns the commands in the order they were given, as a copy.
std::vector<int> showCommands(platform::ui::Handle window) {
    const auto* found = findTopWindow(window);
    return found ? found->showCommands : std::vector<int>{};
}

}  // namespace sim
