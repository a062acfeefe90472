// The File Shredder window: its controls, adding and removing rows, the run
// over the rows with its Result texts and pass labels, the stop rules and the
// three message boxes.
#include "wipe/frm_file_shredder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/files.h"
#include "platform/sim/sim.h"
#include "tests/fresh_machine.h"
#include "tests/wipe/wipe_reference.h"
#include "wipe/wipe_random.h"

namespace {

namespace ui = platform::ui;

// The settings file the window reads at each start; setMethod overwrites it whole, so any other
// key written to it earlier is dropped.
constexpr char kOptionsIni[] = "C:\\Program Files\\Quillmoor\\Options.ini";
// Texts of the one closing message box: kStopped after a run that was stopped, kFinished after a
// run that went through every row, whatever each row's result was.
constexpr char kStopped[] = "The process of shredding files stops.";
constexpr char kFinished[] = "The process of shredding files finishes.";
// Folder of the files addFiles makes; the trailing backslash lets a name be appended directly.
const std::string Dir = "C:\\Data\\";

// Each test starts on a fresh simulated machine with a new window owned by a parent window, and
// sees every written file's close through closes_, closesOf_ and onClose_.
class FileShredderTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartOnFreshMachine();
        ShredderStopRequested = true;  // the window clears it
        owner_ = std::make_unique<ui::Window>(ui::WindowSpec{"Quillmoor", 499, 312});
        frm_ = std::make_unique<TFrmFileShredder>(*owner_);
        // Every close of a written file: the passes of the shredding.
        sim::setWriteObserver([this](const std::string& path, const std::string& content) {
            // Each close is recorded in order; with the per-path counter, onClose_ gets the
            // 1-based number of the pass just written, e.g. 2 for the second close of C:\Data\3.
            closes_.push_back({path, content});
            if (onClose_) onClose_(path, ++closesOf_[path]);
        });
    }
    void TearDown() override {
        // The observer captures this fixture, so it is removed before the window and then its
        // owner are destroyed, in the reverse of their creation.
        sim::setWriteObserver(nullptr);
        frm_.reset();
        owner_.reset();
    }

    // Selects the wipe method through the SecurityLevel key; any text other than DoD, NSA or
    // Gutmann in exact case gives random passes, as the label cases show.
    static void setMethod(const std::string& method) {
        sim::writeFile(kOptionsIni, "[Miscellaneous]\r\nSecurityLevel=" + method + "\r\n");
    }
    // Files with content under C:\Data, added as rows in this order.
    void addFiles(const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const auto& name : names) {
            // A file already there keeps its content, so a name given twice makes one file but two
            // rows; the content is "content of " plus the name, e.g. 12 bytes for "3".
            if (!platform::fileExists(Dir + name)) sim::writeFile(Dir + name, "content of " + name);
            paths.push_back(Dir + name);
        }
        // All paths are added in one AddFiles call, without the open dialog.
        frm().AddFiles(paths);
    }
    std::vector<std::string> results() const {
        std::vector<std::string> texts;
        // Column 1 is "Result"; rows not yet processed hold a single space.
        for (size_t row = 0; row < frm_->lvw.rowCount(); ++row) texts.push_back(frm_->lvw.cell(row, 1));
        return texts;
    }
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> texts;
        // Only the texts, in the order the boxes were shown.
        for (const auto& box : sim::messageBoxes()) texts.push_back(box.text);
        return texts;
    }
    // The click on "Stop" arriving while the nth pass of the file is written:
    // it is handled at the next message processing.
    void stopDuringPass(const std::string& path, int pass) {
        // count is the close number for the path; the click is queued for the first message
        // processing after that close, so the pass that just closed stays whole in the file.
        onClose_ = [this, path, pass](const std::string& closed, int count) {
            if (closed == path && count == pass) sim::atProcessMessages(1, [this] { frm().BtnShred.click(); });
        };
    }
    // State after any run, stopped or not: the caption is back, all four buttons are enabled, no
    // run is flagged and the stop flag is cleared again.
    void expectIdle() {
        EXPECT_EQ(frm().BtnShred.caption(), "Start Shredding");
        for (const ui::Button* button : {&frm().BtnAdd, &frm().BtnRemove, &frm().BtnShred, &frm().BtnExit})
            EXPECT_TRUE(button->enabled()) << button->caption();
        EXPECT_FALSE(frm().RunInProgress());
        EXPECT_FALSE(ShredderStopRequested);
    }

    TFrmFileShredder& frm() const { return *frm_; }

    // Every path and content written, in order of close, across all runs of one test.
    std::vector<std::pair<std::string, std::string>> closes_;
    // Closes per path; never reset within a test, so a second run goes on counting.
    std::map<std::string, int> closesOf_;
    // Optional hook called at each close with the path and its pass number; tests set it to act in
    // the middle of a run.
    std::function<void(const std::string&, int)> onClose_;

