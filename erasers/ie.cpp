// The Internet Explorer erasers. The cache and cookie items walk the WinINet
// URL cache and delete the entries they select through it, after zero-filling
// each entry's local file; the index.dat item zero-fills the cache's and the
// history's index files in place. A file or entry counts only once it is
// really gone (an index.dat once its zeros are written).
#include "erasers/ie.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "common/program_state.h"
#include "erasers/browser_files.h"
#include "erasers/kill_process.h"
#include "erasers/windows.h"
#include "erasers/windows_kind.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/inet.h"
#include "platform/registry.h"
#include "settings/ini_file.h"
#include "settings/schema.h"
#include "wipe/byte_size.h"
#include "wipe/erasable_path.h"
#include "wipe/passes.h"

namespace {

const char* const TypedUrlsKey = "\\Software\\Microsoft\\Internet Explorer\\TypedURLs";
const char* const Placeholder = "0 file was erased.";

constexpr wipe::PassData ZeroPass{wipe::PassKind::Fixed, {0, 0, 0}};

std::string fileNamePart(const std::string& path) {
    const size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file the program may overwrite in place: one with a full path that is
// no link (writing through it would hit its target).
bool mayOverwrite(const std::string& path) {
    if (!IsAbsolutePath(path)) return false;
    const auto attributes = platform::fileAttributes(path);
    return attributes && !(*attributes & (platform::attr::Directory | platform::attr::ReparsePoint));
}

// Zero-fills the open file over its whole length through the pass writer
// (large buffers, flushed to the medium). A file with further names (hard
// links) is left unwritten: its data belongs to them too. False then.
bool zeroFill(platform::File& file) {
    if (file.linkCount() > 1) return false;
    wipe::PassWriter writer;
    writer.write(file, ZeroPass);
    return true;
}

// Deletes the entry through the cache; true when it is gone. Where the
// system keeps the entry's local file (Wine keeps a file that changed after
// it was committed), the file is deleted here.
bool deleteCacheEntry(const platform::UrlCacheEntry& entry) {
    if (!platform::deleteUrlCacheEntry(entry.sourceUrl)) return false;
    if (IsAbsolutePath(entry.localFile) && platform::fileAttributes(entry.localFile)) {
        platform::setFileAttributes(entry.localFile, platform::attr::Normal);
        platform::deleteFile(entry.localFile);
    }
    return true;
}

enum class WalkEnd { Finished, Stopped };

// Walks the whole URL cache and erases the entries `selected` picks: their
// local file is zero-filled and truncated, the entry deleted through the
// cache, counted when that worked, and the log's last line shows the count.
// With watchStop, messages are processed before each request for a next
// entry and a stop ends the walk at once.
WalkEnd eraseCacheEntries(const std::function<bool(const platform::UrlCacheEntry&)>& selected, bool watchStop,
                          platform::ui::Memo& log) {
    platform::UrlCacheWalk walk;
    platform::UrlCacheEntry entry;
    for (bool first = true;; first = false) {
        if (watchStop && !first) {
            platform::ui::processMessages();
            if (StopRequested) return WalkEnd::Stopped;
        }
        const auto step = walk.next(entry);
        if (step == platform::UrlCacheWalk::Step::End) return WalkEnd::Finished;
        if (step == platform::UrlCacheWalk::Step::Unreadable || !selected(entry)) continue;
        ZeroAndTruncateFile(entry.localFile);
        if (deleteCacheEntry(entry)) {
            EraseCounters.ItemFiles += 1;
            EraseCounters.ItemBytes += entry.size;
        }
        log.replaceLastLine(FileCountLine(EraseCounters.ItemFiles, EraseCounters.ItemBytes));
    }
}

// Zero-fills an index.dat that is not already wiped (first byte 0) and
// counts it once its zeros are written; false when it was already wiped, so
// that the folder's subfolders are not visited.
bool wipeIndexDat(const std::string& path, platform::ui::Memo& log) {
    platform::File file = platform::File::openReadWrite(path);
    const int64_t length = file.size();
    unsigned char first = 0;
    if (length == 0 || file.read(&first, 1) != 1) return true;  // nothing in it to wipe
    if (first == 0) return false;
    if (!zeroFill(file)) return true;
    file.close();
    EraseCounters.ItemFiles += 1;
    EraseCounters.ItemBytes += length;
    log.replaceLastLine(FileCountLine(EraseCounters.ItemFiles, EraseCounters.ItemBytes));
    return true;
}

void wipeIndexDatsOf(int csidl, const char* ntSubfolder, const std::string& kind, platform::ui::Memo& log) {
    const auto folder = SpecialFolder(csidl);
    if (!folder) return;
    if (kind == "NewWinNT") WipeIndexDatTree(*folder + ntSubfolder, log);
    else if (kind == "Win9x") WipeIndexDatTree(*folder, log);
}

}  // namespace

std::vector<std::string> ReadKeepList(const std::string& settingsPath, const std::string& section) {
    std::vector<std::string> values;
    for (const auto& line : settings::IniFile(settingsPath).readSectionLines(section)) {
        const size_t equals = line.find('=');
        values.push_back(equals == std::string::npos ? std::string() : line.substr(equals + 1));
    }
    return values;
}

void ZeroAndTruncateFile(const std::string& path) {
    try {
        platform::ui::processMessages();
        if (StopRequested) return;
        if (!mayOverwrite(path)) return;
        platform::File file = platform::File::openReadWrite(path);
        if (!zeroFill(file)) return;
        platform::ui::processMessages();
        if (StopRequested) return;  // the file stays zero-filled at its length
        file.setLength(0);
        file.close();
    } catch (const std::exception&) {
        // The cache entry is still deleted; the file stays as far as it got.
    }
}

void EraseIECache(platform::ui::Memo& log) {
    ResetItemFileCounts();
    log.addLine(Placeholder);
    try {
        const auto notCookie = [](const platform::UrlCacheEntry& e) { return !(e.type & platform::CookieCacheEntry); };
        if (eraseCacheEntries(notCookie, true, log) == WalkEnd::Stopped) return;
    } catch (const std::exception&) {
        return;  // the item ends; its counts stay out of the run totals
    }
    HandItemFileCountsToRun();
}

void EraseIEHistory() { platform::clearUrlHistory(); }

void EraseIECookies(const std::string& settingsPath, platform::ui::Memo& log) {
    const std::vector<std::string> kept = ReadKeepList(settingsPath, settings::section::IECookies);
    ResetItemFileCounts();
    log.addLine(Placeholder);
    // The keep list names cookie files exactly, letter case included.
    const auto selected = [&kept](const platform::UrlCacheEntry& e) {
        if (!(e.type & platform::CookieCacheEntry)) return false;
        return kept.empty() || std::find(kept.begin(), kept.end(), fileNamePart(e.localFile)) == kept.end();
    };
    try {
        eraseCacheEntries(selected, false, log);
    } catch (const std::exception&) {
        return;
    }
    HandItemFileCountsToRun();
}

void EraseIETypedUrls(const std::string& settingsPath, platform::ui::Memo& log) {
    KillProcessByName("iexplore.exe");
    EraseCounters.ItemRegistryEntries = 0;
    if (auto key = platform::RegKey::open(platform::RegRoot::CurrentUser, TypedUrlsKey)) {
        int64_t deleted = 0;
        for (const auto& name : key->valueNames())
            if (key->deleteValue(name)) ++deleted;
        EraseCounters.RunRegistryEntries += deleted;
        log.addLine(RegistryCountLine(deleted));
    }

    const std::vector<std::string> kept = ReadKeepList(settingsPath, settings::section::IEAddressBar);
    if (kept.empty()) return;
    auto key = platform::RegKey::create(platform::RegRoot::CurrentUser, TypedUrlsKey);
    if (!key) throw platform::Error("Failed to create key TypedURLs");
    for (size_t i = 0; i < kept.size(); ++i) {
        const std::string name = "url" + std::to_string(i + 1);
        if (!key->writeString(name, kept[i])) throw platform::Error("Failed to set data for '" + name + "'");
    }
}

void EraseIEIndexDat(platform::ui::Memo& log) {
    ResetItemFileCounts();
    const std::string kind = GetWindowsKind();
    wipeIndexDatsOf(platform::CsidlInternetCache, "Content.IE5", kind, log);
    wipeIndexDatsOf(platform::CsidlHistory, "History.IE5", kind, log);
    HandItemFileCountsToRun();
}

void WipeIndexDatTree(const std::string& folder, platform::ui::Memo& log) {
    try {
        const std::string root = WithTrailingBackslash(folder);
        if (IsLink(root.substr(0, root.size() - 1))) return;  // never walked through
        const std::string indexDat = root + "index.dat";
        if (mayOverwrite(indexDat) && !wipeIndexDat(indexDat, log)) return;
        for (const auto& subfolder : SubfoldersOf(root)) WipeIndexDatTree(subfolder, log);
    } catch (const std::exception&) {
        // Typically an index.dat the system holds open: this folder and
        // everything below it are left.
    }
}
