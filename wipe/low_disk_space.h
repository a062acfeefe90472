// The system's low-disk-space warning, switched off while the drive washer
// fills a drive and restored afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "platform/registry.h"

class LowDiskSpaceWarning {
public:
    // The value of this system's family: NoLowDiskSpaceChecks = 1 under
    // HKEY_CURRENT_USER on NT, DisableLowDiskSpaceBroadcast = 0xFFFFFFFF
    // under HKEY_LOCAL_MACHINE on Windows 95, 98 and Me.
    static LowDiskSpaceWarning ForThisSystem();

    LowDiskSpaceWarning(platform::RegRoot root, std::string key, std::string value, uint32_t offValue);

    // Opens the key without creating it; when it opens, remembers whether
    // the value exists and its former value, then writes the off value. A
    // value of another type than a 32-bit integer is left as it is.
    void SwitchOff();
    // Puts the former value back, or deletes the value when there was none;
    // only when SwitchOff wrote it and the value still exists.
    void Restore();

private:
    platform::RegRoot root_;
    std::string key_;
    std::string value_;
    uint32_t offValue_;
    bool switched_ = false;
    bool existed_ = false;
    uint32_t former_ = 0;
};
