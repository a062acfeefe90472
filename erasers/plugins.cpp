// The plug-in stage and the four plug-in executors.
#include "erasers/plugins.h"

#include <exception>

#include "common/program_state.h"
#include "erasers/plugin_entries.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/registry_tree.h"
#include "platform/system.h"
#include "settings/ini_file.h"
#include "wipe/byte_size.h"
#include "wipe/erasable_path.h"
#include "wipe/shred.h"

namespace {

const char* const InformationSection = "Information";
const char* const MethodSection = "Method";

// folder + "\" + name, without doubling a backslash the folder ends with.
std::string joinPath(std::string folder, const std::string& name) {
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder + "\\" + name;
}

void reportProgress(platform::ui::Memo& log) { log.replaceLastLine(PluginProgressLine()); }

// Shreds one file and counts it when it is gone: a file that a stop left in
// place (untouched or partly overwritten), one that could not be deleted and
// a further name of a hard-linked file (only that name goes) are not counted.
void shredAndCount(const std::string& path, int64_t size, const std::string& method, int32_t passes,
                   platform::ui::Memo& log) {
    try {
        if (!ShredFile(path, method, passes)) return;
    } catch (const std::exception&) {
        return;  // the file stays as far as the shredding got
    }
    EraseCounters.ItemFiles += 1;
    EraseCounters.ItemBytes += size;
    reportProgress(log);
}

void delRegKeyEntry(const std::string& entry, platform::ui::Memo& log) {
    const auto parsed = ParsePluginRegistryEntry(entry);
    // No subkey named, or a key directly below a root key: a mistyped entry
    // must not delete a whole branch of a hive.
    if (!parsed || parsed->lastPart.empty() || parsed->atRoot()) return;
    const std::string path = parsed->keyPath + "\\" + parsed->lastPart;
    if (!platform::RegKey::open(parsed->root, path)) return;
    if (!platform::deleteRegKeyTree(parsed->root, path)) return;
    EraseCounters.ItemRegistryEntries += 1;
    reportProgress(log);
}

void delRegValueEntry(const std::string& entry, platform::ui::Memo& log) {
    const auto parsed = ParsePluginRegistryEntry(entry);
    if (!parsed) return;
    auto key = platform::RegKey::open(parsed->root, parsed->keyPath);
    if (!key || !key->hasValue(parsed->lastPart)) return;
    if (!key->deleteValue(parsed->lastPart)) return;
    EraseCounters.ItemRegistryEntries += 1;
    reportProgress(log);
}

void delFolderEntry(const std::string& entry, const std::string& method, int32_t passes,
                    platform::ui::Memo& log) {
    const PluginFileEntry parsed = ParsePluginFileEntry(entry);
    const auto expanded = ExpandPluginPath(parsed.folderPart);
    // Like every folder walk: never a drive's root, never a "." or ".." part.
    const auto folder = expanded ? ErasableFolder(*expanded) : std::nullopt;
    if (!folder || !platform::directoryExists(*folder)) return;
    const auto entries = platform::listFiles(joinPath(*folder, parsed.lastPart));
    if (!entries) return;
    for (const auto& found : *entries) {
        if (found.name.starts_with('.')) continue;
        const std::string path = joinPath(*folder, found.name);
        if (RemoveIfLink(path, found.attributes)) continue;
        platform::setFileAttributes(path, platform::attr::Normal);
        if (found.isDirectory())
            ShredFolder(path, method, passes, log);
        else
            shredAndCount(path, found.size, method, passes, log);
    }
}

void delFilesEntry(const std::string& entry, const std::string& method, int32_t passes,
                   platform::ui::Memo& log) {
    const PluginFileEntry parsed = ParsePluginFileEntry(entry);
    if (parsed.lastPart.empty() || HasWildcard(parsed.lastPart)) return;
    const auto folder = ExpandPluginPath(parsed.folderPart);
    if (!folder) return;
    const std::string path = joinPath(*folder, parsed.lastPart);
    const auto attributes = platform::fileAttributes(path);
    if (!attributes || RemoveIfLink(path, *attributes) || (*attributes & platform::attr::Directory)) return;
    int64_t size = 0;
    try {
        // Opening for writing is the test: a read-only file, or one another
        // program holds without sharing, is passed over.
        platform::File file = platform::File::openReadWrite(path);
        size = file.size();
        file.close();
    } catch (const std::exception&) {
        return;
    }
    shredAndCount(path, size, method, passes, log);
}

// Runs the method's executor when the plug-in has the key and no stop was asked for.
template <typename Executor>
void runMethod(const settings::IniFile& plugin, const char* key, Executor executor) {
    if (StopRequested || !plugin.keyExists(MethodSection, key)) return;
    executor(plugin.readString(MethodSection, key, ""));
}

}  // namespace

