// System facts the program relies on, checked against the sim and against
// Windows: SIDs and token membership, the single-instance mutex, the
// executable's path and the error mode.
#include <gtest/gtest.h>

#include <string>

#include "platform/error.h"
#include "platform/system.h"

using namespace platform;

namespace {

// Checks the platform functions against the system facts the program relies on. It covers the
// built-in Administrators SID, the current token's membership and groups, and the process user's
// SID. It also covers the named mutex that reports a second instance, how the executable's path
// splits into folder and file name, the error mode, and the text carried by thrown system errors.
// Each test calls the functions directly and compares their results with fixed expectations.
TEST(SystemContract, AdministratorsSidIsTheBuiltInAlias) {
    Sid sid = administratorsSid();
    EXPECT_EQ(sid.revision, 1);
    // The expected SID is S-1-5-32-544 in text form: revision 1, the authority value 5 held in the
    // last of the six bytes, then the sub-authorities 32 and 544.
    EXPECT_EQ(sid.authority, (std::array<uint8_t, 6>{0, 0, 0, 0, 0, 5}));
    EXPECT_EQ(sid.subAuthorities, (std::vector<uint32_t>{32, 544}));
}

TEST(SystemContract, TheTestUserIsAnEnabledAdministrator) {
    EXPECT_TRUE(osVersion().nt);
    EXPECT_EQ(checkTokenMembership(administratorsSid()), std::optional<bool>(true));
    auto groups = currentTokenGroups();
    ASSERT_TRUE(groups.has_value());
    bool enabledAdmin = false;
    for (const auto& group : *groups)
        if (group.sid == administratorsSid() &&
            (group.attributes & (SeGroupEnabled | SeGroupUseForDenyOnly)) == SeGroupEnabled)
            enabledAdmin = true;
    EXPECT_TRUE(enabledAdmin);
}

TEST(SystemContract, TheUserSidIsAnNtAuthoritySid) {
    auto sid = processUserSid();
    ASSERT_TRUE(sid.has_value());
    EXPECT_EQ(sid->authority, (std::array<uint8_t, 6>{0, 0, 0, 0, 0, 5}));
    ASSERT_FALSE(sid->subAuthorities.empty());
    // A local or domain account SID starts its sub-authorities with 21, as in S-1-5-21-...-1000.
    EXPECT_EQ(sid->subAuthorities.front(), 21u);
}

TEST(SystemContract, TheMutexIsReportedAsExistingFromTheSecondCreationOn) {
    const std::string name = "QuillmoorContractMutex";
    // The first creation reports that no such mutex existed yet, the second reports that it did,
    // and a different name counts as new again.
    EXPECT_FALSE(createSingleInstanceMutex(name));
    EXPECT_TRUE(createSingleInstanceMutex(name));
    EXPECT_FALSE(createSingleInstanceMutex(name + "Other"));
}

TEST(SystemContract, ExecutableFolderIsThePathWithoutItsFileName) {
    std::string path = executablePath();
    std::string folder = executableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '\\');
    // For a folder C:\A and a path C:\A\x.exe, the path must start with the folder plus one
    // backslash and hold no other backslash after that point.
    EXPECT_EQ(path.substr(0, folder.size() + 1), folder + "\\");
    EXPECT_EQ(path.find('\\', folder.size() + 1), std::string::npos);
}

TEST(SystemContract, SetErrorModeReturnsThePreviousMode) {
    uint32_t original = setErrorMode(SemFailCriticalErrors);
    // The value returned when the original mode is restored is the mode set by the first call, so
    // it must still contain SemFailCriticalErrors.
    EXPECT_EQ(setErrorMode(original) & SemFailCriticalErrors, SemFailCriticalErrors);
}

TEST(SystemContract, ThrowSystemErrorCarriesTheCodeAndTheSystemsText) {
    try {
        throwSystemError(win_error::AccessDenied);
        FAIL() << "no exception";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), win_error::AccessDenied);
        EXPECT_EQ(std::string(error.what()), systemErrorMessage(win_error::AccessDenied));
        EXPECT_FALSE(std::string(error.what()).empty());
    }
}

}  // namespace
