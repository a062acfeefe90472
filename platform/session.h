// Ending the Windows session: the shutdown privilege, the request to log off,
// shut down or restart, and the shell's own shut-down dialog.
#pragma once

#include <cstdint>

namespace platform {

// Flags of ExitWindowsEx.
namespace exit_windows {
inline constexpr uint32_t Shutdown = 0x1;
inline constexpr uint32_t Reboot = 0x2;
inline constexpr uint32_t Force = 0x4;
inline constexpr uint32_t ForceIfHung = 0x10;  // NT 5 and later
}  // namespace exit_windows

// Enables SeShutdownPrivilege in the process token. Failures are not
// reported: the exit request then fails on its own.
void enableShutdownPrivilege();

// ExitWindowsEx with the flags (reserved argument 0); the result is not
// reported. It returns at once; Windows ends the session afterwards.
void exitWindows(uint32_t flags);

// Creates the shell's automation object by its programmatic identifier
// "Shell.Application" and calls its method "ShutDownWindows" by name, late
// bound, with no arguments: Windows shows its dialog for shutting down,
// restarting or logging off. Throws platform::Error with the system's text
// when the object cannot be created or the call fails.
void showShutdownWindowsDialog();

}  // namespace platform
