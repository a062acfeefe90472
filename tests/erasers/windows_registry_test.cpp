// The registry erasers of the [Windows] section (Run, Search and Open/Save
// histories), the swap-file request and the registry count line.
#include <gtest/gtest.h>

#include "erasers/windows.h"
#include "platform/error.h"
#include "tests/erasers/eraser_fixture.h"

namespace {

// Key paths begin with a backslash and carry no root; the root comes from the call that uses them.
const std::string RunMru = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";
const std::string AcMru = "\\Software\\Microsoft\\Search Assistant\\ACMru";
const std::string OpenSaveMru =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU";
const std::string MemoryManagement =
    "\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";

using Names = std::vector<std::string>;
using Lines = std::vector<std::string>;

// ---- RegistryCountLine -----------------------------------------------------

TEST(RegistryCountLineTest, SingularForZeroAndOnePluralAbove) {
    // 0 and 1 take the singular wording, 2 and up the plural; 5000000000 is beyond 32 bits, so the
    // count must be carried and printed as a 64-bit number.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0 registry entry was erased."},
        {1, "1 registry entry was erased."},
        {2, "2 registry entries were erased."},
        {6, "6 registry entries were erased."},
        {5000000000LL, "5000000000 registry entries were erased."},
    };
    for (const auto& [count, line] : cases) EXPECT_EQ(RegistryCountLine(count), line);
}

// ---- EraseRunMru -----------------------------------------------------------

struct RunMruCase {
    // Whether the RunMRU key exists, the value names put into it, and the one line expected.
    const char* name;
    bool keyExists;
    Names values;
    const char* line;
};

class RunMruTest : public EraserTest, public ::testing::WithParamInterface<RunMruCase> {};

TEST_P(RunMruTest, DeletesEveryValueAndLogsTheCount) {
    const RunMruCase& c = GetParam();
    if (c.keyExists) addKeyWithValues(RunMru, c.values);
    // Preset counts show how the eraser treats them: the item count is replaced by the number of
    // deleted values, the run count is raised by it. With three values, 9 becomes 3 and 4 becomes
    // 7.
    EraseCounters.RunRegistryEntries = 4;
    EraseCounters.ItemRegistryEntries = 9;

    EraseRunMru(log());

    EXPECT_EQ(lines(), Lines{c.line});
    EXPECT_EQ(EraseCounters.ItemRegistryEntries, static_cast<int64_t>(c.values.size()));
    EXPECT_EQ(EraseCounters.RunRegistryEntries, 4 + static_cast<int64_t>(c.values.size()));
    // The key itself survives with no values left, and a missing key is not created.
    EXPECT_EQ(keyExists(RunMru), c.keyExists);
    if (c.keyExists) {
        EXPECT_EQ(valueNamesOf(RunMru), Names{});
    }
}

