// The file erasers of the [Windows] section: the temporary folder (shredded,
// counted, links removed but never followed) and the Recent shortcuts.
#include <gtest/gtest.h>

#include <algorithm>

#include "erasers/windows.h"
#include "platform/files.h"
#include "tests/erasers/eraser_fixture.h"

namespace {

using platform::attr::Directory;

// EraseTempFolder turns this last log line into its count line when it erases something; where
// nothing is erased the line stays as it is, which the tests read back through lines().back().
const char* const Placeholder = "0 file was erased.";

std::vector<std::string> pathsUnder(const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& path : sim::allPaths())
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0)
            found.push_back(path);
    return found;
}

// ---- EraseTempFolder -------------------------------------------------------

class TempFolderTest : public EraserTest {
protected:
    // Logs what the item writes before the eraser runs, the heading and then the placeholder, and
    // calls the eraser with the same method name and number every time, so the tests differ only
    // in the machine they set up.
    void runTempFolderItem() {
        log().addLine("Erasing Temptory Files Directory ...");
        log().addLine(Placeholder);
        EraseTempFolder("DoD", 2, log());
    }
};

// Three files of 10, 20 and 5 bytes, one read-only and hidden and one in a subfolder: the item
// counts 3 files and 10 + 20 + 5 = 35 bytes, and the subfolder itself adds nothing to the file
// count.
TEST_F(TempFolderTest, ShredsFilesAndSubfoldersAndCountsThem) {
    sim::writeFile("C:\\Temp\\a.tmp", std::string(10, 'a'));
    sim::writeFile("C:\\Temp\\b.tmp", std::string(20, 'b'), platform::attr::ReadOnly | platform::attr::Hidden);
    sim::writeFile("C:\\Temp\\sub\\c.tmp", std::string(5, 'c'));

    runTempFolderItem();

    EXPECT_EQ(EraseCounters.ItemFiles, 3);
    EXPECT_EQ(EraseCounters.ItemBytes, 35);
    // The placeholder is gone: the count line took its place right after the heading.
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "Erasing Temptory Files Directory ...",
                           "3 files were erased, 35 Bytes hard disk space was released."}));
    // On failure the message names the first path left behind; the streamed front() is only
    // evaluated when the check fails, and the list is then never empty.
    EXPECT_TRUE(pathsUnder("C:\\Temp\\").empty()) << pathsUnder("C:\\Temp\\").front();
    // Only the contents go; the temporary folder itself is kept.
    EXPECT_TRUE(platform::directoryExists("C:\\Temp"));
    // The run adds item 20's counts to the totals, not the eraser.
    EXPECT_EQ(EraseCounters.RunFiles, 0);
    EXPECT_EQ(EraseCounters.RunBytes, 0);
}

// Hidden and ReadOnly are put on the temporary folder itself, together with its Directory bit;
// after the run both must be off again.
TEST_F(TempFolderTest, ClearsTheTemporaryFoldersOwnAttributes) {
    ASSERT_TRUE(platform::setFileAttributes("C:\\Temp", Directory | platform::attr::Hidden |
                                                            platform::attr::ReadOnly));
    runTempFolderItem();
    auto attributes = platform::fileAttributes("C:\\Temp");
    ASSERT_TRUE(attributes);
    EXPECT_EQ(*attributes & (platform::attr::Hidden | platform::attr::ReadOnly), 0u);
}

TEST_F(TempFolderTest, UnlistableFolderLeavesZeroCountsAndThePlaceholder) {
    // Counts left over from an earlier item, 7 and 700, must be set back to zero even though the
    // item finds nothing to list.
    EraseCounters.ItemFiles = 7;
    EraseCounters.ItemBytes = 700;
    // A folder that does not exist, so its listing fails.
    sim::setTempFolder("C:\\No such folder\\");

    runTempFolderItem();

    EXPECT_EQ(EraseCounters.ItemFiles, 0);
    EXPECT_EQ(EraseCounters.ItemBytes, 0);
    EXPECT_EQ(lines().back(), Placeholder);
}

// A folder whose name begins with a dot is skipped as a whole: its 7-byte file stays and adds
// nothing, so the counts are 1 file and 10 bytes from a.tmp alone.
TEST_F(TempFolderTest, FolderWhoseNameBeginsWithADotIsLeftAndNotCounted) {
    sim::writeFile("C:\\Temp\\.cache\\kept.dat", "1234567");
    sim::writeFile("C:\\Temp\\a.tmp", std::string(10, 'a'));

    runTempFolderItem();

    EXPECT_EQ(EraseCounters.ItemFiles, 1);
    EXPECT_EQ(EraseCounters.ItemBytes, 10);
    EXPECT_EQ(sim::fileContent("C:\\Temp\\.cache\\kept.dat"), "1234567");
    EXPECT_FALSE(platform::fileExists("C:\\Temp\\a.tmp"));
}

