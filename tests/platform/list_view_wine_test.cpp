// Under Wine: the real list view of a ListView shows the rows, cells and
// columns the control keeps, and the user's ticks and selections made in the
// native control come back into the control's state; the progress bar
// follows its position.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/ui_controls.h"

namespace {

namespace ui = platform::ui;

// Casts a control's opaque handle to the HWND of its native list view or progress bar.
HWND hwndOf(const ui::Control& control) { return static_cast<HWND>(control.handle()); }

// LVM_GETITEMTEXTW copies the text of column `column` in row `row` into the buffer, up to 256 wide
// characters including the terminator; each character is then narrowed one by one.
std::string shownCell(const ui::ListView& list, int row, int column) {
    wchar_t text[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(hwndOf(list), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    std::wstring wide(text);
    return std::string(wide.begin(), wide.end());  // the test's texts are ASCII
}

// What a user's click on a row's box or on the row does to the native control.
void setNativeState(const ui::ListView& list, int row, UINT mask, UINT state) {
    // Only the state bits in mask are changed, to the values given in state, and the message goes
    // straight to the native control rather than through the ListView's own setters.
    LVITEMW item{};
    item.stateMask = mask;
    item.state = state;
    SendMessageW(hwndOf(list), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

TEST(ListViewUnderWine, NativeControlShowsTheRowsAndReportsTicksAndSelections) {
    ui::Window window({"List view test", 400, 300});
    ui::ListViewStyle style;
    style.columns = {{"Drives", 158}, {"Free Space", 158}, {"Total Space", 155}};
    style.checkBoxes = true;
    ui::ListView list(window, {0, 0, 400, 300}, style);

    list.addRow({"System (C:)", "1.00 GB", "2.00 GB"});
    list.addRow({" (A:)", "0 Byte", "0 Byte"});
    list.addRow({"Data (D:)", "3.00 GB", "4.00 GB"});
    // Deleting row 1 (the A: drive) moves "Data (D:)" up to row 1, so setCell(1, 1) rewrites its
    // free space.
    list.deleteRow(1);
    list.setCell(1, 1, "5.00 GB");

    HWND header = reinterpret_cast<HWND>(SendMessageW(hwndOf(list), LVM_GETHEADER, 0, 0));
    // The header has one item for each of the three columns, and column 2 keeps its given width of
    // 155.
    EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(hwndOf(list), LVM_GETCOLUMNWIDTH, 2, 0), 155);
    ASSERT_EQ(SendMessageW(hwndOf(list), LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(shownCell(list, 0, 0), "System (C:)");
    EXPECT_EQ(shownCell(list, 1, 0), "Data (D:)");
    EXPECT_EQ(shownCell(list, 1, 1), "5.00 GB");
    EXPECT_EQ(shownCell(list, 1, 2), "4.00 GB");

    // In a check-box list view, state image 2 is the ticked box and 1 the clear one;
    // INDEXTOSTATEIMAGEMASK places the index in bits 12 to 15.
    setNativeState(list, 1, LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));
    EXPECT_FALSE(list.checked(0));
    EXPECT_TRUE(list.checked(1)) << "the tick in the native control reaches the state";
    // This change touches only LVIS_SELECTED, so the tick on row 1 must survive it.
    setNativeState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.selectedRows(), std::vector<size_t>{0});
    EXPECT_TRUE(list.checked(1)) << "a selection keeps the tick";

    list.setChecked(1, false);
    // Shifting the state image bits right by 12 gives the image index, and 1 means the box is
    // clear.
    EXPECT_EQ((SendMessageW(hwndOf(list), LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) >> 12, 1);
    list.setSelected(1, true);
    // Without multiSelect, selecting row 1 drops row 0, both in the control and in the native
    // list.
    EXPECT_EQ(list.selectedRows(), std::vector<size_t>{1}) << "a single-selection list";
    EXPECT_EQ(SendMessageW(hwndOf(list), LVM_GETSELECTEDCOUNT, 0, 0), 1);
}

TEST(ListViewUnderWine, MultiSelectionKeepsEverySelectedRow) {
    ui::Window window({"List view test", 400, 300});
    ui::ListViewStyle style;
    style.columns = {{"File Name", 300}, {"Result", 170}};
    style.multiSelect = true;
    ui::ListView list(window, {0, 0, 400, 300}, style);
    // Each row's second cell is a single space.
    for (const char* name : {"a", "b", "c"}) list.addRow({name, " "});

    setNativeState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
    setNativeState(list, 2, LVIS_SELECTED, LVIS_SELECTED);
    // With multiSelect both native selections are kept, listed in row order.
    EXPECT_EQ(list.selectedRows(), (std::vector<size_t>{0, 2}));
    // A cell holding only a space is shown as it is, not trimmed.
    EXPECT_EQ(shownCell(list, 2, 1), " ");
}

TEST(ProgressBarUnderWine, NativeBarFollowsThePosition) {
    ui::Window window({"Progress test", 400, 100});
    ui::ProgressBar bar(window, {0, 0, 400, 20});
    // At each position both the native bar and its window text, such as "37%", must follow.
    for (int position : {0, 37, 99, 100}) {
        bar.setPosition(position);
        EXPECT_EQ(SendMessageW(hwndOf(bar), PBM_GETPOS, 0, 0), position);
        wchar_t text[16] = {};
        GetWindowTextW(hwndOf(bar), text, 16);
        EXPECT_EQ(std::wstring(text), std::to_wstring(position) + L"%") << "the percentage drawn over the bar";
    }
    // 140 lies above 100, so the position is held at 100 in both the control and the native bar.
    bar.setPosition(140);
    EXPECT_EQ(bar.position(), 100);
    EXPECT_EQ(SendMessageW(hwndOf(bar), PBM_GETPOS, 0, 0), 100);
}

}  // namespace
