// The drive write test: write-protected, writable, missing and invalid
// drives, with the caller's error mode restored.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/sim/sim.h"
#include "platform/system.h"
#include "wipe/shred.h"

namespace {

// Each test starts from a reset simulator with a known error mode in force. The tests can then
// check that IsDriveReadOnly hands that same mode back to the caller.
class DriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        // setErrorMode returns the mode that was in force before. The value set here is the marker
        // that later calls expect to read back.
        platform::setErrorMode(0x8000);
    }

    // Collects the file names in the drive's root, or none if listing fails. Comparing them before
    // and after the check shows whether a test file was left behind.
    static std::vector<std::string> rootEntries(char letter) {
        std::vector<std::string> names;
        for (const auto& entry : platform::listFiles(std::string(1, letter) + ":\\*.*").value_or(
                 std::vector<platform::FindEntry>{})) {
            names.push_back(entry.name);
        }
        return names;
    }
};

TEST_F(DriveTest, WriteProtectedDriveIsReadOnly) {
    sim::addDrive('E', 1 << 30, 1 << 29);
    sim::setWriteProtected('E', true);
    EXPECT_TRUE(IsDriveReadOnly('E'));
    EXPECT_TRUE(IsDriveReadOnly('e'));
    // Setting the mode once more returns the mode in force, which proves the function put back the
    // caller's value after changing it.
    EXPECT_EQ(platform::setErrorMode(0), 0x8000u) << "the caller's error mode is restored";
}

TEST_F(DriveTest, WritableDriveIsNotAndKeepsNoTestFile) {
    const auto before = rootEntries('C');
    EXPECT_FALSE(IsDriveReadOnly('C'));
    EXPECT_FALSE(IsDriveReadOnly('c'));
    // The check writes to the drive to find out whether it is writable. An unchanged root listing
    // proves that its test file was removed again.
    EXPECT_EQ(rootEntries('C'), before);
    EXPECT_EQ(platform::setErrorMode(0), 0x8000u);
}

// A letter with no drive behind it gives true, with no exception thrown.
TEST_F(DriveTest, MissingDriveCountsAsReadOnly) { EXPECT_TRUE(IsDriveReadOnly('Q')); }

TEST_F(DriveTest, StaleWriteProtectCodeIsNotTakenForTheAnswer) {
    // A last-error code preset before the call must not decide the answer. The result comes from
    // this call's own attempt.
    platform::setLastError(19);
    EXPECT_FALSE(IsDriveReadOnly('C'));
}

TEST_F(DriveTest, LetterOutsideAToZIsRefused) {
    // Besides a digit, path signs and NUL, the list holds '@' and '[', the characters right before
    // 'A' and right after 'Z'. Lowercase letters are accepted, as the tests above show.
    for (char letter : {'1', '\\', ':', '@', '[', '\0'}) {
        try {
            IsDriveReadOnly(letter);
            ADD_FAILURE() << "no error for " << int(letter);
        } catch (const platform::Error& error) {
            EXPECT_STREQ(error.what(), "Invalid drive specification");
        }
        // The mode is checked even when the function left through an exception.
        EXPECT_EQ(platform::setErrorMode(0x8000), 0x8000u) << "restored after the error";
    }
}

}  // namespace
