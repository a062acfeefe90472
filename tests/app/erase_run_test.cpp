// The erase run: the log of whole runs on the simulated machine, both
// finishes and their boxes, a stop during and between items, an error from
// an eraser, settings read at the moment of use and refused second starts.
#include <gtest/gtest.h>

#include "tests/app/run_probes.h"

#include <functional>
#include <string>
#include <vector>

#include "app/erase_run.h"
#include "app/frm_main.h"
#include "common/program_state.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/sim/sim.h"
#include "settings/ini_file.h"
#include "tests/fresh_machine.h"

namespace {

using Lines = std::vector<std::string>;

// Summary text for a run that erased nothing; ZeroSummary puts the registry count first, the form
// that both the last log line and the box take here.
const std::string ZeroFiles = "0 files were erased, 0 Byte hard disk space was released.";
const std::string ZeroSummary = "0 registry entries were erased. " + ZeroFiles;
// The line before the summary: Finished after a full run, StoppedLine after a stop.
const char* const Finished = "All tasks finished successfully.";
const char* const StoppedLine = "The erasing procedure is stopped by the user";

// The 26 erase items as the user sees them: switch, default, heading, and
// the lines between heading and completion line on a machine with nothing
// to erase (the placeholder, or what the eraser makes of it).
struct Item {
    // Section and key are spelled as in Options.ini, so writeSwitches can build the file from
    // them.
    const char* section;
    const char* key;
    bool defaultOn;
    const char* heading;
    // Empty when the item writes only its heading and completion line.
    Lines bodyOnEmptyMachine;
};

// blocksOf and the index-based switches assume this order matches the run's, which
// TheCodesTableHasTheTwentySixItems checks against EraseItemTable.
const std::vector<Item> ItemsInOrder = {
    {"IE", "Cache", true, "Erasing Internet Explorer Cache ...", {"0 file was erased."}},  // the eraser's own
    {"IE", "History", true, "Erasing Internet Explorer History ...", {}},
    {"IE", "Cookies", true, "Erasing Internet Explorer Cookies ...", {"0 file was erased."}},
    {"IE", "AddressBarHistory", true, "Erasing IE Address Bar History ...", {}},
    {"IE", "AutoPassword", false, "Erasing IE AutoComplete Passwords ...", {"0 registry entried was erased."}},
    {"IE", "AutoFormData", false, "Erasing IE AutoComplete Form Data ...", {}},
    {"IE", "IndexDat", true, "Erasing IE Index.dat ...", {"0 file was erased."}},
    {"Firefox", "Cache", true, "Erasing Firefox Cache ...", {"0 file was erased."}},
    {"Firefox", "Cookies", true, "Erasing Firefox Cookies ...", {"0 file was erased."}},
    {"Firefox", "AutoFormData", true, "Erasing Firefox AutoComplete Form Data and Passwords ...", {"0 file was erased."}},
    {"Firefox", "History", true, "Erasing Firefox History ...", {"0 file was erased."}},
    {"Netscape", "Cache", true, "Erasing Netscape Cache ...", {"0 file was erased."}},
    {"Netscape", "Cookies", true, "Erasing Netscape Cookies ...", {"0 file was erased."}},
    {"Netscape", "AutoFormData", true, "Erasing Netscape AutoComplete Form Data and Passwords ...", {"0 file was erased."}},
    {"Netscape", "History", true, "Erasing Netscape History ...", {"0 file was erased."}},
    {"OPera", "Cache", true, "Erasing Opera Cache ...", {"0 file was erased."}},
    {"OPera", "Cookies", true, "Erasing Opera Cookies ...", {"0 file was erased."}},
    {"OPera", "AddressBarHistory", true, "Erasing Opera History ...", {"0 file was erased."}},
    {"Windows", "RecycleBin", true, "Empty Windows Recycle Bin ...", {}},
    {"Windows", "TempFolder", true, "Erasing Temptory Files Directory ...", {ZeroFiles}},
    {"Windows", "RecentDoc", true, "Erasing Recent Documents History ...", {}},  // no Shell Folders key
    {"Windows", "RunMenu", false, "Erasing Start Menu Run History ...", {"0 registry entry was erased."}},
    {"Windows", "SearchMenu", false, "Erasing Start Menu Search History ...", {"0 registry entry was erased."}},
    {"Windows", "DialogHistory", true, "Erasing Dialog History ...", {}},  // no OpenSaveMRU key
    {"Windows", "ClipBoard", true, "Erasing Contents of ClipBoard ...", {}},
    {"Windows", "SwapFile", false, "Erasing Windows Swap File ...", {}},
};

constexpr size_t TempFolderItem = 19;  // item 20, counted from 0

// For RecycleBin: "Empty Windows Recycle Bin ...", then "Empty Windows Recycle Bin ... Completed",
// then an empty line separating it from the next item.
Lines itemBlock(const Item& item) {
    Lines block{item.heading};
    block.insert(block.end(), item.bodyOnEmptyMachine.begin(), item.bodyOnEmptyMachine.end());
    block.push_back(std::string(item.heading) + " Completed");
    block.push_back("");
    return block;
}

// The lines of the items (indexes from 0) that the switches select, on an
// empty machine.
Lines blocksOf(const std::function<bool(size_t)>& selected, size_t endIndex = ItemsInOrder.size()) {
    // endIndex is exclusive, so blocksOf(byDefault, 24) gives the default items with indexes 0 to
    // 23, the ones before the clipboard.
    Lines lines;
    for (size_t i = 0; i < endIndex; ++i)
        if (selected(i)) {
            Lines block = itemBlock(ItemsInOrder[i]);
            lines.insert(lines.end(), block.begin(), block.end());
        }
    return lines;
}

// Picks the items that are on when Options.ini lacks their key.
bool byDefault(size_t i) { return ItemsInOrder[i].defaultOn; }

Lines concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An Options.ini holding every item switch (1 for the selected ones) plus
// the extra text.
void writeSwitches(const std::function<bool(size_t)>& on, const std::string& extra = "") {
    // Items of one section sit together in ItemsInOrder, so comparing with the last section
    // written emits each header once. The extra text goes after [Windows], and the new file
    // replaces any earlier one.
    std::string text;
    std::string section;
    for (size_t i = 0; i < ItemsInOrder.size(); ++i) {
        if (ItemsInOrder[i].section != section) {
            section = ItemsInOrder[i].section;
            text += "[" + section + "]\r\n";
        }
        // Every key is written, the off ones as 0, so no item falls back to its default.
        text += std::string(ItemsInOrder[i].key) + "=" + (on(i) ? "1" : "0") + "\r\n";
    }
    sim::writeFile(settings::SettingsFilePath(), text + extra);
}

// On failure, ASSERT_TRUE here leaves only this helper; the test goes on with fewer values.
void addKeyWithValues(const std::string& path, const std::vector<std::string>& names) {
    auto key = platform::RegKey::create(platform::RegRoot::CurrentUser, path);
    ASSERT_TRUE(key);
    for (const auto& name : names) ASSERT_TRUE(key->writeString(name, "x"));
}

size_t valueCount(const std::string& path) {
    auto key = platform::RegKey::open(platform::RegRoot::CurrentUser, path);
    // A key that cannot be opened counts as 0 values, the same as an empty one.
    return key ? key->valueNames().size() : 0;
}

const std::string RunMru = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";
const std::string AcMru = "\\Software\\Microsoft\\Search Assistant\\ACMru";
const std::string OpenSaveMru =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU";
const std::string ShellFolders = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";


class EraseRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartOnFreshMachine();
    }

    // The three marks of no run in progress. Tests check them after normal finishes, stops and
    // errors alike, so every finish must reset all three.
    static void expectIdle(const TFrmMain& frm) {
        EXPECT_EQ(frm.BtnErase.caption(), "Erase");
        EXPECT_FALSE(StopRequested);
        EXPECT_FALSE(frm.RunInProgress);
    }
    static void expectOneBox(const std::string& text, const std::string& caption, unsigned flags) {
        const auto boxes = sim::messageBoxes();
        // ASSERT, so the field checks never read past an empty list.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, text);
        EXPECT_EQ(boxes[0].caption, caption);
        EXPECT_EQ(boxes[0].flags, flags);
    }
    // Flags of the box shown on a normal finish and on a stop.
    static constexpr unsigned InfoBox = platform::ui::mb::Ok | platform::ui::mb::IconInformation;
};

