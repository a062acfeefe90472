// Pausing on Windows.
#include <windows.h>

#include "platform/clock.h"

namespace platform {

void sleepMilliseconds(uint32_t milliseconds) { Sleep(milliseconds); }

}  // namespace platform
