// Service control manager, registry-tree and environment behaviour the
// helper service and the plug-ins rely on, checked against the sim and
// against Windows: the errors of a missing, duplicate or stopped service,
// the status a stopped service's interrogation reports, deleting a key tree,
// and the environment lookups.
#include <gtest/gtest.h>

#include "platform/environment.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/registry_tree.h"
#include "platform/service.h"
#include "platform/system.h"
#include "tests/platform/contract_support.h"

namespace {

namespace svc = platform::service;

// The tests register the service under this name, and removeService deletes any service with it
// before and after each test.
const std::string TestService = "QuillmoorContractService";

class ServiceContract : public ::testing::Test {
protected:
    void SetUp() override { removeService(); }
    void TearDown() override { removeService(); }

    // Opens the manager with the connect right, then the service with the delete right, and
    // deletes it; if either open fails, nothing is done, so a missing service is no error.
    static void removeService() {
        if (auto manager = svc::openManager(svc::access::ManagerConnect))
            if (auto service = svc::openService(*manager, TestService, svc::access::Delete))
                svc::deleteService(*service);
    }
    static svc::Definition definition() {
        // Registered only: the program is never started.
        return {TestService, "Quillmoor contract test", "\"C:\\No Such Folder\\none.exe\"", true};
    }
};

TEST_F(ServiceContract, MissingDuplicateAndDeletedServices) {
    auto manager = svc::openManager(svc::access::ManagerAllAccess);
    ASSERT_TRUE(manager);
    // Before the service is created, opening it fails with ServiceDoesNotExist.
    EXPECT_FALSE(svc::openService(*manager, TestService, svc::access::Start));
    EXPECT_EQ(platform::lastError(), svc::error::ServiceDoesNotExist);

    {
        auto created = svc::createService(*manager, definition());
        ASSERT_TRUE(created);
        // A second create under the same name fails with ServiceExists, and the first handle can
        // still delete the service.
        EXPECT_FALSE(svc::createService(*manager, definition()));
        EXPECT_EQ(platform::lastError(), svc::error::ServiceExists);
        EXPECT_TRUE(svc::deleteService(*created));
    }
    // Once deleted, with created out of scope, the service can no longer be opened.
    EXPECT_FALSE(svc::openService(*manager, TestService, svc::access::Start));
}

TEST_F(ServiceContract, AStoppedServiceReportsItsStateWhenInterrogatedOrStopped) {
    auto manager = svc::openManager(svc::access::ManagerAllAccess);
    ASSERT_TRUE(manager);
    ASSERT_TRUE(svc::createService(*manager, definition()));
    auto service = svc::openService(*manager, TestService,
                                    svc::access::Start | svc::access::Stop | svc::access::Interrogate);
    ASSERT_TRUE(service);
    // On the stopped service, both Interrogate and Stop fail with ServiceNotActive, yet the result
    // still reports the Stopped state.
    for (uint32_t code : {svc::control::Interrogate, svc::control::Stop}) {
        const auto result = svc::controlService(*service, code);
        EXPECT_FALSE(result.succeeded) << code;
        EXPECT_EQ(platform::lastError(), svc::error::ServiceNotActive) << code;
        EXPECT_EQ(result.currentState, svc::state::Stopped) << code;
    }
    // Without the right asked for, the control is refused.
    auto startOnly = svc::openService(*manager, TestService, svc::access::Start);
    ASSERT_TRUE(startOnly);
    // startOnly lacks the Stop right, and the test expects AccessDenied rather than
    // ServiceNotActive.
    EXPECT_FALSE(svc::controlService(*startOnly, svc::control::Stop).succeeded);
    EXPECT_EQ(platform::lastError(), platform::win_error::AccessDenied);
}

TEST(RegistryTreeContract, DeletesAKeyWithEverythingBelowItAndNeverARoot) {
    using platform::RegKey;
    using platform::RegRoot;
    // Appending "Tree" keeps this key apart from the RegistryContract base, and it is removed
    // before and after the test.
    const std::string base = contract::RegistryTestKey + "Tree";
    contract::removeKeyTree(RegRoot::CurrentUser, base);
    // Gone gets two branches, A\A1 holding a value and B holding a value with an empty name,
    // beside a sibling key Stays that must survive.
    RegKey::create(RegRoot::CurrentUser, base + "\\Gone\\A\\A1")->writeString("v", "1");
    RegKey::create(RegRoot::CurrentUser, base + "\\Gone\\B")->writeString("", "default");
    RegKey::create(RegRoot::CurrentUser, base + "\\Stays")->writeString("v", "1");

    // Gone is deleted with everything below it, while Stays is left in place.
    EXPECT_TRUE(platform::deleteRegKeyTree(RegRoot::CurrentUser, base + "\\Gone"));
    EXPECT_FALSE(RegKey::open(RegRoot::CurrentUser, base + "\\Gone"));
    EXPECT_TRUE(RegKey::open(RegRoot::CurrentUser, base + "\\Stays"));
    // A second delete of Gone fails because it is gone, and "\\" and "" both name the root itself,
    // which is refused.
    EXPECT_FALSE(platform::deleteRegKeyTree(RegRoot::CurrentUser, base + "\\Gone"));
    EXPECT_FALSE(platform::deleteRegKeyTree(RegRoot::CurrentUser, "\\"));
    EXPECT_FALSE(platform::deleteRegKeyTree(RegRoot::CurrentUser, ""));
    contract::removeKeyTree(RegRoot::CurrentUser, base);
}

TEST(EnvironmentContract, LookupsGiveFullPathsAndUndefinedNamesStay) {
    const auto windows = platform::windowsFolder();
    ASSERT_TRUE(windows);
    // The Windows folder is a full path, a drive letter followed by ":\", with no trailing
    // backslash.
    EXPECT_EQ(windows->substr(1, 2), ":\\");
    EXPECT_NE(windows->back(), '\\');

    // %userprofile% is expanded whatever its case, into a full path that keeps the trailing "\x".
    const auto profile = platform::expandEnvironmentStrings("%userprofile%\\x");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->substr(1, 2), ":\\") << *profile;
    EXPECT_TRUE(profile->ends_with("\\x"));
    // An undefined variable is left as written, percent signs included, and a lone percent sign
    // stays plain text.
    EXPECT_EQ(platform::expandEnvironmentStrings("%QuillmoorNoSuchVariable%\\x"),
              std::optional<std::string>("%QuillmoorNoSuchVariable%\\x"));
    EXPECT_EQ(platform::expandEnvironmentStrings("100% sure"), std::optional<std::string>("100% sure"));
    const auto user = platform::userName();
    ASSERT_TRUE(user);
    // The user name must be present and non-empty.
    EXPECT_FALSE(user->empty());
}

}  // namespace