// Every other test reads its expected lines from ItemsInOrder, so a mismatch with EraseItemTable
// would make them check the wrong text.
TEST_F(EraseRunTest, TheCodesTableHasTheTwentySixItems) {
    const auto table = EraseItemTable();
    ASSERT_EQ(table.size(), ItemsInOrder.size());
    for (size_t i = 0; i < table.size(); ++i) {
        // The index after << names the failing row.
        EXPECT_STREQ(table[i].setting.section, ItemsInOrder[i].section) << i;
        EXPECT_STREQ(table[i].setting.key, ItemsInOrder[i].key) << i;
        EXPECT_EQ(table[i].setting.defaultValue, ItemsInOrder[i].defaultOn) << i;
        EXPECT_STREQ(table[i].firstLine, ItemsInOrder[i].heading) << i;
    }
}

// With no Options.ini each switch takes its default, so the five items that default to off write
// nothing: both IE AutoComplete items, Run and Search history, and the swap file.
TEST_F(EraseRunTest, EmptyMachineWithoutSettingsFileRunsTheDefaultItems) {
    TFrmMain frm;
    // Boxes shown while the form is built are dropped, so only the run's own box is counted.
    sim::clearMessageBoxes();
    ASSERT_FALSE(platform::fileExists(settings::SettingsFilePath()));

    frm.BtnErase.click();

    // Items 1-4, 7-21, 24 and 25, written out from the table above.
    EXPECT_EQ(frm.MemInfo.lines(), concat(blocksOf(byDefault), {Finished, ZeroSummary}));
    expectOneBox(ZeroSummary, "Information", InfoBox);
    expectIdle(frm);
}