private:
    std::unique_ptr<ui::Window> owner_;
    std::unique_ptr<TFrmFileShredder> frm_;
};

// ---- Window ----------------------------------------------------------------

TEST_F(FileShredderTest, ControlsHaveTheirCaptionsAndColumns) {
    EXPECT_EQ(frm().caption(), "File Shredder");
    EXPECT_EQ(frm().Label1.caption(), "Please select the files you want to shred, the click 'Start Shredding' button.");
    EXPECT_EQ(frm().BtnAdd.caption(), "Select files");
    EXPECT_EQ(frm().BtnRemove.caption(), "Remove files");
    EXPECT_EQ(frm().BtnShred.caption(), "Start Shredding");
    EXPECT_EQ(frm().BtnExit.caption(), "Exit");
    const auto& style = frm().lvw.style();
    ASSERT_EQ(style.columns.size(), 2u);
    EXPECT_EQ(style.columns[0].caption, "File Name");
    EXPECT_EQ(style.columns[0].width, 300);
    EXPECT_EQ(style.columns[1].caption, "Result");
    EXPECT_EQ(style.columns[1].width, 170);
    EXPECT_TRUE(style.multiSelect);
    EXPECT_FALSE(style.checkBoxes);
    EXPECT_FALSE(ShredderStopRequested) << "FormCreate clears the flag";
}

TEST_F(FileShredderTest, SelectFilesAddsTheChosenFilesInOrder) {
    // Answers are used in queue order, one per click: two files, then Cancel, then b.txt again.
    // Rows keep the dialog's order and are not sorted.
    sim::queueOpenDialogAnswer(std::vector<std::string>{"C:\\b.txt", "C:\\a.txt"});
    sim::queueOpenDialogAnswer(std::nullopt);  // Cancel
    sim::queueOpenDialogAnswer(std::vector<std::string>{"C:\\b.txt"});
    frm().BtnAdd.click();
    frm().BtnAdd.click();
    frm().BtnAdd.click();

    // Three rows: two from the first answer, none from Cancel, one from the third.
    ASSERT_EQ(frm().lvw.rowCount(), 3u);
    // A new row shows " " in Result until a run writes one.
    EXPECT_EQ(frm().lvw.cells(0), (std::vector<std::string>{"C:\\b.txt", " "}));
    EXPECT_EQ(frm().lvw.cells(1), (std::vector<std::string>{"C:\\a.txt", " "}));
    EXPECT_EQ(frm().lvw.cells(2), (std::vector<std::string>{"C:\\b.txt", " "})) << "the same file may come twice";

    // The dialog is shown on all three clicks, Cancel included; its options are checked on the
    // first.
    const auto dialogs = sim::openDialogsShown();
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[0].title, "Choose files to be shredded");
    EXPECT_EQ(dialogs[0].filter, "All files(*.*)|*.*");
    EXPECT_TRUE(dialogs[0].multiSelect);
    EXPECT_TRUE(dialogs[0].fileMustExist);
    EXPECT_TRUE(dialogs[0].hideReadOnly);
    EXPECT_TRUE(dialogs[0].resizable);
}

