// The stored forms of the settings file: integers (decimal and the three
// hexadecimal prefixes, and what is not an integer), Booleans read as
// integers, and strings with their defaults.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "platform/sim/sim.h"
#include "settings/ini_file.h"

namespace {

// Path shared by this file's tests; StoredFormsTest writes it afresh before each read.
const std::string IniPath = "C:\\Data\\forms.ini";

// One stored text and the integer it must yield, or nullopt when the text is no integer.
struct IntegerCase {
    const char* stored;
    std::optional<int32_t> value;  // nullopt: not an integer, the default is read
};

// Decimal values must fit in a signed 32-bit integer. After "0x", "0X" or "$", up to eight
// significant hex digits are read as a bit pattern, so "0xFFFFFFFF" gives -1 and "$80000000" gives
// INT32_MIN. Leading zeros do not count toward the eight, so "0x00000000010" gives 16. A sign
// before or after a hex prefix is refused. Blanks around the number are allowed, blanks inside it
// are not.
const IntegerCase IntegerCases[] = {
    {"0", 0},
    {"7", 7},
    {"-7", -7},
    {"+5", 5},
    {"007", 7},
    {"2147483647", INT32_MAX},
    {"-2147483648", INT32_MIN},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"0x10", 16},
    {"0X1f", 31},
    {"$10", 16},
    {"$ff", 255},
    {"0x7FFFFFFF", INT32_MAX},
    {"0xFFFFFFFF", -1},
    {"$80000000", INT32_MIN},
    {"0x00000000010", 16},
    {"0x100000000", std::nullopt},
    {"0x", std::nullopt},
    {"$", std::nullopt},
    {"0xg", std::nullopt},
    {"$-1", std::nullopt},
    {"-0x10", std::nullopt},
    {"-$10", std::nullopt},
    {"x10", std::nullopt},
    {"12abc", std::nullopt},
    {"abc", std::nullopt},
    {"1e3", std::nullopt},
    {"1.5", std::nullopt},
    {"1 2", std::nullopt},
    {"- 5", std::nullopt},
    {"--5", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"", std::nullopt},
    {" 7 ", 7},
    {"\t-3", -3},
    {"yes", std::nullopt},
    {"true", std::nullopt},
};

TEST(ParseStoredInteger, FollowsTheIntegerRule) {
    for (const IntegerCase& c : IntegerCases) {
        SCOPED_TRACE(std::string("text '") + c.stored + "'");
        // parseStoredInteger is checked alone, without a file; SCOPED_TRACE names the failing
        // text.
        EXPECT_EQ(settings::parseStoredInteger(c.stored), c.value);
    }
}

// file_ is built with the fixture, before SetUp resets the simulation; each test then writes
// IniPath and reads it through the same object.
class StoredFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        // The folder must exist for writes to create the file; WrittenFormsAreReadBack starts with
        // no file.
        sim::makeDirectory("C:\\Data");
    }
    settings::IniFile file_{IniPath};
};

TEST_F(StoredFormsTest, ReadIntegerGivesTheValueOrTheDefault) {
    for (const IntegerCase& c : IntegerCases) {
        SCOPED_TRACE(std::string("stored '") + c.stored + "'");
        sim::writeFile(IniPath, std::string("[Miscellaneous]\r\nCustomInterval=") + c.stored + "\r\n");
        // -99 is no value in the table, so getting it back can only mean the text was refused.
        EXPECT_EQ(file_.readInteger("Miscellaneous", "CustomInterval", -99), c.value.value_or(-99));
    }
}

TEST_F(StoredFormsTest, IntegersMayBeQuoted) {
    // Quotes are stripped before parsing. "' 0x1F '" keeps its inner blanks, which the integer
    // rule allows, and gives 31. "\"12" has no closing quote, keeps its quote, and so gives the
    // default 5.
    sim::writeFile(IniPath, "[S]\r\na=\"12\"\r\nb=' 0x1F '\r\nc=\"12\r\n");
    EXPECT_EQ(file_.readInteger("S", "a", 0), 12);
    EXPECT_EQ(file_.readInteger("S", "b", 0), 31);
    EXPECT_EQ(file_.readInteger("S", "c", 5), 5);
}

