// The Drive Washer window: the drive list, the start checks, filling and
// emptying a drive, the planned files and the bar, the low-disk-space value
// switched and restored, the stop question and leftovers of earlier washes.
#include "wipe/frm_drive_washer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/sim/sim.h"
#include "tests/fresh_machine.h"

namespace {

namespace ui = platform::ui;
using platform::RegKey;
using platform::RegRoot;

// Registry key under the current user. On NT the wash sets the value named NtValue here while it
// fills a drive, and restores it afterwards.
const std::string PoliciesKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
// Registry key under the local machine. It is used instead, with Win9xValue, when the simulated
// system is a Windows 98 version.
const std::string FileSystemKey = "\\System\\CurrentControlSet\\Control\\FileSystem";
constexpr char NtValue[] = "NoLowDiskSpaceChecks";
constexpr char Win9xValue[] = "DisableLowDiskSpaceBroadcast";
// Size of one write. Fills are counted in these blocks: 3,000,000 free bytes hold 5 of them
// (2,560,000) but not a sixth.
constexpr int64_t Block = 512000;

// Lists every simulated path on the drive whose text contains "TmpErase" (case-sensitive, at any
// depth), so that a wash file or directory that was not removed shows up. The letter must be given
// in upper case, because it is compared with the path's first character.
std::vector<std::string> washFilesOn(char letter) {
    std::vector<std::string> names;
    for (const auto& path : sim::allPaths())
        if (path[0] == letter && path.find("TmpErase") != std::string::npos) names.push_back(path);
    return names;
}

// Returns -1 when the drive cannot be queried, so a missing drive never matches an expected free
// space.
int64_t freeSpace(char letter) {
    auto space = platform::diskSpace(std::string(1, letter) + ":\\");
    return space ? space->freeBytesAvailable : -1;
}

// Gives nullopt when the key is missing and when readDword finds no DWORD. The TextValue case
// below shows that a text value also reads as nullopt here.
std::optional<uint32_t> dwordValue(RegRoot root, const std::string& key, const std::string& name) {
    auto opened = RegKey::open(root, key);
    return opened ? opened->readDword(name) : std::nullopt;
}

class DriveWasherTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartOnFreshMachine();
        // The stop flag is global and shared by all tests, so it is cleared before each one.
        WasherStopRequested = false;
        owner_ = std::make_unique<ui::Window>(ui::WindowSpec{"Quillmoor", 499, 312});
        // The label has spaces around it; the drive list shows it trimmed, as "System (C:)".
        sim::setVolumeLabel('C', "  System ");
        // 3,000,000 / 512,000 = 5.86, so a fill writes 5 whole blocks and the sixth does not fit.
        sim::addDrive('E', 8'000'000, 3'000'000);  // 5 whole blocks fit, the 6th does not
        // The observer is called when the simulator writes a file. It forwards to onClose_ only if
        // the test set one, letting a test inspect the form and registry in the middle of a wash.
        sim::setWriteObserver([this](const std::string& path, const std::string& content) {
            if (onClose_) onClose_(path, content);
        });
    }
    // The observer is removed first, so no callback can reach a form that is being destroyed. The
    // form goes before its owner window.
    void TearDown() override {
        sim::setWriteObserver(nullptr);
        frm_.reset();
        owner_.reset();
    }

    // Builds a new form each call. Tests call it after adding drives, because the drive list is
    // filled when the form is created.
    TFrmDriveWasher& open() {
        frm_ = std::make_unique<TFrmDriveWasher>(*owner_);
        return *frm_;
    }
    TFrmDriveWasher& frm() { return *frm_; }
    // Finds rows by the letter parsed from the caption, so the row order does not matter. Passing
    // false unticks the row.
    void tick(char letter, bool ticked = true) {
        for (size_t row = 0; row < frm().lvw.rowCount(); ++row)
            if (DriveLetterOfCaption(frm().lvw.cell(row, 0)) == letter) frm().lvw.setChecked(row, ticked);
    }
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : sim::messageBoxes()) texts.push_back(box.text);
        return texts;
    }
    // The idle state that refused starts, finished washes and stopped washes must all return to.
    void expectIdle() {
        EXPECT_EQ(frm().BtnDriveClean.caption(), "Start Cleaning");
        EXPECT_TRUE(frm().BtnCancel.enabled());
        EXPECT_FALSE(frm().Label2.visible());
        EXPECT_FALSE(frm().Pgbar.visible());
        EXPECT_FALSE(frm().Cleaning());
    }

    // Set by a test to run when a wash file is written; while it is empty, writes are only
    // observed and nothing runs.
    std::function<void(const std::string&, const std::string&)> onClose_;

