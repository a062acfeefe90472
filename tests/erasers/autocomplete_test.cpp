// The AutoComplete items: the saved passwords, and the form data through the
// helper service on the NT family (installed when missing, started through
// the service control manager, waited for within a bound) or directly below
// the user's name on the 9x family.
#include <gtest/gtest.h>

#include "erasers/autocomplete.h"
#include "erasers/helper_service.h"
#include "platform/files.h"
#include "platform/service.h"
#include "platform/system.h"
#include "service/dustkeel.h"
#include "tests/erasers/eraser_fixture.h"

namespace {

using platform::RegKey;
using platform::RegRoot;
using Strings = std::vector<std::string>;
namespace svc = platform::service;

// Key with one value per saved password; the item deletes these values and keeps the key.
const std::string PasswordsKey = "\\Software\\Microsoft\\Internet Explorer\\IntelliForms\\SPW";
const std::string ServicePath = "C:\\Program Files\\Quillmoor\\DustkeelService.exe";
const std::string UserSid = "S-1-5-21-1004336348-1177238915-682003330-1000";
// A second user that differs from UserSid only in its last part; its data must survive.
const std::string OtherSid = "S-1-5-21-1004336348-1177238915-682003330-1001";
const std::string FormDataTail =
    "\\Data\\e161255a-37c3-11d2-bcaa-00c04fd929db\\e161255a-37c3-11d2-bcaa-00c04fd929db";

class AutoPasswordsTest : public EraserTest {
protected:
    // Writes the heading and the placeholder count line that come before the item; the item
    // replaces that last line when the key exists and leaves it when the key is missing.
    void runItem() {
        log().addLine("Erasing IE AutoComplete Passwords ...");
        log().addLine("0 registry entried was erased.");
        EraseIEAutoPasswords(log());
    }
};

TEST_F(AutoPasswordsTest, DeletesEveryValueAndCountsThemInThePluralForm) {
    // Three, one and zero values. With zero values the key still exists, so the placeholder is
    // replaced with "0 registry entries were erased." and "entries" stays plural even for one.
    for (const Strings& names : {Strings{"a1b2", "c3d4", "e5f6"}, Strings{"only"}, Strings{}}) {
        StartOnFreshMachine();
        log().clear();
        addKeyWithValues(PasswordsKey, names);
        // The run total starts at 5, so the expected 5 + n shows that the item adds to it rather
        // than replacing it.
        EraseCounters.RunRegistryEntries = 5;

        runItem();

        EXPECT_TRUE(valueNamesOf(PasswordsKey).empty());
        EXPECT_EQ(lines().back(), std::to_string(names.size()) + " registry entries were erased.");
        EXPECT_EQ(EraseCounters.ItemRegistryEntries, static_cast<int64_t>(names.size()));
        EXPECT_EQ(EraseCounters.RunRegistryEntries, 5 + static_cast<int64_t>(names.size()));
    }
}

TEST_F(AutoPasswordsTest, MissingKeyKeepsThePlaceholder) {
    // The item resets its own counter from 3 to 0 even when it finds no key.
    EraseCounters.ItemRegistryEntries = 3;
    runItem();
    EXPECT_EQ(lines().back(), "0 registry entried was erased.");
    EXPECT_EQ(EraseCounters.ItemRegistryEntries, 0);
    EXPECT_EQ(EraseCounters.RunRegistryEntries, 0);
}

class AutoFormDataTest : public EraserTest {
protected:
    void SetUp() override {
        EraserTest::SetUp();
        sim::installProgram(ServicePath, dustkeel::RunDustkeelService);
        RegKey::create(RegRoot::LocalMachine, "\\Software\\Quillmoor")->writeString("SID", UserSid);
        // Both users get subkeys A (with A1 below it) and B, so the test can see which tree was
        // emptied.
        seed(RegRoot::Users, dustkeel::ProtectedStorageDataKey(UserSid));
        seed(RegRoot::Users, dustkeel::ProtectedStorageDataKey(OtherSid));
    }
    static void seed(RegRoot root, const std::string& key) {
        RegKey::create(root, key + "\\A\\A1")->writeString("item", "secret");
        RegKey::create(root, key + "\\B")->writeString("item", "secret");
    }
    static Strings subkeys(RegRoot root, const std::string& key) {
        auto opened = RegKey::open(root, key);
        // An empty list means the key exists with no subkeys; "<key missing>" marks a key that is
        // gone.
        return opened ? opened->subkeyNames() : Strings{"<key missing>"};
    }
    static Strings userData() { return subkeys(RegRoot::Users, dustkeel::ProtectedStorageDataKey(UserSid)); }
    static Strings otherData() { return subkeys(RegRoot::Users, dustkeel::ProtectedStorageDataKey(OtherSid)); }
    // Runs the helper's install command, waits up to 1000 ms and requires exit code 0.
    static void install() { ASSERT_EQ(svc::runProgramAndWait(HelperInstallCommand(), 1000), 0u); }
};

TEST_F(AutoFormDataTest, OnNtTheMissingServiceIsInstalledStartedAndDeletesTheUsersDataOnly) {
    EraseIEAutoFormData();

    // The missing service is installed with /INSTALL /SILENT, started once and left stopped, and
    // only UserSid's data is emptied.
    EXPECT_EQ(sim::programsRun(), Strings{"\"" + ServicePath + "\" /INSTALL /SILENT"});
    EXPECT_TRUE(userData().empty());
    EXPECT_EQ(otherData(), (Strings{"A", "B"}));
    const auto info = sim::serviceInfo("DustvaneService");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->starts, 1);
    EXPECT_EQ(info->state, svc::state::Stopped);
    EXPECT_TRUE(sim::messageBoxes().empty());
    EXPECT_TRUE(lines().empty()) << "the item writes no line";
    EXPECT_EQ(EraseCounters.RunRegistryEntries, 0) << "and counts nothing";
}

