// The main window's File Shredder and Drive Washer buttons, "/shred FILE..."
// at start-up, and the hand-over of such files to a running copy.
#include "app/shred_handover.h"

#include <gtest/gtest.h>

#include "app/frm_main.h"
#include "app/startup.h"
#include "platform/messages.h"
#include "platform/sim/sim.h"
#include "tests/fresh_machine.h"
#include "wipe/frm_drive_washer.h"
#include "wipe/frm_file_shredder.h"

namespace {

namespace ui = platform::ui;

// A literal with its zero bytes, all but the terminating one.
template <size_t N>
std::string bytes(const char (&text)[N]) {
    // N counts the literal's terminating zero, so N - 1 bytes keep the embedded zeros; "a\0b" has
    // N = 4 and gives 3 bytes, where building from a char pointer would stop at the first zero.
    return std::string(text, N - 1);
}

// The first column of each shredder row, in row order.
std::vector<std::string> rowPaths(const TFrmFileShredder& shredder) {
    std::vector<std::string> paths;
    for (size_t row = 0; row < shredder.lvw.rowCount(); ++row) paths.push_back(shredder.lvw.cell(row, 0));
    return paths;
}

// TearDown removes the modal handler because its lambda captures this fixture, which ends with the
// test.
class ShredHandoverTest : public ::testing::Test {
protected:
    void SetUp() override { StartOnFreshMachine(); }
    void TearDown() override { sim::setModalHandler(nullptr); }

    // Records the class and, for a shredder, the listed files of every
    // modal window; inner runs the test's own steps inside the window.
    void recordModals(std::function<void(ui::Window&)> inner = {}) {
        // Called for each modal window; the shredder's rows are read after inner has run, so files
        // added while it was open are in the record.
        sim::setModalHandler([this, inner](ui::Window& window) {
            if (auto* shredder = dynamic_cast<TFrmFileShredder*>(&window)) {
                modals.push_back("TFrmFileShredder");
                if (inner) inner(window);
                listed.push_back(rowPaths(*shredder));
            } else if (dynamic_cast<TFrmDriveWasher*>(&window)) {
                modals.push_back("TFrmDriveWasher");
                if (inner) inner(window);
            } else {
                modals.push_back("other");
            }
        });
    }

    // modals holds the class of each modal window in the order shown; listed holds one row list
    // for each shredder shown.
    std::vector<std::string> modals;
    std::vector<std::vector<std::string>> listed;
};

// The second click is made with the About button focused, so the check shows the focus is moved to
// the log rather than left where it was.
TEST_F(ShredHandoverTest, MainWindowButtonsOpenTheWindowsModallyThenFocusTheLog) {
    TFrmMain frm;
    recordModals();
    frm.BtnShredder.click();
    EXPECT_EQ(sim::focusedControl(), frm.MemInfo.handle());
    frm.BtnAbout.setFocus();
    frm.BtnDriveWasher.click();
    EXPECT_EQ(sim::focusedControl(), frm.MemInfo.handle());
    EXPECT_EQ(modals, (std::vector<std::string>{"TFrmFileShredder", "TFrmDriveWasher"}));
    EXPECT_EQ(frm.OpenShredder, nullptr);
}

// "/SHRED" in upper case is taken; "notes\b.txt" is resolved against the current folder to
// "C:\Users\Me\notes\b.txt" and the rooted "\c.txt" against its drive to "C:\c.txt".
TEST_F(ShredHandoverTest, ShredStartOpensTheShredderWithTheFilesOverTheMainWindow) {
    sim::setCurrentFolder("C:\\Users\\Me\\");
    recordModals([](ui::Window& window) {
        auto& shredder = dynamic_cast<TFrmFileShredder&>(window);
        // Listed, not shredded: the run waits for "Start Shredding".
        EXPECT_EQ(shredder.BtnShred.caption(), "Start Shredding");
        EXPECT_EQ(shredder.lvw.cell(0, 1), " ");
        EXPECT_TRUE(sim::messageBoxes().empty());
    });

    const int code = RunMirefold({"/SHRED", "C:\\Data\\a.txt", "notes\\b.txt", "\\c.txt"});

    EXPECT_EQ(code, 0);
    EXPECT_EQ(modals, std::vector<std::string>{"TFrmFileShredder"});
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], (std::vector<std::string>{"C:\\Data\\a.txt", "C:\\Users\\Me\\notes\\b.txt", "C:\\c.txt"}));
}

// With a running window the files go to it: the start returns 0 with no box, and the shredder
// opens only once the running copy processes messages.
TEST_F(ShredHandoverTest, FilesGoToTheRunningCopyInsteadOfTheRunningCopyBox) {
    TFrmMain running;
    sim::addExistingMutex("ZOZ_Quillmoor");
    recordModals();

    EXPECT_EQ(RunMirefold({"/shred", "C:\\x.txt", "D:\\y z.txt"}), 0);
    EXPECT_TRUE(sim::messageBoxes().empty()) << "no \"already starts\" box";
    EXPECT_TRUE(modals.empty()) << "the window opens from the running copy's message loop";

    ui::processMessages();

    EXPECT_EQ(modals, std::vector<std::string>{"TFrmFileShredder"});
    EXPECT_EQ(listed, (std::vector<std::vector<std::string>>{{"C:\\x.txt", "D:\\y z.txt"}}));
}