// The junction under the temporary folder points at C:\Data; the item must remove the junction
// without walking into it, so secret.txt and C:\Data survive and the junction is not counted as a
// file.
TEST_F(TempFolderTest, JunctionIsRemovedAndItsTargetLeftAlone) {
    sim::writeFile("C:\\Data\\secret.txt", "keep me");
    sim::addJunction("C:\\Temp\\link", "C:\\Data");

    runTempFolderItem();

    // No attributes at all means the junction entry itself is gone.
    EXPECT_FALSE(platform::fileAttributes("C:\\Temp\\link").has_value());
    EXPECT_EQ(sim::fileContent("C:\\Data\\secret.txt"), "keep me");
    EXPECT_TRUE(platform::directoryExists("C:\\Data"));
    EXPECT_EQ(EraseCounters.ItemFiles, 0);
    EXPECT_EQ(lines().back(), Placeholder);
}

// A locked file makes shredding fail; the item then passes it over without counting its 4 bytes,
// and the file keeps its content.
TEST_F(TempFolderTest, FileThatCannotBeShreddedIsNeitherCountedNorLogged) {
    sim::writeFile("C:\\Temp\\held.tmp", "held");
    sim::setFileLocked("C:\\Temp\\held.tmp", true);

    runTempFolderItem();

    EXPECT_EQ(EraseCounters.ItemFiles, 0);
    EXPECT_EQ(EraseCounters.ItemBytes, 0);
    EXPECT_EQ(lines().back(), Placeholder);
    EXPECT_EQ(sim::fileContent("C:\\Temp\\held.tmp"), "held");
}

// A temporary-folder lookup that fails or gives no full folder below a
// drive's root makes the item do nothing: the drive's root stays whole.
TEST_F(TempFolderTest, UnusableLookupLeavesTheDriveRootAlone) {
    // Files at the drive's root and in a folder just below it; the snapshot of all paths proves
    // that nothing anywhere is removed.
    sim::writeFile("C:\\Program Files\\Quillmoor\\Options.ini", "[Windows]\r\n");
    sim::writeFile("C:\\boot.ini", "boot");
    const auto before = sim::allPaths();
    // An empty lookup, the bare drive root, a lone backslash, a relative folder and a
    // drive-relative folder: each must be refused before any erasing starts.
    for (const char* lookup : {"", "C:\\", "\\", "Temp\\", "C:Temp\\"}) {
        // Names the lookup of this pass in any failure message.
        SCOPED_TRACE(std::string("temporary folder \"") + lookup + "\"");
        sim::setTempFolder(lookup);
        runTempFolderItem();
        EXPECT_EQ(sim::allPaths(), before);
        EXPECT_EQ(EraseCounters.ItemFiles, 0);
        // Each pass appends its own heading and placeholder, so back() reads this pass's last
        // line.
        EXPECT_EQ(lines().back(), Placeholder);
    }
}

// A long but valid temporary folder (300 characters) is erased where it is.
TEST_F(TempFolderTest, LongTemporaryFolderIsErasedWhereItIs) {
    // 3 + 150 + 1 + 146 = 300 characters, well past MAX_PATH.
    const std::string folder = "C:\\" + std::string(150, 'a') + "\\" + std::string(146, 'b');
    ASSERT_EQ(folder.size(), 300u);
    sim::writeFile(folder + "\\x.tmp", "12345");
    sim::writeFile("C:\\boot.ini", "boot");
    // With a trailing backslash, the form tempFolderPath gives in the files contract test.
    sim::setTempFolder(folder + "\\");

    runTempFolderItem();

    // The contents are gone, the folder itself and the file at the drive's root stay, and the one
    // 5-byte file is counted.
    EXPECT_TRUE(pathsUnder(folder + "\\").empty());
    EXPECT_TRUE(platform::directoryExists(folder));
    EXPECT_EQ(sim::fileContent("C:\\boot.ini"), "boot");
    EXPECT_EQ(EraseCounters.ItemFiles, 1);
    EXPECT_EQ(EraseCounters.ItemBytes, 5);
}

// ---- EraseRecentDocuments --------------------------------------------------

const char* const ShellFolders = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

