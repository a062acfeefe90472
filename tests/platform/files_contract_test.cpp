// File-system behaviour the program relies on, checked against the sim and
// against Windows: attributes, listings, open files and their errors, 64-bit
// lengths, moving, deleting, temporary files and whole-file helpers.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/system.h"
#include "tests/platform/contract_support.h"

using namespace platform;

namespace {

// Each test gets its own scratch folder named after the test, made fresh in SetUp and removed with
// its contents in TearDown, so no test sees another's files.
class FilesContract : public ::testing::Test {
protected:
    void SetUp() override {
        folder = contract::makeScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(directoryExists(folder)) << folder;
    }
    void TearDown() override { contract::removeTree(folder); }

    // A name inside the scratch folder.
    std::string path(const std::string& name) const { return folder + "\\" + name; }

    std::string folder;
};

// Runs action and gives the code of the platform Error it throws, or 0 when it returns normally;
// other exceptions pass through.
uint32_t errorCodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.code();
    }
    return 0;
}

// Sizes a buffer to the file's length, reads from the start and trims the text to the bytes read;
// the file position is left where the read ended.
std::string readAll(File& file) {
    std::string text(static_cast<size_t>(file.size()), '?');
    file.seek(0);
    text.resize(file.read(text.data(), text.size()));
    return text;
}

TEST_F(FilesContract, AttributesRoundTripAndNormalClearsThem) {
    contract::writeText(path("a.txt"), "x");
    ASSERT_TRUE(fileAttributes(path("a.txt")).has_value());
    // A plain file lacks the Directory bit.
    EXPECT_EQ(*fileAttributes(path("a.txt")) & attr::Directory, 0u);

    // Each set goes through Normal: Wine, run by an ordinary Unix user, can
    // change the other attributes of a read-only file no more.
    constexpr uint32_t kept = attr::ReadOnly | attr::Hidden | attr::System;
    for (uint32_t attributes : {attr::ReadOnly, attr::Hidden | attr::System, attr::Hidden}) {
        ASSERT_TRUE(setFileAttributes(path("a.txt"), attributes));
        // Bits outside kept are masked off, so other attributes the system adds do not matter.
        EXPECT_EQ(*fileAttributes(path("a.txt")) & kept, attributes);
        ASSERT_TRUE(setFileAttributes(path("a.txt"), attr::Normal));
        EXPECT_EQ(*fileAttributes(path("a.txt")) & kept, 0u);
    }

    // Setting Normal on a folder leaves its Directory bit in place.
    EXPECT_NE(*fileAttributes(folder) & attr::Directory, 0u);
    ASSERT_TRUE(setFileAttributes(folder, attr::Normal));
    EXPECT_NE(*fileAttributes(folder) & attr::Directory, 0u);
}

// FileNotFound when only the last name is missing, PathNotFound when a folder on the way is.
TEST_F(FilesContract, MissingEntriesReportFileOrPathNotFound) {
    EXPECT_FALSE(fileAttributes(path("none.txt")).has_value());
    EXPECT_EQ(lastError(), win_error::FileNotFound);
    EXPECT_FALSE(fileAttributes(path("nodir\\none.txt")).has_value());
    EXPECT_EQ(lastError(), win_error::PathNotFound);
    EXPECT_FALSE(fileExists(path("none.txt")));
    EXPECT_FALSE(directoryExists(path("none")));
}

TEST_F(FilesContract, ExistsTellsFilesFromFolders) {
    contract::writeText(path("f.txt"), "");
    ASSERT_TRUE(createDirectory(path("Sub")));
    // Names match without regard to case, and a folder path with a trailing backslash is still
    // found.
    EXPECT_TRUE(fileExists(path("F.TXT")));
    EXPECT_FALSE(directoryExists(path("f.txt")));
    EXPECT_TRUE(directoryExists(path("sub")));
    EXPECT_FALSE(fileExists(path("Sub")));
    EXPECT_TRUE(directoryExists(folder + "\\"));
}