std::string PluginFolderPath() { return platform::executableFolder() + "\\Plug-ins\\"; }

std::string PluginProgressLine() {
    const auto& c = EraseCounters;
    return std::to_string(c.ItemRegistryEntries) + " registry entries were erased. " +
           FileCountLine(c.ItemFiles, c.ItemBytes);
}

void PluginDelRegKey(const std::string& list, platform::ui::Memo& log) {
    for (const auto& entry : SplitPluginList(list)) delRegKeyEntry(entry, log);
}

void PluginDelRegValue(const std::string& list, platform::ui::Memo& log) {
    for (const auto& entry : SplitPluginList(list)) delRegValueEntry(entry, log);
}

void PluginDelFolder(const std::string& list, const std::string& method, int32_t passes,
                     platform::ui::Memo& log) {
    for (const auto& entry : SplitPluginList(list)) delFolderEntry(entry, method, passes, log);
}

void PluginDelFiles(const std::string& list, const std::string& method, int32_t passes,
                    platform::ui::Memo& log) {
    for (const auto& entry : SplitPluginList(list)) delFilesEntry(entry, method, passes, log);
}

void RunPlugin(const std::string& pluginPath, const std::string& method, int32_t passes,
               platform::ui::Memo& log) {
    auto& counters = EraseCounters;
    counters.ItemRegistryEntries = 0;
    counters.ItemBytes = 0;
    counters.ItemFiles = 0;

    const settings::IniFile plugin(pluginPath);
    const std::string description = plugin.readString(InformationSection, "Description", "");
    log.addLine(description + " ...");
    log.addLine("0 file was erased, 0 regitry entry was erased.");

    runMethod(plugin, "DelRegKey", [&](const std::string& list) { PluginDelRegKey(list, log); });
    runMethod(plugin, "DelRegValue", [&](const std::string& list) { PluginDelRegValue(list, log); });
    runMethod(plugin, "DelFolder",
              [&](const std::string& list) { PluginDelFolder(list, method, passes, log); });
    runMethod(plugin, "DelFiles", [&](const std::string& list) { PluginDelFiles(list, method, passes, log); });

    reportProgress(log);
    if (!StopRequested) log.addLine(description + " ... Completed");
    log.addLine("");
    counters.RunFiles += counters.ItemFiles;
    counters.RunBytes += counters.ItemBytes;
    counters.RunRegistryEntries += counters.ItemRegistryEntries;
}

void ErasePlugins(platform::ui::Memo& log, const std::string& method, int32_t passes) {
    // Without the program's own folder there is no plug-in folder to read.
    if (platform::executableFolder().empty()) return;
    const std::string folder = PluginFolderPath();
    const auto entries = platform::listFiles(folder + "*.*");
    if (!entries) return;
    log.addLine("Erasing Plug-ins Information ...");
    log.addLine("");
    for (const auto& entry : *entries) {
        platform::ui::processMessages();
        if (entry.name.starts_with('.')) continue;
        const settings::IniFile plugin(folder + entry.name);
        if (plugin.readBool(InformationSection, "Selected", false) && !StopRequested)
            RunPlugin(folder + entry.name, method, passes, log);
    }
    if (!StopRequested) log.addLine("Erasing Plug-ins Information ... Completed");
    log.addLine("");
}
