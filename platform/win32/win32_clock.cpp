// The clock for bounded waits on Windows.
#include <windows.h>

#include "platform/clock.h"

namespace platform {

// GetTickCount64 is missing before Vista; the 32-bit count is widened across
// its wrap-around, which is enough for waits of seconds.
uint64_t tickMilliseconds() {
    static DWORD last = GetTickCount();
    static uint64_t high = 0;
    const DWORD now = GetTickCount();
    if (now < last) high += uint64_t{1} << 32;
    last = now;
    return high + now;
}

void sleepMilliseconds(uint32_t milliseconds) { Sleep(milliseconds); }

}  // namespace platform
