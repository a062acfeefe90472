// Start-up: the administrator check on every branch, the refused starts and
// their order, and the unattended start's console reports.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "app/frm_main.h"
#include "platform/registry.h"
#include "platform/sim/sim.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "settings/ini_file.h"
#include "settings/schema.h"

namespace {

using platform::OsVersion;
using platform::Sid;
using platform::TokenGroup;

// The last field is false only for the 98 version, which the administrator table passes without
// looking at any token.
const OsVersion kWin98{4, 10, 1998, false};
const OsVersion kNt4{4, 0, 1381, true};
const OsVersion kWin2000{5, 0, 2195, true};
const OsVersion kXp{5, 1, 2600, true};

// Revision, identifier authority and sub-authorities: 5 with 32 and 544 is the built-in
// Administrators group, 545 Users, and authority 1 with 0 is Everyone.
const Sid kAdministrators{1, {0, 0, 0, 0, 0, 5}, {32, 544}};
const Sid kUsers{1, {0, 0, 0, 0, 0, 5}, {32, 545}};
const Sid kEveryone{1, {0, 0, 0, 0, 0, 1}, {0}};

// Token group attribute bits: 0x4 enabled and 0x10 deny-only; 0x7 is mandatory (0x1), enabled by
// default (0x2) and enabled together.
constexpr uint32_t kEnabled = 0x4;
constexpr uint32_t kMandatoryEnabledByDefaultEnabled = 0x7;
constexpr uint32_t kDenyOnly = 0x10;

struct AdminCase {
    const char* name;
    OsVersion version;
    std::optional<bool> checkTokenMembership;  // nullopt: not exported
    std::optional<std::vector<TokenGroup>> groups;  // nullopt: token fails
    bool expected;
};

// An enabled Administrators entry, the same entry marked deny-only, and a list with no
// Administrators entry at all.
const std::vector<TokenGroup> kEnabledAdmin{{kEveryone, kEnabled}, {kAdministrators, kEnabled}};
const std::vector<TokenGroup> kDenyOnlyAdmin{{kEveryone, kEnabled},
                                             {kAdministrators, kEnabled | kDenyOnly}};
const std::vector<TokenGroup> kNoAdmin{{kEveryone, kEnabled}, {kUsers, kEnabled}};

// 98 passes without a token; from version 5 the membership function decides when present, even
// when the token would fail; NT4 never uses it; the token walk needs one Administrators entry that
// is enabled and not deny-only, and one such entry after a deny-only one is enough.
const AdminCase kAdminCases[] = {
    // 9x: no token is looked at, whatever it would say.
    {"Win98PassesWithoutToken", kWin98, false, std::nullopt, true},
    // NT 5 and later: CheckTokenMembership decides when it is exported.
    {"XpMembershipTrue", kXp, true, kNoAdmin, true},
    {"XpMembershipFalse", kXp, false, kEnabledAdmin, false},
    {"Win2000MembershipTrue", kWin2000, true, std::nullopt, true},
    // Not exported: the token walk.
    {"XpWithoutFunctionEnabledAdmin", kXp, std::nullopt, kEnabledAdmin, true},
    {"XpWithoutFunctionDenyOnlyAdmin", kXp, std::nullopt, kDenyOnlyAdmin, false},
    {"XpWithoutFunctionNoAdminGroup", kXp, std::nullopt, kNoAdmin, false},
    {"XpWithoutFunctionTokenFails", kXp, std::nullopt, std::nullopt, false},
    // Below version 5 the function is not even looked up.
    {"Nt4IgnoresMembershipTrue", kNt4, true, kNoAdmin, false},
    {"Nt4IgnoresMembershipFalse", kNt4, false, kEnabledAdmin, true},
    {"Nt4DenyOnlyAdmin", kNt4, std::nullopt, kDenyOnlyAdmin, false},
    {"Nt4TokenFails", kNt4, true, std::nullopt, false},
    // Attribute mask: enabled and not deny-only, other bits do not matter.
    {"Nt4AdminWithMandatoryBits", kNt4, std::nullopt,
     std::vector<TokenGroup>{{kAdministrators, kMandatoryEnabledByDefaultEnabled}}, true},
    {"Nt4AdminDisabled", kNt4, std::nullopt, std::vector<TokenGroup>{{kAdministrators, 0}}, false},
    {"Nt4DenyOnlyWithoutEnabledBit", kNt4, std::nullopt,
     std::vector<TokenGroup>{{kAdministrators, kDenyOnly}}, false},
    {"Nt4DenyOnlyEntryThenEnabledEntry", kNt4, std::nullopt,
     std::vector<TokenGroup>{{kAdministrators, kEnabled | kDenyOnly}, {kAdministrators, kEnabled}},
     true},
    {"Nt4EmptyGroupList", kNt4, std::nullopt, std::vector<TokenGroup>{}, false},
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const AdminCase& c, std::ostream* os) { *os << c.name; }

class AdministratorCheck : public ::testing::TestWithParam<AdminCase> {
protected:
    void SetUp() override { sim::reset(); }
};

TEST_P(AdministratorCheck, AnswersAsTheTokenSays) {
    const AdminCase& c = GetParam();
    sim::setOsVersion(c.version);
    sim::setCheckTokenMembership(c.checkTokenMembership);
    sim::setTokenGroups(c.groups);
    EXPECT_EQ(IsAdministrator(), c.expected);
}

// Names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(Cases, AdministratorCheck, ::testing::ValuesIn(kAdminCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnattendedStart, OnlyAFirstArgumentSlashAutoInAnyCase) {
    // "/auto" in any letter case, only as the first argument and only as the whole word; further
    // arguments do not matter.
    EXPECT_TRUE(IsUnattendedStart({"/auto"}));
    EXPECT_TRUE(IsUnattendedStart({"/AUTO"}));
    EXPECT_TRUE(IsUnattendedStart({"/Auto", "more"}));
    EXPECT_FALSE(IsUnattendedStart({}));
    EXPECT_FALSE(IsUnattendedStart({"/startup", "/auto"}));
    EXPECT_FALSE(IsUnattendedStart({"auto"}));
    EXPECT_FALSE(IsUnattendedStart({"/autox"}));
}

