// The sim's system facts, shell and registry controls: the fresh machine's
// answers, the switches tests turn, and reset.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/sim/sim.h"
#include "platform/system.h"

using namespace platform;

namespace {

// Resets the sim before and after each test.
class SimSystem : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    // The contract tests of this executable run on whatever machine is left.
    void TearDown() override { sim::reset(); }
};

// The user SID the fresh machine reports, built field by field for comparison.
Sid freshUserSid() {
    Sid sid;
    sid.authority = {0, 0, 0, 0, 0, 5};
    sid.subAuthorities = {21, 1004336348, 1177238915, 682003330, 1000};
    return sid;
}

TEST_F(SimSystem, AFreshMachineIsAnXpAdministrator) {
    OsVersion version = osVersion();
    EXPECT_EQ(version.major, 5u);
    EXPECT_EQ(version.minor, 1u);
    EXPECT_TRUE(version.nt);
    EXPECT_EQ(checkTokenMembership(administratorsSid()), std::optional<bool>(true));
    EXPECT_EQ(processUserSid(), freshUserSid());
    EXPECT_EQ(executablePath(), "C:\\Program Files\\Quillmoor\\Mirefold.exe");
    EXPECT_EQ(executableFolder(), "C:\\Program Files\\Quillmoor");
    EXPECT_TRUE(commandLineArguments().empty());
    EXPECT_TRUE(sim::createdMutexes().empty());
}

TEST_F(SimSystem, TokenAnswersFollowTheSwitches) {
    // With nullopt the membership check fails outright rather than answering yes or no.
    sim::setCheckTokenMembership(std::nullopt);
    EXPECT_FALSE(checkTokenMembership(administratorsSid()).has_value());
    sim::setCheckTokenMembership(false);
    EXPECT_EQ(checkTokenMembership(administratorsSid()), std::optional<bool>(false));

    // The attributes are stored and returned as given, the deny-only flag included.
    std::vector<TokenGroup> denyOnly{{administratorsSid(), SeGroupEnabled | SeGroupUseForDenyOnly}};
    sim::setTokenGroups(denyOnly);
    ASSERT_TRUE(currentTokenGroups().has_value());
    EXPECT_EQ(currentTokenGroups()->size(), 1u);
    EXPECT_EQ(currentTokenGroups()->front().attributes, SeGroupEnabled | SeGroupUseForDenyOnly);
    sim::setTokenGroups(std::nullopt);
    EXPECT_FALSE(currentTokenGroups().has_value());
    sim::setUserSid(std::nullopt);
    EXPECT_FALSE(processUserSid().has_value());
}

TEST_F(SimSystem, AMutexExistsWhenAnotherCopyMadeItOrThisRunDid) {
    // Stands for a mutex made by another running copy.
    sim::addExistingMutex("ZOZ_Quillmoor");
    // Returns true when the name already existed, here because of the line above; the new
    // lower-case name then returns false.
    EXPECT_TRUE(createSingleInstanceMutex("ZOZ_Quillmoor"));
    EXPECT_FALSE(createSingleInstanceMutex("zoz_quillmoor"));  // names compare with regard to case
    // This spelling now names the mutex this run made, so the call returns true.
    EXPECT_TRUE(createSingleInstanceMutex("zoz_quillmoor"));
    // Every call is recorded in order, repeats included, whether or not the name existed.
    EXPECT_EQ(sim::createdMutexes(), (std::vector<std::string>{"ZOZ_Quillmoor", "zoz_quillmoor", "zoz_quillmoor"}));
}

TEST_F(SimSystem, ConsoleLinesAreKeptOnlyAfterAttachingToAParentConsole) {
    // Lines written before a successful attach are dropped, and attaching fails until a parent
    // console is set.
    writeConsoleLine("lost");
    EXPECT_FALSE(attachParentConsole());
    writeConsoleLine("lost too");
    sim::setParentConsole(true);
    EXPECT_TRUE(attachParentConsole());
    writeConsoleLine("kept");
    EXPECT_EQ(sim::consoleLines(), (std::vector<std::string>{"kept"}));
}

TEST_F(SimSystem, ErrorModeAndCommandLineAreWhatWasSet) {
    // setErrorMode returns the previous mode, 0 on a fresh machine.
    EXPECT_EQ(setErrorMode(SemFailCriticalErrors), 0u);
    EXPECT_EQ(setErrorMode(0), SemFailCriticalErrors);
    sim::setCommandLine({"/startup", "x"});
    EXPECT_EQ(commandLineArguments(), (std::vector<std::string>{"/startup", "x"}));
    sim::setExecutablePath("D:\\Apps\\Q\\Mirefold.exe");
    // The folder is the path without its last part and without a trailing backslash.
    EXPECT_EQ(executableFolder(), "D:\\Apps\\Q");
}

