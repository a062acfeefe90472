// Writing the settings file: keys rewritten in place or added to their
// section, new sections and files, erasing sections, and the error of a
// refused write.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/error.h"
#include "platform/sim/sim.h"
#include "settings/ini_file.h"

namespace {

// Path written by every test of this file except MissingFolderRefusesTheWrite.
const std::string IniPath = "C:\\Data\\write.ini";

class IniWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        sim::makeDirectory("C:\\Data");
    }
    // "<no file>" keeps a missing file apart from an empty one, such as after erasing the only
    // section.
    std::string content() const { return sim::fileContent(IniPath).value_or("<no file>"); }
    settings::IniFile file_{IniPath};
};

struct WriteCase {
    const char* name;
    const char* before;  // nullptr: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

// An existing key is rewritten in place on its first occurrence, trimmed and in the file's own
// spelling of the name. A new key goes after the last non-blank line of its section, before
// trailing blank lines. A missing section is appended at the end, with a line end added first if
// the file had none. The whole file is written back with CR LF line ends and as UTF-8, keeping a
// byte-order mark. The value itself is written as given.
const WriteCase WriteCases[] = {
    {"in place", "[S]\r\na=1\r\nk=old\r\nb=2\r\n", "S", "k", "new", "[S]\r\na=1\r\nk=new\r\nb=2\r\n"},
    {"in place keeps the file's spelling of the name", "[S]\r\n  MyKey  =  old  \r\n", "s", "mykey",
     "new", "[S]\r\nMyKey=new\r\n"},
    {"in place on the first occurrence", "[S]\r\nk=1\r\nk=2\r\n", "S", "k", "new",
     "[S]\r\nk=new\r\nk=2\r\n"},
    {"appended before the blank lines of the section", "[A]\r\nx=1\r\n\r\n\r\n[B]\r\ny=2\r\n", "A", "z",
     "3", "[A]\r\nx=1\r\nz=3\r\n\r\n\r\n[B]\r\ny=2\r\n"},
    {"appended after a trailing comment", "[A]\r\nx=1\r\n; note\r\n\r\n[B]\r\n", "A", "z", "3",
     "[A]\r\nx=1\r\n; note\r\nz=3\r\n\r\n[B]\r\n"},
    {"appended under the header of an empty section", "[A]\r\n\r\n[B]\r\n", "A", "z", "3",
     "[A]\r\nz=3\r\n\r\n[B]\r\n"},
    {"appended to the last section without a final line end", "[A]\r\nx=1", "A", "z", "3",
     "[A]\r\nx=1\r\nz=3\r\n"},
    {"section found without regard to case", "[opera]\r\nCache=1\r\n", "OPera", "Cookies", "0",
     "[opera]\r\nCache=1\r\nCookies=0\r\n"},
    {"first occurrence of a section gets the key", "[A]\r\nx=1\r\n[B]\r\n[a]\r\nk=1\r\n", "A", "k", "2",
     "[A]\r\nx=1\r\nk=2\r\n[B]\r\n[a]\r\nk=1\r\n"},
    {"comment with the key's name left alone", "[A]\r\n;k=old\r\n", "A", "k", "new",
     "[A]\r\n;k=old\r\nk=new\r\n"},
    {"line without equals left alone", "[A]\r\nk\r\n", "A", "k", "new", "[A]\r\nk\r\nk=new\r\n"},
    {"missing section appended at the end", "[A]\r\nx=1\r\n\r\n", "OPera", "Cache", "1",
     "[A]\r\nx=1\r\n\r\n[OPera]\r\nCache=1\r\n"},
    {"missing section appended to a file without a final line end", "[A]\r\nx=1", "B", "k", "v",
     "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
    {"lines before the first section kept", "; settings\r\nloose=1\r\n[A]\r\n", "A", "k", "v",
     "; settings\r\nloose=1\r\n[A]\r\nk=v\r\n"},
    {"missing file created", nullptr, "IE", "Cache", "1", "[IE]\r\nCache=1\r\n"},
    {"empty file", "", "IE", "Cache", "1", "[IE]\r\nCache=1\r\n"},
    {"value written unchanged", "[S]\r\n", "S", "k", "  \"spaced\"  ", "[S]\r\nk=  \"spaced\"  \r\n"},
    {"empty value", "[S]\r\nk=old\r\n", "S", "k", "", "[S]\r\nk=\r\n"},
    {"LF file written with CR LF", "[A]\nx=1\ny=2\n", "A", "x", "9", "[A]\r\nx=9\r\ny=2\r\n"},
    {"byte-order mark kept", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "A", "x", "2", "\xEF\xBB\xBF[A]\r\nx=2\r\n"},
    {"ANSI file rewritten in UTF-8", "[A]\r\nname=caf\xE9\r\nx=1\r\n", "A", "x", "2",
     "[A]\r\nname=caf\xC3\xA9\r\nx=2\r\n"},
};

class WriteStringTest : public IniWriteTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteStringTest, GivesTheExpectedFile) {
    const WriteCase& c = GetParam();
    // With before set to nullptr no file is written, so writeString must create one.
    if (c.before) sim::writeFile(IniPath, c.before);
    file_.writeString(c.section, c.key, c.value);
    EXPECT_EQ(content(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Rules, WriteStringTest, ::testing::ValuesIn(WriteCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 // Same naming rule as the reading tests: each character that is
                                 // not a letter or digit becomes '_'.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// Each CR and each LF in the value becomes a space, so "\r\n" gives two spaces. The injected
// "[IE]" stays inside the value, and the real Cache=1 still reads true.
TEST_F(IniWriteTest, LineBreaksInAValueCannotAddLines) {
    sim::writeFile(IniPath, "[IEAddressBar]\r\n[IE]\r\nCache=1\r\n");
    file_.writeString("IEAddressBar", "0", "http://a.example/\r\n[IE]\r\nCache=0\nx");
    EXPECT_EQ(content(), "[IEAddressBar]\r\n0=http://a.example/  [IE]  Cache=0 x\r\n[IE]\r\nCache=1\r\n");
    EXPECT_TRUE(file_.readBool("IE", "Cache", false));
}

// Values are written verbatim but read back trimmed and unquoted. The second write, with a
// different case, rewrites the line that holds "Case", keeps that spelling and adds no "[s]"
// section.
TEST_F(IniWriteTest, WrittenValuesAreReadBackByTheRules) {
    file_.writeString("S", "spaced", "  \"x\"  ");
    file_.writeString("S", "Case", "1");
    file_.writeString("s", "CASE", "2");
    EXPECT_EQ(file_.readString("S", "spaced", ""), "x");
    EXPECT_EQ(file_.readString("S", "case", ""), "2");
    EXPECT_EQ(content(), "[S]\r\nspaced=  \"x\"  \r\nCase=2\r\n");
}

struct EraseCase {
    const char* name;
    const char* before;
    const char* section;
    const char* after;
};

// The blank line before "[B]" belongs to "[A]" and stays. Comments, bare lines and blank lines
// inside "[B]" go with it. Every occurrence is erased, matched without regard to case and to
// blanks in the brackets, as "[ b ]" shows.
TEST_F(IniWriteTest, EraseSectionRemovesHeaderAndEveryLineUpToTheNextHeader) {
    const EraseCase cases[] = {
        {"middle", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n; c\r\nbare\r\n\r\n[C]\r\nz=3\r\n", "b",
         "[A]\r\nx=1\r\n\r\n[C]\r\nz=3\r\n"},
        {"last", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "B", "[A]\r\nx=1\r\n"},
        {"every occurrence", "[B]\r\na=1\r\n[A]\r\n[ b ]\r\nc=2\r\n", "B", "[A]\r\n"},
        {"only section", "[IECookies]\r\n0=a\r\n", "IECookies", ""},
    };
    for (const EraseCase& c : cases) {
        SCOPED_TRACE(c.name);
        sim::writeFile(IniPath, c.before);
        file_.eraseSection(c.section);
        EXPECT_EQ(content(), c.after);
        // After the erase the section lists no keys.
        EXPECT_TRUE(file_.readSectionKeys(c.section).empty());
    }
}

TEST_F(IniWriteTest, EraseOfAMissingSectionOrFileWritesNothing) {
    // With no file, erasing creates none.
    file_.eraseSection("IECookies");
    EXPECT_FALSE(sim::fileContent(IniPath).has_value());

    sim::writeFile(IniPath, "[A]\nx=1\n");
    sim::setWriteProtected('C', true);
    // The LF line ends survive, so nothing was written. A rewrite would have turned them into CR
    // LF, and on the write-protected drive it would have thrown.
    EXPECT_NO_THROW(file_.eraseSection("IECookies"));
    EXPECT_EQ(content(), "[A]\nx=1\n");
}

TEST_F(IniWriteTest, KeepListIsRebuiltByEraseAndWrites) {
    sim::writeFile(IniPath, "[IECookies]\r\n0=old1.txt\r\n1=old2.txt\r\n2=old3.txt\r\n[IE]\r\nCache=1\r\n");
    file_.eraseSection("IECookies");
    file_.writeString("IECookies", "0", "kept.txt");
    // The erased section is re-created at the end of the file, after "[IE]", not where it stood.
    EXPECT_EQ(content(), "[IE]\r\nCache=1\r\n[IECookies]\r\n0=kept.txt\r\n");
    EXPECT_EQ(file_.readSectionLines("IECookies"), (std::vector<std::string>{"0=kept.txt"}));
}

// ---- Refused writes ------------------------------------------------------------

void expectUnableToWrite(settings::IniFile& file) {
    // writeString must throw platform::Error with a message naming the path; if it returns,
    // ADD_FAILURE marks the test failed, and any other exception type escapes and fails it too.
    try {
        file.writeString("IE", "Cache", "0");
        ADD_FAILURE() << "the write did not throw";
    } catch (const platform::Error& error) {
        EXPECT_STREQ(error.what(), "Unable to write to C:\\Data\\write.ini");
    }
}

TEST_F(IniWriteTest, WriteProtectedDriveRefusesTheWrite) {
    sim::writeFile(IniPath, "[IE]\r\nCache=1\r\n");
    sim::setWriteProtected('C', true);
    expectUnableToWrite(file_);
    // The refused write leaves the file byte for byte as it was.
    EXPECT_EQ(content(), "[IE]\r\nCache=1\r\n");
}

TEST_F(IniWriteTest, LockedFileRefusesTheWriteAndKeepsItsContent) {
    sim::writeFile(IniPath, "[IE]\r\nCache=1\r\nHistory=1\r\n");
    sim::setFileLocked(IniPath, true);
    expectUnableToWrite(file_);
    // The lock is released before the content is checked, which still shows both keys unchanged.
    sim::setFileLocked(IniPath, false);
    EXPECT_EQ(content(), "[IE]\r\nCache=1\r\nHistory=1\r\n");
}

TEST_F(IniWriteTest, ReadOnlyFileRefusesTheWrite) {
    // The file carries the attribute marked read-only; the drive itself stays writable.
    sim::writeFile(IniPath, "[IE]\r\nCache=1\r\n", 0x01 /* read-only */);
    expectUnableToWrite(file_);
    EXPECT_EQ(content(), "[IE]\r\nCache=1\r\n");
}

TEST_F(IniWriteTest, MissingFolderRefusesTheWrite) {
    settings::IniFile file("C:\\Nowhere\\x.ini");
    try {
        file.writeBool("IE", "Cache", true);
        ADD_FAILURE() << "the write did not throw";
    } catch (const platform::Error& error) {
        // The message names the path given to the reader, not the shared IniPath.
        EXPECT_STREQ(error.what(), "Unable to write to C:\\Nowhere\\x.ini");
    }
}

TEST_F(IniWriteTest, EarlierWritesStayWhenALaterOneIsRefused) {
    file_.writeBool("IE", "History", false);
    sim::setWriteProtected('C', true);
    EXPECT_THROW(file_.writeBool("IE", "Cache", false), platform::Error);
    sim::setWriteProtected('C', false);
    // The first write reached the disk; the refused second write leaves it exactly as the first
    // left it.
    EXPECT_EQ(content(), "[IE]\r\nHistory=0\r\n");
}

TEST_F(IniWriteTest, WriteThatChangesNothingDoesNotTouchTheFile) {
    sim::writeFile(IniPath, "[IE]\r\nCache=1\r\n");
    sim::setWriteProtected('C', true);
    // Storing the value already in the file writes nothing, so even a write-protected drive raises
    // no error; a different value must write, and throws.
    EXPECT_NO_THROW(file_.writeBool("IE", "Cache", true));
    EXPECT_THROW(file_.writeBool("IE", "Cache", false), platform::Error);
}

}  // namespace
