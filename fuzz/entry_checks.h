// What the fuzz targets check for every entry list they meet: it is split,
// each entry parsed as a registry entry and as a file entry, and each folder
// part expanded; parts must lie inside their entry, and an expanded path is
// always absolute. A broken rule traps, which libFuzzer reports as a crash.
#pragma once

#include <string>

#include "erasers/plugin_entries.h"
#include "wipe/erasable_path.h"

inline void CheckEntryList(const std::string& value) {
    for (const auto& entry : SplitPluginList(value)) {
        if (entry.size() > value.size()) __builtin_trap();
        if (const auto registry = ParsePluginRegistryEntry(entry)) {
            if (registry->keyPath.size() + registry->lastPart.size() >= entry.size()) __builtin_trap();
            if (!registry->keyPath.empty() && registry->keyPath[0] != '\\') __builtin_trap();
            (void)registry->atRoot();
        }
        const PluginFileEntry file = ParsePluginFileEntry(entry);
        if (file.folderPart.size() + file.lastPart.size() > entry.size()) __builtin_trap();
        if (file.lastPart.find('\\') != std::string::npos) __builtin_trap();
        if (const auto path = ExpandPluginPath(file.folderPart); path && !IsAbsolutePath(*path + "\\"))
            __builtin_trap();
        (void)HasWildcard(file.lastPart);
    }
}