class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        // With a parent console the unattended start's reports are collected in consoleLines.
        sim::setParentConsole(true);
    }

    // Makes the membership function answer no; the tests that call this expect the rights box, so
    // the reset machine's version is one where that function decides.
    static void MakeUserNotAdministrator() {
        sim::setCheckTokenMembership(false);
    }
};

// The refused start creates nothing at all: no mutex, tray icon, tool window style or console
// output.
TEST_F(StartUp, NotAdministratorShowsTheRightsBoxAndCreatesNothing) {
    MakeUserNotAdministrator();

    EXPECT_EQ(RunMirefold({}), kExitStartRefused);

    auto boxes = sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Please log in as an administrator to run Quillmoor.");
    EXPECT_EQ(boxes[0].caption, "Infomation");
    EXPECT_EQ(boxes[0].flags, 0x40u);  // OK button, information icon
    EXPECT_TRUE(sim::createdMutexes().empty());
    EXPECT_TRUE(sim::trayIcons().empty());
    EXPECT_FALSE(sim::toolWindowStyleSet());
    EXPECT_TRUE(sim::consoleLines().empty());
}

TEST_F(StartUp, SecondCopyShowsAlreadyStartsAndCreatesNoWindow) {
    // A mutex that exists, and one that cannot be created because another
    // session or a copy with higher rights holds it (access denied).
    for (const bool accessDenied : {false, true}) {
        SCOPED_TRACE(accessDenied ? "access denied" : "mutex exists");
        sim::reset();
        if (accessDenied)
            sim::setMutexCreationError(platform::win_error::AccessDenied);
        else
            sim::addExistingMutex("ZOZ_Quillmoor");

        EXPECT_EQ(RunMirefold({}), kExitStartRefused);

        auto boxes = sim::messageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Quillmoor already starts!");
        EXPECT_EQ(boxes[0].caption, "Information");
        EXPECT_EQ(boxes[0].flags, 0x40u);
        EXPECT_TRUE(sim::trayIcons().empty());
        EXPECT_FALSE(sim::toolWindowStyleSet());
    }
}

// Both refusals apply, yet only the rights box appears, so the rights check runs first.
TEST_F(StartUp, RightsCheckComesBeforeTheRunningCopy) {
    MakeUserNotAdministrator();
    sim::addExistingMutex("ZOZ_Quillmoor");

    RunMirefold({});

    auto boxes = sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Please log in as an administrator to run Quillmoor.");
}

// The unattended start reports on the console instead of a box, and is refused before any mutex is
// created.
TEST_F(StartUp, UnattendedNotAdministratorReportsOnTheConsole) {
    MakeUserNotAdministrator();

    EXPECT_EQ(RunMirefold({"/AUTO"}), kExitStartRefused);

    EXPECT_EQ(sim::consoleLines(),
              std::vector<std::string>{"Please log in as an administrator to run Quillmoor."});
    EXPECT_TRUE(sim::messageBoxes().empty());
    EXPECT_TRUE(sim::createdMutexes().empty());
}

