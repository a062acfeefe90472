// Shredding a folder tree: counting what is gone, the running log line,
// depth-first order, the dot-folder rule, links that are removed instead of
// followed, hard-linked files, paths it must refuse, and swallowed errors.
#include <gtest/gtest.h>

#include "common/program_state.h"
#include "platform/files.h"
#include "platform/sim/sim.h"
#include "wipe/shred.h"
#include "tests/fresh_machine.h"

namespace {

// Root of the tree; its parent C:\Work is expected to stay.
const std::string Root = "C:\\Work\\t";

class ShredFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartOnFreshMachine();
        // The walk rewrites the last of these two lines with running totals instead of adding
        // lines.
        log.addLine("Erasing the folder...");
        log.addLine("placeholder");
        // Records each text put on that line, in order.
        log.onLineAdded = [this](const std::string& line) { added.push_back(line); };
    }
    // StopRequested is global and one test sets it.
    void TearDown() override { StopRequested = false; }

    // All paths under C:\Work or C:\Data; rfind at 0 is a prefix test.
    static std::vector<std::string> workPaths() {
        std::vector<std::string> paths;
        for (const auto& path : sim::allPaths()) {
            if (path.rfind("C:\\Work", 0) == 0 || path.rfind("C:\\Data", 0) == 0) paths.push_back(path);
        }
        return paths;
    }

    platform::ui::Window window{{"test", 10, 10}};
    platform::ui::Memo log{window, {0, 0, 10, 10}};
    std::vector<std::string> added;
};

TEST_F(ShredFolderTest, CountsEachFileAndRewritesTheLastLineDepthFirst) {
    // Read-only and hidden files are shredded like the others.
    sim::writeFile(Root + "\\a.txt", std::string(10, 'a'), platform::attr::ReadOnly);
    sim::writeFile(Root + "\\b.txt", std::string(2000, 'b'));
    sim::writeFile(Root + "\\sub\\c.txt", std::string(5, 'c'), platform::attr::Hidden);
    sim::writeFile(Root + "\\zz.txt", std::string(1024 * 1024, 'z'));
    EraseCounters.ItemFiles = 7;  // counts of earlier folders of the same item go on
    EraseCounters.ItemBytes = 100;

    ShredFolder(Root, "DoD", 2, log);

    // Depth first in name order: a.txt, b.txt, sub\c.txt, then zz.txt. Bytes 110, 2110 (2.06 KB),
    // 2115 (2.07 KB), 1050691 (1.00 MB), by steps of 1024.
    EXPECT_EQ(added, (std::vector<std::string>{
                         "8 files were erased, 110 Bytes hard disk space was released.",
                         "9 files were erased, 2.06 KB hard disk space was released.",
                         "10 files were erased, 2.07 KB hard disk space was released.",
                         "11 files were erased, 1.00 MB hard disk space was released.",
                     }));
    // The placeholder line was replaced and no line added.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Erasing the folder...",
                                                     "11 files were erased, 1.00 MB hard disk space was released."}));
    EXPECT_EQ(EraseCounters.ItemFiles, 11);
    EXPECT_EQ(EraseCounters.ItemBytes, 100 + 10 + 2000 + 5 + 1048576);
    EXPECT_EQ(EraseCounters.RunFiles, 0) << "run totals are the caller's business";
    // The whole tree with its root is gone; C:\Work stays.
    EXPECT_EQ(workPaths(), std::vector<std::string>{"C:\\Work"});
}

TEST_F(ShredFolderTest, TrailingBackslashAndMethodsArePassedOn) {
    sim::writeFile(Root + "\\deep\\er\\f", "12345");
    // A trailing backslash, an unknown method and 0 passes still delete the file and both folders.
    ShredFolder(Root + "\\", "Anything", 0, log);
    EXPECT_EQ(EraseCounters.ItemFiles, 1);
    EXPECT_EQ(workPaths(), std::vector<std::string>{"C:\\Work"});
}

TEST_F(ShredFolderTest, DotFolderStaysSoItsParentStays) {
    sim::writeFile(Root + "\\.cache\\kept.bin", "kept");
    sim::writeFile(Root + "\\gone.txt", "gone");
    sim::writeFile(Root + "\\sub\\.git\\config", "cfg");

    ShredFolder(Root, "NSA", 2, log);

    // Only gone.txt, 4 bytes, is counted.
    EXPECT_EQ(EraseCounters.ItemFiles, 1);
    EXPECT_EQ(EraseCounters.ItemBytes, 4);
    // .cache and sub\.git stay with their contents, so t and sub stay as their parents.
    EXPECT_EQ(workPaths(), (std::vector<std::string>{"C:\\Work", Root, Root + "\\.cache", Root + "\\.cache\\kept.bin",
                                                    Root + "\\sub", Root + "\\sub\\.git",
                                                    Root + "\\sub\\.git\\config"}));
    EXPECT_EQ(sim::fileContent(Root + "\\.cache\\kept.bin"), std::string("kept"));
}