private:
    std::unique_ptr<ui::Window> owner_;
    std::unique_ptr<TFrmDriveWasher> frm_;
};

// ---- Window and drive list --------------------------------------------------

TEST_F(DriveWasherTest, ControlsHaveTheirCaptionsAndColumns) {
    open();
    // The caption begins with a space.
    EXPECT_EQ(frm().caption(), " Drive Washer");
    EXPECT_EQ(frm().Label1.caption(),
              "You can clean the free space of your disk to remove any remnants from deleted files. Free space on "
              "your drive may contain the files you have deleted, therefore  you should clean it to protect your "
              "privacy. Please select the drives you want to clean free space.");
    EXPECT_EQ(frm().BtnDriveClean.caption(), "Start Cleaning");
    EXPECT_EQ(frm().BtnCancel.caption(), "Cancel");
    EXPECT_FALSE(frm().Label2.visible());
    EXPECT_FALSE(frm().Pgbar.visible());
    const auto& style = frm().lvw.style();
    ASSERT_EQ(style.columns.size(), 3u);
    EXPECT_EQ(style.columns[0].caption, "Drives");
    EXPECT_EQ(style.columns[0].width, 158);
    EXPECT_EQ(style.columns[1].caption, "Free Space");
    EXPECT_EQ(style.columns[1].width, 158);
    EXPECT_EQ(style.columns[2].caption, "Total Space");
    EXPECT_EQ(style.columns[2].width, 155);
    // Check boxes on the rows are what tick() and the start checks act on.
    EXPECT_TRUE(style.checkBoxes);

    // When no wash is running, Cancel closes the form.
    frm().BtnCancel.click();
    EXPECT_TRUE(frm().closed());
}

TEST_F(DriveWasherTest, ListsEveryDriveWithLabelLetterAndSpace) {
    // A floppy-sized drive with no medium is still listed, but with zero sizes.
    sim::addDrive('A', 1474560, 1000);
    sim::setNoMedium('A', true);
    sim::addDrive('Z', int64_t{1} << 40, 1536);
    sim::setVolumeLabel('Z', "Backup");
    // A marker mode is set before opening, so the test can see that building the list put it back.
    const uint32_t modeBefore = platform::setErrorMode(0x8000);

    open();

    // The sizes go through FormatByteSize. For E:, 3,000,000 / 1,048,576 = 2.86 MB free and
    // 8,000,000 gives 7.63 MB. Z:'s 2^40 bytes stay in GB as 1024.00 GB. Rows come in drive-letter
    // order.
    const std::vector<std::vector<std::string>> rows = {
        {" (A:)", "0 Byte", "0 Byte"},  // no medium: no label, no space, and no prompt for a disk
        {"System (C:)", "32.00 GB", "64.00 GB"},
        {" (E:)", "2.86 MB", "7.63 MB"},
        {"Backup (Z:)", "1.50 KB", "1024.00 GB"},
    };
    ASSERT_EQ(frm().lvw.rowCount(), rows.size());
    for (size_t row = 0; row < rows.size(); ++row) EXPECT_EQ(frm().lvw.cells(row), rows[row]);
    EXPECT_EQ(platform::setErrorMode(modeBefore), 0x8000u) << "the error mode is restored";
}