TEST_F(StartUp, UnattendedSecondCopyReportsOnTheConsole) {
    sim::addExistingMutex("ZOZ_Quillmoor");

    EXPECT_EQ(RunMirefold({"/auto"}), kExitStartRefused);

    EXPECT_EQ(sim::consoleLines(), std::vector<std::string>{"Quillmoor already starts!"});
    EXPECT_TRUE(sim::messageBoxes().empty());
}

TEST_F(StartUp, AdministratorGetsTheTitledMainWindowAndTheMessageLoop) {
    bool loopRan = false;
    // Runs inside the first message processing, so the title, mutex and visible tray icon owner
    // are checked while the message loop is running.
    sim::atProcessMessages(1, [&] {
        loopRan = true;
        EXPECT_EQ(platform::ui::applicationTitle(), "Quillmoor");
        EXPECT_EQ(sim::createdMutexes(), std::vector<std::string>{"ZOZ_Quillmoor"});
        auto icons = sim::trayIcons();
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_TRUE(sim::isWindowVisible(icons[0].owner));
    });

    EXPECT_EQ(RunMirefold({}), 0);

    EXPECT_TRUE(loopRan);
    EXPECT_TRUE(sim::messageBoxes().empty());
    EXPECT_TRUE(sim::consoleLines().empty());
}

TEST_F(StartUp, UnattendedRunPrintsEveryLogLineOnceAndExitsZero) {
    // Only the temporary files and the Run history are switched on.
    settings::IniFile ini(settings::SettingsFilePath());
    // Every erase item switch is written, on only for TempFolder and RunMenu, so the run holds
    // exactly these two sections.
    for (const settings::BoolSetting& item : settings::EraseItemSwitches)
        settings::writeSetting(ini, item, item.key == std::string("TempFolder") || item.key == std::string("RunMenu"));
    // 1000 + 1048 = 2048 bytes, printed below as 2.00 KB.
    sim::writeFile("C:\\Temp\\a.tmp", std::string(1000, 'a'));
    sim::writeFile("C:\\Temp\\b.tmp", std::string(1048, 'b'));
    {
        // The inner block ends the key's scope before the run; its value "a" and MRUList give the
        // two registry entries reported.
        auto key = platform::RegKey::create(platform::RegRoot::CurrentUser,
                                            "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU");
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->writeString("a", "notepad\\1"));
        ASSERT_TRUE(key->writeString("MRUList", "a"));
    }

    EXPECT_EQ(RunMirefold({"/auto"}), 0);

    // The running count of the temporary files is printed once, in its last form.
    EXPECT_EQ(sim::consoleLines(),
              (std::vector<std::string>{
                  "Erasing Temptory Files Directory ...",
                  "2 files were erased, 2.00 KB hard disk space was released.",
                  "Erasing Temptory Files Directory ... Completed",
                  "",
                  "Erasing Start Menu Run History ...",
                  "2 registry entries were erased.",
                  "Erasing Start Menu Run History ... Completed",
                  "",
                  "All tasks finished successfully.",
                  "2 registry entries were erased. 2 files were erased, 2.00 KB hard disk space was released.",
              }));
    EXPECT_TRUE(sim::messageBoxes().empty());
}

TEST_F(StartUp, UnattendedRunShowsNoWindowTrayIconOrBox) {
    // Even while the message loop runs there is no tray icon, and afterwards no foreground window.
    sim::atProcessMessages(1, [] { EXPECT_TRUE(sim::trayIcons().empty()); });
    EXPECT_EQ(RunMirefold({"/auto"}), 0);
    EXPECT_TRUE(sim::messageBoxes().empty());
    EXPECT_EQ(sim::foregroundWindow(), nullptr);
    EXPECT_EQ(platform::ui::applicationTitle(), "Quillmoor");
}

TEST_F(StartUp, UnattendedRunEndedByAnErrorPrintsItAndExitsOne) {
    // A held clipboard makes the clipboard step fail; the run stops after its heading, prints
    // "Error: " with some text after it, and exits with 1.
    sim::setClipboardHeldByOther(true);

    EXPECT_EQ(RunMirefold({"/auto"}), 1);

    const std::vector<std::string> printed = sim::consoleLines();
    ASSERT_GE(printed.size(), 2u);
    EXPECT_EQ(printed[printed.size() - 2], "Erasing Contents of ClipBoard ...");
    EXPECT_EQ(printed.back().rfind("Error: ", 0), 0u) << printed.back();
    EXPECT_GT(printed.back().size(), std::string("Error: ").size());
    EXPECT_TRUE(sim::messageBoxes().empty());
}

}  // namespace
