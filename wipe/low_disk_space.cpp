// The low-disk-space warning switch of the drive washer.
#include "wipe/low_disk_space.h"

#include <optional>

#include "platform/system.h"

LowDiskSpaceWarning LowDiskSpaceWarning::ForThisSystem() {
    if (platform::osVersion().nt)
        return {platform::RegRoot::CurrentUser, "\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer",
                "NoLowDiskSpaceChecks", 1};
    return {platform::RegRoot::LocalMachine, "\\System\\CurrentControlSet\\Control\\FileSystem",
            "DisableLowDiskSpaceBroadcast", 0xFFFFFFFFu};
}

LowDiskSpaceWarning::LowDiskSpaceWarning(platform::RegRoot root, std::string key, std::string value,
                                         uint32_t offValue)
    : root_(root), key_(std::move(key)), value_(std::move(value)), offValue_(offValue) {}

void LowDiskSpaceWarning::SwitchOff() {
    auto key = platform::RegKey::open(root_, key_);
    if (!key) return;
    existed_ = key->hasValue(value_);
    if (existed_) {
        const std::optional<uint32_t> former = key->readDword(value_);
        // Not a 32-bit integer: it could not be put back as it was.
        if (!former) return;
        former_ = *former;
    }
    // switched_ turns true only when this write succeeds, so a key that failed to open or a former
    // value of another type leaves Restore with nothing to undo.
    switched_ = key->writeDword(value_, offValue_);
}

void LowDiskSpaceWarning::Restore() {
    if (!switched_) return;
    // Cleared before the key is reopened, so a second Restore, or a call after a failed reopen,
    // writes nothing.
    switched_ = false;
    auto key = platform::RegKey::open(root_, key_);
    if (!key || !key->hasValue(value_)) return;
    // existed_ and former_ come from the same SwitchOff call; a value that call created is deleted
    // rather than set to zero.
    if (existed_) key->writeDword(value_, former_);
    else key->deleteValue(value_);
}
