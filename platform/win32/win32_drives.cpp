// Drives on real Windows: the logical drive mask, volume labels and free
// space.
#include <windows.h>

#include "platform/drives.h"
#include "platform/win32/win32_strings.h"

namespace platform {

// Bit 0 stands for drive A, bit 1 for B, and so on. A failed call returns 0, which reads as no
// drives.
uint32_t logicalDriveMask() { return GetLogicalDrives(); }

std::optional<std::string> volumeLabel(const std::string& root) {
    // The label buffer is zeroed and given with its full size of MAX_PATH + 1.
    wchar_t label[MAX_PATH + 1] = {};
    if (!GetVolumeInformationW(win32::widen(root).c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr,
                               0))
        return std::nullopt;
    return win32::narrow(label);
}

std::optional<DiskSpace> diskSpace(const std::string& root) {
    ULARGE_INTEGER available{}, total{}, totalFree{};
    // available counts what the calling user may use; total and totalFree cover the whole volume.
    if (!GetDiskFreeSpaceExW(win32::widen(root).c_str(), &available, &total, &totalFree)) return std::nullopt;
    return DiskSpace{static_cast<int64_t>(available.QuadPart), static_cast<int64_t>(total.QuadPart),
                     static_cast<int64_t>(totalFree.QuadPart)};
}

}  // namespace platform
