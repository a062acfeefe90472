// Drives: which letters exist, their volume labels and their space.
// Roots are given as "C:\".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Bit 0 for A: up to bit 25 for Z:, set for every drive letter in use
// (removable, network and optical drives included).
uint32_t logicalDriveMask();

// The volume label; nullopt when the volume cannot be read (no medium).
std::optional<std::string> volumeLabel(const std::string& root);

struct DiskSpace {
    int64_t freeBytesAvailable = 0;  // free bytes this user may fill
    int64_t totalBytes = 0;
    int64_t totalFreeBytes = 0;
};
// GetDiskFreeSpaceEx; nullopt when the drive cannot be asked (no medium,
// no such drive). The reason is in lastError().
std::optional<DiskSpace> diskSpace(const std::string& root);

}  // namespace platform
