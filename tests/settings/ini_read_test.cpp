// Reading the settings file: the INI rules of names, values, quotes,
// duplicates, comments, line ends, encodings, the value cut and the key-name
// buffer of section lists.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sim/sim.h"
#include "settings/ini_file.h"

namespace {

// Path of the settings file on the simulated disk; every test in this file writes its content here
// through sim before reading.
const std::string IniPath = "C:\\Data\\test.ini";

class IniReadTest : public ::testing::Test {
protected:
    // Resets the simulation so that files and locks left by one test never reach the next.
    void SetUp() override { sim::reset(); }
    // Writes the content before building the reader on the same path; a later sim::writeFile on
    // IniPath changes what this same object reads, as EveryReadSeesTheFileAsItIsNow shows.
    settings::IniFile fileWith(const std::string& content) {
        sim::writeFile(IniPath, content);
        return settings::IniFile(IniPath);
    }
};

// One reading rule: name becomes the test name, and expected is what readString returns when given
// the default "<default>", so "<default>" in a case means the key was not found.
struct StringReadCase {
    const char* name;
    const char* content;
    const char* section;
    const char* key;
    const char* expected;  // with the default "<default>"
};

// In these cases blanks are trimmed before one matching pair of quotes is removed, so "  \" in \"
// " gives " in ". The first occurrence wins both for keys and for sections, so a later "[s]" is
// not merged into "[S]". An empty or blank value differs from a missing key. The last two encoding
// cases show that a single invalid UTF-8 sequence anywhere makes the reader treat every byte as
// ANSI, including a value that was valid UTF-8.
const StringReadCase StringReads[] = {
    {"plain", "[S]\r\nk=v\r\n", "S", "k", "v"},
    {"section case ignored", "[OPera]\r\nCache=0\r\n", "Opera", "Cache", "0"},
    {"key case ignored", "[S]\r\nAddressBarHistory=x\r\n", "s", "addressbarhistory", "x"},
    {"blanks around name and value", "[S]\r\n  k \t=   v w  \r\n", "S", "k", "v w"},
    {"blanks inside section brackets", "[ S ]\r\nk=v\r\n", "S", "k", "v"},
    {"indented section header", "   [S]\r\nk=v\r\n", "S", "k", "v"},
    {"value after the first equals", "[S]\r\nk=a=b=c\r\n", "S", "k", "a=b=c"},
    {"double quotes removed", "[S]\r\nk=\"quoted\"\r\n", "S", "k", "quoted"},
    {"single quotes removed", "[S]\r\nk='quoted'\r\n", "S", "k", "quoted"},
    {"quotes removed after blanks", "[S]\r\nk=  \" in \"  \r\n", "S", "k", " in "},
    {"only one pair removed", "[S]\r\nk=\"\"x\"\"\r\n", "S", "k", "\"x\""},
    {"mismatched quotes kept", "[S]\r\nk=\"x'\r\n", "S", "k", "\"x'"},
    {"opening quote only kept", "[S]\r\nk=\"x\r\n", "S", "k", "\"x"},
    {"closing quote only kept", "[S]\r\nk=x\"\r\n", "S", "k", "x\""},
    {"lone quote kept", "[S]\r\nk=\"\r\n", "S", "k", "\""},
    {"empty quotes give empty", "[S]\r\nk=\"\"\r\n", "S", "k", ""},
    {"inner quotes kept", "[S]\r\nk=a \"b\" c\r\n", "S", "k", "a \"b\" c"},
    {"present but empty", "[S]\r\nk=\r\n", "S", "k", ""},
    {"present, blanks only", "[S]\r\nk=   \r\n", "S", "k", ""},
    {"missing key", "[S]\r\nother=1\r\n", "S", "k", "<default>"},
    {"missing section", "[T]\r\nk=1\r\n", "S", "k", "<default>"},
    {"key of another section", "[S]\r\n[T]\r\nk=1\r\n", "S", "k", "<default>"},
    {"first occurrence wins", "[S]\r\nk=first\r\nK=second\r\n", "S", "k", "first"},
    {"first section occurrence is the section", "[S]\r\na=1\r\n[T]\r\n[s]\r\nk=2\r\n", "S", "k",
     "<default>"},
    {"comment line skipped", "[S]\r\n;k=comment\r\nk=real\r\n", "S", "k", "real"},
    {"indented comment skipped", "[S]\r\n   ;k=comment\r\nk=real\r\n", "S", "k", "real"},
    {"line without equals skipped", "[S]\r\nk\r\nk=real\r\n", "S", "k", "real"},
    {"keys before any section belong to none", "k=loose\r\n[S]\r\n", "S", "k", "<default>"},
    {"LF line ends", "[S]\nk=v\nj=w\n", "S", "j", "w"},
    {"CR line ends", "[S]\rk=v\rj=w\r", "S", "j", "w"},
    {"no line end at the end", "[S]\r\nk=v", "S", "k", "v"},
    {"header without closing bracket is no header", "[S]\r\n[T\r\nk=v\r\n", "S", "k", "v"},
    {"text after the bracket ignored", "[S] trailing\r\nk=v\r\n", "S", "k", "v"},
    {"UTF-8 byte-order mark skipped", "\xEF\xBB\xBF[S]\r\nk=v\r\n", "S", "k", "v"},
    {"UTF-8 value", "[S]\r\nk=caf\xC3\xA9\r\n", "S", "k", "caf\xC3\xA9"},
    {"ANSI value converted", "[S]\r\nk=caf\xE9 \x80\r\n", "S", "k", "caf\xC3\xA9 \xE2\x82\xAC"},
    {"one invalid sequence makes the whole file ANSI", "\xC0\xAF\r\n[S]\r\nk=\xC3\xA9\r\n", "S", "k",
     "\xC3\x83\xC2\xA9"},
    {"DOS end-of-file mark is a blank", "[S]\r\nk=v\x1A\r\n", "S", "k", "v"},
    {"empty key name not matched by a key", "[S]\r\n=v\r\n", "S", "k", "<default>"},
};

// Joins the fixture with the case table so each StringReadCase runs as its own test.
class StringReadTest : public IniReadTest, public ::testing::WithParamInterface<StringReadCase> {};

TEST_P(StringReadTest, ReadsTheExpectedText) {
    const StringReadCase& c = GetParam();
    settings::IniFile file = fileWith(c.content);
    // The unusual default keeps an empty result apart from a missing key: "k=" must give "", never
    // "<default>".
    EXPECT_EQ(file.readString(c.section, c.key, "<default>"), c.expected);
}

// Test names may hold only letters, digits and underscores, so each other character becomes '_'.
// For example, "LF line ends" becomes "LF_line_ends". Two case names that differ only in
// punctuation would therefore clash.
INSTANTIATE_TEST_SUITE_P(Rules, StringReadTest, ::testing::ValuesIn(StringReads),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 // The cast to unsigned char keeps std::isalnum defined for the
                                 // bytes above 127 that a char may hold as negative.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// Each reader is checked, and readBool with both defaults, so a fixed true or false answer could
// not pass.
TEST_F(IniReadTest, MissingFileGivesEveryDefault) {
    settings::IniFile file("C:\\Data\\absent.ini");
    EXPECT_EQ(file.readString("S", "k", "d"), "d");
    EXPECT_EQ(file.readInteger("S", "k", 42), 42);
    EXPECT_TRUE(file.readBool("S", "k", true));
    EXPECT_FALSE(file.readBool("S", "k", false));
    EXPECT_TRUE(file.readSectionKeys("S").empty());
    EXPECT_TRUE(file.readSectionLines("S").empty());
    EXPECT_FALSE(file.keyExists("S", "k"));
}

// The key is present, yet a locked file gives the default just as a missing file does.
TEST_F(IniReadTest, LockedFileReadsAsMissing) {
    settings::IniFile file = fileWith("[S]\r\nk=v\r\n");
    sim::setFileLocked(IniPath, true);
    EXPECT_EQ(file.readString("S", "k", "d"), "d");
}

// The second read sees the rewritten file, so the reader keeps no copy of the content between
// calls.
TEST_F(IniReadTest, EveryReadSeesTheFileAsItIsNow) {
    settings::IniFile file = fileWith("[S]\r\nk=old\r\n");
    EXPECT_EQ(file.readString("S", "k", ""), "old");
    sim::writeFile(IniPath, "[S]\r\nk=new\r\n");
    EXPECT_EQ(file.readString("S", "k", ""), "new");
}

// ---- The 2,047-character cut ---------------------------------------------------

TEST_F(IniReadTest, ValuesAreCutAt2047Characters) {
    // The 2,047-character value is kept whole; the longer one loses exactly its last three
    // characters, "XYZ".
    const std::string exact(2047, 'a');
    const std::string longer = std::string(2047, 'b') + "XYZ";
    settings::IniFile file = fileWith("[S]\r\nexact=" + exact + "\r\nlonger=" + longer + "\r\n");
    EXPECT_EQ(file.readString("S", "exact", ""), exact);
    EXPECT_EQ(file.readString("S", "longer", ""), std::string(2047, 'b'));
}

// The quotes are stripped before the cut. k is stored as 2,049 characters with its quotes and
// comes back as all 2,047 q's. l is stored as 2,051 characters; it loses its quotes and is cut to
// 2,047, which drops "zz". If the cut came first, k would lose its closing quote, keep the
// unmatched opening one, and read as a quote plus 2,046 q's.
TEST_F(IniReadTest, QuotesAreRemovedBeforeTheCut) {
    const std::string content(2047, 'q');
    settings::IniFile file = fileWith("[S]\r\nk=\"" + content + "\"\r\nl=\"" + content + "zz\"\r\n");
    EXPECT_EQ(file.readString("S", "k", ""), content);
    EXPECT_EQ(file.readString("S", "l", ""), content);
}

TEST_F(IniReadTest, TheCutCountsCharactersNotBytes) {
    std::string wide;
    for (int i = 0; i < 2050; ++i) wide += "\xC3\xA9";  // e acute, two bytes each
    settings::IniFile file = fileWith("[S]\r\nk=" + wide + "\r\n");
    // 2,050 two-byte characters are 4,100 bytes; a cut at 2,047 characters keeps 4,094 bytes,
    // while a cut at 2,047 bytes would split a character.
    EXPECT_EQ(file.readString("S", "k", ""), wide.substr(0, 2 * 2047));
}

// ---- Section lists ---------------------------------------------------------------

TEST_F(IniReadTest, SectionKeysInFileOrderWithDuplicatesAndWithoutNonKeys) {
    // Names are trimmed, so "  b " lists as "b". Duplicates that differ in case ("b" and "B") are
    // both listed in file order. Comment lines, lines without '=', blank lines and the nameless
    // "=nameless" are left out, and keys of neighbouring sections never appear.
    settings::IniFile file = fileWith(
        "[Other]\r\nx=1\r\n"
        "[List]\r\n"
        "  b = 2\r\n"
        "; comment=1\r\n"
        "no equals\r\n"
        "\r\n"
        "a=1\r\n"
        "=nameless\r\n"
        "B=3\r\n"
        "[Next]\r\nc=1\r\n");
    EXPECT_EQ(file.readSectionKeys("list"), (std::vector<std::string>{"b", "a", "B"}));
}

TEST_F(IniReadTest, SectionLinesReadEachValueByItsName) {
    settings::IniFile file = fileWith(
        "[IECookies]\r\n"
        "0=first.txt\r\n"
        "7 = \"quoted.txt\"\r\n"
        "0=shadowed.txt\r\n"
        "empty=\r\n");
    // Each line is a name joined to the value read by that name. The second "0" therefore shows
    // first.txt, because the first occurrence wins. "7" shows its value trimmed and unquoted, and
    // an empty value gives "empty=".
    EXPECT_EQ(file.readSectionLines("iecookies"),
              (std::vector<std::string>{"0=first.txt", "7=quoted.txt", "0=first.txt", "empty="}));
}

TEST_F(IniReadTest, SectionNamesInFileOrder) {
    settings::IniFile file = fileWith("k=1\r\n[IE]\r\n[ Firefox ]\r\n[]\r\n[OPera]\r\n");
    // A key before any header makes no section, blanks inside the brackets are trimmed, "[]" is
    // left out, and names keep the case written in the file.
    EXPECT_EQ(file.readSectionNames(), (std::vector<std::string>{"IE", "Firefox", "OPera"}));
}

// keyExists needs an '=' on the line, so "Bare" does not count. A comment line is no key even when
// asked for by its full text, and the key must be in the named section.
TEST_F(IniReadTest, KeyExistsComparesWithoutCaseAndNeedsAnEquals) {
    settings::IniFile file = fileWith("[Information]\r\nSelected=\r\nBare\r\n;Comment=1\r\n");
    EXPECT_TRUE(file.keyExists("information", "SELECTED"));
    EXPECT_FALSE(file.keyExists("Information", "Bare"));
    EXPECT_FALSE(file.keyExists("Information", ";Comment"));
    EXPECT_FALSE(file.keyExists("Information", "Missing"));
    EXPECT_FALSE(file.keyExists("Other", "Selected"));
}

// Names of 9 bytes take 10 bytes of the buffer each; the list is closed by
// one more zero byte, so 16,383 bytes hold the names and their zeros.
std::string keyName(int i) {
    // "key%06d" gives "key" plus six digits, for example "key001637": 9 bytes, with room for the
    // zero in a 16-byte buffer.
    char name[16];
    std::snprintf(name, sizeof name, "key%06d", i);
    return name;
}

// Builds a "[Big]" section of count keys, keyName(0) to keyName(count - 1), each with the value
// "v". It appends one more key with the value "last" only when lastName is not empty.
std::string listFile(int count, const std::string& lastName = "") {
    std::string content = "[Big]\r\n";
    for (int i = 0; i < count; ++i) content += keyName(i) + "=v\r\n";
    if (!lastName.empty()) content += lastName + "=last\r\n";
    return content;
}

TEST_F(IniReadTest, KeyNameListHoldsWhatFitsIn16384Bytes) {
    // 1638 names fill 16,380 bytes; 3 bytes remain before the closing zero.
    struct Case {
        std::string lastName;
        std::vector<std::string> expectedTail;  // what the list shows after the 1638 names
    } cases[] = {
        {"ab", {"ab"}},                 // 2 + 1 = 3 bytes: fits exactly
        {"abc", {"ab"}},                // cut to the room left
        {"abcdefghijkl", {"ab"}},       // cut as well
        {"", {"af"}},                   // the next name, "after", is cut
    };
    // Each file ends with "after=1", so a name that overflows the buffer shows up in the tail. In
    // the empty-name case, "after" is the 1,639th name and is cut to "af".
    for (const Case& c : cases) {
        SCOPED_TRACE("last name '" + c.lastName + "'");
        settings::IniFile file = fileWith(listFile(1638, c.lastName) + "after=1\r\n");
        const std::vector<std::string> keys = file.readSectionKeys("Big");
        // Exactly 1,638 full names plus the expected tail: nothing past the cut name is listed.
        ASSERT_EQ(keys.size(), 1638 + c.expectedTail.size());
        // The last full name must come through whole; only the name that meets the end of the
        // buffer is cut.
        EXPECT_EQ(keys[1637], keyName(1637));
        EXPECT_EQ(std::vector<std::string>(keys.begin() + 1638, keys.end()), c.expectedTail);
    }
}

TEST_F(IniReadTest, KeyNameListStopsWhenOnlyTwoBytesRemain) {
    // 1638 names and a 1-byte name leave 2 bytes: the closing zero and no
    // room for even one more character with its zero.
    settings::IniFile file = fileWith(listFile(1638, "a") + "zz=1\r\n");
    const std::vector<std::string> keys = file.readSectionKeys("Big");
    // "z" with its zero would need 2 bytes plus the closing zero, 3 in all, so "zz" is left out
    // entirely rather than cut to an empty name.
    ASSERT_EQ(keys.size(), 1639u);
    EXPECT_EQ(keys.back(), "a");
}

TEST_F(IniReadTest, KeyNameListNeverSplitsACharacter) {
    // Two bytes of room for the cut name: one two-byte e acute fits, a
    // three-byte euro sign does not, and nothing of it is shown.
    settings::IniFile withAcute = fileWith(listFile(1638, "\xC3\xA9\xC3\xA9"));
    std::vector<std::string> keys = withAcute.readSectionKeys("Big");
    ASSERT_EQ(keys.size(), 1639u);
    EXPECT_EQ(keys.back(), "\xC3\xA9");

    settings::IniFile withEuro = fileWith(listFile(1638, "\xE2\x82\xAC") + "after=1\r\n");
    keys = withEuro.readSectionKeys("Big");
    // With no room for any whole character of the euro name, neither it nor the later "after" is
    // listed, so the list ends at keyName(1637).
    ASSERT_EQ(keys.size(), 1638u);
    EXPECT_EQ(keys.back(), keyName(1637));
}

// With 1,700 keys, the list holds 1,638 full names and a 1,639th cut to "ke": 'k', 'e' and a zero
// fill the last 3 bytes. keyExists looks only in this list, so keyName(1638) is not found.
// readSectionLines builds one line per listed name, and "ke" matches no key, so its value is
// empty. readString searches the file itself and still finds keyName(1699).
TEST_F(IniReadTest, NamesBeyondTheBufferAreNotSeenByKeyExistsOrLines) {
    settings::IniFile file = fileWith(listFile(1700));
    EXPECT_TRUE(file.keyExists("Big", keyName(1637)));
    EXPECT_FALSE(file.keyExists("Big", keyName(1638)));
    const std::vector<std::string> lines = file.readSectionLines("Big");
    ASSERT_EQ(lines.size(), 1639u);
    EXPECT_EQ(lines[1637], keyName(1637) + "=v");
    EXPECT_EQ(lines[1638], "ke=");  // the name cut to "ke" has no value of its own
    // A value is read by name all the same, wherever its line is.
    EXPECT_EQ(file.readString("Big", keyName(1699), ""), "v");
}

}  // namespace
