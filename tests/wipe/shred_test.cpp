// Shredding one file: the pass sequence of every method byte for byte, the
// shared random sequence, the finish's rename search and deletion, the file
// after a stop, and errors of opening.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/program_state.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/sim/sim.h"
#include "tests/wipe/wipe_reference.h"
#include "wipe/passes.h"
#include "wipe/shred.h"

namespace {

namespace ref = wipe_reference;

const std::string Dir = "C:\\Data\\";
const std::string FilePath = Dir + "x.tmp";

class ShredTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        StopRequested = false;
        observeCloses();
    }
    void TearDown() override {
        sim::setWriteObserver(nullptr);
        StopRequested = false;
    }

    // The contents reported by the closes of the passes (the finish's own
    // close after truncating, if the sim reports it, has no content).
    std::vector<std::string> passContents() const {
        std::vector<std::string> contents;
        for (const auto& [path, content] : closes) {
            if (!content.empty()) contents.push_back(content);
        }
        return contents;
    }

    static bool exists(const std::string& path) {
        return platform::fileExists(path) || platform::directoryExists(path);
    }

    // What is left under C:\Data, the folder the tests work in.
    static std::vector<std::string> dataPaths() {
        std::vector<std::string> paths;
        for (const auto& path : sim::allPaths()) {
            if (path.rfind("C:\\Data", 0) == 0) paths.push_back(path);
        }
        return paths;
    }

    void observeCloses() {
        sim::setWriteObserver([this](const std::string& path, const std::string& content) {
            closes.push_back({path, content});
        });
    }

    std::vector<std::pair<std::string, std::string>> closes;
};

struct MethodCase {
    const char* method;
    int32_t passes;
    std::vector<ref::Pass> (*table)();
    size_t length;
};

std::vector<ref::Pass> none() { return {}; }
std::vector<ref::Pass> twoRandom() { return {ref::R(), ref::R()}; }

class ShredMethod : public ShredTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(ShredMethod, WritesEveryPassInOrderThenDeletes) {
    const MethodCase c = GetParam();
    const std::string original(c.length, 'o');
    sim::writeFile(FilePath, original, platform::attr::ReadOnly | platform::attr::Hidden);
    const uint32_t before = WipeRandom.state();

    ShredFile(FilePath, c.method, c.passes);

    ref::Lcg reference{before};
    auto expected = ref::passContents(c.table(), c.length, reference);
    std::erase(expected, std::string());  // a pass over an empty file writes nothing
    EXPECT_EQ(passContents(), expected);
    EXPECT_EQ(WipeRandom.state(), reference.state);
    EXPECT_FALSE(exists(FilePath));
    EXPECT_EQ(dataPaths(), (std::vector<std::string>{"C:\\Data"}));
}

INSTANTIATE_TEST_SUITE_P(
    Methods, ShredMethod,
    ::testing::Values(MethodCase{"DoD", 2, ref::dod, 10}, MethodCase{"NSA", 2, ref::nsa, 10},
                      MethodCase{"Gutmann", 2, ref::gutmann, 5},     // a pattern pass writes 92 49 24 92 49
                      MethodCase{"Gutmann", 2, ref::gutmann, 700},
                      MethodCase{"gutmann", 2, twoRandom, 9},        // letter case counts: Random
                      MethodCase{"Random", 2, twoRandom, 33},
                      MethodCase{"Random", 0, none, 12},              // deleted without being overwritten
                      MethodCase{"Random", -4, none, 12}, MethodCase{"DoD", 2, ref::dod, 0}));

TEST_F(ShredTest, GutmannPatternPassOnFiveBytes) {
    sim::writeFile(FilePath, "12345");
    ShredFileGutmann(FilePath);
    const auto contents = passContents();
    ASSERT_EQ(contents.size(), 35u);
    EXPECT_EQ(contents[6], std::string("\x92\x49\x24\x92\x49"));
    EXPECT_EQ(contents[29], std::string("\xB6\xDB\x6D\xB6\xDB"));
}

