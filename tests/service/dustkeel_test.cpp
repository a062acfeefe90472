// DustkeelService: the SID check, the work below the stored user's hive,
// installation with its properties and messages, removal, and the service's
// status reports when the service control manager starts it.
#include <gtest/gtest.h>

#include "platform/registry.h"
#include "platform/service.h"
#include "platform/sim/sim.h"
#include "service/dustkeel.h"
#include "tests/fresh_machine.h"

namespace {

using platform::RegKey;
using platform::RegRoot;
namespace svc = platform::service;

// Drives DustkeelService through the simulated service control manager. Each fixture test starts
// on a fresh machine with the service executable registered at ServicePath, then runs it with
// command-line switches to install or remove it. Between runs, message boxes, registrations and
// registry data accumulate in the sim, so later steps see what earlier runs left. The form-data
// tests store a SID under HKLM, seed keys below each user's form-data key, start the service, and
// read back which subkeys survived.
const std::string ServicePath = "C:\\Program Files\\Quillmoor\\DustkeelService.exe";
// UserSid and OtherSid differ only in the last sub-authority, so the test would catch a deletion
// that matched on a prefix of the stored SID.
const std::string UserSid = "S-1-5-21-1004336348-1177238915-682003330-1000";
const std::string OtherSid = "S-1-5-21-1004336348-1177238915-682003330-1001";

TEST(DustkeelSid, OnlyWellFormedSidTextsAreAccepted) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {UserSid, true},
        {"S-1-5-18", true},
        {"S-1-5", true},
        {"S-1-0x1234", false},
        {"S-1-", false},
        {"S-1-5-", false},
        {"S-1-5--18", false},
        {"s-1-5-18", false},
        {"S-2-5-18", false},
        {"", false},
        {"S-1-5-21-1\\SOFTWARE\\Microsoft", false},
        {"S-1-5-21-1/..", false},
        {"S-1-5-21-1 ", false},
        {"S-1-5-12345678901", false},
        {"S-1-5-1-2-3-4-5-6-7-8-9-10-11-12-13-14-15", true},
        {"S-1-5-1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16", false},
    };
    for (const auto& [text, accepted] : cases) EXPECT_EQ(dustkeel::IsWellFormedSid(text), accepted) << text;
}

class DustkeelTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartOnFreshMachine();
        // Registering the entry point under ServicePath lets the sim's service manager and
        // runProgramAndWait run RunDustkeelService when they launch that path.
        sim::installProgram(ServicePath, dustkeel::RunDustkeelService);
    }

    static int run(const std::vector<std::string>& arguments) {
        auto manager = svc::openManager(svc::access::ManagerConnect);
        (void)manager;
        sim::setCommandLine(arguments);
        // runProgramAndWait gives up after 30000 ms, and an empty result becomes -1, so a hung run
        // fails the exit-code checks instead of passing as 0.
        const auto code = svc::runProgramAndWait(commandLine(arguments), 30000);
        return code ? static_cast<int>(*code) : -1;
    }
    static std::string commandLine(const std::vector<std::string>& arguments) {
        // The path is quoted because it contains spaces, and each switch follows after one space,
        // so {"/INSTALL", "/SILENT"} gives "C:\...\DustkeelService.exe" /INSTALL /SILENT with the
        // path in quotes.
        std::string line = "\"" + ServicePath + "\"";
        for (const auto& argument : arguments) line += " " + argument;
        return line;
    }
    static void storeSid(const std::string& sid) {
        // The SID is stored where the service reads it at start, under HKLM\Software\Quillmoor in
        // the value SID.
        RegKey::create(RegRoot::LocalMachine, "\\Software\\Quillmoor")->writeString("SID", sid);
    }
    // Data below the SID's form-data key: subkeys A and B with subkeys of
    // their own, and one value of the key itself.
    static void seedFormData(const std::string& sid) {
        const std::string key = dustkeel::ProtectedStorageDataKey(sid);
        RegKey::create(RegRoot::Users, key + "\\A\\A1")->writeString("item", "secret");
        RegKey::create(RegRoot::Users, key + "\\A\\A2\\A21")->writeString("item", "secret");
        RegKey::create(RegRoot::Users, key + "\\B")->writeString("item", "secret");
        RegKey::create(RegRoot::Users, key)->writeString("own", "value");
    }
    static std::vector<std::string> formDataSubkeys(const std::string& sid) {
        auto key = RegKey::open(RegRoot::Users, dustkeel::ProtectedStorageDataKey(sid));
        // The "<key missing>" entry keeps a deleted form-data key apart from one that still exists
        // but has no subkeys.
        return key ? key->subkeyNames() : std::vector<std::string>{"<key missing>"};
    }
    static bool startService() {
        auto manager = svc::openManager(svc::access::ManagerConnect);
        auto service = svc::openService(*manager, dustkeel::ServiceName, svc::access::Start);
        return service && svc::startService(*service);
    }
};

TEST_F(DustkeelTest, InstallSilentRegistersTheServiceWithItsPropertiesAndNoMessage) {
    EXPECT_EQ(run({"/INSTALL", "/SILENT"}), 0);
    const auto info = sim::serviceInfo("DustvaneService");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->definition.displayName, "Quillmoor Service");
    EXPECT_EQ(info->definition.binaryPath, "\"" + ServicePath + "\"");
    EXPECT_TRUE(info->definition.demandStart);
    // Installation registers the service without starting it, so it stays Stopped until
    // startService is called.
    EXPECT_EQ(info->state, svc::state::Stopped);
    EXPECT_TRUE(sim::messageBoxes().empty());
}