TEST_F(FilesContract, ListingGivesDotEntriesSizesAndAttributes) {
    contract::writeText(path("b.txt"), "abc");
    contract::writeText(path("A.lnk"), "12345");
    ASSERT_TRUE(createDirectory(path("Sub")));
    ASSERT_TRUE(setFileAttributes(path("b.txt"), attr::Hidden));

    // The pattern *.* lists the dot entries too: ., .., A.lnk, b.txt and Sub make 5. The dot
    // entries come first; the rest are looked up by name, as their order is the next test's
    // concern.
    auto entries = listFiles(folder + "\\*.*");
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 5u);
    EXPECT_EQ((*entries)[0].name, ".");
    EXPECT_EQ((*entries)[1].name, "..");
    EXPECT_TRUE((*entries)[0].isDirectory());
    EXPECT_TRUE((*entries)[1].isDirectory());
    std::map<std::string, FindEntry> byName;
    for (const auto& entry : *entries) byName[entry.name] = entry;
    ASSERT_EQ(byName.count("A.lnk"), 1u);
    ASSERT_EQ(byName.count("b.txt"), 1u);
    ASSERT_EQ(byName.count("Sub"), 1u);
    EXPECT_EQ(byName["A.lnk"].size, 5);
    EXPECT_FALSE(byName["A.lnk"].isDirectory());
    EXPECT_EQ(byName["b.txt"].size, 3);
    EXPECT_NE(byName["b.txt"].attributes & attr::Hidden, 0u);
    EXPECT_TRUE(byName["Sub"].isDirectory());
    EXPECT_FALSE(byName["Sub"].isReparsePoint());
}

// Names are compared upper-cased: 9 (0x39) < A.TXT < A1.TXT, since . (0x2E) < 1 (0x31), < B.TXT <
// BDIR < ZZ < _X.TXT (0x5F) < ~T (0x7E). Upper-casing puts _ after the letters, where a lower-case
// comparison would put it before them, and folders sort in among the files.
TEST_F(FilesContract, ListingSortsByUpperCasedNamesAfterTheDotEntries) {
    for (const char* name : {"b.txt", "_x.txt", "A.txt", "zz", "a1.txt", "~t", "9"}) contract::writeText(path(name), "");
    ASSERT_TRUE(createDirectory(path("Bdir")));
    auto entries = listFiles(folder + "\\*.*");
    ASSERT_TRUE(entries.has_value());
    std::vector<std::string> names;
    for (const auto& entry : *entries) names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "9", "A.txt", "a1.txt", "b.txt", "Bdir", "zz", "_x.txt", "~t"}));
}

// The pattern *.lnk matches TWO.LNK but not a file named just lnk, and never yields the dot
// entries.
TEST_F(FilesContract, ExtensionPatternMatchesWithoutRegardToCaseAndSkipsDotEntries) {
    for (const char* name : {"one.lnk", "TWO.LNK", "three.txt", "lnk"}) contract::writeText(path(name), "");
    auto entries = listFiles(folder + "\\*.lnk");
    ASSERT_TRUE(entries.has_value());
    std::set<std::string> names;
    for (const auto& entry : *entries) names.insert(entry.name);
    EXPECT_EQ(names, (std::set<std::string>{"one.lnk", "TWO.LNK"}));
}

TEST_F(FilesContract, ListingAnEmptyFolderGivesOnlyDotEntriesAndAMissingOneNothing) {
    ASSERT_TRUE(createDirectory(path("Empty")));
    auto entries = listFiles(path("Empty") + "\\*.*");
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].name, ".");
    EXPECT_EQ((*entries)[1].name, "..");

    // A pattern that matches nothing still gives a list, an empty one; only a folder that cannot
    // be listed gives no list at all.
    auto none = listFiles(path("Empty") + "\\*.lnk");
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());

    EXPECT_FALSE(listFiles(path("Missing") + "\\*.*").has_value());
}

TEST_F(FilesContract, OpeningFailsWithTheSystemsCode) {
    EXPECT_EQ(errorCodeOf([&] { File::openReadWrite(path("none.bin")); }), win_error::FileNotFound);
    EXPECT_EQ(errorCodeOf([&] { File::openReadWrite(path("nodir\\none.bin")); }), win_error::PathNotFound);
    EXPECT_EQ(errorCodeOf([&] { File::createNew(path("nodir\\new.bin")); }), win_error::PathNotFound);
    ASSERT_TRUE(createDirectory(path("Dir")));
    // Opening a folder as a file is refused with AccessDenied.
    EXPECT_EQ(errorCodeOf([&] { File::openReadWrite(path("Dir")); }), win_error::AccessDenied);
}

