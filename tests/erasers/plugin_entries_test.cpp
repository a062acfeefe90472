// The plug-in entry parsers: list splitting, root-key names, registry and
// file entries, and the path variables with their safety rule (no absolute
// path, no action).
#include <gtest/gtest.h>

#include "erasers/plugin_entries.h"
#include "platform/sim/sim.h"
#include "tests/fresh_machine.h"

namespace {

using platform::RegRoot;
using Strings = std::vector<std::string>;

// The list is split at every semicolon with no trimming and no dropping of empty entries, so n
// semicolons give n + 1 entries; "a;b;" gives three with the last one empty, and "" gives one
// empty entry.
TEST(PluginEntries, SplitTakesEntriesExactlyAsTheyStand) {
    EXPECT_EQ(SplitPluginList(""), Strings{""});
    EXPECT_EQ(SplitPluginList("a"), Strings{"a"});
    EXPECT_EQ(SplitPluginList("a;b"), (Strings{"a", "b"}));
    EXPECT_EQ(SplitPluginList("a;b;"), (Strings{"a", "b", ""}));
    EXPECT_EQ(SplitPluginList(";;a"), (Strings{"", "", "a"}));
    EXPECT_EQ(SplitPluginList(" a ; b"), (Strings{" a ", " b"}));
}

// Only the five full root names match, in any letter case; short forms, a trailing space and the
// empty string give no root.
TEST(PluginEntries, RootKeyNamesInAnyCaseButNoShortForms) {
    const std::vector<std::pair<std::string, std::optional<RegRoot>>> cases = {
        {"HKEY_CURRENT_USER", RegRoot::CurrentUser},
        {"hkey_current_user", RegRoot::CurrentUser},
        {"Hkey_Local_Machine", RegRoot::LocalMachine},
        {"HKEY_CLASSES_ROOT", RegRoot::ClassesRoot},
        {"HKEY_USERS", RegRoot::Users},
        {"hkey_current_config", RegRoot::CurrentConfig},
        {"HKCU", std::nullopt},
        {"HKLM", std::nullopt},
        {"HKEY_CURRENT_USER ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, root] : cases) EXPECT_EQ(ResolveRootKey(name), root) << name;
}

// The root name runs up to the first backslash, lastPart follows the last one, and keyPath is what
// lies between, keeping its leading backslash.
TEST(PluginEntries, RegistryEntrySplitsAtTheFirstAndLastBackslash) {
    struct Case {
        std::string entry;
        bool parses;
        std::string keyPath, lastPart;
        bool atRoot;
    };
    // Trace of the doubled backslash: the first backslash ends the root and the second is the last
    // one, so keyPath is a lone backslash and lastPart is "Software"; atRoot holds for that
    // keyPath and for an empty one.
    const std::vector<Case> cases = {
        {"HKEY_CURRENT_USER\\Software\\Vendor\\Recent", true, "\\Software\\Vendor", "Recent", false},
        {"HKEY_CURRENT_USER\\Software", true, "", "Software", true},
        {"HKEY_CURRENT_USER\\Software\\Vendor\\", true, "\\Software\\Vendor", "", false},
        {"HKEY_CURRENT_USER\\", true, "", "", true},
        {"HKEY_CURRENT_USER\\\\Software", true, "\\", "Software", true},
        {"HKEY_CURRENT_USER", false, "", "", false},
        {"HKCU\\Software\\Vendor", false, "", "", false},
        {"", false, "", "", false},
    };
    for (const auto& c : cases) {
        const auto parsed = ParsePluginRegistryEntry(c.entry);
        // ASSERT so that a wrong parse outcome stops the case before parsed is dereferenced.
        ASSERT_EQ(parsed.has_value(), c.parses) << c.entry;
        if (!parsed) continue;
        EXPECT_EQ(parsed->root, RegRoot::CurrentUser) << c.entry;
        EXPECT_EQ(parsed->keyPath, c.keyPath) << c.entry;
        EXPECT_EQ(parsed->lastPart, c.lastPart) << c.entry;
        EXPECT_EQ(parsed->atRoot(), c.atRoot) << c.entry;
    }
}

// folderPart is everything before the last backslash and lastPart everything after it; with no
// backslash the folder part is empty, and a trailing backslash leaves an empty last part.
TEST(PluginEntries, FileEntrySplitsAtTheLastBackslash) {
    const auto entry = ParsePluginFileEntry("%AppData%\\Vendor\\Cache\\*.tmp");
    EXPECT_EQ(entry.folderPart, "%AppData%\\Vendor\\Cache");
    EXPECT_EQ(entry.lastPart, "*.tmp");
    const auto bare = ParsePluginFileEntry("name.txt");
    EXPECT_EQ(bare.folderPart, "");
    EXPECT_EQ(bare.lastPart, "name.txt");
    EXPECT_EQ(ParsePluginFileEntry("C:\\Data\\").lastPart, "");
}

class ExpandPluginPathTest : public ::testing::Test {
protected:
    // Each case starts on a fresh simulated machine whose environment supplies the expected folder
    // values.
    void SetUp() override { StartOnFreshMachine(); }
};

// A variable is replaced only at the start and only in its exact spelling, and a backslash is
// added when none follows it ("%AppData%Vendor" becomes AppData plus "\Vendor"). Absolute input
// passes through unchanged, and anything that stays relative gives no path.
TEST_F(ExpandPluginPathTest, VariablesOnlyAtTheStartAndOnlyInTheirExactSpelling) {
    const std::string appData = "C:\\Documents and Settings\\Owner\\Application Data";
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"%AppData%\\Vendor", appData + "\\Vendor"},
        {"%AppData%", appData + "\\"},
        {"%AppData%Vendor", appData + "\\Vendor"},
        {"%ProgramFiles%\\Vendor\\Logs", "C:\\Program Files\\Vendor\\Logs"},
        {"%Windows%\\Prefetch", "C:\\WINDOWS\\Prefetch"},
        {"%UserProfile%\\Cookies", "C:\\Documents and Settings\\Owner\\Cookies"},
        {"C:\\Data\\%AppData%", "C:\\Data\\%AppData%"},
        {"C:\\Data", "C:\\Data"},
        {"C:", "C:"},
        {"\\\\server\\share\\x", "\\\\server\\share\\x"},
        // Other spellings stay as written: relative, so nothing is touched.
        {"%appdata%\\Vendor", std::nullopt},
        {"%APPDATA%\\Vendor", std::nullopt},
        {"%userprofile%\\Cookies", std::nullopt},
        {"", std::nullopt},
        {"Vendor\\Cache", std::nullopt},
        {"\\Vendor\\Cache", std::nullopt},
    };
    for (const auto& [folderPart, expected] : cases) EXPECT_EQ(ExpandPluginPath(folderPart), expected) << folderPart;
}

// Each lookup fails in a different way: unset, so the variable stays as written; empty; a relative
// value; and no Windows folder. Every one must give no path instead of a relative one.
TEST_F(ExpandPluginPathTest, FailedOrUnexpandedLookupsGiveNoPath) {
    sim::setEnvironmentVariable("AppData", std::nullopt);  // stays "%AppData%"
    sim::setEnvironmentVariable("USERPROFILE", "");
    sim::setEnvironmentVariable("ProgramFiles", "Program Files");  // relative
    sim::setWindowsFolder(std::nullopt);
    for (const char* folderPart : {"%AppData%\\Vendor", "%AppData%", "%UserProfile%\\Cookies",
                                   "%ProgramFiles%\\Vendor", "%Windows%\\Prefetch", "%Windows%"})
        EXPECT_EQ(ExpandPluginPath(folderPart), std::nullopt) << folderPart;
}

}  // namespace