TEST_F(FileShredderTest, RemoveFilesDeletesTheSelectedRowsOnly) {
    addFiles({"a", "b", "c", "d"});
    frm().BtnRemove.click();
    EXPECT_EQ(frm().lvw.rowCount(), 4u) << "nothing selected: nothing removed";

    // Selecting rows 1 and 3 (b and d) leaves a and c, in their order.
    frm().lvw.setSelected(1, true);
    frm().lvw.setSelected(3, true);
    frm().BtnRemove.click();
    ASSERT_EQ(frm().lvw.rowCount(), 2u);
    EXPECT_EQ(frm().lvw.cell(0, 0), Dir + "a");
    EXPECT_EQ(frm().lvw.cell(1, 0), Dir + "c");
}

TEST_F(FileShredderTest, ExitClosesTheWindow) {
    frm().BtnExit.click();
    EXPECT_TRUE(frm().closed());
}

TEST_F(FileShredderTest, PassLabelsAreEnglishOrdinals) {
    // Ordinals follow the last two digits: 11 to 13 take "th", even inside 111, while otherwise
    // the last digit picks "st", "nd" or "rd", e.g. 21st, 22nd, 33rd, 102nd.
    const std::map<int, std::string> labels = {
        {1, "1st pass"},   {2, "2nd pass"},   {3, "3rd pass"},   {4, "4th pass"},   {11, "11th pass"},
        {12, "12th pass"}, {13, "13th pass"}, {20, "20th pass"}, {21, "21st pass"}, {22, "22nd pass"},
        {23, "23rd pass"}, {24, "24th pass"}, {31, "31st pass"}, {33, "33rd pass"}, {35, "35th pass"},
        {111, "111th pass"}, {102, "102nd pass"},
    };
    for (const auto& [pass, label] : labels) EXPECT_EQ(PassLabel(pass), label);
}

// ---- A run -----------------------------------------------------------------

TEST_F(FileShredderTest, StartWithAnEmptyListOnlyAsksForFiles) {
    // With no rows the click only shows the box; no run starts, so the window is idle after it.
    frm().BtnShred.click();
    const auto boxes = sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Please Select the files you want to shred firstly.");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].flags, ui::mb::IconInformation);
    expectIdle();
}

TEST_F(FileShredderTest, EachRowGetsTheResultOfItsCheckOrOfTheShredding) {
    sim::addDrive('E', 1 << 20, 1 << 19);
    // The file is written onto drive E before the drive is made write-protected, so it exists for
    // the check.
    sim::writeFile("E:\\protected.txt", "on a write-protected medium");
    sim::setWriteProtected('E', true);
    addFiles({"locked.txt", "readonly.txt"});
    sim::setFileLocked(Dir + "locked.txt", true);
    // Rewritten as read-only and hidden; the run clears the attribute before shredding it.
    sim::writeFile(Dir + "readonly.txt", "read-only", platform::attr::ReadOnly | platform::attr::Hidden);
    // Paths added directly: gone.txt never exists and the E: file sits on a protected drive.
    frm().AddFiles({Dir + "gone.txt", "E:\\protected.txt"});

    // Four rows with four different results still make one run and one box.
    frm().BtnShred.click();

    // Rows in order: locked, read-only, missing, protected; only the read-only one is shredded.
    EXPECT_EQ(results(), (std::vector<std::string>{"This file could not be written.", "Completed", "File not exists",
                                                   "Drive E: is read only"}));
    EXPECT_TRUE(platform::fileExists(Dir + "locked.txt"));
    EXPECT_FALSE(platform::fileExists(Dir + "readonly.txt")) << "its attribute is cleared and it is shredded";
    // The file on the protected drive is neither written nor deleted.
    EXPECT_EQ(sim::fileContent("E:\\protected.txt"), std::string("on a write-protected medium"));
    const auto boxes = sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kFinished);
    EXPECT_EQ(boxes[0].caption, "Information");
    EXPECT_EQ(boxes[0].flags, ui::mb::IconInformation);
    expectIdle();
}

