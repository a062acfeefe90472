// The sim's registry order where Wine differs from Windows: values in
// creation order, subkeys sorted by their upper-cased names.
#include <gtest/gtest.h>

#include "platform/registry.h"
#include "platform/sim/sim.h"

using platform::RegKey;
using platform::RegRoot;

namespace {

// Resets the sim around each test, so each test starts with an empty registry.
class SimRegistry : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    // The contract tests of this executable run on whatever machine is left.
    void TearDown() override { sim::reset(); }
};

TEST_F(SimRegistry, ValuesKeepCreationOrderAndAnOverwrittenValueItsPlace) {
    auto key = RegKey::create(RegRoot::CurrentUser, "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU");
    ASSERT_TRUE(key.has_value());
    // Names compare without regard to case, so "MRULIST" below overwrites the value "MRUList".
    for (const char* name : {"b", "MRUList", "a", "Zeta", "c"}) ASSERT_TRUE(key->writeString(name, name));
    ASSERT_TRUE(key->writeDword("MRULIST", 7));
    // The overwritten value keeps its first spelling and its place, second in creation order.
    EXPECT_EQ(key->valueNames(), (std::vector<std::string>{"b", "MRUList", "a", "Zeta", "c"}));
    EXPECT_EQ(key->readDword("mrulist"), 7u);
    // The overwrite made it a DWORD, so reading it as a string fails.
    EXPECT_FALSE(key->readString("MRUList").has_value());
    ASSERT_TRUE(key->deleteValue("A"));
    ASSERT_TRUE(key->writeString("A", "again"));
    // Deleting "A" removed "a"; the value written again is appended at the end with the new
    // spelling.
    EXPECT_EQ(key->valueNames(), (std::vector<std::string>{"b", "MRUList", "Zeta", "c", "A"}));
}

TEST_F(SimRegistry, SubkeysSortByUpperCasedNames) {
    for (const char* name : {"gamma", "_under", "Beta", "alpha", "Zed", "9lives"})
        ASSERT_TRUE(RegKey::create(RegRoot::CurrentUser, std::string("Software\\ACMru\\") + name).has_value());
    auto key = RegKey::open(RegRoot::CurrentUser, "Software\\ACMru");
    ASSERT_TRUE(key.has_value());
    // Upper-cased, '9' sorts below 'A' and '_' above 'Z', so "_under" comes last.
    EXPECT_EQ(key->subkeyNames(), (std::vector<std::string>{"9lives", "alpha", "Beta", "gamma", "Zed", "_under"}));
}

TEST_F(SimRegistry, AFreshRegistryIsEmpty) {
    for (auto root : {RegRoot::CurrentUser, RegRoot::LocalMachine, RegRoot::Users, RegRoot::ClassesRoot}) {
        // An empty path opens the root itself.
        auto key = RegKey::open(root, "");
        ASSERT_TRUE(key.has_value());
        EXPECT_TRUE(key->subkeyNames().empty());
        EXPECT_TRUE(key->valueNames().empty());
    }
}

}  // namespace