TEST_F(ShredTest, MethodRoutinesMatchTheDispatch) {
    const struct {
        bool (*shred)(const std::string&);
        std::vector<ref::Pass> (*table)();
    } routines[] = {{ShredFileDoD, ref::dod}, {ShredFileNSA, ref::nsa}, {ShredFileGutmann, ref::gutmann}};
    for (const auto& routine : routines) {
        closes.clear();
        sim::writeFile(FilePath, "abcdefg");
        const uint32_t before = WipeRandom.state();
        routine.shred(FilePath);
        ref::Lcg reference{before};
        EXPECT_EQ(passContents(), ref::passContents(routine.table(), 7, reference));
        EXPECT_FALSE(exists(FilePath));
    }
    closes.clear();
    sim::writeFile(FilePath, "abcdefg");
    const uint32_t before = WipeRandom.state();
    ShredFileRandom(FilePath, 3);
    ref::Lcg reference{before};
    EXPECT_EQ(passContents(), ref::passContents({ref::R(), ref::R(), ref::R()}, 7, reference));
}

TEST_F(ShredTest, RandomSequenceContinuesFromFileToFile) {
    sim::writeFile(Dir + "one", std::string(100, 'a'));
    sim::writeFile(Dir + "two", std::string(50, 'b'));
    const uint32_t before = WipeRandom.state();
    ShredFile(Dir + "one", "Random", 1);
    ShredFile(Dir + "two", "DoD", 2);

    ref::Lcg reference{before};
    const std::string first = ref::passContent(ref::R(), 100, reference);
    const std::string second = ref::passContent(ref::R(), 50, reference);
    const auto contents = passContents();
    ASSERT_EQ(contents.size(), 4u);
    EXPECT_EQ(contents[0], first);
    EXPECT_EQ(contents[3], second);
}

TEST_F(ShredTest, MissingFileIsNoError) {
    EXPECT_NO_THROW(ShredFile(Dir + "nothing.tmp", "Gutmann", 2));
    EXPECT_NO_THROW(ShredFile("C:\\NoFolder\\nothing.tmp", "DoD", 2));
    EXPECT_NO_THROW(DeleteShreddedFile(Dir + "nothing.tmp"));
    EXPECT_TRUE(closes.empty());
}

TEST_F(ShredTest, AFolderAtThePathIsNotShredded) {
    sim::writeFile(Dir + "sub\\keep.txt", "keep");
    ShredFile(Dir + "sub", "DoD", 2);
    EXPECT_EQ(sim::fileContent(Dir + "sub\\keep.txt"), std::string("keep"));
}

// ---- The finish's new name --------------------------------------------------

TEST_F(ShredTest, RenameSearchSkipsTakenNamesAndTheBackslash) {
    // Each call renames a new x.tmp; the names it took stay taken.
    const auto renameNewFile = [] {
        sim::writeFile(Dir + "x.tmp", "x");
        return RenameToOneCharacterName(Dir + "x.tmp");
    };
    EXPECT_EQ(renameNewFile(), Dir + "A");
    EXPECT_EQ(renameNewFile(), Dir + "B");
    for (char c = 'C'; c <= 'Z'; ++c) sim::writeFile(Dir + c, "taken");
    EXPECT_EQ(renameNewFile(), Dir + "[");
    EXPECT_EQ(renameNewFile(), Dir + "]") << "0x5C is skipped";
    EXPECT_FALSE(exists(Dir + "x.tmp"));
    EXPECT_EQ(sim::fileContent(Dir + "A"), std::string("x"));
}

