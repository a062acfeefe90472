// The Firefox and Netscape erasers: ten near-twins, each one row of the
// member table below, run by one routine. Firefox keeps its files in each
// profile folder; Netscape one level deeper, in each subfolder of a profile.
#include "erasers/mozilla.h"

#include <vector>

#include "erasers/browser_files.h"
#include "erasers/kill_process.h"

namespace {

enum class Browser { Firefox, Netscape };

enum class TargetKind {
    CacheFolder,  // the files directly in the data folder's "Cache" subfolder
    File,         // one file of a fixed name
    Listing,      // the files that a mask lists in the data folder
};

struct Member {
    Browser browser;
    TargetKind kind;
    const char* target;      // folder, file name or mask
    const char* process;     // the browser ended first, or nullptr
    bool resets;             // false: continues the count of its pair
    LengthRead lengthRead;   // for File targets
    bool handsOver;          // adds the item's counts to the run totals
};

constexpr Member FirefoxCache{Browser::Firefox, TargetKind::CacheFolder, "Cache", nullptr, true,
                              LengthRead::Guarded, true};
constexpr Member FirefoxHistory{Browser::Firefox, TargetKind::File, "history.dat", "firefox.exe", true,
                                LengthRead::Unguarded, true};
constexpr Member FirefoxCookies{Browser::Firefox, TargetKind::File, "cookies.txt", nullptr, true,
                                LengthRead::Guarded, true};
constexpr Member FirefoxFormHistory{Browser::Firefox, TargetKind::File, "formhistory.dat", "firefox.exe", true,
                                    LengthRead::Unguarded, false};
constexpr Member FirefoxSignons{Browser::Firefox, TargetKind::File, "signons.txt", nullptr, false,
                                LengthRead::Unguarded, true};
constexpr Member NetscapeCache{Browser::Netscape, TargetKind::CacheFolder, "Cache", nullptr, true,
                               LengthRead::Guarded, true};
constexpr Member NetscapeHistory{Browser::Netscape, TargetKind::File, "history.dat", "netscp.exe", true,
                                 LengthRead::Unguarded, true};
constexpr Member NetscapeCookies{Browser::Netscape, TargetKind::File, "cookies.txt", nullptr, true,
                                 LengthRead::Unguarded, true};
constexpr Member NetscapeSFiles{Browser::Netscape, TargetKind::Listing, "*.s", nullptr, true,
                                LengthRead::Guarded, false};
constexpr Member NetscapeWFiles{Browser::Netscape, TargetKind::Listing, "*.w", nullptr, false,
                                LengthRead::Guarded, true};

// The folders that hold the browser's files, in listing order: the
// profiles under %AppData%\Mozilla\Firefox\Profiles\, or the subfolders of
// the profiles under %AppData%\Mozilla\Profiles\. None when %AppData% gives
// no absolute path. Links and names beginning with a dot are passed over.
std::vector<std::string> dataFolders(Browser browser) {
    const auto appData = ExpandedFolder("%AppData%");
    if (!appData) return {};
    const std::string base =
        *appData + (browser == Browser::Firefox ? "Mozilla\\Firefox\\Profiles\\" : "Mozilla\\Profiles\\");
    std::vector<std::string> profiles = SubfoldersOf(base);
    if (browser == Browser::Firefox) return profiles;
    std::vector<std::string> folders;
    for (const auto& profile : profiles)
        for (auto& folder : SubfoldersOf(profile)) folders.push_back(std::move(folder));
    return folders;
}

void eraseTargetsIn(const std::string& folder, const Member& member, const std::string& method, int32_t passes,
                    platform::ui::Memo& log) {
    switch (member.kind) {
        case TargetKind::CacheFolder: {
            const std::string cache = folder + "\\" + member.target;
            // Deeper folders of the cache are left alone, and a cache folder
            // that is a link is not entered.
            if (IsPlainFolder(cache)) ShredListedFiles(cache, "*.*", method, passes, log);
            break;
        }
        case TargetKind::File:
            ShredTargetFile(folder + "\\" + member.target, member.lengthRead, method, passes, log);
            break;
        case TargetKind::Listing:
            ShredListedFiles(folder, member.target, method, passes, log);
            break;
    }
}

void eraseMember(const Member& member, const std::string& method, int32_t passes, platform::ui::Memo& log) {
    if (member.resets) ResetItemFileCounts();
    if (member.process) KillProcessByName(member.process);
    for (const auto& folder : dataFolders(member.browser)) eraseTargetsIn(folder, member, method, passes, log);
    if (member.handsOver) HandItemFileCountsToRun();
}

}  // namespace

void EraseFirefoxCache(const std::string& m, int32_t p, platform::ui::Memo& log) { eraseMember(FirefoxCache, m, p, log); }
void EraseFirefoxCookies(const std::string& m, int32_t p, platform::ui::Memo& log) { eraseMember(FirefoxCookies, m, p, log); }
void EraseFirefoxFormHistory(const std::string& m, int32_t p, platform::ui::Memo& log) {
    eraseMember(FirefoxFormHistory, m, p, log);
}
void EraseFirefoxSignons(const std::string& m, int32_t p, platform::ui::Memo& log) { eraseMember(FirefoxSignons, m, p, log); }
void EraseFirefoxHistory(const std::string& m, int32_t p, platform::ui::Memo& log) { eraseMember(FirefoxHistory, m, p, log); }

void EraseNetscapeCache(const std::string& m, int32_t p, platform::ui::Memo& log) { eraseMember(NetscapeCache, m, p, log); }
void EraseNetscapeCookies(const std::string& m, int32_t p, platform::ui::Memo& log) {
    eraseMember(NetscapeCookies, m, p, log);
}
void EraseNetscapeSFiles(const std::string& m, int32_t p, platform::ui::Memo& log) { eraseMember(NetscapeSFiles, m, p, log); }
void EraseNetscapeWFiles(const std::string& m, int32_t p, platform::ui::Memo& log) { eraseMember(NetscapeWFiles, m, p, log); }
void EraseNetscapeHistory(const std::string& m, int32_t p, platform::ui::Memo& log) {
    eraseMember(NetscapeHistory, m, p, log);
}
