// Hot keys, global atoms and the desktop's top-level windows on real Windows.
#include <windows.h>

#include <vector>

#include "platform/hotkeys.h"
#include "platform/top_windows.h"
#include "platform/win32/win32_strings.h"

namespace platform {

using win32::narrow;
using win32::widen;

// GlobalAddAtomW gives zero when the name could not be added; adding a name that is already in the
// table returns the same atom with its reference count raised, so each add needs its own
// deleteGlobalAtom.
uint16_t addGlobalAtom(const std::string& name) { return GlobalAddAtomW(widen(name).c_str()); }

void deleteGlobalAtom(uint16_t atom) { GlobalDeleteAtom(atom); }

bool registerHotKey(ui::Handle window, int id, uint32_t modifiers, uint32_t virtualKey) {
    return RegisterHotKey(static_cast<HWND>(window), id, modifiers, virtualKey) != FALSE;
}

void unregisterHotKey(ui::Handle window, int id) { UnregisterHotKey(static_cast<HWND>(window), id); }

void enumTopLevelWindows(const std::function<bool(ui::Handle)>& visit) {
    // The std::function's address travels through the LPARAM and is read back in the captureless
    // callback; visit returning false stops the walk early, and EnumWindows returns before visit
    // can go out of scope.
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            const auto& callback = *reinterpret_cast<const std::function<bool(ui::Handle)>*>(data);
            return callback(window) ? TRUE : FALSE;
        },
        reinterpret_cast<LPARAM>(&visit));
}

std::string windowClassName(ui::Handle window, size_t maxChars) {
    // One slot beyond maxChars holds the terminating zero; longer class names are cut to maxChars,
    // and a zero length (failure) gives an empty string.
    std::vector<wchar_t> buffer(maxChars + 1, L'\0');
    int length = GetClassNameW(static_cast<HWND>(window), buffer.data(), static_cast<int>(buffer.size()));
    return length > 0 ? narrow(buffer.data(), static_cast<size_t>(length)) : std::string();
}

std::string windowTitle(ui::Handle window, size_t maxChars) {
    std::vector<wchar_t> buffer(maxChars + 1, L'\0');
    // Same scheme as the class name: titles past maxChars are cut, and a window without a title or
    // a failed call both give an empty string.
    int length = GetWindowTextW(static_cast<HWND>(window), buffer.data(), static_cast<int>(buffer.size()));
    return length > 0 ? narrow(buffer.data(), static_cast<size_t>(length)) : std::string();
}

// ShowWindowAsync only posts the command, so a window whose thread is hung cannot block the
// caller.
void showTopLevelWindow(ui::Handle window, int command) { ShowWindowAsync(static_cast<HWND>(window), command); }

}  // namespace platform