TEST_F(EraseRunTest, MessagesAreProcessedAfterEveryItemAlsoSkippedOnes) {
    // All switches are off, so no item writes a line, yet one message round per item is expected:
    // 26 in all.
    writeSwitches([](size_t) { return false; });
    TFrmMain frm;
    const int before = sim::processMessagesCount();

    frm.BtnErase.click();

    EXPECT_EQ(sim::processMessagesCount() - before, 26);
    EXPECT_EQ(frm.MemInfo.lines(), (Lines{Finished, ZeroSummary}));
}

// Each switch selects its own item: only that item's lines are written.
class EraseRunSingleItemTest : public EraseRunTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(EraseRunSingleItemTest, OnlyTheSwitchedOnItemRuns) {
    // Parameters run from 0 to 25 via the Range below.
    const size_t index = GetParam();
    // Only the parameter's switch is 1, so every other item must leave the log untouched.
    writeSwitches([index](size_t i) { return i == index; });
    TFrmMain frm;

    frm.BtnErase.click();

    EXPECT_EQ(frm.MemInfo.lines(), concat(itemBlock(ItemsInOrder[index]), {Finished, ZeroSummary}));
    expectIdle(frm);
}

INSTANTIATE_TEST_SUITE_P(Items, EraseRunSingleItemTest, ::testing::Range<size_t>(0, 26),
                         [](const auto& info) {
                             const Item& item = ItemsInOrder[info.param];
                             return std::string(item.section) + item.key;
                         });

