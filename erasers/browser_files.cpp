// The shared parts of the browser erasers: safe folder lookups, the profile
// walk and the counted shredding of target files.
#include "erasers/browser_files.h"

#include <exception>

#include "common/program_state.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "wipe/byte_size.h"
#include "wipe/erasable_path.h"
#include "wipe/shred.h"

namespace {

// Replacing rather than adding a line keeps one running count line per item.
void replaceWithCountLine(platform::ui::Memo& log) {
    log.replaceLastLine(FileCountLine(EraseCounters.ItemFiles, EraseCounters.ItemBytes));
}

// Counts the file when it is gone, and shows the running count.
void shredCounted(const std::string& path, int64_t length, const std::string& method, int32_t passes,
                  platform::ui::Memo& log) {
    bool gone = false;
    try {
        gone = ShredFile(path, method, passes);
    } catch (const std::exception&) {
        return;  // neither counted nor shown
    }
    // A file that ShredFile does not report gone is not counted, but the count line is still
    // refreshed.
    if (gone) {
        EraseCounters.ItemFiles += 1;
        EraseCounters.ItemBytes += length;
    }
    replaceWithCountLine(log);
}

}  // namespace

std::string WithTrailingBackslash(std::string path) {
    // "" gives "\", "C:\x" gives "C:\x\", and "C:\x\" stays unchanged.
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

std::optional<std::string> ExpandedFolder(const std::string& text) {
    const auto expanded = platform::expandEnvironmentStrings(text);
    const auto folder = expanded ? ErasableFolder(*expanded) : std::nullopt;
    if (!folder) return std::nullopt;
    return *folder + '\\';
}

std::optional<std::string> SpecialFolder(int csidl) {
    const auto lookedUp = platform::specialFolderPath(csidl);
    const auto folder = lookedUp ? ErasableFolder(*lookedUp) : std::nullopt;
    if (!folder) return std::nullopt;
    return *folder + '\\';
}

bool IsLink(const std::string& path) {
    const auto attributes = platform::fileAttributes(path);
    return attributes && (*attributes & platform::attr::ReparsePoint);
}

bool IsPlainFolder(const std::string& path) { return platform::directoryExists(path) && !IsLink(path); }

std::vector<std::string> SubfoldersOf(const std::string& folder) {
    std::vector<std::string> subfolders;
    std::string root = folder;
    // With or without a trailing backslash, "C:\P" lists "C:\P\*.*".
    if (root.ends_with('\\')) root.pop_back();
    const auto entries = platform::listFiles(root + "\\*.*");
    if (!entries) return subfolders;
    for (const auto& entry : *entries) {
        // The dot test passes over "." and ".." as well as any folder whose name begins with a
        // dot.
        if (!entry.isDirectory() || entry.isReparsePoint() || entry.name.starts_with('.')) continue;
        subfolders.push_back(root + "\\" + entry.name);
    }
    return subfolders;
}

void ResetItemFileCounts() {
    EraseCounters.ItemFiles = 0;
    EraseCounters.ItemBytes = 0;
}

void HandItemFileCountsToRun() {
    // No reset happens here, so handing over twice adds the item's counts twice.
    EraseCounters.RunFiles += EraseCounters.ItemFiles;
    EraseCounters.RunBytes += EraseCounters.ItemBytes;
}

void ShredTargetFile(const std::string& path, LengthRead lengthRead, const std::string& method, int32_t passes,
                     platform::ui::Memo& log) {
    if (!platform::fileExists(path)) return;
    // When RemoveIfLink has dealt with the path, the function ends here and the file is not
    // counted.
    if (const auto attributes = platform::fileAttributes(path); !attributes || RemoveIfLink(path, *attributes))
        return;
    int64_t length = 0;
    try {
        // The length is read before shredding, because the file is gone afterwards; opening it for
        // writing makes a file that cannot be opened for writing fail here.
        platform::File file = platform::File::openReadWrite(path);
        length = file.size();
        file.close();
    } catch (const std::exception&) {
        // Unguarded, the error reaches the caller and ends the erase run.
        if (lengthRead == LengthRead::Unguarded) throw;
        return;
    }
    shredCounted(path, length, method, passes, log);
}

void ShredListedFiles(const std::string& folder, const std::string& mask, const std::string& method,
                      int32_t passes, platform::ui::Memo& log) {
    std::string root = folder;
    if (root.ends_with('\\')) root.pop_back();
    const auto entries = platform::listFiles(root + "\\" + mask);
    if (!entries) return;
    for (const auto& entry : *entries) {
        // Subfolders are skipped, not entered.
        if (entry.isDirectory()) continue;
        const std::string path = root + "\\" + entry.name;
        if (RemoveIfLink(path, entry.attributes)) continue;
        // The listing's size is counted without reopening the file.
        shredCounted(path, entry.size, method, passes, log);
    }
}
