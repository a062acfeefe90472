// The sim's file system beyond what the contract tests pin to Windows: the
// fresh machine, listing order, junctions, locks, write-protected and full
// drives, sparse content and the close observer.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/sim/sim.h"
#include "platform/system.h"

using namespace platform;

namespace {

// Resets the sim before each test, so every test starts from the fresh machine that the first test
// below describes.
class SimFiles : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    // The contract tests of this executable run on whatever machine is left.
    void TearDown() override { sim::reset(); }
};

// Returns the code of a thrown Error, or 0 when the action throws nothing; exceptions of other
// types pass through.
uint32_t errorCodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.code();
    }
    return 0;
}

// Keeps the listing order, so the comparisons check the order as well as the names.
std::vector<std::string> namesOf(const std::vector<FindEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry.name);
    return names;
}

TEST_F(SimFiles, AFreshMachineHoldsTheProgramAndAnEmptyTempFolder) {
    // The fresh machine has exactly these four paths, returned sorted with each parent before its
    // children.
    EXPECT_EQ(sim::allPaths(), (std::vector<std::string>{"C:\\Program Files", "C:\\Program Files\\Quillmoor",
                                                         "C:\\Program Files\\Quillmoor\\Mirefold.exe", "C:\\Temp"}));
    // Reported with a trailing backslash, though the stored folder above has none.
    EXPECT_EQ(tempFolderPath(), "C:\\Temp\\");
    auto temp = listFiles("C:\\Temp\\*.*");
    ASSERT_TRUE(temp.has_value());
    EXPECT_EQ(namesOf(*temp), (std::vector<std::string>{".", ".."}));
}

TEST_F(SimFiles, ADriveRootListsNoDotEntries) {
    auto root = listFiles("C:\\*.*");
    ASSERT_TRUE(root.has_value());
    // A drive root has no "." or ".." entries, unlike the Temp folder above.
    EXPECT_EQ(namesOf(*root), (std::vector<std::string>{"Program Files", "Temp"}));
    // An unknown drive fails with no value and leaves the reason in lastError.
    EXPECT_FALSE(listFiles("Q:\\*.*").has_value());
    EXPECT_EQ(lastError(), win_error::PathNotFound);
}

TEST_F(SimFiles, ListingSortsByUpperCasedNamesAfterTheDotEntries) {
    for (const char* name : {"b.txt", "_x.txt", "A.txt", "C.txt", "a1.txt"}) sim::writeFile(std::string("C:\\L\\") + name, "");
    sim::makeDirectory("C:\\L\\Bdir");
    // Files and folders share one order. Worked through: "A.TXT" precedes "A1.TXT" because '.' is
    // below '1', "B.TXT" precedes "BDIR" because '.' is below 'D', and "_X.TXT" is last because
    // '_' is above every upper-case letter.
    auto entries = listFiles("C:\\L\\*.*");
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(namesOf(*entries),
              (std::vector<std::string>{".", "..", "A.txt", "a1.txt", "b.txt", "Bdir", "C.txt", "_x.txt"}));
}

TEST_F(SimFiles, NamesMatchWithoutRegardToCaseBeyondAscii) {
    // The lookup and the mask below flip the case of the non-ASCII letters as well as the ASCII
    // ones.
    sim::writeFile("C:\\Temp\\Ärger-Ωmega.txt", "x");
    EXPECT_TRUE(fileExists("C:\\TEMP\\äRGER-ωMEGA.TXT"));
    auto entries = listFiles("C:\\Temp\\ä*");
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(namesOf(*entries), (std::vector<std::string>{"Ärger-Ωmega.txt"}));
}

