// Interval, start-up and shutdown erasing: the interval table, the start-up
// argument rule, and the forced end of the session after a shutdown erase.
// The timers' ticks and the session-end query are TFrmMain's (schedule.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr char kUnsupportedWindowsText[] = "Quillmoor does not support this version of Windows.";

// TimerSchedule's interval for a CustomInterval index: 0 every 15 minutes,
// 1 every 30 minutes, 2 every hour, 3 every 8 hours, any other once a day.
uint32_t ScheduleIntervalMs(int32_t intervalIndex);

// True when start-up erasing is on and the first argument is exactly
// "/startup" (letter case included); further arguments do not matter.
bool IsStartupErase(bool systemStartErase, const std::vector<std::string>& args);

// Enables SeShutdownPrivilege in the process token; nothing is checked.
void EnableShutdownPrivilege();

// Ask Windows to shut down or restart. On the NT family of version 5 other
// programs that hang are closed, on older versions none is forced (a forced
// exit would lose their unsaved documents). On a Windows version that
// GetWindowsKind does not name, a box says it is not supported and nothing
// else happens. owner: the window that owns that box.
void ShutDownComputer(void* owner);
void RestartComputer(void* owner);
