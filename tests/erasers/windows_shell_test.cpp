// The shell erasers of the [Windows] section: the Recycle Bin and the
// clipboard.
#include <gtest/gtest.h>

#include "erasers/windows.h"
#include "platform/error.h"
#include "tests/erasers/eraser_fixture.h"

namespace {

// Whether Shell32 loads, whether the emptying function is found in it, how many times the bin must
// be emptied, and whether an error box appears.
struct RecycleBinCase {
    const char* name;
    bool libraryLoads;
    bool functionPresent;
    int emptied;
    bool boxShown;
};

class RecycleBinTest : public EraserTest, public ::testing::WithParamInterface<RecycleBinCase> {};

// Only a library that fails to load is reported, with one Ok box carrying the error icon; a
// missing function is passed over without a word. In no case is a line logged or a run count
// changed.
TEST_P(RecycleBinTest, EmptiesOrReportsOnlyAMissingLibrary) {
    const RecycleBinCase& c = GetParam();
    sim::setShell32Loadable(c.libraryLoads);
    sim::setRecycleBinFunctionPresent(c.functionPresent);

    EmptyRecycleBin();

    EXPECT_EQ(sim::recycleBinEmptyCount(), c.emptied);
    const auto boxes = sim::messageBoxes();
    if (c.boxShown) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Failed to load Shell32.dll.");
        EXPECT_EQ(boxes[0].caption, "Error");
        EXPECT_EQ(boxes[0].flags, platform::ui::mb::Ok | platform::ui::mb::IconError);
    } else {
        EXPECT_TRUE(boxes.empty());
    }
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(EraseCounters.RunFiles + EraseCounters.RunRegistryEntries, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecycleBinTest,
                         ::testing::Values(RecycleBinCase{"Emptied", true, true, 1, false},
                                           RecycleBinCase{"FunctionMissing", true, false, 0, false},
                                           RecycleBinCase{"LibraryMissing", false, true, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EraserTest, ClearClipboardEmptiesIt) {
    sim::setClipboardText("card number");
    ClearClipboard();
    EXPECT_FALSE(sim::clipboardText().has_value());
}

// With the clipboard held by another program ClearClipboard throws platform::Error, and the text
// stays on the clipboard.
TEST_F(EraserTest, ClearClipboardThrowsWhenAnotherProgramHoldsIt) {
    sim::setClipboardText("card number");
    sim::setClipboardHeldByOther(true);
    EXPECT_THROW(ClearClipboard(), platform::Error);
    EXPECT_EQ(sim::clipboardText(), "card number");
}

}  // namespace
