// The erasers of the [Windows] section: Recycle Bin, temporary folder, recent
// documents, the Run, Search and Open/Save histories, the clipboard and the
// swap-file request. Missing keys and folders are normal and never reported.
#include "erasers/windows.h"

#include <exception>
#include <optional>
#include <vector>

#include "common/program_state.h"
#include "erasers/windows_kind.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "wipe/byte_size.h"
#include "wipe/erasable_path.h"
#include "wipe/shred.h"

using platform::RegKey;
using platform::RegRoot;

namespace {

const char* const ShellFoldersKey =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char* const RunMruKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";
const char* const SearchMruKey = "\\Software\\Microsoft\\Search Assistant\\ACMru";
const char* const DialogMruKey =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU";
const char* const MemoryManagementKey =
    "\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";

// Lists the key's value names first, then deletes them in that order; the
// result is the number of values that are really gone.
int64_t deleteAllValues(RegKey& key) {
    int64_t deleted = 0;
    for (const auto& name : key.valueNames()) deleted += key.deleteValue(name) ? 1 : 0;
    return deleted;
}

// Values deleted from the subkey path + "\" + name, 0 when it cannot be opened.
int64_t deleteAllValuesOfSubkey(const std::string& parentPath, const std::string& name) {
    auto subkey = RegKey::open(RegRoot::CurrentUser, parentPath + "\\" + name);
    return subkey ? deleteAllValues(*subkey) : 0;
}

}  // namespace

std::string RegistryCountLine(int64_t entries) {
    const char* tail = (entries == 0 || entries == 1) ? " registry entry was erased."
                                                      : " registry entries were erased.";
    return std::to_string(entries) + tail;
}

void EmptyRecycleBin() {
    // Emptied, function missing and a failing call are all passed over; only
    // a shell library that cannot be loaded is told to the user.
    if (platform::emptyRecycleBin() == platform::RecycleBinResult::LibraryMissing) {
        platform::ui::messageBox(nullptr, "Failed to load Shell32.dll.", "Error",
                                 platform::ui::mb::Ok | platform::ui::mb::IconError);
    }
}

void EraseTempFolder(const std::string& method, int32_t passes, platform::ui::Memo& log) {
    EraseCounters.ItemFiles = 0;
    EraseCounters.ItemBytes = 0;
    // A failed lookup gives an empty path, which the walk refuses: it would
    // be the root of the current drive.
    ShredFolderContents(platform::tempFolderPath(), method, passes, log);
}

void EraseRecentDocuments(platform::ui::Memo& log) {
    std::optional<std::string> recent;
    {
        auto key = RegKey::open(RegRoot::CurrentUser, ShellFoldersKey);
        if (!key) return;
        recent = key->readString("Recent");
    }

    auto& counters = EraseCounters;
    counters.ItemFiles = 0;
    counters.ItemBytes = 0;
    // Without a full Recent path there is nothing to list: an empty path would
    // make "\*.lnk" list the root folder of the current drive.
    if (const auto folder = ErasableFolder(recent.value_or(""))) {
        if (const auto entries = platform::listFiles(*folder + "\\*.lnk")) {
            for (const auto& entry : *entries) {
                if (!platform::deleteFile(*folder + "\\" + entry.name)) continue;
                counters.ItemFiles += 1;
                counters.ItemBytes += entry.size;
            }
        }
    }
    counters.RunFiles += counters.ItemFiles;
    counters.RunBytes += counters.ItemBytes;
    log.addLine(FileCountLine(counters.ItemFiles, counters.ItemBytes));
}

void EraseRunMru(platform::ui::Memo& log) {
    auto& counters = EraseCounters;
    counters.ItemRegistryEntries = 0;
    if (auto key = RegKey::open(RegRoot::CurrentUser, RunMruKey))
        counters.ItemRegistryEntries = deleteAllValues(*key);
    log.addLine(RegistryCountLine(counters.ItemRegistryEntries));
    counters.RunRegistryEntries += counters.ItemRegistryEntries;
}

void EraseSearchMru(platform::ui::Memo& log) {
    auto& counters = EraseCounters;
    counters.ItemRegistryEntries = 0;
    if (auto key = RegKey::open(RegRoot::CurrentUser, SearchMruKey)) {
        // Only the values of the subkeys go; ACMru's own values and the
        // subkeys themselves stay.
        for (const auto& name : key->subkeyNames())
            counters.ItemRegistryEntries += deleteAllValuesOfSubkey(SearchMruKey, name);
    }
    log.addLine(RegistryCountLine(counters.ItemRegistryEntries));
    counters.RunRegistryEntries += counters.ItemRegistryEntries;
}

void EraseDialogMru(platform::ui::Memo& log) {
    auto key = RegKey::open(RegRoot::CurrentUser, DialogMruKey);
    if (!key) return;

    auto& counters = EraseCounters;
    counters.ItemRegistryEntries = deleteAllValues(*key);
    counters.RunRegistryEntries += counters.ItemRegistryEntries;
    log.addLine(RegistryCountLine(counters.ItemRegistryEntries));

    // Each subkey's values are added to the item's one line, which thus ends
    // carrying the item's total; the subkeys stay.
    for (const auto& name : key->subkeyNames()) {
        auto subkey = RegKey::open(RegRoot::CurrentUser, std::string(DialogMruKey) + "\\" + name);
        if (!subkey) continue;
        const int64_t deleted = deleteAllValues(*subkey);
        counters.ItemRegistryEntries += deleted;
        counters.RunRegistryEntries += deleted;
        log.replaceLastLine(RegistryCountLine(counters.ItemRegistryEntries));
    }
}

void ClearClipboard() { platform::emptyClipboard(); }

void ScheduleSwapFileClearing() {
    if (GetWindowsKind() != "NewWinNT") return;
    auto key = RegKey::create(RegRoot::LocalMachine, MemoryManagementKey);
    if (!key || !key->writeDword("ClearPageFileAtShutdown", 1))
        throw platform::Error("Failed to set data for 'ClearPageFileAtShutdown'");
}