TEST_F(ShredTest, RenameSearchDoesNotCountAFolder) {
    sim::makeDirectory(Dir + "A");
    sim::writeFile(Dir + "x.tmp", "x");
    // A is the candidate; the rename onto the folder's name fails.
    EXPECT_EQ(RenameToOneCharacterName(Dir + "x.tmp"), std::nullopt);
    EXPECT_EQ(sim::fileContent(Dir + "x.tmp"), std::string("x"));
    // The rename onto the folder's name fails, so the file is deleted under
    // its own name and the folder stays.
    ShredFile(Dir + "x.tmp", "DoD", 2);
    EXPECT_FALSE(exists(Dir + "x.tmp"));
    EXPECT_TRUE(platform::directoryExists(Dir + "A"));
}

// Making the file read-only while the finish processes messages (after the
// truncation, before the rename) lets the rename through but makes the final
// deletion fail, so the name the file was given stays visible.
void makeReadOnlyDuringTheFinish(int finishCall, const std::string& path) {
    sim::atProcessMessages(finishCall, [path] { platform::setFileAttributes(path, platform::attr::ReadOnly); });
}

TEST_F(ShredTest, FinishRenamesToTheFirstFreeCharacter) {
    sim::writeFile(Dir + "A", "alpha");
    sim::writeFile(FilePath, "secret");
    makeReadOnlyDuringTheFinish(4, FilePath);  // DoD: frame, two checks, finish
    ShredFileDoD(FilePath);
    EXPECT_EQ(dataPaths(), (std::vector<std::string>{"C:\\Data", "C:\\Data\\A", "C:\\Data\\B"}));
    EXPECT_EQ(sim::fileContent(Dir + "B"), std::string()) << "renamed after the truncation";
    EXPECT_EQ(sim::fileContent(Dir + "A"), std::string("alpha"));
}

TEST_F(ShredTest, FinishRenameSkipsTheBackslash) {
    for (char c = 'A'; c <= '['; ++c) sim::writeFile(Dir + c, "taken");
    sim::writeFile(FilePath, "secret");
    makeReadOnlyDuringTheFinish(4, FilePath);
    ShredFileDoD(FilePath);
    EXPECT_EQ(sim::fileContent(Dir + "]"), std::string());
    EXPECT_FALSE(exists(FilePath));
}

TEST_F(ShredTest, FinishTriesTheNameOfAFolderAndThenDeletesUnderTheOwnName) {
    sim::makeDirectory(Dir + "A");
    sim::writeFile(FilePath, "secret");
    makeReadOnlyDuringTheFinish(4, FilePath);
    ShredFileDoD(FilePath);
    // The search stopped at "A" (the folder does not count); the rename onto
    // it failed and so did the deletion under the own name.
    EXPECT_EQ(dataPaths(), (std::vector<std::string>{"C:\\Data", "C:\\Data\\A", "C:\\Data\\x.tmp"}));
    EXPECT_EQ(sim::fileContent(FilePath), std::string());
}

TEST_F(ShredTest, FinishLeavesTheOtherOneCharacterFilesAlone) {
    sim::writeFile(Dir + "A", "alpha");
    sim::writeFile(Dir + "x.tmp", "secret");
    ShredFile(Dir + "x.tmp", "DoD", 2);
    EXPECT_EQ(dataPaths(), (std::vector<std::string>{"C:\\Data", "C:\\Data\\A"}));
    EXPECT_EQ(sim::fileContent(Dir + "A"), std::string("alpha"));
}

TEST_F(ShredTest, FinishOfAFileWithAOneCharacterName) {
    sim::writeFile(Dir + "A", "alpha");
    ShredFile(Dir + "A", "NSA", 2);
    EXPECT_EQ(dataPaths(), (std::vector<std::string>{"C:\\Data"}));
}

// ---- Stops ------------------------------------------------------------------

TEST_F(ShredTest, StopBeforeTheFirstCheckLeavesTheFileUntouched) {
    sim::writeFile(FilePath, "secret", platform::attr::ReadOnly);
    sim::atProcessMessages(1, [] { StopRequested = true; });
    ShredFile(FilePath, "Gutmann", 2);
    EXPECT_EQ(sim::fileContent(FilePath), std::string("secret"));
    EXPECT_EQ(platform::fileAttributes(FilePath), platform::attr::ReadOnly);
    EXPECT_TRUE(closes.empty());
}