TEST_F(EraseRunTest, TemporaryFilesLineAndRunTotals) {
    writeSwitches([](size_t i) { return i == TempFolderItem || i == 21; });  // 20 and RunMenu
    sim::writeFile("C:\\Temp\\a.tmp", std::string(10, 'a'));
    // 35 Bytes is 10 + 20 + 5, since the file under sub is counted with the two at the top;
    // MRUList is one of the 3 registry entries.
    sim::writeFile("C:\\Temp\\b.tmp", std::string(20, 'b'));
    sim::writeFile("C:\\Temp\\sub\\c.tmp", std::string(5, 'c'));
    addKeyWithValues(RunMru, {"a", "b", "MRUList"});
    TFrmMain frm;
    sim::clearMessageBoxes();

    frm.BtnErase.click();

    const std::string summary =
        "3 registry entries were erased. 3 files were erased, 35 Bytes hard disk space was released.";
    EXPECT_EQ(frm.MemInfo.lines(),
              (Lines{"Erasing Temptory Files Directory ...",
                     "3 files were erased, 35 Bytes hard disk space was released.",
                     "Erasing Temptory Files Directory ... Completed", "",
                     "Erasing Start Menu Run History ...", "3 registry entries were erased.",
                     "Erasing Start Menu Run History ... Completed", "", Finished, summary}));
    // The run counters hold the totals that the summary line shows.
    EXPECT_EQ(EraseCounters.RunFiles, 3);
    EXPECT_EQ(EraseCounters.RunBytes, 35);
    expectOneBox(summary, "Information", InfoBox);
    // The item deletes the files it counts.
    EXPECT_FALSE(platform::fileExists("C:\\Temp\\a.tmp"));
}

TEST_F(EraseRunTest, PluginStageFollowsTheItemsAndAddsToTheSummary) {
    writeSwitches([](size_t i) { return i == 21; });  // RunMenu
    // RunMenu erases both RunMRU values before the plug-in stage runs.
    addKeyWithValues(RunMru, {"a", "b"});
    sim::writeFile("C:\\Data\\trace.txt", std::string(12, 't'));
    // The plug-in file gives its description, selects itself and lists one file to delete; its 12
    // bytes and the 2 RunMRU values make up the summary.
    sim::writeFile("C:\\Program Files\\Quillmoor\\Plug-ins\\t.tw",
                   "[Information]\r\nDescription=Trace\r\nSelected=1\r\n[Method]\r\nDelFiles=C:\\Data\\trace.txt\r\n");
    TFrmMain frm;
    sim::clearMessageBoxes();

    frm.BtnErase.click();

    const std::string summary =
        "2 registry entries were erased. 1 files were erased, 12 Bytes hard disk space was released.";
    // The plug-in stage writes its own heading and a blank line. Each plug-in then gets its
    // Description plus " ...", its counts, its completion line and a blank line, and the stage's
    // completion line comes last.
    EXPECT_EQ(frm.MemInfo.lines(),
              (Lines{"Erasing Start Menu Run History ...", "2 registry entries were erased.",
                     "Erasing Start Menu Run History ... Completed", "", "Erasing Plug-ins Information ...", "",
                     "Trace ...", "0 registry entries were erased. 1 files were erased, 12 Bytes hard disk space "
                     "was released.",
                     "Trace ... Completed", "", "Erasing Plug-ins Information ... Completed", "", Finished,
                     summary}));
    expectOneBox(summary, "Information", InfoBox);
}