TEST_F(StoredFormsTest, MissingIntegerGivesTheDefault) {
    sim::writeFile(IniPath, "[S]\r\nother=1\r\n");
    EXPECT_EQ(file_.readInteger("S", "k", 3), 3);
    EXPECT_EQ(file_.readInteger("T", "k", -1), -1);
}

// The stored text is the same for all three reads; each integer read gets back its own default,
// and the string read gets the raw text.
TEST_F(StoredFormsTest, RandomRepeatedTimeAbcGivesEachReadersDefault) {
    sim::writeFile(IniPath, "[Miscellaneous]\r\nRandomRepeatedTime=abc\r\n");
    EXPECT_EQ(file_.readInteger("Miscellaneous", "RandomRepeatedTime", 2), 2);  // erase run
    EXPECT_EQ(file_.readInteger("Miscellaneous", "RandomRepeatedTime", 3), 3);  // file shredder
    EXPECT_EQ(file_.readString("Miscellaneous", "RandomRepeatedTime", "2"), "abc");  // dialog
}

struct BoolCase {
    const char* stored;  // nullptr: key missing
    bool withDefaultTrue;
    bool withDefaultFalse;
};

// readBool reads an integer and treats any non-zero value as true. A text that is no integer, an
// empty value or a missing key gives the default, which is why those rows differ between the two
// defaults; "$0" is a valid zero and reads false.
TEST_F(StoredFormsTest, BooleansAreIntegersWhereNonZeroIsTrue) {
    const BoolCase cases[] = {
        {"1", true, true},       {"0", false, false},     {"2", true, true},
        {"0x10", true, true},    {"$0", false, false},    {"-1", true, true},
        {"yes", true, false},    {"true", true, false},   {"", true, false},
        {"1x", true, false},     {nullptr, true, false},
    };
    for (const BoolCase& c : cases) {
        SCOPED_TRACE(std::string("stored '") + (c.stored ? c.stored : "<missing>") + "'");
        // With no stored text, only the header is written, so the key is missing.
        sim::writeFile(IniPath, c.stored ? std::string("[IE]\r\nCache=") + c.stored + "\r\n"
                                         : std::string("[IE]\r\n"));
        EXPECT_EQ(file_.readBool("IE", "Cache", true), c.withDefaultTrue);
        EXPECT_EQ(file_.readBool("IE", "Cache", false), c.withDefaultFalse);
    }
}

TEST_F(StoredFormsTest, StringDefaultOnlyWhenTheKeyIsMissing) {
    sim::writeFile(IniPath, "[Miscellaneous]\r\nBossKey=\r\n");
    // A present but empty value reads as "", not as the default.
    EXPECT_EQ(file_.readString("Miscellaneous", "BossKey", "Ctrl+Alt+B"), "");
    EXPECT_EQ(file_.readString("Miscellaneous", "StealthKey", "Ctrl+Alt+S"), "Ctrl+Alt+S");
}

// No file exists before these writes: the first one creates it. Sections appear in the order first
// written, Booleans are stored as 1 or 0, and integers as signed decimal.
TEST_F(StoredFormsTest, WrittenFormsAreReadBack) {
    file_.writeBool("IE", "Cache", true);
    file_.writeBool("IE", "History", false);
    file_.writeInteger("Miscellaneous", "CustomInterval", -1);
    file_.writeInteger("Miscellaneous", "Big", INT32_MIN);
    file_.writeString("Miscellaneous", "SecurityLevel", "Gutmann");
    // value_or("") turns a missing file into an empty string, so the comparison fails instead of
    // throwing.
    EXPECT_EQ(sim::fileContent(IniPath).value_or(""),
              "[IE]\r\nCache=1\r\nHistory=0\r\n"
              "[Miscellaneous]\r\nCustomInterval=-1\r\nBig=-2147483648\r\nSecurityLevel=Gutmann\r\n");
    EXPECT_TRUE(file_.readBool("IE", "Cache", false));
    EXPECT_FALSE(file_.readBool("IE", "History", true));
    EXPECT_EQ(file_.readInteger("Miscellaneous", "CustomInterval", 0), -1);
    EXPECT_EQ(file_.readInteger("Miscellaneous", "Big", 0), INT32_MIN);
    EXPECT_EQ(file_.readString("Miscellaneous", "SecurityLevel", ""), "Gutmann");
}

}  // namespace
