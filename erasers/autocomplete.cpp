// Erasing Internet Explorer's AutoComplete passwords and form data.
#include "erasers/autocomplete.h"

#include <optional>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "erasers/helper_service.h"
#include "platform/environment.h"
#include "platform/registry.h"
#include "platform/registry_tree.h"
#include "platform/system.h"

namespace {

// The SPW key itself is kept; EraseIEAutoPasswords deletes only its values, one by one.
const char* const PasswordsKey = "\\Software\\Microsoft\\Internet Explorer\\IntelliForms\\SPW";
const char* const ProtectedStorageKey = "\\SOFTWARE\\Microsoft\\Protected Storage System Provider\\";
const char* const FormDataSubkey =
    "\\Data\\e161255a-37c3-11d2-bcaa-00c04fd929db\\e161255a-37c3-11d2-bcaa-00c04fd929db";

// The 9x family keeps the user's Protected Storage data under
// HKEY_LOCAL_MACHINE, below the user's name.
void eraseFormDataDirectly() {
    const std::optional<std::string> user = platform::userName();
    if (!user || user->empty()) return;
    // ProtectedStorageKey ends with a backslash and FormDataSubkey begins with one, so for a user
    // "ann" the path reads "...Provider\ann\Data\...".
    const std::string path = ProtectedStorageKey + *user + FormDataSubkey;
    std::vector<std::string> names;
    {
        // The key lives only inside this block, so it is out of scope before the subtrees below it
        // are deleted.
        auto key = platform::RegKey::open(platform::RegRoot::LocalMachine, path);
        if (!key) return;
        names = key->subkeyNames();
    }
    // Each subkey goes with its whole tree, while the FormDataSubkey key itself stays.
    for (const auto& name : names) platform::deleteRegKeyTree(platform::RegRoot::LocalMachine, path + "\\" + name);
}

}  // namespace

void EraseIEAutoPasswords(platform::ui::Memo& log) {
    auto& counters = EraseCounters;
    counters.ItemRegistryEntries = 0;
    if (auto key = platform::RegKey::open(platform::RegRoot::CurrentUser, PasswordsKey)) {
        for (const auto& name : key->valueNames())
            if (key->deleteValue(name)) counters.ItemRegistryEntries += 1;
        log.replaceLastLine(std::to_string(counters.ItemRegistryEntries) + " registry entries were erased.");
    }
    // This runs even when SPW cannot be opened; the item count, reset above, then adds 0.
    counters.RunRegistryEntries += counters.ItemRegistryEntries;
}

void EraseIEAutoFormData() {
    if (platform::osVersion().nt) {
        // Stop, start, stop: a running instance is stopped first, the start leaves the erasing to
        // the helper service, and the last stop ends it.
        StopHelperService();
        StartHelperService();
        StopHelperService();
        return;
    }
    // Outside the NT family, the program deletes the keys itself.
    eraseFormDataDirectly();
}
