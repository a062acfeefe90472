// Running processes: a toolhelp snapshot and termination.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ProcessEntry {
    uint32_t id = 0;
    // The snapshot's executable name: the file name alone on the NT family,
    // the full path on Windows 9x.
    std::string exeFile;
};

// Every process of the system; nullopt when no snapshot can be taken.
std::optional<std::vector<ProcessEntry>> processSnapshot();

uint32_t currentProcessId();

// Opens the process with the right to terminate it and ends it with the exit
// code, without waiting for it to go. false when it cannot be opened or ended.
bool terminateProcess(uint32_t id, uint32_t exitCode);

}  // namespace platform