TEST_F(ShredTest, StopDuringTheFourthGutmannPass) {
    sim::writeFile(FilePath, std::string(64, 's'), platform::attr::ReadOnly | platform::attr::System);
    const uint32_t before = WipeRandom.state();
    // Call 1 is the frame's; calls 2 to 4 come before passes 2 to 4. A click
    // during pass 4 is processed by call 5, when that pass has ended.
    sim::atProcessMessages(5, [] { StopRequested = true; });
    ShredFileGutmann(FilePath);

    ref::Lcg reference{before};
    const auto expected = ref::passContents(ref::gutmann(), 64, reference);
    const auto contents = passContents();
    ASSERT_EQ(contents.size(), 4u);
    EXPECT_EQ(sim::fileContent(FilePath), expected[3]) << "the random data of pass 4";
    const auto attributes = platform::fileAttributes(FilePath);
    ASSERT_TRUE(attributes.has_value());
    EXPECT_EQ(*attributes & (platform::attr::ReadOnly | platform::attr::Hidden | platform::attr::System |
                             platform::attr::Archive),
              0u);
    EXPECT_EQ(sim::processMessagesCount(), 5);
}

TEST_F(ShredTest, StopSeenInTheFinishLeavesAnEmptyFileUnderItsName) {
    sim::writeFile(FilePath, std::string(20, 's'));
    // Frame, before pass 2, before pass 3, then the finish.
    sim::atProcessMessages(4, [] { StopRequested = true; });
    ShredFileDoD(FilePath);
    EXPECT_EQ(passContents().size(), 3u);
    EXPECT_EQ(sim::fileContent(FilePath), std::string());
    EXPECT_EQ(dataPaths(), (std::vector<std::string>{"C:\\Data", "C:\\Data\\x.tmp"}));
}

TEST_F(ShredTest, RandomMethodChecksBeforeItsFirstPass) {
    for (int32_t passes : {3, 0}) {
        sim::reset();
        StopRequested = false;
        closes.clear();
        observeCloses();
        sim::writeFile(FilePath, "secret", platform::attr::Hidden);
        sim::atProcessMessages(2, [] { StopRequested = true; });
        ShredFileRandom(FilePath, passes);
        EXPECT_TRUE(closes.empty()) << passes;
        EXPECT_EQ(sim::fileContent(FilePath), std::string("secret")) << passes;
        EXPECT_EQ(platform::fileAttributes(FilePath).value_or(0) & platform::attr::Hidden, 0u) << passes;
    }
}

TEST_F(ShredTest, StopBetweenRandomPasses) {
    sim::writeFile(FilePath, std::string(8, 's'));
    const uint32_t before = WipeRandom.state();
    sim::atProcessMessages(4, [] { StopRequested = true; });  // frame, before 1, before 2, before 3
    ShredFileRandom(FilePath, 5);
    ref::Lcg reference{before};
    const auto expected = ref::passContents(twoRandom(), 8, reference);
    EXPECT_EQ(passContents(), expected);
    EXPECT_EQ(sim::fileContent(FilePath), expected[1]);
}

// ---- The pass frame with another stop flag and progress ----------------------

TEST_F(ShredTest, FrameRunsWithTheCallersFlagAndReportsEachPass) {
    sim::writeFile(FilePath, "abcdef");
    bool ownStop = false;
    std::vector<std::pair<int, int>> reported;
    sim::atProcessMessages(3, [&] { ownStop = true; });
    const auto result = wipe::RunWipePasses(FilePath, wipe::PassSequence("NSA", 0), ownStop,
                                            [&](int pass, int total) { reported.push_back({pass, total}); });
    EXPECT_EQ(result, wipe::PassRunResult::Stopped);
    EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{1, 7}, {2, 7}}));
    EXPECT_EQ(sim::fileContent(FilePath), std::string(6, '\xFF'));

    StopRequested = true;  // the erase run's flag means nothing to this frame
    ownStop = false;
    reported.clear();
    EXPECT_EQ(wipe::RunWipePasses(FilePath, wipe::PassSequence("DoD", 0), ownStop,
                                  [&](int pass, int total) { reported.push_back({pass, total}); }),
              wipe::PassRunResult::Completed);
    EXPECT_EQ(reported.size(), 3u);
}

