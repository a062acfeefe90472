// The plug-ins delivered in resources/plug-ins: each is read by the settings
// reader's rules (as the erase run reads it) and every entry must be well
// formed, none selected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "erasers/plugin_entries.h"
#include "platform/sim/sim.h"
#include "settings/ini_file.h"
#include "wipe/erasable_path.h"
#include "tests/fresh_machine.h"

namespace {

namespace fs = std::filesystem;

// Points at the plug-ins in the source tree on the real disk. The test copies each one into the
// simulated machine before reading it, so it is read as the erase run reads it.
const fs::path DeliveredFolder = fs::path(QUILLMOOR_SOURCE_DIR) / "resources" / "plug-ins";
// The only prefixes a folder part may start with. starts_with is case-sensitive, so "%Appdata%"
// matches none of them.
constexpr std::string_view Variables[] = {"%AppData%", "%ProgramFiles%", "%Windows%", "%UserProfile%"};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// A folder part must start with a variable spelled right or be absolute, and
// hold no other "%".
void expectWellFormedFolderPart(const std::string& entry, const std::string& folderPart) {
    // rest is what is left once a known variable is cut off the front.
    std::string_view rest = folderPart;
    for (std::string_view variable : Variables)
        if (rest.starts_with(variable)) rest.remove_prefix(variable.size());
    // If nothing was cut, no variable matched and the folder must be absolute. A backslash is
    // appended so a bare drive such as "C:" is tested as "C:\\".
    if (rest.size() == folderPart.size()) {
        EXPECT_TRUE(IsAbsolutePath(folderPart + "\\")) << entry;
    }
    // Any "%" left after the variable means it was misspelled or sits in the middle. For example,
    // "%Appdata%\\x" keeps its whole text in rest, so "%" is found.
    EXPECT_EQ(rest.find('%'), std::string_view::npos) << "variable misspelled or misplaced: " << entry;
    // Something may follow the variable only after a backslash. "%Windows%" passes and
    // "%Windows%System32" fails.
    EXPECT_TRUE(rest.empty() || rest.starts_with('\\')) << entry;
    EXPECT_TRUE(ExpandPluginPath(folderPart).has_value()) << entry;
}

// Registry methods are checked through ParsePluginRegistryEntry. DelFolder and DelFiles are split
// into a folder part and a last part.
void expectWellFormedEntry(const std::string& method, const std::string& entry) {
    SCOPED_TRACE(method + "=" + entry);
    // ASSERT leaves the function here, so front() and back() below never run on an empty string.
    ASSERT_FALSE(entry.empty()) << "empty entry";
    EXPECT_NE(entry.front(), ' ') << "entries are taken as they stand: no blank around them";
    EXPECT_NE(entry.back(), ' ');
    if (method == "DelRegKey" || method == "DelRegValue") {
        const auto parsed = ParsePluginRegistryEntry(entry);
        ASSERT_TRUE(parsed) << "unknown root";
        EXPECT_FALSE(parsed->lastPart.empty());
        // DelRegValue may name a value directly under a root, but DelRegKey may not name a key
        // there.
        if (method == "DelRegKey") {
            EXPECT_FALSE(parsed->atRoot()) << "a key directly below a root";
        }
        // Registry entries take none of the file checks below.
        return;
    }
    const PluginFileEntry parsed = ParsePluginFileEntry(entry);
    EXPECT_FALSE(parsed.lastPart.empty());
    if (method == "DelFiles") {
        EXPECT_FALSE(HasWildcard(parsed.lastPart)) << "wildcard in a file name";
    }
    expectWellFormedFolderPart(entry, parsed.folderPart);
}

// Each delivered file is written to C:\Plug-ins on a fresh simulated machine and read back through
// settings::IniFile.
TEST(DeliveredPlugins, EveryDeliveredPluginIsWellFormedAndNotSelected) {
    StartOnFreshMachine();
    int count = 0;
    for (const auto& file : fs::directory_iterator(DeliveredFolder)) {
        const std::string name = file.path().filename().string();
        SCOPED_TRACE(name);
        // Any other file in the folder stops the test, since every file there is taken as a
        // plug-in.
        ASSERT_EQ(file.path().extension(), ".tw");
        ++count;
        const std::string content = readFile(file.path());
        const std::string simPath = "C:\\Plug-ins\\" + name;
        sim::writeFile(simPath, content);
        const settings::IniFile plugin(simPath);

        EXPECT_FALSE(plugin.readString("Information", "Description", "").empty());
        // The "<missing>" default tells an absent key apart from one present with the wrong value.
        // Only an explicit "0" passes.
        EXPECT_EQ(plugin.readString("Information", "Selected", "<missing>"), "0");
        // Exactly these two sections, in this order, and no others.
        EXPECT_EQ(plugin.readSectionNames(), (std::vector<std::string>{"Information", "Method"}));
        const auto keys = plugin.readSectionKeys("Method");
        EXPECT_FALSE(keys.empty());
        for (const auto& key : keys) {
            ASSERT_TRUE(key == "DelRegKey" || key == "DelRegValue" || key == "DelFolder" || key == "DelFiles") << key;
            // Read as the run reads it: the value must not have been cut.
            const std::string value = plugin.readString("Method", key, "");
            // A value at the limit might have been cut by the reader, so it must stay strictly
            // below it.
            EXPECT_LT(value.size(), settings::MaxValueLength) << key;
            // The value as read, rebuilt with its key and a CRLF, must appear verbatim in the raw
            // bytes. Any trimming or change by the reader therefore fails here.
            EXPECT_NE(content.find(key + "=" + value + "\r\n"), std::string::npos) << key << " read differently";
            for (const auto& entry : SplitPluginList(value)) expectWellFormedEntry(key, entry);
        }
    }
    // A floor of 20 files keeps an empty or wrong folder from passing with nothing checked.
    EXPECT_GE(count, 20);
}

}  // namespace