TEST_F(SimSystem, ErrorTextsAreTheSystemsOwn) {
    struct Case {
        uint32_t code;
        const char* text;
    };
    const Case cases[] = {
        {2, "The system cannot find the file specified."},
        {3, "The system cannot find the path specified."},
        {5, "Access is denied."},
        {19, "The media is write protected."},
        {32, "The process cannot access the file because it is being used by another process."},
        {112, "There is not enough space on the disk."},
        {123456, "System Error.  Code: 123456."},
    };
    for (const auto& c : cases) EXPECT_EQ(systemErrorMessage(c.code), c.text) << c.code;
}

TEST_F(SimSystem, RecycleBinAnswersFollowTheSwitches) {
    // Only a successful empty adds to the count; the two failures below leave it at 1.
    EXPECT_EQ(emptyRecycleBin(), RecycleBinResult::Emptied);
    EXPECT_EQ(sim::recycleBinEmptyCount(), 1);
    sim::setRecycleBinFunctionPresent(false);
    EXPECT_EQ(emptyRecycleBin(), RecycleBinResult::FunctionMissing);
    sim::setShell32Loadable(false);
    // With the library and the function both missing, the answer names the library.
    EXPECT_EQ(emptyRecycleBin(), RecycleBinResult::LibraryMissing);
    EXPECT_EQ(sim::recycleBinEmptyCount(), 1);
}

TEST_F(SimSystem, TheClipboardEmptiesUnlessAnotherProgramHoldsIt) {
    sim::setClipboardText("secret");
    sim::setClipboardHeldByOther(true);
    try {
        // Failure is signalled by throwing Error, not by a return value.
        emptyClipboard();
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), win_error::AccessDenied);
        // The message is the system text for the code, the same text as in the test above.
        EXPECT_STREQ(error.what(), "Access is denied.");
    }
    EXPECT_EQ(sim::clipboardText(), "secret");
    sim::setClipboardHeldByOther(false);
    emptyClipboard();
    // After emptying, the clipboard holds no text at all, not an empty string.
    EXPECT_FALSE(sim::clipboardText().has_value());
}

TEST_F(SimSystem, ShellExecutionsAreRecordedInOrder) {
    shellExecute(nullptr, "open", "C:\\help.chm", "", "c:\\", SwShowNormal);
    shellExecute(nullptr, "", "mailto:x@y", "p", "c:\\", 0);
    auto runs = sim::shellExecutions();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].verb, "open");
    EXPECT_EQ(runs[0].file, "C:\\help.chm");
    EXPECT_EQ(runs[0].folder, "c:\\");
    EXPECT_EQ(runs[0].showCommand, SwShowNormal);
    EXPECT_EQ(runs[1].file, "mailto:x@y");
    EXPECT_EQ(runs[1].parameters, "p");
}

TEST_F(SimSystem, ResetForgetsEverything) {
    // The open below shows reset removed not only the value but the whole key.
    RegKey::create(RegRoot::LocalMachine, "Software\\Quillmoor")->writeString("SID", "S-1-5");
    createSingleInstanceMutex("ZOZ_Quillmoor");
    sim::setOsVersion({4, 10, 1998, false});
    sim::setClipboardText("x");
    shellExecute(nullptr, "open", "f", "", "", 1);
    sim::reset();
    EXPECT_FALSE(RegKey::open(RegRoot::LocalMachine, "Software").has_value());
    // The mutex made before reset is forgotten, so creating it again reports that it did not
    // exist.
    EXPECT_FALSE(createSingleInstanceMutex("ZOZ_Quillmoor"));
    // The version set above had nt false; reset brings back the NT answer.
    EXPECT_TRUE(osVersion().nt);
    EXPECT_FALSE(sim::clipboardText().has_value());
    EXPECT_TRUE(sim::shellExecutions().empty());
    EXPECT_EQ(sim::recycleBinEmptyCount(), 0);
}

TEST_F(SimSystem, RegistryRootsAreSeparateTrees) {
    ASSERT_TRUE(RegKey::create(RegRoot::Users, "S-1-5-21-1\\Software")->writeDword("x", 1));
    // A key written under Users is not seen under CurrentUser.
    EXPECT_FALSE(RegKey::open(RegRoot::CurrentUser, "S-1-5-21-1").has_value());
    // Key paths and value names compare without regard to case.
    EXPECT_EQ(RegKey::open(RegRoot::Users, "s-1-5-21-1\\SOFTWARE")->readDword("X"), 1u);
    // An empty path names the root itself, and the root cannot be deleted.
    EXPECT_FALSE(deleteRegKey(RegRoot::Users, ""));
}

}  // namespace