TEST_F(FileShredderTest, AFileWithAnotherNameLosesOnlyThisNameUnwritten) {
    sim::writeFile("C:\\Elsewhere\\original.doc", "data of both names");
    // The link's folder must exist before the link is added in it.
    sim::makeDirectory("C:\\Data");
    // Both names now lead to the same data.
    sim::addHardLink("C:\\Elsewhere\\original.doc", Dir + "link.doc");
    frm().AddFiles({Dir + "link.doc"});
    frm().BtnShred.click();
    // Only the link name is removed; no pass runs over the shared data.
    EXPECT_EQ(results(), std::vector<std::string>{"Only this name deleted (hard link)"});
    EXPECT_FALSE(platform::fileExists(Dir + "link.doc"));
    EXPECT_EQ(sim::fileContent("C:\\Elsewhere\\original.doc"), std::string("data of both names"));
    EXPECT_TRUE(closes_.empty()) << "nothing written through either name";
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kFinished});
}

TEST_F(FileShredderTest, TheSameFileTwiceIsShreddedOnceThenGone) {
    // One file on disk, two rows for it.
    addFiles({"twice.txt", "twice.txt"});
    frm().BtnShred.click();
    // The first row shreds the file, so the second row's check finds it gone.
    EXPECT_EQ(results(), (std::vector<std::string>{"Completed", "File not exists"}));
    // Rows stay with their Result; a new run processes them again.
    frm().BtnShred.click();
    // Both rows now report the file missing.
    EXPECT_EQ(results(), (std::vector<std::string>{"File not exists", "File not exists"}));
}

TEST_F(FileShredderTest, StopDuringTheSecondPassOfTheThirdOfFiveFiles) {
    // DoD writes three passes per file.
    setMethod("DoD");
    addFiles({"1", "2", "3", "4", "5"});
    // The stop arrives after the second of file 3's three passes.
    stopDuringPass(Dir + "3", 2);

    frm().BtnShred.click();

    // Files 1 and 2 finish, file 3 is marked Stopped, and files 4 and 5 are never touched, keeping
    // " ".
    EXPECT_EQ(results(), (std::vector<std::string>{"Completed", "Completed", "Stopped", " ", " "}));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kStopped});
    expectIdle();
    // The third file keeps its name and length and the data of pass 2.
    EXPECT_EQ(sim::fileContent(Dir + "3"), std::string(12, '\xAA'));
    EXPECT_EQ(platform::fileAttributes(Dir + "3"), platform::attr::Normal);
    EXPECT_EQ(sim::fileContent(Dir + "4"), std::string("content of 4"));
    EXPECT_EQ(sim::fileContent(Dir + "5"), std::string("content of 5"));
}

TEST_F(FileShredderTest, StopDuringTheLastPassStillFinishesTheFile) {
    setMethod("DoD");
    addFiles({"1", "2"});
    // Pass 3 is DoD's last, so the click comes after all data passes of file 1.
    stopDuringPass(Dir + "1", 3);

    frm().BtnShred.click();

    // The click is seen inside the finish, which watches only the erase
    // run's flag: the file is truncated, renamed and deleted all the same.
    EXPECT_FALSE(platform::fileExists(Dir + "1"));
    // Everything left under C:\Data, to catch a renamed copy of file 1.
    std::vector<std::string> left;
    for (const auto& path : sim::allPaths())
        if (path.starts_with("C:\\Data\\")) left.push_back(path);
    EXPECT_EQ(left, std::vector<std::string>{Dir + "2"}) << "no renamed remains either";
    // The row says Stopped although the file is gone, and file 2 is not started.
    EXPECT_EQ(results(), (std::vector<std::string>{"Stopped", " "}));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kStopped});
    expectIdle();
}

