// Fuzzes what reads a plug-in or settings file: the file read by the settings
// reader's rules (sections, keys, values, Booleans and integers), each method
// value split into entries, each entry parsed and its folder part expanded.
// The file goes through the sim's file system, so this target is the slower
// one; plugin_entries fuzzes the parsers alone.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/entry_checks.h"
#include "platform/sim/sim.h"
#include "settings/ini_file.h"

namespace {

const char* const PluginPath = "C:\\Program Files\\Quillmoor\\Plug-ins\\fuzz.tw";
const char* const Methods[] = {"DelRegKey", "DelRegValue", "DelFolder", "DelFiles"};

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
        CheckEntryList(value);
    }
    for (const auto& section : plugin.readSectionNames())
        for (const auto& line : plugin.readSectionLines(section)) (void)line;

    return 0;
}
