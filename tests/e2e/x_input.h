// Real input for the end-to-end tests: commands of the Linux host (xdotool)
// run from the Windows test program under Wine, so that key presses and
// mouse moves reach the program's windows through the X server, as a user's
// do.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace e2e {

// Runs the shell command on the Linux host and waits for it to end; its
// exit status, or nullopt when it could not be started or did not end in
// time. Wine starts a Linux program given to CreateProcess but returns no
// handle to wait on, so the command reports its status in a file.
std::optional<int> runHostCommand(const std::string& shellCommand);

// Runs "xdotool ARGUMENTS" on the test's X display; throws with xdotool's
// complaint when it failed (also when xdotool is not installed).
void xdotool(const std::string& arguments);

// Gives the top-level window the X input focus, as a click on it does where
// a window manager runs, and waits until it is the foreground window.
bool focusWindow(HWND window);

}  // namespace e2e
