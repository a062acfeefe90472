// The SID text form and the registry value the helper service reads.
#include "app/user_sid.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/registry.h"
#include "platform/sim/sim.h"

namespace {

using platform::RegKey;
using platform::RegRoot;
using platform::Sid;

// One table row: the Sid to format and the exact text expected for it.
struct SidCase {
    Sid sid;
    const char* text;
};

// Rows cover the decimal authority, where the low four bytes are read big-endian (1,2,3,4 gives
// 16777216+131072+768+4 = 16909060), the hex authority, empty and 32-bit-maximum sub-authorities,
// and a revision other than 1.
const SidCase kSidCases[] = {
    {{1, {0, 0, 0, 0, 0, 5}, {21, 1004336348, 1177238915, 682003330, 1000}},
     "S-1-5-21-1004336348-1177238915-682003330-1000"},
    {{1, {0, 0, 0, 0, 0, 5}, {32, 544}}, "S-1-5-32-544"},
    {{1, {0, 0, 0, 0, 0, 1}, {0}}, "S-1-1-0"},
    {{1, {0, 0, 0, 0, 0, 0}, {}}, "S-1-0"},
    // The last four bytes are one big-endian number.
    {{1, {0, 0, 1, 2, 3, 4}, {7}}, "S-1-16909060-7"},
    {{1, {0, 0, 0xff, 0xff, 0xff, 0xff}, {4294967295u}}, "S-1-4294967295-4294967295"},
    // Either of the first two bytes set: all six bytes in lowercase hex.
    {{1, {1, 0, 0, 0, 0, 5}, {21, 7}}, "S-1-0x010000000005-21-7"},
    {{1, {0, 0xab, 0xcd, 0xef, 0x12, 0x34}, {4294967295u}}, "S-1-0x00abcdef1234-4294967295"},
    {{1, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff}, {}}, "S-1-0xffffffffffff"},
    // The revision is always written as 1.
    {{2, {0, 0, 0, 0, 0, 5}, {18}}, "S-1-5-18"},
};

// Lets gtest name a failing row by its expected text instead of dumping the struct's bytes.
void PrintTo(const SidCase& c, std::ostream* os) { *os << c.text; }

class SidTextCases : public ::testing::TestWithParam<SidCase> {};

TEST_P(SidTextCases, MatchesWindowsTextForm) {
    EXPECT_EQ(SidText(GetParam().sid), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, SidTextCases, ::testing::ValuesIn(kSidCases));

TEST(SidText, HexAuthorityHasTwelveDigitsAndOneHyphenBeforeTheFirstSubAuthority) {
    std::string text = SidText({1, {0x12, 0x34, 0, 0, 0, 5}, {21, 99}});
    // rfind from position 0 matches only at the start, so this is a prefix check.
    ASSERT_EQ(text.rfind("S-1-0x", 0), 0u);
    // The hex digits start at offset 6, just past "S-1-0x", and take twelve characters, two per
    // authority byte.
    std::string hex = text.substr(6, 12);
    EXPECT_EQ(hex, "123400000005");
    // Twelve digits end at offset 17, so a single hyphen must follow directly at 18.
    EXPECT_EQ(text.substr(18), "-21-99");
}

class StoreUserSidTest : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }

    // Empty when the key is absent; otherwise whatever readString yields for the SID value.
    static std::optional<std::string> StoredSid() {
        auto key = RegKey::open(RegRoot::LocalMachine, "\\Software\\Quillmoor");
        if (!key) return std::nullopt;
        return key->readString("SID");
    }
};

TEST_F(StoreUserSidTest, WritesTheProcessUserSidText) {
    sim::setUserSid(Sid{1, {0, 0, 0, 0, 0, 5}, {21, 11, 22, 33, 1004}});
    StoreUserSid();
    EXPECT_EQ(StoredSid(), "S-1-5-21-11-22-33-1004");
}

TEST_F(StoreUserSidTest, RewritesAValueLeftByAnEarlierStart) {
    RegKey::create(RegRoot::LocalMachine, "\\Software\\Quillmoor")->writeString("SID", "S-1-5-21-old");
    sim::setUserSid(Sid{1, {0, 0, 0, 0, 0, 5}, {21, 1, 2, 3, 500}});
    StoreUserSid();
    EXPECT_EQ(StoredSid(), "S-1-5-21-1-2-3-500");
}

// A failed user lookup must not even create the key, not just leave the value unwritten.
TEST_F(StoreUserSidTest, WritesNothingWhenTheUserCannotBeRead) {
    sim::setUserSid(std::nullopt);
    StoreUserSid();
    EXPECT_FALSE(RegKey::open(RegRoot::LocalMachine, "\\Software\\Quillmoor").has_value());
}

TEST_F(StoreUserSidTest, KeepsTheOldValueWhenTheUserCannotBeRead) {
    RegKey::create(RegRoot::LocalMachine, "\\Software\\Quillmoor")->writeString("SID", "S-1-5-21-old");
    sim::setUserSid(std::nullopt);
    StoreUserSid();
    EXPECT_EQ(StoredSid(), "S-1-5-21-old");
}

}  // namespace