// The letter is the character three places from the end of "Label (L:)". ":)" is too short for
// that and gives '\0'.
TEST_F(DriveWasherTest, DriveLetterIsTheThirdCharacterFromTheEnd) {
    EXPECT_EQ(DriveLetterOfCaption("System (C:)"), 'C');
    EXPECT_EQ(DriveLetterOfCaption(" (A:)"), 'A');
    EXPECT_EQ(DriveLetterOfCaption("(Q:)"), 'Q');
    EXPECT_EQ(DriveLetterOfCaption(":)"), '\0');
}

// ---- Start checks -----------------------------------------------------------

TEST_F(DriveWasherTest, EmptyListDoesNothing) {
    // With no rows the click finds nothing to check or clean, so no box is shown.
    open().lvw.clear();
    frm().BtnDriveClean.click();
    EXPECT_TRUE(sim::messageBoxes().empty());
    expectIdle();
}

// One refused start: the drives ticked, the expected message text and its icon flags.
struct StartCheckCase {
    const char* name;
    std::vector<char> ticked;
    std::string text;
    unsigned flags;
};

// Makes gtest print a case by its name rather than by its bytes.
void PrintTo(const StartCheckCase& c, std::ostream* out) { *out << c.name; }

class DriveWasherStartChecks : public DriveWasherTest, public ::testing::WithParamInterface<StartCheckCase> {};