TEST_F(SimFiles, WildcardsFollowTheFindFileRules) {
    for (const char* name : {"a.lnk", "b.lnkx", "noext", "c.d.lnk", "abc"}) sim::writeFile(std::string("C:\\W\\") + name, "");
    struct Case {
        const char* mask;
        std::vector<std::string> names;
    };
    // "b.lnkx" shows the extension must match in full, "c.d.lnk" that a star spans dots, and "abc"
    // that "abc.*" also matches a name with no dot. A bare star returns the dot entries too. A
    // mask with no match gives an empty list, not a failure.
    const Case cases[] = {
        {"*.lnk", {"a.lnk", "c.d.lnk"}},
        {"a?c", {"abc"}},
        {"abc.*", {"abc"}},
        {"*", {".", "..", "a.lnk", "abc", "b.lnkx", "c.d.lnk", "noext"}},
        {"zz*", {}},
    };
    for (const auto& c : cases) {
        auto entries = listFiles(std::string("C:\\W\\") + c.mask);
        ASSERT_TRUE(entries.has_value()) << c.mask;
        EXPECT_EQ(namesOf(*entries), c.names) << c.mask;
    }
}

TEST_F(SimFiles, DotPartsOfAPathAreResolvedOnTheText) {
    sim::makeDirectory("C:\\Temp\\Sub", attr::Directory | attr::Hidden);
    // "Sub\\." names Sub itself, so Hidden is cleared while the Directory flag stays.
    EXPECT_TRUE(setFileAttributes("C:\\Temp\\Sub\\.", attr::Normal));
    EXPECT_EQ(fileAttributes("C:\\Temp\\Sub"), attr::Directory);
    EXPECT_TRUE(directoryExists("C:\\Temp\\Sub\\..\\Sub"));
}

TEST_F(SimFiles, AttributesAreKeptTheWayWindowsKeepsThem) {
    sim::writeFile("C:\\Temp\\f", "x", 0);
    EXPECT_EQ(fileAttributes("C:\\Temp\\f"), attr::Normal);
    // Only Hidden is kept: Normal is dropped beside another flag, and a file cannot be made a
    // directory.
    EXPECT_TRUE(setFileAttributes("C:\\Temp\\f", attr::Normal | attr::Hidden | attr::Directory));
    EXPECT_EQ(fileAttributes("C:\\Temp\\f"), attr::Hidden);
    EXPECT_TRUE(setFileAttributes("C:\\Temp", attr::ReadOnly));
    // A folder keeps its Directory flag though the call passes only ReadOnly.
    EXPECT_EQ(fileAttributes("C:\\Temp"), attr::Directory | attr::ReadOnly);
}

TEST_F(SimFiles, ReadOnlyBindsFilesButNotFolders) {
    sim::writeFile("C:\\Temp\\ro.txt", "x", attr::ReadOnly);
    sim::makeDirectory("C:\\Temp\\RoDir", attr::Directory | attr::ReadOnly);
    EXPECT_FALSE(replaceFileContent("C:\\Temp\\ro.txt", "y"));
    EXPECT_EQ(lastError(), win_error::AccessDenied);
    EXPECT_TRUE(moveFile("C:\\Temp\\ro.txt", "C:\\Temp\\A"));  // renaming is allowed
    // ReadOnly moved with the file to its new name, so a read-write open still fails.
    EXPECT_EQ(errorCodeOf([] { File::openReadWrite("C:\\Temp\\A"); }), win_error::AccessDenied);
    EXPECT_TRUE(removeDirectory("C:\\Temp\\RoDir"));
}

TEST_F(SimFiles, OverwritingAHiddenOrSystemFileIsRefused) {
    // CreateFile with CREATE_ALWAYS and normal attributes refuses such files.
    sim::writeFile("C:\\Temp\\h.txt", "x", attr::Hidden);
    // Refused before anything is written, so the content check below still finds "x".
    EXPECT_EQ(errorCodeOf([] { File::createNew("C:\\Temp\\h.txt"); }), win_error::AccessDenied);
    EXPECT_EQ(sim::fileContent("C:\\Temp\\h.txt"), "x");
    // Replaced in place, the file keeps its attributes.
    EXPECT_TRUE(replaceFileContent("C:\\Temp\\h.txt", "new"));
    EXPECT_EQ(fileAttributes("C:\\Temp\\h.txt"), attr::Hidden);
}