// A hand-over while the shredder is open adds to it, so only one shredder is shown and it lists
// the handed-over file.
TEST_F(ShredHandoverTest, FilesHandedOverWhileTheShredderIsOpenAreAddedToIt) {
    TFrmMain running;
    sim::addExistingMutex("ZOZ_Quillmoor");
    recordModals([](ui::Window&) {
        EXPECT_EQ(RunMirefold({"/shred", "C:\\second.txt"}), 0);
        ui::processMessages();
    });
    running.BtnShredder.click();
    EXPECT_EQ(modals, std::vector<std::string>{"TFrmFileShredder"});
    EXPECT_EQ(listed, (std::vector<std::vector<std::string>>{{"C:\\second.txt"}}));
}

// During a drive wash the files wait; the shredder opens only after the washer has closed and
// messages are processed again.
TEST_F(ShredHandoverTest, FilesHandedOverDuringADriveWashWaitUntilTheWasherCloses) {
    TFrmMain running;
    sim::addExistingMutex("ZOZ_Quillmoor");
    recordModals([](ui::Window& window) {
        if (!dynamic_cast<TFrmDriveWasher*>(&window)) return;
        EXPECT_EQ(RunMirefold({"/shred", "C:\\later.txt"}), 0);
        ui::processMessages();  // the washer's fill processes messages
    });
    running.BtnDriveWasher.click();
    EXPECT_EQ(modals, std::vector<std::string>{"TFrmDriveWasher"});
    ui::processMessages();
    EXPECT_EQ(modals, (std::vector<std::string>{"TFrmDriveWasher", "TFrmFileShredder"}));
    EXPECT_EQ(listed, (std::vector<std::vector<std::string>>{{"C:\\later.txt"}}));
}

TEST_F(ShredHandoverTest, WithoutARunningWindowTheRunningCopyBoxIsShown) {
    sim::addExistingMutex("ZOZ_Quillmoor");
    // Only an existing mutex and no running window: the hand-over has nowhere to go, so the start
    // is refused with the box.
    EXPECT_EQ(RunMirefold({"/shred", "C:\\x.txt"}), kExitStartRefused);
    const auto boxes = sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Quillmoor already starts!");
}

TEST_F(ShredHandoverTest, AnUnattendedCopyTakesNoFiles) {
    // An unattended running copy does not take the files, so the sender is refused and shows its
    // one box.
    TFrmMain unattended(true);
    sim::addExistingMutex("ZOZ_Quillmoor");
    EXPECT_EQ(RunMirefold({"/shred", "C:\\x.txt"}), kExitStartRefused);
    EXPECT_EQ(sim::messageBoxes().size(), 1u);
}

TEST_F(ShredHandoverTest, OnlyFullPathsWithoutControlCharactersAreTaken) {
    using Paths = std::vector<std::string>;
    // Packed paths are zero-separated; relative, rooted and drive-relative entries are dropped one
    // by one, while a list with a control character is refused as a whole as nullopt, and a last
    // entry without a terminator still counts.
    EXPECT_EQ(UnpackShredFiles(PackShredFiles({"C:\\a.txt", "\\\\server\\share\\b.txt"})),
              (Paths{"C:\\a.txt", "\\\\server\\share\\b.txt"}));
    EXPECT_EQ(UnpackShredFiles(bytes("C:\\a.txt\0relative.txt\0\\rooted\0C:drive-relative\0")),
              Paths{"C:\\a.txt"});
    EXPECT_EQ(UnpackShredFiles(bytes("C:\\line\nbreak\0\\\\\\x\0")), std::nullopt);
    EXPECT_EQ(UnpackShredFiles("C:\\no terminator"), Paths{"C:\\no terminator"});
    EXPECT_EQ(UnpackShredFiles(""), Paths{}) << "no files: the window alone";

    // Data of another tag or malformed data is not taken: the sender then
    // shows the running-copy box.
    TFrmMain running;
    // Data under another tag, or under the shred tag with a relative path, is not handled: the
    // dispatch answers false and no shredder is requested.
    platform::CopyData otherTag{0x1234, PackShredFiles({"C:\\a.txt"})};
    EXPECT_FALSE(running.dispatchMessage(platform::WM_COPYDATA_, 0, reinterpret_cast<intptr_t>(&otherTag)));
    platform::CopyData relative{kShredFilesTag, PackShredFiles({"a.txt"})};
    EXPECT_FALSE(running.dispatchMessage(platform::WM_COPYDATA_, 0, reinterpret_cast<intptr_t>(&relative)));
    EXPECT_FALSE(running.ShredderRequested);
}

TEST_F(ShredHandoverTest, ShredStartIsRecognisedInAnyLetterCase) {
    // Only the first argument counts, and the slash is required.
    EXPECT_TRUE(IsShredStart({"/shred"}));
    EXPECT_TRUE(IsShredStart({"/Shred", "C:\\a"}));
    EXPECT_FALSE(IsShredStart({}));
    EXPECT_FALSE(IsShredStart({"/auto", "/shred"}));
    EXPECT_FALSE(IsShredStart({"shred"}));
}

}  // namespace