TEST_F(AutoFormDataTest, OnNtARegisteredServiceIsStoppedStartedAndStoppedAgain) {
    install();
    EraseIEAutoFormData();

    EXPECT_EQ(sim::programsRun().size(), 1u) << "installed once, by the test";
    EXPECT_TRUE(userData().empty());
    // Control code 1 is stop and 4 is interrogate: the item first stops the service, then starts
    // it and interrogates it, then stops it again, opening the manager and the service anew each
    // time.
    const Strings expected = {
        "OpenSCManager", "OpenService DustvaneService", "ControlService DustvaneService 1",
        "OpenSCManager", "OpenService DustvaneService", "StartService DustvaneService",
        "ControlService DustvaneService 4",
        "OpenSCManager", "OpenService DustvaneService", "ControlService DustvaneService 1",
    };
    Strings calls = sim::serviceCalls();
    // Drops the earlier calls, which come from the test's own install, and keeps only the last
    // expected.size() calls.
    calls.erase(calls.begin(), calls.end() - static_cast<long>(expected.size()));
    EXPECT_EQ(calls, expected);
}

TEST_F(AutoFormDataTest, OnNtWithoutTheServiceProgramOrManagerNothingHappens) {
    platform::deleteFile(ServicePath);
    EraseIEAutoFormData();
    EXPECT_EQ(userData(), (Strings{"A", "B"}));
    EXPECT_FALSE(sim::serviceInfo("DustvaneService"));
    EXPECT_TRUE(sim::programsRun().empty());

    sim::installProgram(ServicePath, dustkeel::RunDustkeelService);
    // With the program present but no service manager, nothing is run either.
    sim::setServiceManagerAvailable(false);
    EraseIEAutoFormData();
    EXPECT_EQ(userData(), (Strings{"A", "B"}));
    EXPECT_TRUE(sim::programsRun().empty());
}

TEST_F(AutoFormDataTest, TheWaitForAStartedServiceEndsOnceItIsNoLongerPending) {
    install();
    sim::queueInterrogateStates("DustvaneService",
                                {svc::state::StartPending, svc::state::PausePending, svc::state::Running});
    const uint32_t start = platform::tickCount();
    StartHelperService();
    Strings interrogations;
    for (const auto& call : sim::serviceCalls())
        if (call == "ControlService DustvaneService 4") interrogations.push_back(call);
    EXPECT_EQ(interrogations.size(), 3u);
    // Two pending answers (start and pause) each cost a 50 ms pause and the Running answer a final
    // 100 ms: 2 * 50 + 100 = 200 ms on the simulated clock.
    EXPECT_EQ(platform::tickCount() - start, 2 * 50 + 100u) << "a pause between interrogations, 100 ms at the end";
}

TEST_F(AutoFormDataTest, TheWaitForAServiceThatStaysPendingIsBounded) {
    install();
    // Also across the wrap-around of the 32-bit tick count.
    for (uint32_t before : {0u, 0xFFFFFFFFu - 1000u}) {
        // Unsigned subtraction moves the clock exactly to before; at 0xFFFFFFFF - 1000 the tick
        // count wraps during the wait, and the uint32_t difference still measures the elapsed
        // time.
        sim::advanceClock(before - platform::tickCount());
        // 100000 pending answers outlast the timeout, so only the time limit can end the wait, and
        // it must do so within 200 ms of HelperStartTimeoutMs.
        sim::queueInterrogateStates("DustvaneService", std::vector<uint32_t>(100000, svc::state::StartPending));
        const uint32_t start = platform::tickCount();
        StartHelperService();
        EXPECT_GE(static_cast<uint32_t>(platform::tickCount() - start), HelperStartTimeoutMs) << before;
        EXPECT_LE(static_cast<uint32_t>(platform::tickCount() - start), HelperStartTimeoutMs + 200) << before;
    }
}

TEST_F(AutoFormDataTest, On9xTheDataBelowTheUsersNameIsDeletedDirectly) {
    // Switches the simulation to a 9x version, where the item works on HKLM with no service calls.
    sim::setOsVersion({4, 10, 2222, false});
    const std::string base = "\\SOFTWARE\\Microsoft\\Protected Storage System Provider\\";
    seed(RegRoot::LocalMachine, base + "Owner" + FormDataTail);
    seed(RegRoot::LocalMachine, base + "Guest" + FormDataTail);

    EraseIEAutoFormData();

    // Owner's tail is emptied and Guest's is kept, so the simulated user name is Owner; the NT
    // data of UserSid stays untouched.
    EXPECT_TRUE(subkeys(RegRoot::LocalMachine, base + "Owner" + FormDataTail).empty());
    EXPECT_EQ(subkeys(RegRoot::LocalMachine, base + "Guest" + FormDataTail), (Strings{"A", "B"}));
    EXPECT_TRUE(sim::serviceCalls().empty());
    EXPECT_EQ(userData(), (Strings{"A", "B"}));

    // Without a user name there is nothing to build the path from.
    seed(RegRoot::LocalMachine, base + "Owner" + FormDataTail);
    sim::setUserName("");
    EraseIEAutoFormData();
    EXPECT_EQ(subkeys(RegRoot::LocalMachine, base + "Owner" + FormDataTail), (Strings{"A", "B"}));
}

}  // namespace