TEST_F(FileShredderTest, StopDuringTheLastFileIsReportedOnce) {
    setMethod("DoD");
    addFiles({"1", "2"});
    // The stop falls in the last file: its row is Stopped and only the stop box is shown, with no
    // finished box after it.
    stopDuringPass(Dir + "2", 1);
    frm().BtnShred.click();
    EXPECT_EQ(results(), (std::vector<std::string>{"Completed", "Stopped"}));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kStopped});
    expectIdle();
}

TEST_F(FileShredderTest, WhileRunningOnlyStopIsEnabledAndAStoppingRunCannotBeRestarted) {
    setMethod("DoD");
    addFiles({"1", "2"});
    // Set when the hook ran, so the checks inside it cannot be skipped unnoticed.
    bool checkedDuringRun = false;
    onClose_ = [&](const std::string& path, int count) {
        // Only the first close of file 1, after its first pass.
        if (path != Dir + "1" || count != 1) return;
        checkedDuringRun = true;
        EXPECT_EQ(frm().BtnShred.caption(), "Stop");
        EXPECT_TRUE(frm().BtnShred.enabled());
        EXPECT_FALSE(frm().BtnAdd.enabled());
        EXPECT_FALSE(frm().BtnRemove.enabled());
        EXPECT_FALSE(frm().BtnExit.enabled());
        // Both clicks run inside one message processing while the run is still under way.
        sim::atProcessMessages(1, [this] {
            frm().BtnShred.click();  // Stop: the caption reads "Start Shredding" at once
            EXPECT_EQ(frm().BtnShred.caption(), "Start Shredding");
            frm().BtnShred.click();  // and a second click must not start a run inside this one
        });
    };

    frm().BtnShred.click();

    EXPECT_TRUE(checkedDuringRun);
    // The second click started nothing: file 2 keeps its content and the only box is the stop box.
    EXPECT_EQ(results(), (std::vector<std::string>{"Stopped", " "}));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kStopped});
    EXPECT_EQ(sim::fileContent(Dir + "2"), std::string("content of 2"));
    expectIdle();
}

TEST_F(FileShredderTest, ClosingTheWindowDuringARunStopsIt) {
    // NSA writes seven passes per file.
    setMethod("NSA");
    addFiles({"1", "2"});
    onClose_ = [this](const std::string& path, int count) {
        // The window is closed after file 1's second pass; the close acts as a stop.
        if (path == Dir + "1" && count == 2) sim::atProcessMessages(1, [this] { frm().close(); });
    };
    frm().BtnShred.click();
    // File 1 keeps its name unfinished and file 2 is untouched.
    EXPECT_EQ(results(), (std::vector<std::string>{"Stopped", " "}));
    EXPECT_TRUE(platform::fileExists(Dir + "1"));
    EXPECT_TRUE(platform::fileExists(Dir + "2"));
}

TEST_F(FileShredderTest, AFileLockedAfterItsCheckShowsTheErrorAndTheRunGoesOn) {
    setMethod("DoD");
    addFiles({"1", "2"});
    // Another program locks the first file after the check, before the frame
    // opens it (its first message processing).
    sim::atProcessMessages(1, [] { sim::setFileLocked(Dir + "1", true); });
    frm().BtnShred.click();
    // Row 1 gets the text of the error raised when the file is opened; the run goes on to file 2
    // and ends with the finished box, not the stop box.
    EXPECT_EQ(results(), (std::vector<std::string>{
                             "The process cannot access the file because it is being used by another process.",
                             "Completed"}));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kFinished});
    expectIdle();
}

// ---- Pass labels during a run -----------------------------------------------

