// Drive tests of the file shredder and the drive washer (IsDriveReadOnly is
// declared with the shredding routines in shred.h).
#pragma once

#include <cstdint>

#include "platform/system.h"

// Keeps the system from asking for a disk (the critical-error box) while it
// lives; restores the caller's error mode on every way out.
class QuietErrorMode {
public:
    QuietErrorMode() : previous_(platform::setErrorMode(platform::SemFailCriticalErrors)) {}
    ~QuietErrorMode() { platform::setErrorMode(previous_); }
    QuietErrorMode(const QuietErrorMode&) = delete;
    QuietErrorMode& operator=(const QuietErrorMode&) = delete;

private:
    uint32_t previous_;
};

// True when the drive's total size can be read (a medium is in the drive).
bool IsDriveReady(char letter);