TEST_F(EraseRunTest, StopDuringTheTemporaryFilesItem) {
    // Items 1-19 off; RunMenu on so that a later item would have work.
    writeSwitches([](size_t i) { return i >= TempFolderItem && (ItemsInOrder[i].defaultOn || i == 21); });
    sim::writeFile("C:\\Temp\\a.tmp", std::string(10, 'a'));
    sim::writeFile("C:\\Temp\\b.tmp", std::string(20, 'b'));
    addKeyWithValues(RunMru, {"a", "MRUList"});
    // The clipboard text shows whether the ClipBoard item, later in the order, ran.
    sim::setClipboardText("kept");
    TFrmMain frm;
    sim::clearMessageBoxes();
    bool stopped = false;
    // Stop as soon as the first file is gone: the second one is then neither
    // shredded nor counted.
    atFirstProcessMessagesWhere([] { return !platform::fileExists("C:\\Temp\\a.tmp"); },
                                [&] {
                                    // A click while the run is going is the Stop request.
                                    frm.BtnErase.click();
                                    stopped = true;
                                });

    frm.BtnErase.click();

    ASSERT_TRUE(stopped);
    const std::string itemLine = "1 files were erased, 10 Bytes hard disk space was released.";
    // A stop inside an item writes no completion line; the blank line follows the item's count,
    // and the summary reuses that count.
    EXPECT_EQ(frm.MemInfo.lines(),
              (Lines{"Erasing Temptory Files Directory ...", itemLine, "", StoppedLine,
                     "0 registry entries were erased. " + itemLine}));
    // A stop shows this box in place of the summary.
    expectOneBox("The erasing procedure stops.", "Information", InfoBox);
    expectIdle(frm);
    // Nothing after the stop ran: the second file, the two RunMRU values and the clipboard text
    // are untouched.
    EXPECT_EQ(sim::fileContent("C:\\Temp\\b.tmp"), std::string(20, 'b'));
    EXPECT_EQ(valueCount(RunMru), 2u);
    EXPECT_EQ(sim::clipboardText(), "kept");
}

TEST_F(EraseRunTest, StopBeforeAnyFileWasCountedShowsTheItemCounters) {
    // Run and Search histories only; 3 + 2 registry entries reach the run
    // totals, no file does.
    writeSwitches([](size_t i) { return i == 21 || i == 22 || i == 23; });
    addKeyWithValues(RunMru, {"a", "b", "MRUList"});
    addKeyWithValues(AcMru + "\\5001", {"0", "1"});
    // OpenSaveMRU holds one value, so reaching the dialog-history item would show.
    addKeyWithValues(OpenSaveMru, {"MRUList"});
    TFrmMain frm;
    sim::clearMessageBoxes();
    atFirstProcessMessagesWhere(
        [&] { return hasLine(frm, "Erasing Start Menu Search History ... Completed"); },
        [&] { frm.BtnErase.click(); });

    frm.BtnErase.click();

    // With no file counted, the stop summary shows the last item's 2 entries, not the run's 5.
    EXPECT_EQ(frm.MemInfo.lines(),
              (Lines{"Erasing Start Menu Run History ...", "3 registry entries were erased.",
                     "Erasing Start Menu Run History ... Completed", "",
                     "Erasing Start Menu Search History ...", "2 registry entries were erased.",
                     "Erasing Start Menu Search History ... Completed", "", StoppedLine,
                     "2 registry entries were erased. " + ZeroFiles}));
    EXPECT_EQ(EraseCounters.RunRegistryEntries, 5);
    EXPECT_EQ(valueCount(OpenSaveMru), 1u);  // item 24 was not reached
    expectOneBox("The erasing procedure stops.", "Information", InfoBox);
    expectIdle(frm);
}

TEST_F(EraseRunTest, StopAfterFilesWereCountedShowsTheRunTotals) {
    // Items 20 to 22: temporary files, recent documents and Run history.
    writeSwitches([](size_t i) { return i == TempFolderItem || i == 20 || i == 21; });
    sim::writeFile("C:\\Temp\\a.tmp", std::string(10, 'a'));
    sim::writeFile("C:\\Recent\\doc.lnk", std::string(7, 'l'));
    {
        // The Recent value points the recent-documents item at C:\Recent\.
        auto key = platform::RegKey::create(platform::RegRoot::CurrentUser, ShellFolders);
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->writeString("Recent", "C:\\Recent\\"));
    }
    addKeyWithValues(RunMru, {"a"});
    TFrmMain frm;
    sim::clearMessageBoxes();
    atFirstProcessMessagesWhere(
        [&] { return hasLine(frm, "Erasing Recent Documents History ... Completed"); },
        [&] { frm.BtnErase.click(); });

    frm.BtnErase.click();

    const Lines& lines = frm.MemInfo.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], StoppedLine);
    // Once files were counted, the stop summary gives the run totals: 2 files and 17 Bytes (10 +
    // 7), plus 0 entries from the unreached Run history.
    EXPECT_EQ(lines.back(),
              "0 registry entries were erased. 2 files were erased, 17 Bytes hard disk space was released.");
    EXPECT_FALSE(hasLine(frm, "Erasing Start Menu Run History ..."));
    // The Run history, which comes after the stop, kept its value.
    EXPECT_EQ(valueCount(RunMru), 1u);
}