class RecentDocumentsTest : public EraserTest {
protected:
    // Writes the Recent value under the current user's Shell Folders key, where the eraser looks
    // up the folder to clear.
    static void setRecentFolder(const std::string& folder) {
        auto key = platform::RegKey::create(platform::RegRoot::CurrentUser, ShellFolders);
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->writeString("Recent", folder));
    }
};

// Only the .lnk files are candidates: report.lnk (100 bytes) is deleted, held.lnk is locked and
// stays, notes.txt is no shortcut and is kept. Unlike the temporary folder item, the counts go
// straight onto the run totals: 1 + 1 = 2 files and 10 + 100 = 110 bytes.
TEST_F(RecentDocumentsTest, DeletesShortcutsAndAddsTheirCountsToTheRun) {
    setRecentFolder("C:\\Documents\\Recent\\");
    sim::writeFile("C:\\Documents\\Recent\\report.lnk", std::string(100, 'r'));
    sim::writeFile("C:\\Documents\\Recent\\held.lnk", std::string(50, 'h'));
    sim::writeFile("C:\\Documents\\Recent\\notes.txt", "abc");
    sim::setFileLocked("C:\\Documents\\Recent\\held.lnk", true);
    EraseCounters.RunFiles = 1;
    EraseCounters.RunBytes = 10;

    EraseRecentDocuments(log());

    // One line and no heading: this eraser writes only its count line, with files in the plural
    // even for one.
    EXPECT_EQ(lines(), std::vector<std::string>{
                           "1 files were erased, 100 Bytes hard disk space was released."});
    EXPECT_FALSE(platform::fileExists("C:\\Documents\\Recent\\report.lnk"));
    // A failed deletion is swallowed, and the shortcut that stays is not counted.
    EXPECT_TRUE(platform::fileExists("C:\\Documents\\Recent\\held.lnk"));
    EXPECT_EQ(sim::fileContent("C:\\Documents\\Recent\\notes.txt"), "abc");
    EXPECT_EQ(EraseCounters.RunFiles, 2);
    EXPECT_EQ(EraseCounters.RunBytes, 110);
}

// One setup of the Recent lookup: whether the Shell Folders key exists, the Recent value if any,
// whether C:\Recent is made, and the exact log lines expected.
struct RecentCase {
    const char* name;
    bool keyExists;
    const char* recentValue;  // nullptr: value missing
    bool makeFolder;
    std::vector<std::string> expectedLines;
};

class RecentDocumentsCases : public RecentDocumentsTest,
                             public ::testing::WithParamInterface<RecentCase> {};

// The zero line of this eraser; its wording differs from the temporary folder placeholder.
const std::string ZeroFilesLine = "0 files were erased, 0 Byte hard disk space was released.";

// Every case must leave C:\root.lnk in place and the run file total at zero, whatever the lookup
// gives.
TEST_P(RecentDocumentsCases, WritesTheExpectedLine) {
    const RecentCase& c = GetParam();
    if (c.keyExists) {
        auto key = platform::RegKey::create(platform::RegRoot::CurrentUser, ShellFolders);
        ASSERT_TRUE(key);
        // A null recentValue leaves the key without a Recent value.
        if (c.recentValue) {
            ASSERT_TRUE(key->writeString("Recent", c.recentValue));
        }
    }
    if (c.makeFolder) sim::makeDirectory("C:\\Recent");
    // A shortcut in the root folder, which an empty Recent path must not reach.
    sim::writeFile("C:\\root.lnk", "root");
    EraseCounters.ItemFiles = 4;

    EraseRecentDocuments(log());

    EXPECT_EQ(lines(), c.expectedLines);
    EXPECT_TRUE(platform::fileExists("C:\\root.lnk"));
    EXPECT_EQ(EraseCounters.RunFiles, 0);
}

// A missing key is the one case without a log line; a missing or empty value, a missing folder and
// a path without a trailing backslash all log the zero line.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentDocumentsCases,
    ::testing::Values(RecentCase{"EmptyFolder", true, "C:\\Recent\\", true, {ZeroFilesLine}},
                      RecentCase{"NoTrailingBackslash", true, "C:\\Recent", true, {ZeroFilesLine}},
                      RecentCase{"MissingFolder", true, "C:\\Recent\\", false, {ZeroFilesLine}},
                      RecentCase{"MissingKey", false, nullptr, true, {}},
                      RecentCase{"MissingValue", true, nullptr, true, {ZeroFilesLine}},
                      RecentCase{"EmptyValue", true, "", true, {ZeroFilesLine}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