TEST_F(ShredFolderTest, JunctionInsideTheTreeIsRemovedAndItsTargetLeftAlone) {
    sim::writeFile("C:\\Data\\precious.doc", "precious", platform::attr::ReadOnly);
    sim::writeFile("C:\\Data\\inner\\more.doc", "more");
    sim::writeFile(Root + "\\own.txt", "own");
    // A junction inside the tree that leads to C:\Data.
    sim::addJunction(Root + "\\link", "C:\\Data");

    ShredFolder(Root, "Gutmann", 2, log);

    // Only own.txt, 3 bytes; nothing under the target is counted.
    EXPECT_EQ(EraseCounters.ItemFiles, 1);
    EXPECT_EQ(EraseCounters.ItemBytes, 3);
    // The junction and t are gone; the target keeps its files.
    EXPECT_EQ(workPaths(), (std::vector<std::string>{"C:\\Data", "C:\\Data\\inner", "C:\\Data\\inner\\more.doc",
                                                    "C:\\Data\\precious.doc", "C:\\Work"}));
    EXPECT_EQ(sim::fileContent("C:\\Data\\precious.doc"), std::string("precious"));
    EXPECT_EQ(platform::fileAttributes("C:\\Data\\precious.doc"), platform::attr::ReadOnly);
}

TEST_F(ShredFolderTest, FolderThatIsItselfAJunctionLosesOnlyTheLink) {
    sim::writeFile("C:\\Data\\precious.doc", "precious");
    sim::makeDirectory("C:\\Work");
    sim::addJunction("C:\\Work\\link", "C:\\Data");

    // The root itself is the junction.
    ShredFolder("C:\\Work\\link", "DoD", 2, log);

    EXPECT_EQ(EraseCounters.ItemFiles, 0);
    EXPECT_EQ(workPaths(), (std::vector<std::string>{"C:\\Data", "C:\\Data\\precious.doc", "C:\\Work"}));
    // Nothing logged: the placeholder is untouched.
    EXPECT_EQ(log.lines().back(), "placeholder");
}

TEST_F(ShredFolderTest, LockedFileIsNeitherCountedNorLoggedAndTheWalkGoesOn) {
    sim::writeFile(Root + "\\a.txt", "aaaa");
    sim::writeFile(Root + "\\b.txt", "bb");
    sim::writeFile(Root + "\\c.txt", "c");
    // b.txt cannot be opened.
    sim::setFileLocked(Root + "\\b.txt", true);

    // The error on b.txt does not leave the walk.
    EXPECT_NO_THROW(ShredFolder(Root, "DoD", 2, log));

    // a (4 bytes) and c (1 byte): 2 files, 5 bytes.
    EXPECT_EQ(EraseCounters.ItemFiles, 2);
    EXPECT_EQ(EraseCounters.ItemBytes, 5);
    EXPECT_EQ(added, (std::vector<std::string>{"1 files were erased, 4 Bytes hard disk space was released.",
                                               "2 files were erased, 5 Bytes hard disk space was released."}));
    sim::setFileLocked(Root + "\\b.txt", false);
    // b.txt stays, and so its folder t stays.
    EXPECT_EQ(workPaths(), (std::vector<std::string>{"C:\\Work", Root, Root + "\\b.txt"}));
    EXPECT_EQ(sim::fileContent(Root + "\\b.txt"), std::string("bb"));
}

TEST_F(ShredFolderTest, AfterAStopNothingMoreIsTouchedOrCounted) {
    sim::writeFile(Root + "\\a.txt", "aaaa");
    sim::writeFile(Root + "\\b.txt", "bb");
    sim::writeFile(Root + "\\c\\d.txt", "ddd");
    // Call 1 is a.txt's frame, call 2 the check before its second pass.
    sim::atProcessMessages(2, [] { StopRequested = true; });

    ShredFolder(Root, "DoD", 2, log);

    // Files the walk still reaches after the stop are left untouched and are
    // not reported as erased.
    EXPECT_EQ(EraseCounters.ItemFiles, 0);
    EXPECT_EQ(EraseCounters.ItemBytes, 0);
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(sim::fileContent(Root + "\\a.txt"), std::string(4, '\x55')) << "stopped after its first pass";
    EXPECT_EQ(sim::fileContent(Root + "\\b.txt"), std::string("bb"));
    EXPECT_EQ(sim::fileContent(Root + "\\c\\d.txt"), std::string("ddd"));
}