TEST_F(EraseRunTest, ErrorFromAnEraserEndsTheRunAtOnce) {
    // Defaults plus SwapFile, the item after the clipboard.
    writeSwitches([](size_t i) { return ItemsInOrder[i].defaultOn || i == 25; });
    // The error text must not be empty, or the box check below would prove little.
    const std::string clipboardError = clipboardHeldByOtherError();
    ASSERT_FALSE(clipboardError.empty());
    TFrmMain frm;
    sim::clearMessageBoxes();

    frm.BtnErase.click();

    // The log keeps what was written up to the clipboard's heading.
    EXPECT_EQ(frm.MemInfo.lines(),
              concat(blocksOf(byDefault, 24), {"Erasing Contents of ClipBoard ..."}));
    // An eraser's error shows its own text in an error box captioned Quillmoor, instead of the
    // summary box.
    expectOneBox(clipboardError, "Quillmoor", platform::ui::mb::Ok | platform::ui::mb::IconError);
    expectIdle(frm);
    // LastRunEndedByError marks the error finish; the next run clears it.
    EXPECT_TRUE(frm.LastRunEndedByError);
    // Item 26 did not run.
    EXPECT_FALSE(platform::RegKey::open(platform::RegRoot::LocalMachine,
                                        "\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management"));

    // The next click starts an ordinary run again.
    sim::setClipboardHeldByOther(false);
    sim::clearMessageBoxes();
    // Options.ini still selects SwapFile; with the clipboard free again, the run reaches the
    // summary.
    frm.BtnErase.click();
    // Only the last line is checked: an ordinary run ends with the zero summary.
    EXPECT_EQ(frm.MemInfo.lines().back(), ZeroSummary);
    EXPECT_FALSE(frm.LastRunEndedByError);
    expectOneBox(ZeroSummary, "Information", InfoBox);
    expectIdle(frm);
}

TEST_F(EraseRunTest, UnattendedRunPassesTheErrorOnAfterResetting) {
    sim::setClipboardHeldByOther(true);
    // true makes the form unattended: no box appears, and the error leaves StartEraseRun as
    // platform::Error.
    TFrmMain frm(true);
    sim::clearMessageBoxes();

    EXPECT_THROW(frm.StartEraseRun(), platform::Error);

    EXPECT_TRUE(sim::messageBoxes().empty());
    EXPECT_EQ(frm.MemInfo.lines().back(), "Erasing Contents of ClipBoard ...");
    // Even when the error propagates, the caption, StopRequested and RunInProgress are reset
    // first.
    expectIdle(frm);
}

TEST_F(EraseRunTest, SwitchesAreReadWhenTheirItemIsReached) {
    // There is no Options.ini, so each switch takes its default until the file appears mid-run.
    TFrmMain frm;
    // While item 21 runs, a dialog turns the Run history on.
    atFirstProcessMessagesWhere(
        [&] { return hasLine(frm, "Erasing Recent Documents History ..."); },
        [] { sim::writeFile(settings::SettingsFilePath(), "[Windows]\r\nRunMenu=1\r\n"); });

    frm.BtnErase.click();

    EXPECT_EQ(frm.MemInfo.lines(),
              concat(blocksOf([](size_t i) { return byDefault(i) || i == 21; }), {Finished, ZeroSummary}));
}