// ---- Errors -----------------------------------------------------------------

TEST_F(ShredTest, LockedFileRaisesTheOpenError) {
    sim::writeFile(FilePath, "secret");
    sim::setFileLocked(FilePath, true);
    try {
        ShredFile(FilePath, "DoD", 2);
        FAIL() << "no error";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.code(), 32u);
    }
    sim::setFileLocked(FilePath, false);
    EXPECT_EQ(sim::fileContent(FilePath), std::string("secret"));
}

TEST_F(ShredTest, FinishSwallowsAnOpenErrorAndLeavesTheFile) {
    sim::writeFile(FilePath, "secret");
    sim::setFileLocked(FilePath, true);
    EXPECT_NO_THROW(DeleteShreddedFile(FilePath));
    sim::setFileLocked(FilePath, false);
    EXPECT_EQ(sim::fileContent(FilePath), std::string("secret"));
}

// A pass over a big file lets the window handle its messages every 250 ms
// of writing, but a Stop clicked meanwhile is honoured only between passes:
// the pass under way still covers the whole file.
TEST_F(ShredTest, LongPassProcessesMessagesButStopsOnlyBetweenPasses) {
    const size_t length = 4 * wipe::PassChunkSize;
    sim::writeFile(FilePath, std::string(length, 's'));
    sim::setClockStepPerFileWrite(100);  // each 1 MiB write takes 100 ms
    // Call 1 is the frame's; call 2 comes after three writes of pass 1.
    sim::atProcessMessages(2, [] { StopRequested = true; });

    EXPECT_FALSE(ShredFileDoD(FilePath));

    EXPECT_EQ(sim::fileContent(FilePath), std::string(length, '\x55')) << "pass 1 finished whole";
    // Frame, one call inside pass 1, the check before pass 2.
    EXPECT_EQ(sim::processMessagesCount(), 3);
}

// A file with a second name is neither overwritten nor truncated: the other
// name keeps the data. Only the given name goes.
TEST_F(ShredTest, HardLinkedFileLosesOnlyThisName) {
    const std::string other = "C:\\Elsewhere\\original.doc";
    for (const bool viaFinishOnly : {false, true}) {
        SCOPED_TRACE(viaFinishOnly ? "DeleteShreddedFile" : "ShredFile");
        sim::writeFile(other, "the only copy");
        sim::addHardLink(other, FilePath);

        const bool erased = viaFinishOnly ? DeleteShreddedFile(FilePath) : ShredFile(FilePath, "Gutmann", 2);

        EXPECT_FALSE(erased);
        EXPECT_FALSE(exists(FilePath));
        EXPECT_EQ(sim::fileContent(other), std::string("the only copy"));
        EXPECT_TRUE(passContents().empty());
        ASSERT_TRUE(platform::deleteFile(other));
        closes.clear();
    }
}

TEST_F(ShredTest, ShredFileTellsWhetherTheFileIsGone) {
    sim::writeFile(FilePath, "abc");
    EXPECT_TRUE(ShredFile(FilePath, "DoD", 2));
    EXPECT_FALSE(ShredFile(FilePath, "DoD", 2)) << "nothing there any more";
    sim::writeFile(FilePath, "abc");
    StopRequested = true;
    EXPECT_FALSE(ShredFile(FilePath, "DoD", 2));
    EXPECT_TRUE(exists(FilePath));
}

}  // namespace
