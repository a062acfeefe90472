// Fuzzes what reads a plug-in or settings file: the file read by the settings
// reader's rules (sections, keys, values, Booleans and integers), each method
// value split into entries, each entry parsed as a registry entry and as a
// file entry with its folder part expanded, and the service's SID check.
#include <cstddef>
#include <cstdint>
#include <string>

#include "erasers/plugin_entries.h"
#include "platform/sim/sim.h"
#include "service/dustkeel.h"
#include "settings/ini_file.h"

namespace {

const char* const PluginPath = "C:\\Program Files\\Quillmoor\\Plug-ins\\fuzz.tw";
const char* const Methods[] = {"DelRegKey", "DelRegValue", "DelFolder", "DelFiles"};

void parseEntries(const std::string& value) {
    for (const auto& entry : SplitPluginList(value)) {
        if (const auto registry = ParsePluginRegistryEntry(entry)) {
            // The parts must lie inside the entry, in order.
            if (registry->keyPath.size() + registry->lastPart.size() >= entry.size()) __builtin_trap();
            (void)registry->atRoot();
        }
        const PluginFileEntry file = ParsePluginFileEntry(entry);
        if (file.folderPart.size() + file.lastPart.size() > entry.size()) __builtin_trap();
        if (const auto path = ExpandPluginPath(file.folderPart); path && !IsAbsoluteWindowsPath(*path))
            __builtin_trap();
        (void)HasWildcard(file.lastPart);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = (sim::reset(), true);
    (void)prepared;
    const std::string text(reinterpret_cast<const char*>(data), size);
    sim::writeFile(PluginPath, text);
    const settings::IniFile plugin(PluginPath);

    (void)plugin.readString("Information", "Description", "");
    (void)plugin.readBool("Information", "Selected", false);
    (void)plugin.readInteger("Miscellaneous", "RandomRepeatedTime", 2);
    for (const char* method : Methods) {
        if (!plugin.keyExists("Method", method)) continue;
        const std::string value = plugin.readString("Method", method, "");
        if (value.size() > settings::MaxValueLength * 4) __builtin_trap();  // UTF-8 of 2,047 characters at most
        parseEntries(value);
    }
    for (const auto& section : plugin.readSectionNames())
        for (const auto& line : plugin.readSectionLines(section)) (void)line;

    // The raw text as one entry list, one stored integer and one SID.
    parseEntries(text);
    (void)settings::parseStoredInteger(text);
    (void)dustkeel::IsWellFormedSid(text);
    return 0;
}
