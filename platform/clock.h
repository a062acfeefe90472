// Time for bounded waits: a monotonic millisecond count and a pause. The sim
// keeps a clock of its own that only pauses advance, so waits are
// deterministic in tests.
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since some fixed point; only differences mean anything.
uint64_t tickMilliseconds();
void sleepMilliseconds(uint32_t milliseconds);

}  // namespace platform
