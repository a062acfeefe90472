// The Firefox and Netscape erasers on the simulated machine: the member
// table (targets, which process each ends, counts and hand-over), the shared
// count of the AutoFormData pairs, the profile walk (dot-folders, links, a
// missing %AppData%), cache subfolders, guarded and unguarded length reads,
// and counts only for files really gone.
#include <gtest/gtest.h>

#include <functional>

#include "erasers/mozilla.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/sim/sim_browsers.h"
#include "tests/erasers/eraser_fixture.h"

namespace {

const char* const Placeholder = "0 file was erased.";
// AppData for the simulated user. Both profile roots below are built from it.
const std::string AppData = "C:\\Documents and Settings\\Owner\\Application Data";
const std::string FirefoxProfiles = AppData + "\\Mozilla\\Firefox\\Profiles";
const std::string NetscapeProfiles = AppData + "\\Mozilla\\Profiles";
const std::string Firefox = FirefoxProfiles + "\\abcd1234.default";
// A Netscape data folder is a ".slt" folder inside a profile folder, not the profile folder
// itself.
const std::string Netscape = NetscapeProfiles + "\\default\\x1y2z3.slt";

using Routine = void (*)(const std::string&, int32_t, platform::ui::Memo&);

class MozillaTest : public EraserTest {
protected:
    // Adds the Placeholder and then calls the routine with the same method name and pass count
    // every time, so lines() shows the routine's last line.
    void run(Routine routine) {
        log().addLine(Placeholder);
        routine("DoD", 2, log());
    }
    static bool exists(const std::string& path) { return platform::fileExists(path); }
    static bool running(uint32_t id) {
        for (const auto& process : sim::runningProcesses())
            if (process.id == id) return true;
        return false;
    }
};

// Every kind of target in one Firefox profile and one Netscape data folder.
void seedBothBrowsers() {
    // Seeds the same files in both data folders. prefs.js is never a target, so it must survive
    // every member.
    for (const auto& folder : {Firefox, Netscape}) {
        sim::writeFile(folder + "\\Cache\\_CACHE_001_", std::string(100, 'c'));
        sim::writeFile(folder + "\\Cache\\deeper\\_CACHE_002_", std::string(7, 'd'));
        sim::writeFile(folder + "\\history.dat", std::string(30, 'h'));
        sim::writeFile(folder + "\\cookies.txt", std::string(20, 'k'));
        sim::writeFile(folder + "\\formhistory.dat", std::string(1000, 'f'));
        sim::writeFile(folder + "\\signons.txt", std::string(10, 's'));
        sim::writeFile(folder + "\\a1b2.s", std::string(4, 's'));
        sim::writeFile(folder + "\\c3d4.w", std::string(5, 'w'));
        sim::writeFile(folder + "\\prefs.js", "user_pref");
    }
}

struct MemberCase {
    const char* name;
    Routine routine;
    std::vector<std::string> erased;  // the paths that go; every other seeded file stays
    const char* lastLine;
    bool handsOver;
    // Compared to lower-case names, while the Netscape process is started as "NETSCP.EXE".
    // Matching therefore ignores case.
    const char* endsProcess;  // the browser process the routine ends, or nullptr
};

class MemberTable : public MozillaTest, public ::testing::WithParamInterface<MemberCase> {};

// The expected paths are every seeded path minus the case's targets. Cache\deeper\_CACHE_002_ is
// in no list, so no member removes it.
TEST_P(MemberTable, ErasesItsTargetsOnly) {
    const MemberCase& c = GetParam();
    seedBothBrowsers();
    const std::vector<std::string> before = sim::allPaths();
    const uint32_t firefox = sim::addProcess("firefox.exe");
    const uint32_t netscape = sim::addProcess("C:\\Program Files\\Netscape\\NETSCP.EXE");
    // Members that continue a count report 9 + 1 files, as Signons does with 90 + 10 bytes and
    // WFiles with 90 + 5. FormHistory and SFiles start afresh.
    EraseCounters.ItemFiles = 9;  // a routine that continues a count finds this
    EraseCounters.ItemBytes = 90;

    run(c.routine);

    std::vector<std::string> expected;
    for (const auto& path : before)
        if (std::find(c.erased.begin(), c.erased.end(), path) == c.erased.end()) expected.push_back(path);
    EXPECT_EQ(sim::allPaths(), expected);
    EXPECT_EQ(lines(), std::vector<std::string>{c.lastLine});
    // A member that hands over leaves its item count in the run total. The others leave the run
    // total at 0.
    EXPECT_EQ(EraseCounters.RunFiles, c.handsOver ? EraseCounters.ItemFiles : 0);
    EXPECT_EQ(running(firefox), std::string(c.endsProcess ? c.endsProcess : "") != "firefox.exe");
    EXPECT_EQ(running(netscape), std::string(c.endsProcess ? c.endsProcess : "") != "netscp.exe");
}

INSTANTIATE_TEST_SUITE_P(
    Members, MemberTable,
    ::testing::Values(
        MemberCase{"FirefoxCache", EraseFirefoxCache, {Firefox + "\\Cache\\_CACHE_001_"},
                   "1 files were erased, 100 Bytes hard disk space was released.", true, nullptr},
        MemberCase{"FirefoxCookies", EraseFirefoxCookies, {Firefox + "\\cookies.txt"},
                   "1 files were erased, 20 Bytes hard disk space was released.", true, nullptr},
        MemberCase{"FirefoxFormHistory", EraseFirefoxFormHistory, {Firefox + "\\formhistory.dat"},
                   "1 files were erased, 1000 Bytes hard disk space was released.", false, "firefox.exe"},
        MemberCase{"FirefoxSignons", EraseFirefoxSignons, {Firefox + "\\signons.txt"},
                   "10 files were erased, 100 Bytes hard disk space was released.", true, nullptr},
        MemberCase{"FirefoxHistory", EraseFirefoxHistory, {Firefox + "\\history.dat"},
                   "1 files were erased, 30 Bytes hard disk space was released.", true, "firefox.exe"},
        MemberCase{"NetscapeCache", EraseNetscapeCache, {Netscape + "\\Cache\\_CACHE_001_"},
                   "1 files were erased, 100 Bytes hard disk space was released.", true, nullptr},
        MemberCase{"NetscapeCookies", EraseNetscapeCookies, {Netscape + "\\cookies.txt"},
                   "1 files were erased, 20 Bytes hard disk space was released.", true, nullptr},
        MemberCase{"NetscapeSFiles", EraseNetscapeSFiles, {Netscape + "\\a1b2.s"},
                   "1 files were erased, 4 Bytes hard disk space was released.", false, nullptr},
        MemberCase{"NetscapeWFiles", EraseNetscapeWFiles, {Netscape + "\\c3d4.w"},
                   "10 files were erased, 95 Bytes hard disk space was released.", true, nullptr},
        MemberCase{"NetscapeHistory", EraseNetscapeHistory, {Netscape + "\\history.dat"},
                   "1 files were erased, 30 Bytes hard disk space was released.", true, "netscp.exe"}),
    [](const auto& info) { return std::string(info.param.name); });

// FormHistory starts the pair's count afresh, ignoring the preset 5, and hands nothing over.
// Signons, called without a new Placeholder, ends it with 1 + 1 files and 1000 + 20 bytes.
TEST_F(MozillaTest, AutoFormDataPairsShareOneCount) {
    sim::writeFile(Firefox + "\\formhistory.dat", std::string(1000, 'f'));
    sim::writeFile(Firefox + "\\signons.txt", std::string(20, 's'));
    sim::writeFile(Netscape + "\\a.s", std::string(3, 's'));
    sim::writeFile(Netscape + "\\b.w", std::string(4, 'w'));
    EraseCounters.ItemFiles = 5;

    run(EraseFirefoxFormHistory);
    EXPECT_EQ(EraseCounters.RunFiles, 0);
    EraseFirefoxSignons("DoD", 2, log());
    EXPECT_EQ(lines(), std::vector<std::string>{"2 files were erased, 1020 Bytes hard disk space was released."});
    EXPECT_EQ(EraseCounters.RunFiles, 2);
    EXPECT_EQ(EraseCounters.RunBytes, 1020);

    log().clear();
    run(EraseNetscapeSFiles);
    // The second pair adds its 2 files to the run total, which goes from 2 to 4.
    EraseNetscapeWFiles("DoD", 2, log());
    EXPECT_EQ(lines(), std::vector<std::string>{"2 files were erased, 7 Bytes hard disk space was released."});
    EXPECT_EQ(EraseCounters.RunFiles, 4);
}

// Every ".slt" folder of every profile is searched. The 100 and 200 bytes add to the preset
// totals: 1 + 2 = 3 files and 1 + 300 = 301 bytes.
TEST_F(MozillaTest, EveryNetscapeDataFolderOfEveryProfileIsErased) {
    sim::writeFile(NetscapeProfiles + "\\alice\\aa11.slt\\cookies.txt", std::string(100, 'a'));
    sim::writeFile(NetscapeProfiles + "\\bob\\bb22.slt\\cookies.txt", std::string(200, 'b'));
    sim::writeFile(NetscapeProfiles + "\\bob\\cookies.txt", "profile folder itself: not a data folder");
    EraseCounters.RunFiles = 1;
    EraseCounters.RunBytes = 1;

    run(EraseNetscapeCookies);

    EXPECT_EQ(lines(), std::vector<std::string>{"2 files were erased, 300 Bytes hard disk space was released."});
    EXPECT_EQ(EraseCounters.RunFiles, 3);
    EXPECT_EQ(EraseCounters.RunBytes, 301);
    EXPECT_TRUE(exists(NetscapeProfiles + "\\bob\\cookies.txt"));
}

// Dot-folders and junctions are not entered, whether the junction is a profile or a Cache folder.
// All three runs leave only the Placeholder.
TEST_F(MozillaTest, DotFoldersAndLinksAreNotEntered) {
    sim::writeFile(FirefoxProfiles + "\\.hidden\\cookies.txt", "dot profile");
    sim::writeFile("C:\\Elsewhere\\cookies.txt", "not a profile");
    sim::writeFile("C:\\Elsewhere\\Cache\\file", "not a cache");
    sim::addJunction(FirefoxProfiles + "\\linked", "C:\\Elsewhere");
    sim::addJunction(Firefox + "\\Cache", "C:\\Elsewhere\\Cache");
    sim::writeFile(NetscapeProfiles + "\\default\\.dot\\cookies.txt", "dot data folder");

    run(EraseFirefoxCookies);
    run(EraseFirefoxCache);
    run(EraseNetscapeCookies);

    EXPECT_TRUE(exists(FirefoxProfiles + "\\.hidden\\cookies.txt"));
    EXPECT_TRUE(exists("C:\\Elsewhere\\cookies.txt"));
    EXPECT_TRUE(exists("C:\\Elsewhere\\Cache\\file"));
    EXPECT_TRUE(exists(NetscapeProfiles + "\\default\\.dot\\cookies.txt"));
    EXPECT_EQ(lines(), (std::vector<std::string>{Placeholder, Placeholder, Placeholder}));
}

// The junction inside Cache goes uncounted and its target keeps its data. Only the 6-byte page is
// counted.
TEST_F(MozillaTest, TargetThatIsALinkIsRemovedAsALinkOnly) {
    sim::writeFile("C:\\Data\\keep.txt", "the link's target");
    sim::addJunction(Firefox + "\\Cache\\link", "C:\\Data");
    sim::writeFile(Firefox + "\\Cache\\page", "cached");

    run(EraseFirefoxCache);

    EXPECT_EQ(sim::fileContent("C:\\Data\\keep.txt"), "the link's target");
    EXPECT_FALSE(exists(Firefox + "\\Cache\\page"));
    EXPECT_EQ(lines(), std::vector<std::string>{"1 files were erased, 6 Bytes hard disk space was released."});
}

// Only this name is removed and the other name keeps the data. Nothing is counted for it.
TEST_F(MozillaTest, TargetWithAnotherNameLosesOnlyThisNameUncounted) {
    sim::writeFile(Firefox + "\\cookies.txt", "shared cookies");
    sim::makeDirectory("C:\\Backup");
    sim::addHardLink(Firefox + "\\cookies.txt", "C:\\Backup\\cookies.txt");

    run(EraseFirefoxCookies);

    EXPECT_FALSE(exists(Firefox + "\\cookies.txt"));
    EXPECT_EQ(sim::fileContent("C:\\Backup\\cookies.txt"), "shared cookies");
    EXPECT_EQ(EraseCounters.ItemFiles, 0);
    EXPECT_EQ(EraseCounters.RunBytes, 0);
}

// An unset, empty or relative APPDATA, or a bare drive root, touches nothing. Each pass leaves
// only the Placeholder.
TEST_F(MozillaTest, NoAbsoluteAppDataMeansNothingIsTouched) {
    // Relative profile folders on the current drive that a bad %AppData% would reach.
    sim::writeFile("C:\\Mozilla\\Firefox\\Profiles\\p\\cookies.txt", "root");
    sim::writeFile("C:\\Temp\\Mozilla\\Firefox\\Profiles\\p\\cookies.txt", "relative to C:\\Temp");
    for (const std::optional<std::string>& value : {std::optional<std::string>{}, std::optional<std::string>{""},
                                                    std::optional<std::string>{"Application Data"},
                                                    std::optional<std::string>{"C:\\"}}) {
        log().clear();
        sim::setEnvironmentVariable("APPDATA", value);
        run(EraseFirefoxCookies);
        EXPECT_EQ(lines(), std::vector<std::string>{Placeholder});
    }
    EXPECT_TRUE(exists("C:\\Mozilla\\Firefox\\Profiles\\p\\cookies.txt"));
    EXPECT_TRUE(exists("C:\\Temp\\Mozilla\\Firefox\\Profiles\\p\\cookies.txt"));
}

// The cookies routine skips the locked file and keeps its Placeholder. The history routine lets
// the error out of the run.
TEST_F(MozillaTest, HeldFileEndsTheRunUnlessItsLengthReadIsGuarded) {
    sim::writeFile(Firefox + "\\cookies.txt", "guarded");
    sim::writeFile(Firefox + "\\history.dat", "unguarded");
    sim::setFileLocked(Firefox + "\\cookies.txt", true);
    sim::setFileLocked(Firefox + "\\history.dat", true);

    EXPECT_NO_THROW(run(EraseFirefoxCookies));
    EXPECT_EQ(lines().back(), Placeholder);
    EXPECT_THROW(run(EraseFirefoxHistory), platform::Error);
}

// A stop during the first file's first pass leaves every file uncounted. A count line of zero
// replaces the Placeholder, and the later files are untouched.
TEST_F(MozillaTest, FilesLeftByAStopAreNotCounted) {
    sim::writeFile(Firefox + "\\Cache\\a", std::string(10, 'a'));
    sim::writeFile(Firefox + "\\Cache\\b", std::string(20, 'b'));
    sim::writeFile(Firefox + "\\Cache\\c", std::string(30, 'c'));
    // The stop arrives during the first file's first pass.
    bool first = true;
    // Sets the stop on the first write only.
    sim::setWriteObserver([&](const std::string&, const std::string&) {
        if (first) StopRequested = true;
        first = false;
    });

    run(EraseFirefoxCache);

    EXPECT_EQ(EraseCounters.ItemFiles, 0);
    EXPECT_EQ(lines(), std::vector<std::string>{"0 files were erased, 0 Byte hard disk space was released."});
    EXPECT_TRUE(exists(Firefox + "\\Cache\\b"));
    EXPECT_EQ(sim::fileContent(Firefox + "\\Cache\\c"), std::string(30, 'c'));
}

}  // namespace
