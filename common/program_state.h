// Program-wide state of an erase run, shared by the main window, the erase
// run, the erasers and secure deletion. It sits below all of them so that the
// lower layers (wipe/, erasers/) never include app/. All of it lives on the
// one user-interface thread; nothing here is locked.
#pragma once

#include <cstdint>

// Set by the Erase button while it reads "Stop"; cleared by every starter of
// a run, at the end of every run and at program start.
inline bool StopRequested = false;

struct EraseCountersData {
    int64_t RunRegistryEntries = 0;
    int64_t RunFiles = 0;
    int64_t RunBytes = 0;
    int64_t ItemRegistryEntries = 0;
    int64_t ItemFiles = 0;
    int64_t ItemBytes = 0;
};
inline EraseCountersData EraseCounters;

// True while an erase started by Windows' session end runs.
inline bool ShutdownErasing = false;