struct MethodCase {
    const char* name;
    const char* miscellaneous;  // the [Miscellaneous] lines
    // Expected overwrite passes over the 5-byte file.
    int passes;
};

class EraseRunMethodTest : public EraseRunTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(EraseRunMethodTest, TemporaryFilesAreShreddedWithTheSettingsMethod) {
    const MethodCase& c = GetParam();
    // c.miscellaneous lands after the switch sections as a [Miscellaneous] section of its own.
    writeSwitches([](size_t i) { return i == TempFolderItem; },
                  std::string("[Miscellaneous]\r\n") + c.miscellaneous);
    sim::writeFile("C:\\Temp\\five.tmp", "12345");
    int passes = 0;
    // Each 5-byte write to the file counts as one pass; the deletion is checked separately.
    sim::setWriteObserver([&](const std::string& path, const std::string& content) {
        if (path == "C:\\Temp\\five.tmp" && content.size() == 5) ++passes;
    });
    TFrmMain frm;

    frm.BtnErase.click();

    EXPECT_EQ(passes, c.passes);
    // The file is gone after its passes, whatever the method.
    EXPECT_FALSE(platform::fileExists("C:\\Temp\\five.tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Methods, EraseRunMethodTest,
    ::testing::Values(MethodCase{"Default", "", 3}, MethodCase{"DoD", "SecurityLevel=DoD\r\n", 3},
                      MethodCase{"Nsa", "SecurityLevel=NSA\r\n", 7},
                      MethodCase{"Gutmann", "SecurityLevel=Gutmann\r\n", 35},
                      MethodCase{"RandomFour", "SecurityLevel=Random\r\nRandomRepeatedTime=4\r\n", 4},
                      MethodCase{"LowerCaseIsRandom", "SecurityLevel=dod\r\n", 2},
                      MethodCase{"UnreadableCount", "SecurityLevel=Random\r\nRandomRepeatedTime=abc\r\n", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Finish and boxes ------------------------------------------------------

struct FinishCase {
    const char* name;
    bool stop;
    bool shutdownErasing;
    bool unattended;
    const char* box;  // nullptr: no box
};

class EraseRunFinishTest : public EraseRunTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(EraseRunFinishTest, ShowsTheClosingBoxWhenItShould) {
    const FinishCase& c = GetParam();
    // The form is built per case with its unattended flag, and StartEraseRun is called directly
    // rather than through the button.
    TFrmMain frm(c.unattended);
    // Per the cases below, ShutdownErasing set before the run suppresses the summary box but not
    // the stop box.
    ShutdownErasing = c.shutdownErasing;
    sim::clearMessageBoxes();
    // Clicks Stop at the first message round.
    if (c.stop) sim::atProcessMessages(1, [&] { frm.BtnErase.click(); });

    frm.StartEraseRun();

    const Lines& lines = frm.MemInfo.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], c.stop ? StoppedLine : Finished);
    EXPECT_EQ(lines.back(), ZeroSummary);
    if (c.box)
        expectOneBox(c.box, "Information", InfoBox);
    else
        EXPECT_TRUE(sim::messageBoxes().empty());
    expectIdle(frm);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EraseRunFinishTest,
    ::testing::Values(FinishCase{"Finished", false, false, false, ZeroSummary.c_str()},
                      FinishCase{"FinishedAtShutdown", false, true, false, nullptr},
                      FinishCase{"FinishedUnattended", false, false, true, nullptr},
                      FinishCase{"Stopped", true, false, false, "The erasing procedure stops."},
                      FinishCase{"StoppedAtShutdown", true, true, false, "The erasing procedure stops."},
                      FinishCase{"StoppedUnattended", true, false, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- One run at a time -----------------------------------------------------

TEST_F(EraseRunTest, EraseNowDuringARunIsRefused) {
    TFrmMain frm;
    sim::clearMessageBoxes();
    bool chosen = false;
    // Erase Now is item 0 of the popup menu; chosen during the run, it must leave the caption at
    // Stop.
    atFirstProcessMessagesWhere([&] { return hasLine(frm, "Empty Windows Recycle Bin ... Completed"); },
                                [&] {
                                    frm.PopupMenu.choose(0);  // "Erase Now"
                                    chosen = true;
                                    EXPECT_EQ(frm.BtnErase.caption(), "Stop");
                                });

    frm.BtnErase.click();

    ASSERT_TRUE(chosen);
    // One whole run: the log was not cleared half way, one summary box.
    EXPECT_EQ(frm.MemInfo.lines(), concat(blocksOf(byDefault), {Finished, ZeroSummary}));
    expectOneBox(ZeroSummary, "Information", InfoBox);
    expectIdle(frm);
}

TEST_F(EraseRunTest, EraseClickedAgainWhileTheStoppedRunWindsDownIsRefused) {
    TFrmMain frm;
    sim::clearMessageBoxes();
    int clicks = 0;
    // Stops after IE Index.dat; the nested probe fires at the next message round, when the caption
    // already reads Erase but the run is still winding down.
    atFirstProcessMessagesWhere([&] { return hasLine(frm, "Erasing IE Index.dat ... Completed"); },
                                [&] {
                                    frm.BtnErase.click();  // Stop
                                    ++clicks;
                                    atFirstProcessMessagesWhere([] { return true; }, [&] {
                                        ASSERT_EQ(frm.BtnErase.caption(), "Erase");
                                        frm.BtnErase.click();  // Erase again, ignored
                                        ++clicks;
                                    });
                                });

    frm.BtnErase.click();

    // Both clicks happened: the Stop and the refused Erase.
    ASSERT_EQ(clicks, 2);
    // The log holds default items 0 to 6 and then the stop lines, with one stop box: the second
    // click started nothing.
    EXPECT_EQ(frm.MemInfo.lines(), concat(blocksOf(byDefault, 7), {StoppedLine, ZeroSummary}));
    expectOneBox("The erasing procedure stops.", "Information", InfoBox);
    expectIdle(frm);

    // Idle again: the next click runs.
    sim::clearMessageBoxes();
    frm.BtnErase.click();
    EXPECT_EQ(frm.MemInfo.lines(), concat(blocksOf(byDefault), {Finished, ZeroSummary}));
}

// A timer starts a run by calling EraseTracks directly. Arriving during a
// run, the call is refused without touching the caption or a pending Stop.
TEST_F(EraseRunTest, DirectStartDuringARunChangesNeitherCaptionNorPendingStop) {
    TFrmMain frm;
    sim::clearMessageBoxes();
    int calls = 0;
    // The probe fires after the recycle bin item, with the run in progress and the caption at
    // Stop.
    atFirstProcessMessagesWhere([&] { return hasLine(frm, "Empty Windows Recycle Bin ... Completed"); }, [&] {
        frm.EraseTracks();  // while running
        ++calls;
        EXPECT_EQ(frm.BtnErase.caption(), "Stop");
        EXPECT_FALSE(StopRequested);
        frm.BtnErase.click();  // Stop
        atFirstProcessMessagesWhere([] { return true; }, [&] {
            frm.EraseTracks();  // while the stopped run winds down
            ++calls;
            EXPECT_EQ(frm.BtnErase.caption(), "Erase");
            EXPECT_TRUE(StopRequested) << "the pending Stop must survive the refused start";
        });
    });

    frm.BtnErase.click();

    ASSERT_EQ(calls, 2);
    // The second-to-last line is the stop line: the refused starts neither ended the run early nor
    // restarted it.
    EXPECT_EQ(frm.MemInfo.lines()[frm.MemInfo.lines().size() - 2], StoppedLine);
    expectOneBox("The erasing procedure stops.", "Information", InfoBox);
    expectIdle(frm);
}

}  // namespace
