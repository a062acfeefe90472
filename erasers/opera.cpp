// The Opera erasers: shred the files of the Cache4 folder, the cookie file
// and the three history files of the Opera profile.
#include "erasers/opera.h"

#include "erasers/browser_files.h"
#include "platform/files.h"

namespace {

// The profile folder when it is there to be worked in: a profile that is a
// link is never entered.
std::optional<std::string> profileToErase() {
    auto profile = FindOperaProfile();
    if (profile && IsLink(profile->substr(0, profile->size() - 1))) return std::nullopt;
    return profile;
}

}  // namespace

std::optional<std::string> FindOperaProfile() {
    if (const auto appData = ExpandedFolder("%AppData%")) {
        const std::string profile = *appData + "Opera\\Opera\\profile\\";
        if (platform::fileExists(profile + "opera6.ini")) return profile;
    }
    const auto programFiles = ExpandedFolder("%ProgramFiles%");
    if (!programFiles) return std::nullopt;
    return *programFiles + "opera\\profile\\";
}

void EraseOperaCache(const std::string& method, int32_t passes, platform::ui::Memo& log) {
    ResetItemFileCounts();
    if (const auto profile = profileToErase()) {
        const std::string cache = *profile + "Cache4";
        // Subfolders of Cache4 are left alone; a Cache4 that is a link is
        // not entered.
        if (!IsLink(cache)) ShredListedFiles(cache, "*.*", method, passes, log);
    }
    HandItemFileCountsToRun();
}

void EraseOperaCookies(const std::string& method, int32_t passes, platform::ui::Memo& log) {
    ResetItemFileCounts();
    if (const auto profile = profileToErase())
        ShredTargetFile(*profile + "cookies4.dat", LengthRead::Unguarded, method, passes, log);
    HandItemFileCountsToRun();
}

void EraseOperaHistory(const std::string& method, int32_t passes, platform::ui::Memo& log) {
    ResetItemFileCounts();
    if (const auto profile = profileToErase()) {
        for (const char* name : {"global.dat", "vlink4.dat", "opera.dir"})
            ShredTargetFile(*profile + name, LengthRead::Unguarded, method, passes, log);
    }
    HandItemFileCountsToRun();
}