TEST_P(DriveWasherStartChecks, RefuseTheStartBeforeAnythingIsWritten) {
    sim::addDrive('A', 1474560, 1000);
    sim::setNoMedium('A', true);
    sim::addDrive('F', 8'000'000, 3'000'000);
    sim::setWriteProtected('F', true);
    // The key exists without the value, so the test can check that a refused start never switches
    // the warning.
    auto policies = RegKey::create(RegRoot::CurrentUser, PoliciesKey);
    open();
    // The drives are ticked in the listed order, but the check order follows the rows: A: comes
    // before E:.
    for (char letter : GetParam().ticked) tick(letter);

    frm().BtnDriveClean.click();

    const auto boxes = sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, GetParam().text);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].flags, GetParam().flags);
    // Unchanged free space and no wash files show that the refusal came before any writing.
    EXPECT_EQ(freeSpace('E'), 3'000'000) << "no drive is cleaned";
    EXPECT_TRUE(washFilesOn('E').empty());
    EXPECT_FALSE(policies->hasValue(NtValue)) << "the warning is not touched";
    expectIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriveWasherStartChecks,
    ::testing::Values(
        StartCheckCase{"NothingTicked", {}, "Please Select the drives you want to clean firstly.",
                       ui::mb::IconInformation},
        // A: is checked before E: is written; one drive without medium stops all.
        StartCheckCase{"NoDiskInA", {'E', 'A'}, "There is no disk in drive A: .", ui::mb::IconError},
        StartCheckCase{"WriteProtectedF", {'E', 'F'}, "Drive F: is read-only or write-protected.",
                       ui::mb::IconError}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Cleaning ---------------------------------------------------------------

TEST_F(DriveWasherTest, FillsTheDriveWithRandomFlushedBlocksAndDeletesThem) {
    // The key exists without the value, so after the wash the value must be removed again rather
    // than left set.
    auto policies = RegKey::create(RegRoot::CurrentUser, PoliciesKey);
    std::vector<std::string> filled;
    std::optional<uint32_t> warningDuringFill;
    // Runs at the write of the wash file, so every check here sees the state in the middle of the
    // fill.
    onClose_ = [&](const std::string& path, const std::string& content) {
        filled.push_back(path);
        warningDuringFill = dwordValue(RegRoot::CurrentUser, PoliciesKey, NtValue);
        ASSERT_EQ(content.size(), 5 * Block) << "5 whole blocks; the 6th does not fit and ends the file";
        EXPECT_EQ(freeSpace('E'), 3'000'000 - 5 * Block);
        EXPECT_TRUE(frm().Label2.visible());
        EXPECT_EQ(frm().Label2.caption(), "Cleaning the free space of E:\\");
        EXPECT_EQ(frm().BtnDriveClean.caption(), "Stop Cleaning");
        EXPECT_FALSE(frm().BtnCancel.enabled());
        // 5 × 512,000 = 2,560,000 of 3,000,000 free is 85.3%, shown as 85.
        EXPECT_EQ(frm().Pgbar.position(), 85) << "2,560,000 of 3,000,000";
        EXPECT_EQ(frm().Pgbar.caption(), "85%");
        // Random content, a fresh draw for every block: nothing a compressing
        // or deduplicating medium could store in less.
        EXPECT_NE(content.substr(0, Block), std::string(Block, '\0'));
        EXPECT_NE(content.substr(0, Block), content.substr(Block, Block));
    };
    open();
    tick('E');

    frm().BtnDriveClean.click();

    // A single file, because 3,000,000 free bytes are far below the amount one file may take.
    EXPECT_EQ(filled, std::vector<std::string>{"E:\\TmpErase.file1"});
    EXPECT_EQ(warningDuringFill, 1u);
    EXPECT_TRUE(washFilesOn('E').empty());
    // Once the wash file is deleted, the free space is back at its starting value.
    EXPECT_EQ(freeSpace('E'), 3'000'000);
    EXPECT_FALSE(policies->hasValue(NtValue)) << "absent before: deleted again";
    // The bar reaches 100 only when a wash finishes; during one it stays at 99 or below, as the
    // table test shows.
    EXPECT_EQ(frm().Pgbar.position(), 100);
    const auto boxes = sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The free space of the selected drives was cleaned successfully.");
    EXPECT_EQ(boxes[0].caption, "Congratulations");
    EXPECT_EQ(boxes[0].flags, ui::mb::IconInformation);
    expectIdle();
}

// One file takes at most 1024 blocks, that is 524,288,000 bytes, and the count is free /
// 524,288,000 + 1. So 1.2e9 gives 2 + 1 = 3, zero free gives 1, exactly one file's worth gives 2,
// and a byte less gives 1.
TEST_F(DriveWasherTest, PlannedFilesForTwelveHundredMillionFreeBytes) {
    EXPECT_EQ(PlannedWashFiles(1'200'000'000), 3);
    EXPECT_EQ(PlannedWashFiles(0), 1);
    EXPECT_EQ(PlannedWashFiles(524'288'000), 2);
    EXPECT_EQ(PlannedWashFiles(524'287'999), 1);

    // The files keep their length and no bytes, so 1.2 GB cost no memory.
    sim::addDrive('G', 2'000'000'000, 1'200'000'000);
    // Files on G: keep their length but store no bytes, so a 1.2 GB wash fits in memory.
    sim::setDiscardContent('G', true);
    open();
    tick('G');
    // Messages are processed after every block but the first of each file,
    // so the last processing of a file comes right after its last block.
    std::vector<int64_t> sizes;
    // Records the listed size of the numbered wash file at that moment, or -1 unless exactly one
    // entry is found.
    const auto sizeOf = [&sizes](int number) {
        const auto listing = platform::listFiles(WashFilePath('G', number));
        sizes.push_back(listing && listing->size() == 1 ? (*listing)[0].size : -1);
    };
    // There is no processing after a file's first block, so file 1's 1024 blocks give calls 1 to
    // 1023. File 2 ends at call 2046. File 3's blocks 2 to 296 end at 2046 + 295, and block 296 is
    // the short one that fails.
    sim::atProcessMessages(1023, [&] { sizeOf(1); });
    sim::atProcessMessages(2046, [&] { sizeOf(2); });
    sim::atProcessMessages(2046 + 295, [&] { sizeOf(3); });

    frm().BtnDriveClean.click();

    // 1,200,000,000 - 2 * 524,288,000 = 151,424,000: 295 whole blocks and a
    // short one.
    EXPECT_EQ(sizes, (std::vector<int64_t>{524'288'000, 524'288'000, 295 * Block}));
    // No processing happens after the third file, so the count stops at the short block.
    EXPECT_EQ(sim::processMessagesCount(), 2046 + 295) << "the short block ends the third file";
    EXPECT_TRUE(washFilesOn('G').empty());
    EXPECT_EQ(freeSpace('G'), 1'200'000'000);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"The free space of the selected drives was cleaned successfully."});
}

// Each case is the bytes written, the free space at the start, and the bar value expected.
TEST_F(DriveWasherTest, BarShowsTheRoundedPercentageBelowOneHundred) {
    const struct {
        uint64_t written;
        int64_t free;
        int bar;
    } cases[] = {
        {0, 1000, 0},      {4, 1000, 0},    {5, 1000, 0},  // 0.5 rounds to the even 0
        {15, 1000, 2},     {25, 1000, 2},   {26, 1000, 3}, {500, 1000, 50},
        {994, 1000, 99},   {995, 1000, 99},  // 99.5 rounds to 100, shown as 99
        {1000, 1000, 99},  {5000, 1000, 99}, {0, 0, 99},  // no free space: full from the start
    };
    // The percentage is rounded to nearest with halves to even and capped at 99, leaving 100 for a
    // finished wash. Zero free space gives 99.
    for (const auto& c : cases) EXPECT_EQ(WashProgress(c.written, c.free), c.bar) << c.written << " of " << c.free;
}

// With 0 bytes free the first block of the one planned file cannot be written, yet the wash still
// counts as successful and removes the empty file.
TEST_F(DriveWasherTest, ADriveWithoutFreeSpaceGetsOneEmptyFile) {
    sim::addDrive('H', 1'000'000, 0);
    open();
    tick('H');
    std::vector<std::string> filled;
    onClose_ = [&](const std::string& path, const std::string&) { filled.push_back(path); };
    frm().BtnDriveClean.click();
    EXPECT_TRUE(filled.empty()) << "its first block fails";
    EXPECT_TRUE(washFilesOn('H').empty());
    EXPECT_EQ(frm().Pgbar.position(), 100);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"The free space of the selected drives was cleaned successfully."});
}

// ---- The low-disk-space value ----------------------------------------------

struct WarningCase {
    const char* name;
    bool nt;
    std::optional<uint32_t> before;        // nullopt: absent
    std::optional<std::string> textBefore;  // a value of another type
    // False leaves the key uncreated, so the test can show that the wash never creates it.
    bool keyExists;
    // The DWORD expected during the fill; nullopt when no DWORD may be set.
    std::optional<uint32_t> during;
};

void PrintTo(const WarningCase& c, std::ostream* out) { *out << c.name; }

class DriveWasherWarning : public DriveWasherTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(DriveWasherWarning, IsSwitchedOffWhileFillingAndRestoredAfter) {
    const WarningCase& c = GetParam();
    // NT uses the current-user policies key; otherwise the local-machine file system key, with the
    // simulated OS set to version 4.10.
    const RegRoot root = c.nt ? RegRoot::CurrentUser : RegRoot::LocalMachine;
    const std::string key = c.nt ? PoliciesKey : FileSystemKey;
    const std::string name = c.nt ? NtValue : Win9xValue;
    if (!c.nt) sim::setOsVersion({4, 10, 1998, false});
    // The value is written only if the case gives one, so AbsentBefore starts with the key but no
    // value.
    if (c.keyExists) {
        auto created = RegKey::create(root, key);
        if (c.before) created->writeDword(name, *c.before);
        if (c.textBefore) created->writeString(name, *c.textBefore);
    }
    std::optional<uint32_t> during;
    std::optional<std::string> textDuring;
    // Reads both forms during the fill: the DWORD shows the switch, the text shows that a text
    // value is left alone.
    onClose_ = [&](const std::string&, const std::string&) {
        during = dwordValue(root, key, name);
        auto opened = RegKey::open(root, key);
        textDuring = opened ? opened->readString(name) : std::nullopt;
    };
    open();
    tick('E');

    frm().BtnDriveClean.click();

    EXPECT_EQ(during, c.during);
    EXPECT_EQ(textDuring, c.textBefore);
    // The key is never created.
    EXPECT_EQ(RegKey::open(root, key).has_value(), c.keyExists) << "the key is never created";
    EXPECT_EQ(dwordValue(root, key, name), c.before);
    auto opened = RegKey::open(root, key);
    EXPECT_EQ(opened ? opened->readString(name) : std::nullopt, c.textBefore);
    // When no value existed before, the wash must delete the one it wrote rather than leave it
    // behind.
    if (opened && !c.before && !c.textBefore) EXPECT_FALSE(opened->hasValue(name));
}

// While filling, NT gets 1 and Windows 98 gets 0xFFFFFFFF. Afterwards an earlier 0 or 7 is written
// back, and an absent value is deleted.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriveWasherWarning,
    ::testing::Values(WarningCase{"AbsentBefore", true, std::nullopt, std::nullopt, true, 1u},
                      WarningCase{"ZeroBefore", true, 0u, std::nullopt, true, 1u},
                      WarningCase{"KeyMissing", true, std::nullopt, std::nullopt, false, std::nullopt},
                      // Not a 32-bit integer: neither switched nor restored.
                      WarningCase{"TextValue", true, std::nullopt, std::string("0"), true, std::nullopt},
                      WarningCase{"Windows98AbsentBefore", false, std::nullopt, std::nullopt, true, 0xFFFFFFFFu},
                      WarningCase{"Windows98SevenBefore", false, 7u, std::nullopt, true, 0xFFFFFFFFu}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Stopping ---------------------------------------------------------------

TEST_F(DriveWasherTest, StopConfirmedDuringTheFirstOfTwoDrives) {
    // A second ticked drive, so that a stop during E: can be shown to leave F: untouched.
    sim::addDrive('F', 8'000'000, 3'000'000);
    // The value is 0 beforehand, so after the stop it must read 0 again rather than 1 or absent.
    RegKey::create(RegRoot::CurrentUser, PoliciesKey)->writeDword(NtValue, 0);
    std::vector<std::string> filled;
    onClose_ = [&](const std::string& path, const std::string&) { filled.push_back(path); };
    open();
    tick('E');
    tick('F');
    // The click on "Stop Cleaning" while E:'s second block is written; the
    // question is answered Yes.
    sim::queueMessageBoxAnswer(ui::mb::IdYes);
    // Call 1 is the processing after E:'s second block. The click there is the "Stop Cleaning"
    // click, and the queued Yes answers its question.
    sim::atProcessMessages(1, [this] { frm().BtnDriveClean.click(); });

    frm().BtnDriveClean.click();

    // The stop ends the current file; the remaining drives get no file.
    EXPECT_EQ(filled, std::vector<std::string>{"E:\\TmpErase.file1"}) << "the current file ends, F: gets nothing";
    EXPECT_TRUE(washFilesOn('E').empty());
    EXPECT_TRUE(washFilesOn('F').empty());
    EXPECT_EQ(freeSpace('E'), 3'000'000);
    EXPECT_EQ(freeSpace('F'), 3'000'000);
    // The warning value is restored on a stop just as it is after a full wash.
    EXPECT_EQ(dwordValue(RegRoot::CurrentUser, PoliciesKey, NtValue), 0u);
    // The bar stays below 100 because the wash did not finish.
    EXPECT_NE(frm().Pgbar.position(), 100);
    const auto boxes = sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Do you really want to stop cleaning drives?");
    EXPECT_EQ(boxes[0].caption, "Stop Cleaning drives");
    EXPECT_EQ(boxes[0].flags, ui::mb::YesNo | ui::mb::IconQuestion);
    EXPECT_EQ(boxes[1].text, "The process of cleaning drives stops.");
    EXPECT_EQ(boxes[1].caption, "Information");
    EXPECT_EQ(boxes[1].flags, ui::mb::IconInformation);
    expectIdle();
}

// Answering No lets the wash run on. The file still gets all 5 blocks, and the success box follows
// the question.
TEST_F(DriveWasherTest, NoToTheStopQuestionGoesOn) {
    std::vector<std::string> filled;
    onClose_ = [&](const std::string& path, const std::string& content) {
        filled.push_back(path);
        EXPECT_EQ(content.size(), 5 * Block);
    };
    open();
    tick('E');
    sim::queueMessageBoxAnswer(ui::mb::IdNo);
    sim::atProcessMessages(1, [this] { frm().BtnDriveClean.click(); });

    frm().BtnDriveClean.click();

    EXPECT_EQ(filled, std::vector<std::string>{"E:\\TmpErase.file1"});
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Do you really want to stop cleaning drives?",
                                                    "The free space of the selected drives was cleaned successfully."}));
    EXPECT_EQ(frm().Pgbar.position(), 100);
}

