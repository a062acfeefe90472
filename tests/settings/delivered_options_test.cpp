// The Options.ini delivered with the program (resources/Options.ini): read
// by the settings reader's rules, it must hold every key with the default
// its readers use, and a boss-key program list whose entries are all off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/sim/sim.h"
#include "settings/ini_file.h"
#include "settings/schema.h"
#include "tests/fresh_machine.h"

namespace {

namespace fs = std::filesystem;
using settings::IniFile;

const fs::path DeliveredFile = fs::path(QUILLMOOR_SOURCE_DIR) / "resources" / "Options.ini";

class DeliveredOptions : public ::testing::Test {
protected:
    void SetUp() override {
        StartOnFreshMachine();
        std::ifstream in(DeliveredFile, std::ios::binary);
        ASSERT_TRUE(in) << DeliveredFile;
        std::ostringstream content;
        content << in.rdbuf();
        sim::writeFile(Path, content.str());
    }
    static constexpr const char* Path = "C:\\Program Files\\Quillmoor\\Options.ini";
    IniFile file{Path};

    // The stored text of a key; "<missing>" when the file lacks it.
    std::string stored(const char* section, const char* key) const {
        return file.keyExists(section, key) ? file.readString(section, key, "") : "<missing>";
    }
};

TEST_F(DeliveredOptions, HoldsEveryEraseItemWithItsDefault) {
    for (const auto& item : settings::EraseItemSwitches) {
        SCOPED_TRACE(std::string(item.section) + "." + item.key);
        EXPECT_EQ(stored(item.section, item.key), item.defaultValue ? "1" : "0");
    }
}

TEST_F(DeliveredOptions, HoldsEveryMiscellaneousKeyWithItsDefault) {
    namespace misc = settings::misc;
    const std::pair<const char*, std::string> expected[] = {
        {misc::SystemStart.key, "1"},
        {misc::StealthMode.key, "0"},
        {misc::StealthKey.key, misc::StealthKey.defaultValue},
        {misc::EnableBosskey.key, "0"},
        {misc::BossKey.key, misc::BossKey.defaultValue},
        {misc::SecurityLevel.key, misc::SecurityLevel.defaultValue},
        {misc::RandomRepeatedTimeText.key, misc::RandomRepeatedTimeText.defaultValue},
        {misc::SystemStartErase.key, "0"},
        {misc::SystemShutdownErase.key, "0"},
        {misc::BrowserCloseErase.key, "0"},
        {misc::CustomIntervalErase.key, "0"},
        {misc::CustomInterval.key, "0"},
        {misc::SystemShutdownOption.key, misc::SystemShutdownOption.defaultValue},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(stored(settings::section::Miscellaneous, key), value) << key;
    // Booleans written as the dialogs write them, and each default agreeing
    // with the schema's reader.
    EXPECT_EQ(settings::readSetting(file, misc::SystemStart), misc::SystemStart.defaultValue);
    EXPECT_EQ(settings::readSetting(file, misc::RandomRepeatedTimeEraseRun), 2);
}

TEST_F(DeliveredOptions, HoldsOnlyTheKnownSections) {
    namespace section = settings::section;
    EXPECT_EQ(file.readSectionNames(),
              (std::vector<std::string>{section::IE, section::Firefox, section::Netscape, section::Opera,
                                        section::Windows, section::Miscellaneous,
                                        section::BossKeyHiddenPrograms}));
}

// Each line "name=0,WindowClass": a display name, the flag "0" (nothing is
// hidden until the user picks programs), one comma and a class name.
TEST_F(DeliveredOptions, BossKeyProgramsAreNamedWithAClassAndAllOff) {
    const auto lines = file.readSectionLines(settings::section::BossKeyHiddenPrograms);
    EXPECT_GE(lines.size(), 15u);
    std::set<std::string> names;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const size_t equals = line.find('=');
        ASSERT_NE(equals, std::string::npos);
        const std::string name = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find(','), std::string::npos) << "a comma in the name confuses the dialog's readers";
        EXPECT_TRUE(names.insert(name).second) << "listed twice";
        ASSERT_GE(value.size(), 3u);
        EXPECT_EQ(value.substr(0, 2), "0,");
        const std::string className = value.substr(2);
        EXPECT_EQ(className.find(','), std::string::npos);
        EXPECT_NE(className.front(), ' ');
        EXPECT_NE(className.back(), ' ');
        EXPECT_LE(className.size(), 254u) << "longer than the class names the boss key reads";
    }
}

}  // namespace
