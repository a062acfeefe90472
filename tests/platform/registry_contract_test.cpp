// Registry behaviour the program relies on, checked against the sim and
// against Windows: key creation and opening, value types, value and subkey
// order, deletion.
#include <gtest/gtest.h>

#include <set>

#include "platform/registry.h"
#include "tests/platform/contract_support.h"

using platform::RegKey;
using platform::RegRoot;

namespace {

// SetUp and TearDown both remove the whole tree under base, so each test starts without it and
// leaves nothing behind for the next.
class RegistryContract : public ::testing::Test {
protected:
    void SetUp() override { contract::removeKeyTree(RegRoot::CurrentUser, base); }
    void TearDown() override { contract::removeKeyTree(RegRoot::CurrentUser, base); }

    // Creates base\subPath under CurrentUser and logs a failed creation with the path; the key is
    // returned open.
    RegKey createKey(const std::string& subPath) {
        auto key = RegKey::create(RegRoot::CurrentUser, base + "\\" + subPath);
        EXPECT_TRUE(key.has_value()) << subPath;
        return std::move(*key);
    }

    // Every key these tests make lies under this path in CurrentUser.
    const std::string base = contract::RegistryTestKey;
};

TEST_F(RegistryContract, CreateMakesMissingParentsAndOpenFindsThemWithLeadingBackslash) {
    // SetUp has just removed the tree, so base cannot be opened yet.
    EXPECT_FALSE(RegKey::open(RegRoot::CurrentUser, base).has_value());
    // One create call makes both missing levels, Outer and Inner.
    ASSERT_TRUE(RegKey::create(RegRoot::CurrentUser, base + "\\Outer\\Inner").has_value());
    // A leading backslash is accepted, and the following open shows that names match in any letter
    // case.
    EXPECT_TRUE(RegKey::open(RegRoot::CurrentUser, "\\" + base + "\\Outer").has_value());
    EXPECT_TRUE(RegKey::open(RegRoot::CurrentUser, base + "\\outer\\INNER").has_value());
    EXPECT_FALSE(RegKey::open(RegRoot::CurrentUser, base + "\\Outer\\Missing").has_value());
}

TEST_F(RegistryContract, StringAndDwordValuesRoundTripAndOtherTypesReadAsMissing) {
    RegKey key = createKey("Values");
    ASSERT_TRUE(key.writeString("Text", "C:\\Program Files\\x.exe"));
    // 0xFFFFFFFE checks that all 32 bits come back unsigned.
    ASSERT_TRUE(key.writeDword("Number", 0xFFFFFFFEu));
    ASSERT_TRUE(key.writeString("Empty", ""));

    auto reopened = RegKey::open(RegRoot::CurrentUser, base + "\\Values");
    ASSERT_TRUE(reopened.has_value());
    EXPECT_EQ(reopened->readString("Text"), "C:\\Program Files\\x.exe");
    EXPECT_EQ(reopened->readString("TEXT"), "C:\\Program Files\\x.exe");
    EXPECT_EQ(reopened->readDword("Number"), 0xFFFFFFFEu);
    // An empty string value reads back as "", which differs from a missing value (no value at
    // all).
    EXPECT_EQ(reopened->readString("Empty"), "");
    // A value read as the wrong type gives nothing, just like a missing name.
    EXPECT_FALSE(reopened->readDword("Text").has_value());
    EXPECT_FALSE(reopened->readString("Number").has_value());
    EXPECT_FALSE(reopened->readString("Missing").has_value());
    EXPECT_TRUE(reopened->hasValue("number"));
    EXPECT_FALSE(reopened->hasValue("Missing"));
}

// Windows lists values in creation order and Wine sorts them, so only the
// set of names is pinned here; the sim keeps Windows' order.
TEST_F(RegistryContract, ValueNamesAreListedOnceInTheirFirstSpelling) {
    RegKey key = createKey("Names");
    for (const char* name : {"b", "MRUList", "a"}) ASSERT_TRUE(key.writeString(name, name));
    // "MRULIST" names the same value as "MRUList": the data is replaced, but the listed name keeps
    // its first spelling, so there are still three names.
    ASSERT_TRUE(key.writeString("MRULIST", "changed"));
    auto names = key.valueNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"a", "b", "MRUList"}));
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(key.readString("mrulist"), "changed");

    // Deleting "A" removes "a", so a second delete finds nothing and fails.
    EXPECT_TRUE(key.deleteValue("A"));
    EXPECT_FALSE(key.deleteValue("a"));
    names = key.valueNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"b", "MRUList"}));
}

// Windows sorts subkeys by their upper-cased names and Wine by lower-cased
// ones; the two agree for letters and digits, which is what is pinned here.
TEST_F(RegistryContract, SubkeyNamesComeSortedWithoutRegardToCase) {
    // Each createKey makes Keys and one child under it; the expected order ignores case and puts
    // digits first: 9lives, alpha, Beta, beta2, gamma, Zed.
    for (const char* name : {"gamma", "Beta", "alpha", "Zed", "9lives", "beta2"}) createKey(std::string("Keys\\") + name);
    auto key = RegKey::open(RegRoot::CurrentUser, base + "\\Keys");
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->subkeyNames(), (std::vector<std::string>{"9lives", "alpha", "Beta", "beta2", "gamma", "Zed"}));
    // Creating the children put no values in Keys itself.
    EXPECT_TRUE(key->valueNames().empty());
}

TEST_F(RegistryContract, DeleteRemovesOnlyKeysWithoutSubkeys) {
    createKey("Parent\\Child");
    // Parent still has the subkey Child, so deleting Parent is refused; the child is then deleted
    // through a lower-case name with a leading backslash.
    EXPECT_FALSE(platform::deleteRegKey(RegRoot::CurrentUser, base + "\\Parent"));
    EXPECT_TRUE(platform::deleteRegKey(RegRoot::CurrentUser, "\\" + base + "\\Parent\\child"));
    EXPECT_FALSE(RegKey::open(RegRoot::CurrentUser, base + "\\Parent\\Child").has_value());
    EXPECT_FALSE(platform::deleteRegKey(RegRoot::CurrentUser, base + "\\Parent\\Child"));
    // With Child gone, Parent has no subkeys and can be deleted.
    EXPECT_TRUE(platform::deleteRegKey(RegRoot::CurrentUser, base + "\\Parent"));
}

TEST_F(RegistryContract, AHandleToADeletedKeyNoLongerWrites) {
    RegKey key = createKey("Doomed");
    ASSERT_TRUE(key.writeString("Before", "1"));
    ASSERT_TRUE(platform::deleteRegKey(RegRoot::CurrentUser, base + "\\Doomed"));
    // The handle is still held after its key was deleted, but writing through it fails and does
    // not bring the key back.
    EXPECT_FALSE(key.writeString("After", "2"));
    EXPECT_FALSE(RegKey::open(RegRoot::CurrentUser, base + "\\Doomed").has_value());
}

}  // namespace
