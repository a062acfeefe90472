// The settings file's place beside the executable, the defaults of its keys
// as readers see them without a file, and the autostart value's data.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/sim/sim.h"
#include "settings/ini_file.h"
#include "settings/schema.h"

namespace {

class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
};

// With no executable path set, the simulator's default executable path decides the result. After
// setExecutablePath the settings file follows the new executable's folder: only the executable's
// file name is replaced, and "Options.ini" is kept.
TEST_F(SchemaTest, SettingsFileLiesBesideTheExecutable) {
    EXPECT_EQ(settings::SettingsFilePath(), "C:\\Program Files\\Quillmoor\\Options.ini");
    sim::setExecutablePath("C:\\Tools\\Mirefold.exe");
    EXPECT_EQ(settings::SettingsFilePath(), "C:\\Tools\\Options.ini");
}

// For an executable in a drive root the folder part already ends in a backslash, so joining must
// not add a second one: "C:\Mirefold.exe" gives "C:\Options.ini".
TEST_F(SchemaTest, SettingsFileInARootFolderHasOneBackslash) {
    sim::setExecutablePath("C:\\Mirefold.exe");
    EXPECT_EQ(settings::SettingsFilePath(), "C:\\Options.ini");
}

// After the reset no settings file exists, so each readSetting call falls back to that item's
// default. The switches that read false are collected as "section.key", so a single set comparison
// checks the defaults of all 26 items.
TEST_F(SchemaTest, WithoutAFileEveryItemIsOnExceptTheFiveOffByDefault) {
    settings::IniFile file(settings::SettingsFilePath());
    std::set<std::string> off;
    for (const settings::BoolSetting& item : settings::EraseItemSwitches) {
        if (!settings::readSetting(file, item)) off.insert(std::string(item.section) + "." + item.key);
    }
    // The item count is pinned here so that a switch added to or removed from the table also
    // forces a look at the expected list of off items below.
    EXPECT_EQ(std::size(settings::EraseItemSwitches), 26u);
    EXPECT_EQ(off, (std::set<std::string>{"IE.AutoPassword", "IE.AutoFormData", "Windows.RunMenu",
                                          "Windows.SearchMenu", "Windows.SwapFile"}));
}

// Section names are compared case-sensitively against the spellings stored in the file, "OPera"
// included, so a respelled section would fail here.
TEST_F(SchemaTest, EraseItemSwitchesAreDistinctKeysOfTheFiveSections) {
    std::set<std::string> keys;
    const std::set<std::string> sections{"IE", "Firefox", "Netscape", "OPera", "Windows"};
    for (const settings::BoolSetting& item : settings::EraseItemSwitches) {
        EXPECT_TRUE(sections.count(item.section)) << item.section;
        keys.insert(std::string(item.section) + "." + item.key);
    }
    // Twenty-six distinct "section.key" names for 26 items means no two switches share a key.
    // Otherwise writing one switch would overwrite another in the file.
    EXPECT_EQ(keys.size(), 26u);
}

// Defaults of the Miscellaneous items when no file exists. RandomRepeatedTimeText is read as the
// text "2", while the two other repeat counts are read as integers.
TEST_F(SchemaTest, MiscellaneousDefaultsWithoutAFile) {
    settings::IniFile file(settings::SettingsFilePath());
    using namespace settings::misc;
    EXPECT_TRUE(settings::readSetting(file, SystemStart));
    EXPECT_FALSE(settings::readSetting(file, StealthMode));
    EXPECT_EQ(settings::readSetting(file, StealthKey), "Ctrl+Alt+S");
    EXPECT_FALSE(settings::readSetting(file, EnableBosskey));
    EXPECT_EQ(settings::readSetting(file, BossKey), "Ctrl+Alt+B");
    EXPECT_EQ(settings::readSetting(file, SecurityLevel), "DoD");
    EXPECT_EQ(settings::readSetting(file, RandomRepeatedTimeText), "2");
    EXPECT_EQ(settings::readSetting(file, RandomRepeatedTimeEraseRun), 2);
    EXPECT_EQ(settings::readSetting(file, RandomRepeatedTimeShredder), 3);
    EXPECT_FALSE(settings::readSetting(file, SystemStartErase));
    EXPECT_FALSE(settings::readSetting(file, SystemShutdownErase));
    EXPECT_FALSE(settings::readSetting(file, BrowserCloseErase));
    EXPECT_FALSE(settings::readSetting(file, CustomIntervalErase));
    EXPECT_EQ(settings::readSetting(file, CustomInterval), 0);
    EXPECT_EQ(settings::readSetting(file, SystemShutdownOption), "ShowWindow");
}

// Three writes of differently typed settings into one fresh file. A false bool is stored as 0 and
// a negative integer keeps its sign. Sections appear in first-written order, a second key of an
// existing section lands under that section, and every line ends in CRLF.
TEST_F(SchemaTest, SettingHelpersWriteTheStoredForms) {
    settings::IniFile file(settings::SettingsFilePath());
    settings::writeSetting(file, settings::erase_item::OperaCache, false);
    settings::writeSetting(file, settings::misc::CustomInterval, -1);
    settings::writeSetting(file, settings::misc::SecurityLevel, std::string("NSA"));
    // value_or("") turns a missing file into an empty string, so a failed write shows up as a
    // readable mismatch rather than an exception.
    EXPECT_EQ(sim::fileContent(settings::SettingsFilePath()).value_or(""),
              "[OPera]\r\nCache=0\r\n[Miscellaneous]\r\nCustomInterval=-1\r\nSecurityLevel=NSA\r\n");
}

// This test uses no fixture: it reads only constants, and the next test calls a function of its
// arguments, so no simulator state is involved.
TEST(AutostartTest, ValueLocation) {
    EXPECT_EQ(settings::AutostartRoot, platform::RegRoot::LocalMachine);
    EXPECT_STREQ(settings::AutostartKey, "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    EXPECT_STREQ(settings::AutostartValueName, "Quillmoor");
}

// The path is wrapped in quotes because it contains spaces. "/startup" follows the closing quote
// after a single space, and only when the second argument is true.
TEST(AutostartTest, CommandQuotesThePathAndAddsTheStartupArgumentWhenWanted) {
    const std::string path = "C:\\Program Files\\Quillmoor\\Mirefold.exe";
    EXPECT_EQ(settings::AutostartCommand(path, false), "\"C:\\Program Files\\Quillmoor\\Mirefold.exe\"");
    EXPECT_EQ(settings::AutostartCommand(path, true),
              "\"C:\\Program Files\\Quillmoor\\Mirefold.exe\" /startup");
}

}  // namespace
