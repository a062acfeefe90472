// Pausing for bounded waits (the clock itself is platform::tickCount in
// system.h). In the sim a pause takes no time: it moves the sim's clock on,
// so waits are deterministic in tests.
#pragma once

#include <cstdint>

namespace platform {

void sleepMilliseconds(uint32_t milliseconds);

}  // namespace platform