TEST_F(SimFiles, AJunctionListsItsTargetAndGoesAloneWhenRemoved) {
    sim::writeFile("C:\\Data\\keep.txt", "precious");
    sim::addJunction("C:\\Temp\\link", "C:\\Data");

    EXPECT_EQ(fileAttributes("C:\\Temp\\link"), attr::Directory | attr::ReparsePoint);
    auto temp = listFiles("C:\\Temp\\*.*");
    ASSERT_TRUE(temp.has_value());
    // Temp holds ".", ".." and the junction, which is therefore the third entry.
    ASSERT_EQ(temp->size(), 3u);
    EXPECT_TRUE((*temp)[2].isReparsePoint());
    // Paths through the junction reach the target's content.
    auto through = listFiles("C:\\Temp\\link\\*.*");
    ASSERT_TRUE(through.has_value());
    EXPECT_EQ(namesOf(*through), (std::vector<std::string>{".", "..", "keep.txt"}));
    EXPECT_TRUE(fileExists("C:\\Temp\\link\\keep.txt"));
    // deleteFile refuses the junction; removeDirectory below takes away the link alone.
    EXPECT_FALSE(deleteFile("C:\\Temp\\link"));
    EXPECT_EQ(lastError(), win_error::AccessDenied);

    EXPECT_TRUE(removeDirectory("C:\\Temp\\link"));
    EXPECT_FALSE(directoryExists("C:\\Temp\\link"));
    EXPECT_EQ(sim::fileContent("C:\\Data\\keep.txt"), "precious");
    // Paths come back sorted, so Temp being last shows nothing is left under it.
    EXPECT_EQ(sim::allPaths().back(), "C:\\Temp");
}

TEST_F(SimFiles, ALockedFileCanBeSeenButNotOpenedDeletedOrRenamed) {
    sim::writeFile("C:\\Temp\\held.dat", "abc");
    sim::setFileLocked("C:\\Temp\\held.dat", true);
    EXPECT_EQ(errorCodeOf([] { File::openReadWrite("C:\\Temp\\held.dat"); }), win_error::SharingViolation);
    EXPECT_EQ(errorCodeOf([] { File::createNew("C:\\Temp\\held.dat"); }), win_error::SharingViolation);
    EXPECT_FALSE(deleteFile("C:\\Temp\\held.dat"));
    EXPECT_EQ(lastError(), win_error::SharingViolation);
    EXPECT_FALSE(moveFile("C:\\Temp\\held.dat", "C:\\Temp\\A"));
    EXPECT_EQ(lastError(), win_error::SharingViolation);
    EXPECT_FALSE(readWholeFile("C:\\Temp\\held.dat").has_value());
    EXPECT_FALSE(replaceFileContent("C:\\Temp\\held.dat", "new"));
    // Only the checks that touch no content still succeed: existence and attributes.
    EXPECT_TRUE(fileExists("C:\\Temp\\held.dat"));
    EXPECT_TRUE(setFileAttributes("C:\\Temp\\held.dat", attr::Normal));

    sim::setFileLocked("C:\\Temp\\held.dat", false);
    EXPECT_TRUE(deleteFile("C:\\Temp\\held.dat"));
}

TEST_F(SimFiles, NothingIsWrittenToAWriteProtectedDrive) {
    sim::addDrive('A', 1457664, 1000000);
    sim::writeFile("A:\\old.txt", "old");
    sim::setWriteProtected('A', true);

    EXPECT_FALSE(createTempFile("A:\\", "RWRO").has_value());
    EXPECT_EQ(lastError(), win_error::WriteProtect);
    EXPECT_EQ(errorCodeOf([] { File::createNew("A:\\new.txt"); }), win_error::WriteProtect);
    EXPECT_EQ(errorCodeOf([] { File::openReadWrite("A:\\old.txt"); }), win_error::WriteProtect);
    struct Case {
        const char* what;
        std::function<bool()> attempt;
    };
    const Case cases[] = {
        {"delete", [] { return deleteFile("A:\\old.txt"); }},
        {"attributes", [] { return setFileAttributes("A:\\old.txt", attr::Hidden); }},
        {"rename", [] { return moveFile("A:\\old.txt", "A:\\B"); }},
        {"folder", [] { return createDirectory("A:\\Dir"); }},
        {"replace", [] { return replaceFileContent("A:\\old.txt", "x"); }},
    };
    for (const auto& c : cases) {
        // Cleared first, so a WriteProtect left by an earlier case cannot pass a case that sets no
        // error.
        setLastError(0);
        EXPECT_FALSE(c.attempt()) << c.what;
        EXPECT_EQ(lastError(), win_error::WriteProtect) << c.what;
    }
    EXPECT_EQ(readWholeFile("A:\\old.txt"), "old");
    // "A:\\B" would sort before "A:\\old.txt", so old.txt still being first shows the rename did
    // not happen.
    EXPECT_EQ(sim::allPaths().front(), "A:\\old.txt");
}