// Closing the form during a wash stops it without the question: only the stop notice appears, and
// the wash file is removed.
TEST_F(DriveWasherTest, ClosingTheWindowWhileCleaningStopsAndCleansUp) {
    open();
    tick('E');
    sim::atProcessMessages(1, [this] { frm().close(); });
    frm().BtnDriveClean.click();
    EXPECT_TRUE(washFilesOn('E').empty());
    EXPECT_EQ(freeSpace('E'), 3'000'000);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"The process of cleaning drives stops."});
}

// F: ticked at the first processing of E:'s wash is cleaned after E: without the start checks
// being run for it. Its 1,000,000 free bytes need one file.
TEST_F(DriveWasherTest, ARowTickedDuringCleaningIsCleanedWithoutTheStartChecks) {
    sim::addDrive('F', 8'000'000, 1'000'000);
    std::vector<std::string> filled;
    onClose_ = [&](const std::string& path, const std::string&) { filled.push_back(path); };
    open();
    tick('E');
    sim::atProcessMessages(1, [this] { tick('F'); });
    frm().BtnDriveClean.click();
    EXPECT_EQ(filled, (std::vector<std::string>{"E:\\TmpErase.file1", "F:\\TmpErase.file1"}));
    EXPECT_TRUE(washFilesOn('F').empty());
}

// ---- Leftovers --------------------------------------------------------------

TEST_F(DriveWasherTest, LeftoversOfAnEarlierWashAreDeletedOthersStay) {
    // Leftovers are root files named TmpErase.file followed by digits only, in any letter case.
    // They are deleted when the drive is next washed.
    sim::writeFile("E:\\TmpErase.file7", "left by a wash that was cut off");
    sim::writeFile("E:\\tmperase.FILE12", "any letter case");
    sim::writeFile("E:\\TmpErase.file3x", "not digits only");
    sim::writeFile("E:\\TmpErase.file", "no digits");
    sim::writeFile("E:\\Data\\TmpErase.file2", "not in the root");
    sim::makeDirectory("E:\\TmpErase.file9");
    open();
    tick('E');
    frm().BtnDriveClean.click();
    // Kept: names with a non-digit or no number after "file", a file in a subfolder, and a
    // directory with a matching name.
    EXPECT_EQ(washFilesOn('E'), (std::vector<std::string>{"E:\\Data\\TmpErase.file2", "E:\\TmpErase.file",
                                                          "E:\\TmpErase.file3x", "E:\\TmpErase.file9"}));
}

}  // namespace
