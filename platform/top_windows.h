// The top-level windows of the desktop, whichever program owns them: listing
// them, reading their class and title, hiding and showing them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/ui.h"

namespace platform {

// Show commands of ShowWindow that the program uses on other windows.
inline constexpr int SwHide = 0;
inline constexpr int SwShow = 5;

// EnumWindows: calls visit for every top-level window in the system's order
// until it returns false.
void enumTopLevelWindows(const std::function<bool(ui::Handle)>& visit);

// The window's class name and title, each cut to maxChars characters; empty
// when the window is gone.
std::string windowClassName(ui::Handle window, size_t maxChars);
std::string windowTitle(ui::Handle window, size_t maxChars);

// Gives the window a show command without waiting for its program to act on
// it (ShowWindowAsync), so a hung program cannot stop the caller.
void showTopLevelWindow(ui::Handle window, int command);

}  // namespace platform