// MRUList is counted like any other value, so two entries plus the list make 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunMruTest,
    ::testing::Values(RunMruCase{"MissingKey", false, {}, "0 registry entry was erased."},
                      RunMruCase{"EmptyKey", true, {}, "0 registry entry was erased."},
                      RunMruCase{"OneValue", true, {"a"}, "1 registry entry was erased."},
                      RunMruCase{"TwoAndMruList", true, {"a", "b", "MRUList"},
                                 "3 registry entries were erased."}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- EraseSearchMru --------------------------------------------------------

TEST_F(EraserTest, SearchMruDeletesTheValuesOfEverySubkeyOnly) {
    // The ACMru key's own value stays; only the values of its subkeys go, 2 + 1 + 0 = 3, added to
    // the run's 2 to give 5. A subkey without values adds nothing.
    addKeyWithValues(AcMru, {"own"});
    addKeyWithValues(AcMru + "\\5001", {"0", "1"});
    addKeyWithValues(AcMru + "\\5603", {"0"});
    addKeyWithValues(AcMru + "\\5647", {});
    EraseCounters.RunRegistryEntries = 2;

    EraseSearchMru(log());

    EXPECT_EQ(lines(), Lines{"3 registry entries were erased."});
    EXPECT_EQ(EraseCounters.ItemRegistryEntries, 3);
    EXPECT_EQ(EraseCounters.RunRegistryEntries, 5);
    EXPECT_EQ(valueNamesOf(AcMru), Names{"own"});
    for (const char* subkey : {"\\5001", "\\5603", "\\5647"})
        EXPECT_EQ(valueNamesOf(AcMru + subkey), Names{}) << subkey;
}

// Without the key the item count is still reset, from 5 to 0, and the zero line is logged.
TEST_F(EraserTest, SearchMruWithoutTheKeyLogsZero) {
    EraseCounters.ItemRegistryEntries = 5;
    EraseSearchMru(log());
    EXPECT_EQ(lines(), Lines{"0 registry entry was erased."});
    EXPECT_EQ(EraseCounters.ItemRegistryEntries, 0);
    EXPECT_EQ(EraseCounters.RunRegistryEntries, 0);
}

// ---- EraseDialogMru --------------------------------------------------------

struct DialogMruCase {
    // The OpenSaveMRU key's own values and its subkeys with their values, the lines expected after
    // the heading, and how many entries the run total must gain.
    const char* name;
    bool keyExists;
    Names ownValues;
    std::vector<std::pair<std::string, Names>> subkeys;
    Lines expectedLines;  // after the heading line
    int64_t erased;
};

class DialogMruTest : public EraserTest, public ::testing::WithParamInterface<DialogMruCase> {};

TEST_P(DialogMruTest, LogsOneLineCarryingTheItemTotal) {
    const DialogMruCase& c = GetParam();
    if (c.keyExists) addKeyWithValues(OpenSaveMru, c.ownValues);
    for (const auto& [subkey, values] : c.subkeys) addKeyWithValues(OpenSaveMru + "\\" + subkey, values);
    EraseCounters.RunRegistryEntries = 10;
    EraseCounters.ItemRegistryEntries = 3;
    // A heading written before the eraser shows that the eraser only appends after it.
    log().addLine("Erasing Dialog History ...");

    EraseDialogMru(log());

    Lines expected{"Erasing Dialog History ..."};
    expected.insert(expected.end(), c.expectedLines.begin(), c.expectedLines.end());
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(EraseCounters.RunRegistryEntries, 10 + c.erased);
    // A missing key leaves the item count at its earlier 3 and, as the MissingKey case's empty
    // line list shows, logs nothing; with the key, the item count becomes the number erased.
    EXPECT_EQ(EraseCounters.ItemRegistryEntries, c.keyExists ? c.erased : 3);
    if (!c.keyExists) return;
    EXPECT_EQ(valueNamesOf(OpenSaveMru), Names{});
    for (const auto& [subkey, values] : c.subkeys)
        EXPECT_EQ(valueNamesOf(OpenSaveMru + "\\" + subkey), Names{}) << subkey;
}

// The key's own values count here too: 1 own + 3 in txt + 2 in doc = 6. A subkey named * is
// handled like any other.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogMruTest,
    ::testing::Values(
        DialogMruCase{"MissingKey", false, {}, {}, {}, 0},
        DialogMruCase{"EmptyKey", true, {}, {}, {"0 registry entry was erased."}, 0},
        DialogMruCase{"OwnValueAndTwoSubkeys",
                      true,
                      {"MRUList"},
                      {{"txt", {"a", "b", "MRUList"}}, {"doc", {"a", "MRUList"}}},
                      {"6 registry entries were erased."},
                      6},
        DialogMruCase{"SubkeyOnly", true, {}, {{"*", {"a"}}}, {"1 registry entry was erased."}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- ScheduleSwapFileClearing ----------------------------------------------

struct SwapFileCase {
    // An OS version and whether ClearPageFileAtShutdown must end up set for it.
    const char* name;
    platform::OsVersion version;
    bool valueSet;
};

class SwapFileTest : public EraserTest, public ::testing::WithParamInterface<SwapFileCase> {};

// Only Windows 5.x on NT gets the value; for any other version the Memory Management key is not
// even created, and nothing is logged either way.
TEST_P(SwapFileTest, SetsClearPageFileAtShutdownOnlyOnNewWinNt) {
    const SwapFileCase& c = GetParam();
    sim::setOsVersion(c.version);

    ScheduleSwapFileClearing();

    auto key = platform::RegKey::open(platform::RegRoot::LocalMachine, MemoryManagement);
    if (c.valueSet) {
        ASSERT_TRUE(key);
        EXPECT_EQ(key->readDword("ClearPageFileAtShutdown"), 1u);
    } else {
        EXPECT_FALSE(key.has_value());
    }
    EXPECT_TRUE(lines().empty());
}

// XP and 2000 set the value; 98 (not NT), NT 4.0 and Vista do not.
INSTANTIATE_TEST_SUITE_P(
    Versions, SwapFileTest,
    ::testing::Values(SwapFileCase{"Xp", {5, 1, 2600, true}, true},
                      SwapFileCase{"Windows2000", {5, 0, 2195, true}, true},
                      SwapFileCase{"Windows98", {4, 10, 1998, false}, false},
                      SwapFileCase{"Nt4", {4, 0, 1381, true}, false},
                      SwapFileCase{"Vista", {6, 0, 6000, true}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An existing 0 is overwritten with 1, not kept.
TEST_F(EraserTest, SwapFileOverwritesAnExistingZero) {
    auto key = platform::RegKey::create(platform::RegRoot::LocalMachine, MemoryManagement);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->writeDword("ClearPageFileAtShutdown", 0));
    ScheduleSwapFileClearing();
    EXPECT_EQ(key->readDword("ClearPageFileAtShutdown"), 1u);
}

}  // namespace
