// The Opera erasers on the simulated machine: both profile candidates, the
// Cache4 folder with a subfolder, the history files' accumulated count, and
// no process ended.
#include <gtest/gtest.h>

#include "erasers/opera.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/sim/sim_browsers.h"
#include "tests/erasers/eraser_fixture.h"

namespace {

// Each run writes this line first; an eraser that erases something replaces it with its result
// line, while one that finds no profile leaves it standing.
const char* const Placeholder = "0 file was erased.";
// The first profile candidate, chosen only when it holds opera6.ini.
const std::string AppDataProfile = "C:\\Documents and Settings\\Owner\\Application Data\\Opera\\Opera\\profile\\";
// The fallback candidate, returned whenever the first lacks opera6.ini, whether or not this folder
// exists.
const std::string ProgramProfile = "C:\\Program Files\\opera\\profile\\";

class OperaTest : public EraserTest {
protected:
    // Writes the placeholder and then calls the eraser with fixed arguments, so each run leaves
    // exactly one log line.
    void run(void (*routine)(const std::string&, int32_t, platform::ui::Memo&)) {
        log().addLine(Placeholder);
        routine("NSA", 0, log());
    }
};

// Trace: on a fresh machine the program candidate wins; the AppData folder alone changes nothing;
// adding opera6.ini switches to it; unsetting ProgramFiles no longer matters; unsetting APPDATA as
// well leaves no candidate at all.
TEST_F(OperaTest, ProfileIsTheAppDataOneOnlyWhenItHoldsOpera6Ini) {
    EXPECT_EQ(FindOperaProfile(), ProgramProfile);  // used without checking that it exists
    sim::makeDirectory(AppDataProfile);
    EXPECT_EQ(FindOperaProfile(), ProgramProfile);
    sim::writeFile(AppDataProfile + "opera6.ini", "[User Prefs]");
    EXPECT_EQ(FindOperaProfile(), AppDataProfile);
    sim::setEnvironmentVariable("ProgramFiles", std::nullopt);
    EXPECT_EQ(FindOperaProfile(), AppDataProfile);
    sim::setEnvironmentVariable("APPDATA", std::nullopt);
    EXPECT_EQ(FindOperaProfile(), std::nullopt);
}

TEST_F(OperaTest, NoProfileLeavesThePlaceholders) {
    run(EraseOperaCache);
    run(EraseOperaCookies);
    run(EraseOperaHistory);
    // No profile means every run leaves its placeholder and nothing is counted.
    EXPECT_EQ(lines(), (std::vector<std::string>{Placeholder, Placeholder, Placeholder}));
    EXPECT_EQ(EraseCounters.RunFiles, 0);
}

TEST_F(OperaTest, CacheItemShredsTheFilesOfCache4AndLeavesItsSubfolders) {
    // Both candidates go through the same steps, with the machine rebuilt and the log cleared each
    // pass so that the first pass cannot affect the second.
    for (const auto& profile : {AppDataProfile, ProgramProfile}) {
        StartOnFreshMachine();
        log().clear();
        // Only the AppData candidate needs the ini file to be chosen.
        if (profile == AppDataProfile) sim::writeFile(profile + "opera6.ini", "");
        sim::writeFile(profile + "Cache4\\opr00001.tmp", "1");
        sim::writeFile(profile + "Cache4\\opr00002.tmp", "22");
        sim::writeFile(profile + "Cache4\\opr00003.tmp", "333");
        // A file in a subfolder: only the folder's top-level files are shredded, so this one must
        // survive.
        sim::writeFile(profile + "Cache4\\sub\\inner.tmp", "inner");

        run(EraseOperaCache);

        // Files of 1, 2 and 3 bytes give 3 files and 6 bytes; the inner file's 5 bytes are not
        // counted.
        EXPECT_EQ(lines(), std::vector<std::string>{"3 files were erased, 6 Bytes hard disk space was released."});
        EXPECT_EQ(sim::fileContent(profile + "Cache4\\sub\\inner.tmp"), "inner");
        EXPECT_FALSE(platform::fileExists(profile + "Cache4\\opr00001.tmp"));
        EXPECT_EQ(EraseCounters.RunFiles, 3);
        EXPECT_EQ(EraseCounters.RunBytes, 6);
    }
}

TEST_F(OperaTest, HistoryItemAccumulatesItsFilesAndCookiesNeverEndOpera) {
    sim::writeFile(ProgramProfile + "global.dat", std::string(100, 'g'));
    sim::writeFile(ProgramProfile + "opera.dir", std::string(50, 'o'));
    sim::writeFile(ProgramProfile + "cookies4.dat", std::string(9, 'c'));
    // A running browser process, used to check that neither eraser ends it.
    const uint32_t opera = sim::addProcess("opera.exe");

    run(EraseOperaHistory);
    run(EraseOperaCookies);

    EXPECT_EQ(lines(), (std::vector<std::string>{"2 files were erased, 150 Bytes hard disk space was released.",
                                                 "1 files were erased, 9 Bytes hard disk space was released."}));
    // The run counter accumulates across erasers: 2 history files (100 + 50 = 150 bytes) plus 1
    // cookie file give 3.
    EXPECT_EQ(EraseCounters.RunFiles, 3);
    EXPECT_EQ(sim::runningProcesses().back().id, opera);
}

TEST_F(OperaTest, HeldCookieFileEndsTheRun) {
    sim::writeFile(ProgramProfile + "cookies4.dat", "held");
    sim::setFileLocked(ProgramProfile + "cookies4.dat", true);
    // A locked cookie file is not skipped: the eraser throws platform::Error.
    EXPECT_THROW(run(EraseOperaCookies), platform::Error);
}

TEST_F(OperaTest, ProfileOrCacheThatIsALinkIsNotEntered) {
    sim::writeFile("C:\\Data\\cookies4.dat", "elsewhere");
    sim::writeFile("C:\\Data\\Cache4\\x.tmp", "elsewhere");
    // The program profile path is a junction to C:\Data; neither eraser follows it, so both files
    // there keep their content.
    sim::addJunction("C:\\Program Files\\opera\\profile", "C:\\Data");
    run(EraseOperaCookies);
    run(EraseOperaCache);
    EXPECT_EQ(sim::fileContent("C:\\Data\\cookies4.dat"), "elsewhere");
    EXPECT_EQ(sim::fileContent("C:\\Data\\Cache4\\x.tmp"), "elsewhere");
}

}  // namespace