TEST_F(DustkeelTest, SwitchesTakeASlashOrAHyphenInAnyLetterCase) {
    EXPECT_EQ(run({"-install", "-Silent"}), 0);
    EXPECT_TRUE(sim::serviceInfo("DustvaneService"));
    EXPECT_TRUE(sim::messageBoxes().empty());
    EXPECT_EQ(run({"/uninstall", "/silent"}), 0);
    EXPECT_FALSE(sim::serviceInfo("DustvaneService"));
    EXPECT_TRUE(sim::messageBoxes().empty());
}

TEST_F(DustkeelTest, WithoutSilentSuccessIsShown) {
    EXPECT_EQ(run({"/INSTALL"}), 0);
    EXPECT_EQ(run({"/UNINSTALL"}), 0);
    const auto boxes = sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "The Quillmoor Service has been installed.");
    EXPECT_EQ(boxes[1].text, "The Quillmoor Service has been removed.");
}

TEST_F(DustkeelTest, DescriptionIsWrittenOnlyWhereTheControlSet001KeyExists) {
    EXPECT_EQ(run({"/INSTALL", "/SILENT"}), 0);
    EXPECT_FALSE(RegKey::open(RegRoot::LocalMachine, dustkeel::DescriptionKey));

    ASSERT_EQ(run({"/UNINSTALL", "/SILENT"}), 0);
    // Reinstalling only after this key has been created shows that installation writes the
    // description into an existing key and does not create the key itself.
    ASSERT_TRUE(RegKey::create(RegRoot::LocalMachine, dustkeel::DescriptionKey));
    EXPECT_EQ(run({"/INSTALL", "/SILENT"}), 0);
    EXPECT_EQ(RegKey::open(RegRoot::LocalMachine, dustkeel::DescriptionKey)->readString("Description"),
              "Quillmoor Service of quillmoor.example");
}

TEST_F(DustkeelTest, FailuresAreShownEvenWhenSilent) {
    // Registering a service under the same name beforehand makes the install fail with the
    // system's "already exists" text, and the earlier registration must stay as it was.
    sim::addService({"DustvaneService", "Someone else's", "\"C:\\Other\\other.exe\"", false});
    EXPECT_EQ(run({"/INSTALL", "/SILENT"}), 1);
    EXPECT_EQ(sim::serviceInfo("DustvaneService")->definition.displayName, "Someone else's")
        << "the first registration stays as it was";

    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text,
              "The Quillmoor Service could not be installed: The specified service already exists.");
    // The mask 0xF0 keeps only the icon bits of the message box flags.
    EXPECT_EQ(sim::messageBoxes()[0].flags & 0xF0, platform::ui::mb::IconError);

    sim::clearMessageBoxes();
    // With the service manager unavailable, removal fails with the access-denied text, and the
    // message is shown despite /SILENT.
    sim::setServiceManagerAvailable(false);
    EXPECT_EQ(run({"/UNINSTALL", "/SILENT"}), 1);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "The Quillmoor Service could not be removed: Access is denied.");
}

TEST_F(DustkeelTest, StartedServiceDeletesTheFormDataBelowTheStoredSidOnly) {
    ASSERT_EQ(run({"/INSTALL", "/SILENT"}), 0);
    storeSid(UserSid);
    seedFormData(UserSid);
    seedFormData(OtherSid);

    ASSERT_TRUE(startService());

    // Only the subkeys below the stored SID's data key are deleted; the key, its own value "own",
    // and the whole tree below OtherSid remain.
    EXPECT_TRUE(formDataSubkeys(UserSid).empty());
    auto dataKey = RegKey::open(RegRoot::Users, dustkeel::ProtectedStorageDataKey(UserSid));
    ASSERT_TRUE(dataKey) << "the Data key itself stays";
    EXPECT_TRUE(dataKey->hasValue("own"));
    EXPECT_EQ(formDataSubkeys(OtherSid), (std::vector<std::string>{"A", "B"}));
    const auto info = sim::serviceInfo("DustvaneService");
    // The service reports start-pending, then running, then stopped, which shows that it ends by
    // itself once the deletion is done.
    EXPECT_EQ(info->reportedStates,
              (std::vector<uint32_t>{svc::state::StartPending, svc::state::Running, svc::state::Stopped}));
}

TEST_F(DustkeelTest, MissingOrForgedSidChangesNothingAndTheServiceStopsByItself) {
    ASSERT_EQ(run({"/INSTALL", "/SILENT"}), 0);
    seedFormData(UserSid);
    // A forged value that would lead into another user's hive.
    const std::string forged = OtherSid + "\\SOFTWARE\\Microsoft\\Protected Storage System Provider\\" + OtherSid;
    seedFormData(OtherSid);
    // The case without a value must come first: storeSid only overwrites, so once a value is
    // stored, later iterations cannot return to having none.
    for (const std::optional<std::string>& sid : std::vector<std::optional<std::string>>{
             std::nullopt, "", "S-1-5-21-1004336348-1177238915-682003330-100x", forged}) {
        SCOPED_TRACE(sid.value_or("<no value>"));
        if (sid) storeSid(*sid);
        ASSERT_TRUE(startService());
        EXPECT_EQ(sim::serviceInfo("DustvaneService")->state, svc::state::Stopped);
        // For every stored value that is missing, empty, contains a non-digit or leads into
        // another path, both users' data stays complete and the service still reaches Stopped.
        EXPECT_EQ(formDataSubkeys(UserSid), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(formDataSubkeys(OtherSid), (std::vector<std::string>{"A", "B"}));
    }
}

TEST_F(DustkeelTest, StartedOutsideTheServiceManagerItEndsWithAnError) {
    // Called directly with no arguments and no service manager, the entry point returns 1 and
    // shows no message box.
    EXPECT_EQ(dustkeel::RunDustkeelService({}), 1);
    EXPECT_TRUE(sim::messageBoxes().empty());
}

}  // namespace