TEST_F(SimFiles, AFullDriveRefusesToGrowFilesUntilSpaceIsReleased) {
    // The writes below show room for exactly ten more bytes: eleven are refused and ten fit.
    sim::addDrive('D', 1000, 10);
    auto file = File::createNew("D:\\fill.bin");
    // 112 is the not-enough-space code. The refused write wrote nothing at all, since the size
    // stays 0 rather than 10.
    EXPECT_EQ(errorCodeOf([&] { file.write("0123456789A", 11); }), 112u);
    EXPECT_EQ(file.size(), 0);
    file.write("0123456789", 10);
    // Growing by setLength is charged the same way, so one byte past the ten is refused.
    EXPECT_EQ(errorCodeOf([&] { file.setLength(11); }), 112u);
    file.seek(0);
    file.write("abc", 3);  // overwriting needs no new space
    file.close();
    // A new file cannot get content on the full drive; the failure goes to lastError, not to an
    // exception.
    EXPECT_FALSE(replaceFileContent("D:\\x", "y"));
    EXPECT_EQ(lastError(), 112u);
    // The delete releases the ten bytes, and a new ten-byte file then fits exactly.
    EXPECT_TRUE(deleteFile("D:\\fill.bin"));
    EXPECT_TRUE(replaceFileContent("D:\\x", "0123456789"));
}

TEST_F(SimFiles, HugeSparseFilesCostNoMemoryAndReadBackTheirWrites) {
    // 4 GiB plus 10 bytes, 4294967306, which needs more than 32 bits for sizes and offsets.
    constexpr int64_t length = (int64_t{4} << 30) + 10;
    auto file = File::createNew("C:\\Temp\\big.bin");
    file.setLength(length);
    std::string pattern(1 << 20, '\x55');
    // The 1 MiB pattern ends five bytes before the end, so "tail!" fills the file to its last byte
    // without growing it.
    file.seek(length - 5 - static_cast<int64_t>(pattern.size()));
    file.write(pattern.data(), pattern.size());
    file.write("tail!", 5);
    EXPECT_EQ(file.size(), length);
    char buffer[8] = {};
    file.seek(length - 7);
    // Only seven bytes remain from length - 7, so the eight-byte read returns the last two pattern
    // bytes and then "tail!".
    EXPECT_EQ(file.read(buffer, sizeof buffer), 7u);
    EXPECT_EQ(std::string(buffer, 7), "\x55\x55tail!");
    // Never written, so these bytes read back as zeros.
    file.seek(12345);
    EXPECT_EQ(file.read(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), std::string(2, '\0'));
    file.setLength(3);
    file.setLength(6);
    file.seek(0);
    // Shrunk to 3 and grown to 6, the file now ends at 6: the eight-byte read returns six zero
    // bytes.
    EXPECT_EQ(file.read(buffer, 8), 6u);
    EXPECT_EQ(std::string(buffer, 6), std::string(6, '\0'));
}