TEST_F(ShredFolderTest, MissingFolderDoesNothing) {
    // A missing folder, and a drive that does not exist.
    EXPECT_NO_THROW(ShredFolder("C:\\Work\\none", "DoD", 2, log));
    EXPECT_NO_THROW(ShredFolder("Q:\\none", "DoD", 2, log));
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(EraseCounters.ItemFiles, 0);
}

// A file with a second name elsewhere keeps its data for that name: only
// the name inside the folder goes, and it is not counted as erased.
TEST_F(ShredFolderTest, HardLinkedFileLosesOnlyItsNameAndIsNotCounted) {
    sim::writeFile("C:\\Data\\precious.doc", "the only copy");
    // alias.doc is a second name inside the tree for the data outside it.
    sim::addHardLink("C:\\Data\\precious.doc", Root + "\\alias.doc");
    sim::writeFile(Root + "\\plain.tmp", "xyz");

    ShredFolder(Root, "DoD", 2, log);

    EXPECT_EQ(sim::fileContent("C:\\Data\\precious.doc"), std::string("the only copy"));
    // alias.doc and t are gone; precious.doc keeps its data.
    EXPECT_EQ(workPaths(), (std::vector<std::string>{"C:\\Data", "C:\\Data\\precious.doc", "C:\\Work"}));
    // Only plain.tmp, 3 bytes.
    EXPECT_EQ(EraseCounters.ItemFiles, 1);
    EXPECT_EQ(EraseCounters.ItemBytes, 3);
}

// Empty, relative and root paths (what a failed lookup or expansion leaves)
// are never walked: each would reach the root of a drive.
TEST_F(ShredFolderTest, RefusesPathsThatAreNoFolderBelowADriveRoot) {
    sim::writeFile("C:\\boot.ini", "root file");
    sim::writeFile("C:\\Temp\\t.tmp", "temp file");
    // Empty, a bare backslash, a drive root, a drive with no folder, a relative name, and a path
    // whose ".." leads to C:\.
    for (const char* folder : {"", "\\", "C:\\", "C:", "Temp", "C:\\Temp\\.."}) {
        ShredFolder(folder, "DoD", 2, log);
        // Both the folder walk and the contents walk refuse each path.
        ShredFolderContents(folder, "DoD", 2, log);
    }
    EXPECT_EQ(sim::fileContent("C:\\boot.ini"), std::string("root file"));
    EXPECT_EQ(sim::fileContent("C:\\Temp\\t.tmp"), std::string("temp file"));
    EXPECT_EQ(EraseCounters.ItemFiles, 0);
    EXPECT_TRUE(added.empty());
}

TEST_F(ShredFolderTest, ContentsWalkKeepsTheFolderAndDoesNotEnterALinkedFolder) {
    sim::writeFile(Root + "\\a.txt", "a");
    // The contents go, the folder itself stays.
    ShredFolderContents(Root, "DoD", 2, log);
    EXPECT_EQ(workPaths(), (std::vector<std::string>{"C:\\Work", Root}));

    sim::writeFile("C:\\Data\\keep.txt", "keep");
    sim::addJunction("C:\\Work\\link", "C:\\Data");
    // A junction given as the folder: its target's files are left alone and the link itself stays.
    ShredFolderContents("C:\\Work\\link", "DoD", 2, log);
    EXPECT_EQ(sim::fileContent("C:\\Data\\keep.txt"), std::string("keep"));
    EXPECT_TRUE(platform::directoryExists("C:\\Work\\link"));
}

// A folder link whose name begins with a dot stays, as dot-folders do; any
// other link goes itself. No target is touched either way.
TEST_F(ShredFolderTest, DotNamedFolderLinkStaysOtherLinksGo) {
    sim::writeFile("C:\\Data\\keep.txt", "keep");
    // Two junctions to the same target, one of them dot-named.
    sim::addJunction(Root + "\\.dotlink", "C:\\Data");
    sim::addJunction(Root + "\\link", "C:\\Data");

    ShredFolder(Root, "DoD", 2, log);

    // .dotlink stays, so t stays; link is gone.
    EXPECT_EQ(workPaths(), (std::vector<std::string>{"C:\\Data", "C:\\Data\\keep.txt", "C:\\Work", Root,
                                                     Root + "\\.dotlink"}));
    EXPECT_EQ(sim::fileContent("C:\\Data\\keep.txt"), std::string("keep"));
}

}  // namespace
