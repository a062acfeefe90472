// Test start: a fresh simulated machine and the program-wide state as the
// program has it at start (counters zero, no stop, no shutdown erase).
#pragma once

#include "common/program_state.h"
#include "platform/sim/sim.h"

inline void StartOnFreshMachine() {
    sim::reset();
    EraseCounters = EraseCountersData{};
    StopRequested = false;
    ShutdownErasing = false;
}
