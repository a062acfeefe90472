// The entry parsers of plug-in files: a method's value split into entries,
// registry entries into root, key path and last part, file entries into
// folder part and last part, and the four path variables of a folder part.
// Plug-in files come from anywhere: every parser takes any text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"

// The entries of a method value in order, taken exactly as they stand: the
// text before each ";" and the rest after the last one (also when empty).
std::vector<std::string> SplitPluginList(std::string_view value);

// HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT, HKEY_USERS and
// HKEY_CURRENT_CONFIG in any letter case; nullopt for anything else
// (short forms such as HKCU included).
std::optional<platform::RegRoot> ResolveRootKey(std::string_view name);

// "ROOT\key path\last part". The key path is the text from the first
// backslash to the last one, that backslash excluded, so it begins with a
// backslash or is empty (the root itself).
struct PluginRegistryEntry {
    platform::RegRoot root;
    std::string keyPath;
    std::string lastPart;
    // The key path names the root key itself (empty or only backslashes).
    bool atRoot() const;
};
// nullopt when the entry has no backslash or names no known root.
std::optional<PluginRegistryEntry> ParsePluginRegistryEntry(std::string_view entry);

// "folder part\last part", split at the last backslash; an entry without a
// backslash has an empty folder part.
struct PluginFileEntry {
    std::string folderPart;
    std::string lastPart;
};
PluginFileEntry ParsePluginFileEntry(std::string_view entry);

// The folder part with a leading path variable ("%AppData%",
// "%ProgramFiles%", "%Windows%", "%UserProfile%", spelled exactly so)
// replaced by its folder with a trailing backslash; the backslash after the
// variable, if any, goes with it. Other text is left as written. nullopt when
// the result is no full path ("C:", "C:\..." or "\\server\share..."): a
// variable the system could not look up, an empty folder part or a relative
// one, so an entry never acts on the current folder or a drive's root by
// accident.
std::optional<std::string> ExpandPluginPath(const std::string& folderPart);

// True when the name holds "*" or "?".
bool HasWildcard(std::string_view name);