TEST_F(FilesContract, AReadOnlyFileCannotBeOpenedForWriting) {
    // Skipped where Wine runs as root, since there the read-only bit does not stop the open.
    if (contract::readOnlyIgnoredWhenOpening())
        GTEST_SKIP() << "Wine run by the Unix root user opens read-only files for writing";
    contract::writeText(path("ro.bin"), "data");
    ASSERT_TRUE(setFileAttributes(path("ro.bin"), attr::ReadOnly));
    EXPECT_EQ(errorCodeOf([&] { File::openReadWrite(path("ro.bin")); }), win_error::AccessDenied);
    // createNew on an existing read-only file fails with AccessDenied and leaves its content.
    EXPECT_EQ(errorCodeOf([&] { File::createNew(path("ro.bin")); }), win_error::AccessDenied);
    EXPECT_EQ(readWholeFile(path("ro.bin")), "data");
}

TEST_F(FilesContract, WriteSeekReadAndSetLength) {
    auto file = File::createNew(path("data.bin"));
    file.write("hello", 5);
    EXPECT_EQ(file.size(), 5);
    file.seek(8);
    file.write("!", 1);  // past the end: the gap reads as zeros
    EXPECT_EQ(file.size(), 9);
    EXPECT_EQ(readAll(file), std::string("hello\0\0\0!", 9));
    // Shrinking to 3 drops the tail; growing back to 6 adds zeros, not the old bytes.
    file.setLength(3);
    EXPECT_EQ(file.size(), 3);
    file.setLength(6);
    EXPECT_EQ(readAll(file), std::string("hel\0\0\0", 6));
    file.close();

    auto again = File::openReadWrite(path("data.bin"));
    EXPECT_EQ(again.size(), 6);
    char buffer[16];
    // From offset 1 of the 6-byte file 5 bytes remain, so the first read returns 5 and the next,
    // at the end, returns 0.
    again.seek(1);
    EXPECT_EQ(again.read(buffer, sizeof buffer), 5u);
    EXPECT_EQ(std::string(buffer, 2), "el");
    EXPECT_EQ(again.read(buffer, sizeof buffer), 0u);
}

TEST_F(FilesContract, LengthsBeyondFourGibibytesAreFull64Bit) {
    // 4 GiB + 10 bytes = 4294967306, more than 32 bits can hold.
    constexpr int64_t length = (int64_t{4} << 30) + 10;
    {
        auto file = File::createNew(path("big.bin"));
        // The length is set without writing data; writing the last byte afterwards leaves the size
        // unchanged.
        file.setLength(length);
        EXPECT_EQ(file.size(), length);
        file.seek(length - 1);
        file.write("z", 1);
        EXPECT_EQ(file.size(), length);
    }
    // Listing the file's own path, with no wildcard, gives just its entry, whose size must carry
    // all 64 bits as well.
    auto entries = listFiles(path("big.bin"));
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].size, length);
    EXPECT_TRUE(deleteFile(path("big.bin")));
}

// A move onto a taken name fails with AlreadyExists and leaves both files; a free name is taken, a
// missing source gives FileNotFound, and a folder's name counts as taken.
TEST_F(FilesContract, MoveRenamesButNeverReplaces) {
    contract::writeText(path("from.txt"), "from");
    contract::writeText(path("to.txt"), "to");
    EXPECT_FALSE(moveFile(path("from.txt"), path("to.txt")));
    EXPECT_EQ(lastError(), win_error::AlreadyExists);
    EXPECT_EQ(readWholeFile(path("from.txt")), "from");
    EXPECT_EQ(readWholeFile(path("to.txt")), "to");

    EXPECT_TRUE(moveFile(path("from.txt"), path("A")));
    EXPECT_FALSE(fileExists(path("from.txt")));
    EXPECT_EQ(readWholeFile(path("A")), "from");
    EXPECT_FALSE(moveFile(path("from.txt"), path("B")));
    EXPECT_EQ(lastError(), win_error::FileNotFound);
    ASSERT_TRUE(createDirectory(path("D")));
    EXPECT_FALSE(moveFile(path("A"), path("D"))) << "a folder's name is taken too";
    EXPECT_TRUE(directoryExists(path("D")));
}

// A read-only file can be deleted only after its attributes are set back to Normal.
TEST_F(FilesContract, DeleteFailsOnMissingAndReadOnlyFiles) {
    EXPECT_FALSE(deleteFile(path("none.txt")));
    EXPECT_EQ(lastError(), win_error::FileNotFound);
    contract::writeText(path("ro.txt"), "x");
    ASSERT_TRUE(setFileAttributes(path("ro.txt"), attr::ReadOnly));
    EXPECT_FALSE(deleteFile(path("ro.txt")));
    EXPECT_EQ(lastError(), win_error::AccessDenied);
    EXPECT_TRUE(fileExists(path("ro.txt")));
    ASSERT_TRUE(setFileAttributes(path("ro.txt"), attr::Normal));
    EXPECT_TRUE(deleteFile(path("ro.txt")));
    EXPECT_FALSE(fileExists(path("ro.txt")));
}

TEST_F(FilesContract, FoldersAreCreatedOnceAndRemovedOnlyWhenEmpty) {
    ASSERT_TRUE(createDirectory(path("Sub")));
    // Folder names compare without regard to case, so sub clashes with Sub; a missing parent gives
    // PathNotFound, as createDirectory makes one level only.
    EXPECT_FALSE(createDirectory(path("sub")));
    EXPECT_EQ(lastError(), win_error::AlreadyExists);
    EXPECT_FALSE(createDirectory(path("No\\Sub")));
    EXPECT_EQ(lastError(), win_error::PathNotFound);

    contract::writeText(path("Sub\\f.txt"), "x");
    EXPECT_FALSE(removeDirectory(path("Sub")));
    EXPECT_EQ(lastError(), 145u);  // the directory is not empty
    EXPECT_TRUE(directoryExists(path("Sub")));
    ASSERT_TRUE(deleteFile(path("Sub\\f.txt")));
    EXPECT_TRUE(removeDirectory(path("Sub")));
    EXPECT_FALSE(directoryExists(path("Sub")));
    // Removing a folder that is already gone fails.
    EXPECT_FALSE(removeDirectory(path("Sub")));
}

TEST_F(FilesContract, TempFilesAreNewEmptyAndNamedAfterThePrefix) {
    // The folder is given once without and once with a trailing backslash; both names must come
    // out as the folder, a backslash, RWR and more, ending in .tmp in any case, and differ from
    // each other. Only the first three letters of the prefix are checked.
    auto first = createTempFile(folder, "RWRO");
    auto second = createTempFile(folder + "\\", "RWRO");
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*first, *second);
    for (const auto& name : {*first, *second}) {
        std::string expectedStart = folder + "\\RWR";
        EXPECT_EQ(name.substr(0, expectedStart.size()), expectedStart) << name;
        ASSERT_GT(name.size(), 4u);
        std::string suffix = name.substr(name.size() - 4);
        for (auto& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(suffix, ".tmp") << name;
        EXPECT_TRUE(fileExists(name));
        EXPECT_EQ(readWholeFile(name), "");
    }
    // A folder that does not exist gives no name.
    EXPECT_FALSE(createTempFile(path("Missing"), "RWRO").has_value());
    EXPECT_EQ(lastError(), 267u);  // the directory name is invalid
}

TEST_F(FilesContract, ReplaceFileContentAndReadWholeFileRoundTrip) {
    EXPECT_FALSE(readWholeFile(path("settings.ini")).has_value());
    // replaceFileContent creates a missing file, and a shorter text then leaves nothing of the
    // longer one behind.
    ASSERT_TRUE(replaceFileContent(path("settings.ini"), "[A]\r\nKey=long value\r\n"));
    EXPECT_EQ(readWholeFile(path("settings.ini")), "[A]\r\nKey=long value\r\n");
    ASSERT_TRUE(replaceFileContent(path("settings.ini"), "short"));
    EXPECT_EQ(readWholeFile(path("settings.ini")), "short");
    EXPECT_FALSE(replaceFileContent(path("Missing\\settings.ini"), "x"));

    // No helper file is left beside settings.ini, only the two dot entries and the file itself.
    auto entries = listFiles(folder + "\\*.*");
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(entries->size(), 3u) << "only the file itself beside the dot entries";
}

TEST_F(FilesContract, TempFolderEndsWithABackslashAndExists) {
    // The temporary folder ends with a backslash, which is why makeScratchFolder joins its name on
    // directly.
    std::string temp = tempFolderPath();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), '\\');
    EXPECT_TRUE(directoryExists(temp));
}

// A settings write replaces the file in place: it keeps its attributes, and
// a stale ".new" file that a crash left (read-only and hidden, say) neither
// blocks the write nor stays behind.
TEST_F(FilesContract, ReplaceFileContentKeepsAttributesAndClearsAStaleNewFile) {
    contract::writeText(path("settings.ini"), "old");
    ASSERT_TRUE(setFileAttributes(path("settings.ini"), attr::Hidden));
    contract::writeText(path("settings.ini.new"), "left by a crash");
    ASSERT_TRUE(setFileAttributes(path("settings.ini.new"), attr::ReadOnly | attr::Hidden));

    ASSERT_TRUE(replaceFileContent(path("settings.ini"), "fresh")) << lastError();

    EXPECT_EQ(readWholeFile(path("settings.ini")), "fresh");
    const auto attributes = fileAttributes(path("settings.ini"));
    ASSERT_TRUE(attributes.has_value());
    EXPECT_TRUE(*attributes & attr::Hidden);
    EXPECT_FALSE(fileAttributes(path("settings.ini.new")).has_value());
}

// Paths longer than MAX_PATH (a long temporary folder) are reached where
// they are: created, listed, written, renamed and deleted.
TEST_F(FilesContract, PathsLongerThanMaxPathWork) {
    // The scratch path plus two levels of 120 characters passes 260; each level is made on its
    // own, as createDirectory makes one level only.
    const std::string deep = folder + "\\" + std::string(120, 'a') + "\\" + std::string(120, 'b');
    ASSERT_GT(deep.size(), 260u);
    ASSERT_TRUE(createDirectory(folder + "\\" + std::string(120, 'a')));
    ASSERT_TRUE(createDirectory(deep)) << lastError();
    contract::writeText(deep + "\\file.tmp", "long");
    const auto entries = listFiles(deep + "\\*.*");
    ASSERT_TRUE(entries.has_value());
    // The dot entries and file.tmp.
    EXPECT_EQ(entries->size(), 3u);
    ASSERT_TRUE(moveFile(deep + "\\file.tmp", deep + "\\A"));
    EXPECT_EQ(readWholeFile(deep + "\\A"), "long");
    EXPECT_TRUE(deleteFile(deep + "\\A"));
    EXPECT_TRUE(removeDirectory(deep));
}

// The finish of a shredded file through the handle that wrote it: a taken
// name is refused without replacing anything, a free one (also beyond
// MAX_PATH) is taken, and the marked file is gone once the handle closes.
TEST_F(FilesContract, AShreddingHandleRenamesAndDeletesItsFile) {
    // Two levels of 130 characters put these paths beyond MAX_PATH as well.
    const std::string deep = folder + "\\" + std::string(130, 'c') + "\\" + std::string(130, 'd');
    ASSERT_TRUE(createDirectory(folder + "\\" + std::string(130, 'c')));
    ASSERT_TRUE(createDirectory(deep));
    contract::writeText(deep + "\\secret.tmp", "secret");
    contract::writeText(deep + "\\A", "other");
    File file = File::openForShredding(deep + "\\secret.tmp");
    file.setLength(0);

    EXPECT_FALSE(file.renameTo(deep + "\\A"));
    EXPECT_EQ(lastError(), win_error::AlreadyExists);
    EXPECT_EQ(readWholeFile(deep + "\\A"), "other");
    ASSERT_TRUE(file.renameTo(deep + "\\B")) << lastError();
    EXPECT_FALSE(fileExists(deep + "\\secret.tmp"));
    EXPECT_TRUE(file.markForDeletion()) << lastError();
    file.close();

    EXPECT_FALSE(fileExists(deep + "\\B"));
    const auto entries = listFiles(deep + "\\*.*");
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(entries->size(), 3u) << "., .. and A";
    EXPECT_TRUE(deleteFile(deep + "\\A"));
    EXPECT_TRUE(removeDirectory(deep));
}

// A file made once and given no other name has a link count of 1.
TEST_F(FilesContract, AnOrdinaryFileHasOneName) {
    contract::writeText(path("one.txt"), "x");
    File file = File::openReadWrite(path("one.txt"));
    EXPECT_EQ(file.linkCount(), 1u);
}

}  // namespace