struct LabelCase {
    // Text written to SecurityLevel.
    const char* method;
    std::vector<std::string> labels;  // the Result cell while each pass is written
};

// Names a failing case by its method in gtest output.
void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.method; }

// The labels "1st pass" up to the count, as the window shows them.
std::vector<std::string> ordinalLabels(int count) {
    std::vector<std::string> labels;
    for (int pass = 1; pass <= count; ++pass) labels.push_back(PassLabel(pass));
    return labels;
}

class FileShredderLabels : public FileShredderTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(FileShredderLabels, ResultCellShowsThePassUnderWay) {
    setMethod(GetParam().method);
    addFiles({"file.bin"});
    std::vector<std::string> seen;
    // The hook reads row 0's Result at each close, so seen holds the label shown while that pass
    // was written.
    onClose_ = [&](const std::string&, int) { seen.push_back(frm().lvw.cell(0, 1)); };
    // Random state before the run; every method is expected to draw from the shared generator.
    const uint32_t before = WipeRandom.state();

    frm().BtnShred.click();

    EXPECT_EQ(seen, GetParam().labels);
    EXPECT_EQ(results(), std::vector<std::string>{"Completed"});
    EXPECT_FALSE(platform::fileExists(Dir + "file.bin"));
    EXPECT_NE(WipeRandom.state(), before) << "the shared random sequence goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Methods, FileShredderLabels,
    ::testing::Values(LabelCase{"DoD", ordinalLabels(3)}, LabelCase{"NSA", ordinalLabels(7)},
                      LabelCase{"Gutmann", ordinalLabels(35)},
                      // Random (any other text): three passes by default, no labels.
                      LabelCase{"Random", {" ", " ", " "}}, LabelCase{"gutmann", {" ", " ", " "}}),
    [](const ::testing::TestParamInfo<LabelCase>& info) {
        // Index 4 is the "gutmann" case; the suffix marks it in the test names.
        return std::string(info.param.method) + (info.index == 4 ? "LowerCase" : "");
    });

TEST_F(FileShredderTest, SettingsAreReadAtEveryStart) {
    addFiles({"a", "b"});
    // Removing row 1 leaves only a's row, so the first run shreds one file.
    frm().lvw.deleteRow(1);
    // RandomRepeatedTime sets the number of random passes: 5 here, so 5 closes for the one file.
    sim::writeFile(kOptionsIni, "[Miscellaneous]\r\nSecurityLevel=Random\r\nRandomRepeatedTime=5\r\n");
    frm().BtnShred.click();
    EXPECT_EQ(closes_.size(), 5u);

    closes_.clear();
    // b's file and row come back; a's row stays, and its file is already gone.
    addFiles({"b"});
    // Zero passes: the file is deleted with nothing written.
    sim::writeFile(kOptionsIni, "[Miscellaneous]\r\nSecurityLevel=Random\r\nRandomRepeatedTime=0\r\n");
    frm().BtnShred.click();
    EXPECT_TRUE(closes_.empty()) << "no pass: deleted without being overwritten";
    EXPECT_FALSE(platform::fileExists(Dir + "b"));
}

TEST_F(FileShredderTest, RandomPassesWriteTheSharedSequence) {
    // Random passes draw from WipeRandom.
    setMethod("Random");
    sim::writeFile(Dir + "r", std::string(20, 'r'));
    frm().AddFiles({Dir + "r"});
    // A reference generator seeded with the current state predicts the bytes.
    wipe_reference::Lcg reference{WipeRandom.state()};
    frm().BtnShred.click();
    // Three passes by default.
    ASSERT_EQ(closes_.size(), 3u);
    // The same reference goes on across the passes, so pass 2 must start where pass 1's 20 bytes
    // ended.
    for (const auto& [path, content] : closes_)
        EXPECT_EQ(content, wipe_reference::passContent(wipe_reference::R(), 20, reference));
}

}  // namespace