TEST_F(SimFiles, TheCloseObserverSeesEveryWrittenFileOnce) {
    std::vector<std::pair<std::string, std::string>> closes;
    sim::setWriteObserver([&](const std::string& path, const std::string& content) { closes.emplace_back(path, content); });
    // Written after the observer is set, yet the single report below shows sim::writeFile itself
    // is not reported.
    sim::writeFile("C:\\Temp\\a.txt", "abcdef");
    {
        auto file = File::openReadWrite("C:\\Temp\\a.txt");
        // The report on close carries the whole file, "XYcdef", not only the two written bytes.
        file.write("XY", 2);
        file.close();
        file.close();
    }
    {
        auto file = File::openReadWrite("C:\\Temp\\a.txt");
        char buffer[4];
        file.read(buffer, 4);
    }  // read only: no report
    {
        auto file = File::openReadWrite("C:\\Temp\\a.txt");
        // Truncating without any write is not reported.
        file.setLength(0);
    }  // truncated, nothing written: no report
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0], (std::pair<std::string, std::string>{"C:\\Temp\\a.txt", "XYcdef"}));
}

TEST_F(SimFiles, TempFileNamesAreThePrefixsFirstThreeCharactersAndFourHexDigits) {
    auto name = createTempFile("C:\\Temp", "RWRO");
    ASSERT_TRUE(name.has_value());
    // Worked length: "C:\\Temp\\" is 8 characters, "RWR" 3, four hex digits 4 and ".tmp" 4, 19 in
    // all. The folder was passed without a trailing backslash, so one was added.
    ASSERT_EQ(name->size(), std::string("C:\\Temp\\RWR0000.tmp").size()) << *name;
    EXPECT_EQ(name->substr(0, 11), "C:\\Temp\\RWR");
    // From index 11 the first non-hex character is at 15, so indexes 11 to 14 are upper-case hex
    // digits.
    EXPECT_EQ(name->find_first_not_of("0123456789ABCDEF", 11), 15u) << *name;
    EXPECT_EQ(sim::fileContent(*name), "");
    EXPECT_EQ(lastError(), 0u);
    EXPECT_FALSE(createTempFile("C:\\Nowhere", "RWRO").has_value());
    EXPECT_EQ(lastError(), 267u);  // the directory name is invalid
}

TEST_F(SimFiles, AFileOpenWhileDeletedKeepsItsContentForTheHandle) {
    sim::writeFile("C:\\Temp\\x", "data");
    auto file = File::openReadWrite("C:\\Temp\\x");
    EXPECT_TRUE(deleteFile("C:\\Temp\\x"));
    char buffer[4];
    // The handle still reads all four bytes after its name is gone.
    EXPECT_EQ(file.read(buffer, 4), 4u);
    EXPECT_FALSE(fileExists("C:\\Temp\\x"));
}

TEST_F(SimFiles, MovingChangesOnlyTheLetterCaseOrCarriesFoldersAlong) {
    sim::writeFile("C:\\Temp\\Dir\\f.txt", "f");
    EXPECT_TRUE(moveFile("C:\\Temp\\Dir\\f.txt", "C:\\Temp\\Dir\\F.TXT"));
    EXPECT_TRUE(moveFile("C:\\Temp\\Dir", "C:\\Moved"));
    EXPECT_EQ(sim::fileContent("C:\\Moved\\F.TXT"), "f");
    EXPECT_FALSE(moveFile("C:\\Moved", "C:\\Moved\\Inside"));
    sim::addDrive('E', 1000, 1000);
    // A folder cannot cross to another drive, but the single file below can, and it keeps its
    // content.
    EXPECT_FALSE(moveFile("C:\\Moved", "E:\\Moved"));
    EXPECT_TRUE(moveFile("C:\\Moved\\F.TXT", "E:\\f.txt"));
    EXPECT_EQ(sim::fileContent("E:\\f.txt"), "f");
}

TEST_F(SimFiles, ResetRestoresTheFreshMachine) {
    sim::writeFile("C:\\Temp\\left.txt", "x");
    sim::addDrive('D', 10, 10);
    sim::setTempFolder("D:\\");
    sim::setWriteObserver([](const std::string&, const std::string&) { FAIL() << "observer survived reset"; });
    sim::reset();
    EXPECT_EQ(sim::allPaths().size(), 4u);
    EXPECT_EQ(tempFolderPath(), "C:\\Temp\\");
    EXPECT_FALSE(directoryExists("D:\\"));
    // Had the observer survived reset, reporting this write would fail the test.
    auto file = File::createNew("C:\\Temp\\new.txt");
    file.write("x", 1);
}

}  // namespace
