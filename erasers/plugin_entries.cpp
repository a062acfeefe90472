// Parsing plug-in entries and expanding their path variables.
#include "erasers/plugin_entries.h"

#include <array>
#include <cctype>

#include "platform/environment.h"
#include "wipe/erasable_path.h"

namespace {

// Compares character by character after uppercasing only the text, so the second argument must
// already be uppercase; for example "hkey_users" matches "HKEY_USERS".
bool equalsUpper(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != upper[i]) return false;
    return true;
}

std::string withTrailingBackslash(std::string folder) {
    // An empty folder becomes "\" rather than staying empty.
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

// The folder a variable stands for, nullopt when the lookup failed or gave
// no absolute path (an undefined variable comes back unexpanded).
std::optional<std::string> variableFolder(std::string_view variable) {
    std::optional<std::string> folder;
    if (variable == "%Windows%")
        folder = platform::windowsFolder();
    else if (variable == "%UserProfile%")
        folder = platform::expandEnvironmentStrings("%userprofile%");
    else
        folder = platform::expandEnvironmentStrings(std::string(variable));
    // The absolute-path test runs on the folder with its backslash added, so a bare "C:" passes as
    // the root "C:\".
    if (!folder || !IsAbsolutePath(withTrailingBackslash(*folder))) return std::nullopt;
    return withTrailingBackslash(*folder);
}

}  // namespace

// Empty entries are kept. For example, "a;;b;" gives "a", "", "b", "" and empty input gives one
// empty entry.
std::vector<std::string> SplitPluginList(std::string_view value) {
    std::vector<std::string> entries;
    size_t start = 0;
    for (size_t semicolon = value.find(';'); semicolon != std::string_view::npos;
         semicolon = value.find(';', start)) {
        entries.emplace_back(value.substr(start, semicolon - start));
        start = semicolon + 1;
    }
    entries.emplace_back(value.substr(start));
    return entries;
}

std::optional<platform::RegRoot> ResolveRootKey(std::string_view name) {
    using platform::RegRoot;
    static constexpr std::array<std::pair<std::string_view, RegRoot>, 5> roots{{
        {"HKEY_CURRENT_USER", RegRoot::CurrentUser},
        {"HKEY_LOCAL_MACHINE", RegRoot::LocalMachine},
        {"HKEY_CLASSES_ROOT", RegRoot::ClassesRoot},
        {"HKEY_USERS", RegRoot::Users},
        {"HKEY_CURRENT_CONFIG", RegRoot::CurrentConfig},
    }};
    // The five names are scanned linearly, and the first case-insensitive match wins.
    for (const auto& [rootName, root] : roots)
        if (equalsUpper(name, rootName)) return root;
    return std::nullopt;
}

// An empty key path makes find_first_not_of return npos, so it counts as the root too.
bool PluginRegistryEntry::atRoot() const { return keyPath.find_first_not_of('\\') == std::string::npos; }

std::optional<PluginRegistryEntry> ParsePluginRegistryEntry(std::string_view entry) {
    const size_t first = entry.find('\\');
    if (first == std::string_view::npos) return std::nullopt;
    const auto root = ResolveRootKey(entry.substr(0, first));
    if (!root) return std::nullopt;
    // With one backslash, as in "HKEY_USERS\Foo", first equals last, so the key path is empty and
    // "Foo" is the last part.
    const size_t last = entry.rfind('\\');
    // For "HKEY_CURRENT_USER\Software\X\Val", the key path is "\Software\X" and the last part is
    // "Val".
    return PluginRegistryEntry{*root, std::string(entry.substr(first, last - first)),
                               std::string(entry.substr(last + 1))};
}

PluginFileEntry ParsePluginFileEntry(std::string_view entry) {
    const size_t last = entry.rfind('\\');
    // An entry without a backslash becomes the whole last part, with an empty folder part.
    if (last == std::string_view::npos) return {"", std::string(entry)};
    return {std::string(entry.substr(0, last)), std::string(entry.substr(last + 1))};
}

std::optional<std::string> ExpandPluginPath(const std::string& folderPart) {
    std::string path = folderPart;
    // One variable at the start; the order of the checks is the variables'.
    for (std::string_view variable : {"%AppData%", "%ProgramFiles%", "%Windows%", "%UserProfile%"}) {
        if (!path.starts_with(variable)) continue;
        const auto folder = variableFolder(variable);
        // A variable that cannot be looked up rejects the whole entry instead of leaving it
        // unexpanded.
        if (!folder) return std::nullopt;
        size_t replaced = variable.size();
        // The folder already ends in a backslash, so one following the variable is dropped:
        // "%AppData%\X" becomes the folder plus "X".
        if (path.size() > replaced && path[replaced] == '\\') ++replaced;
        path = *folder + path.substr(replaced);
    }
    // "C:" stands for the drive's root: the entry's name follows a backslash.
    if (!IsAbsolutePath(withTrailingBackslash(path))) return std::nullopt;
    // The result may lack a trailing backslash; callers join the last part onto it.
    return path;
}

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }
