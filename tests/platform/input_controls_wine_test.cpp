// Under Wine: the input controls show their state in the real common
// controls, and what a user changes there (ticks, typed text, selections,
// the chosen tab, keys in a capture box) comes back into the controls.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "platform/ui_inputs.h"

namespace {

namespace ui = platform::ui;

// Casts a control's opaque handle to the HWND of its native window, which is how these tests reach
// the real common controls.
HWND hwndOf(const ui::Control& control) { return static_cast<HWND>(control.handle()); }

// Asks the native list box for the text of row index through LB_GETTEXT; the zeroed buffer yields
// an empty string if nothing is copied.
std::wstring listText(HWND list, int index) {
    wchar_t text[256] = {};
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

TEST(InputControlsUnderWine, NativeControlsShowAndReportTheUsersChanges) {
    ui::Window window({"Input controls test", 400, 300});
    ui::CheckBox box(window, {0, 0, 100, 20}, "Box");
    int changes = 0;
    box.onChange = [&] { ++changes; };
    // BM_CLICK acts like a user's click on the native box: the control's state follows it, and
    // onChange fires once.
    SendMessageW(hwndOf(box), BM_CLICK, 0, 0);
    EXPECT_TRUE(box.checked());
    EXPECT_EQ(changes, 1);
    box.setChecked(false);
    // A change made from code reaches the native box as well.
    EXPECT_EQ(SendMessageW(hwndOf(box), BM_GETCHECK, 0, 0), BST_UNCHECKED);

    ui::Edit edit(window, {0, 30, 100, 21}, "2", {.spinNumber = true});
    // Text set in the native edit window, as typing would set it, is what text() reads back.
    SetWindowTextW(hwndOf(edit), L"17");
    EXPECT_EQ(edit.text(), "17");
    edit.selectAll();
    // "17" has two characters, so selecting all of it gives a length of 2.
    EXPECT_EQ(edit.selectionLength(), 2u);

    ui::ComboBox combo(window, {0, 60, 100, 100}, {"One", "Two", "Three"});
    // Index 7 lies outside the three items, so the native combo also shows no selection (CB_ERR).
    combo.setItemIndex(7);
    EXPECT_EQ(SendMessageW(hwndOf(combo), CB_GETCURSEL, 0, 0), CB_ERR);
    // CB_SETCURSEL stands in for the user's pick, and itemIndex() reports it.
    SendMessageW(hwndOf(combo), CB_SETCURSEL, 2, 0);
    EXPECT_EQ(combo.itemIndex(), 2);

    ui::ListBox list(window, {120, 0, 150, 120}, 16);
    for (const char* item : {"beta", "Alpha", "gamma"}) list.addItem(item);
    ASSERT_EQ(SendMessageW(hwndOf(list), LB_GETCOUNT, 0, 0), 3);
    // The native list holds the same case-insensitive order as the control: Alpha, beta, gamma.
    EXPECT_EQ(listText(hwndOf(list), 0), L"Alpha");
    EXPECT_EQ(listText(hwndOf(list), 2), L"gamma");
    // Selecting row 1 ("beta") in the native list is reported by the control, and row 0 stays
    // unselected.
    SendMessageW(hwndOf(list), LB_SETSEL, TRUE, 1);
    EXPECT_TRUE(list.selected(1));
    EXPECT_FALSE(list.selected(0));
    list.deleteItem(0);
    EXPECT_EQ(listText(hwndOf(list), 0), L"beta");
    // Once row 0 is deleted, "beta" moves up to row 0 and its selection moves with it.
    EXPECT_TRUE(list.selected(0));
}

TEST(InputControlsUnderWine, KeyCaptureBoxGetsTheKeysButNoCharacters) {
    ui::Window window({"Key capture test", 300, 100});
    ui::Edit edit(window, {0, 0, 150, 21}, "", {.keyCapture = true});
    std::vector<uint32_t> downs, ups;
    edit.onKeyDown = [&](uint32_t key, ui::KeyModifiers) { downs.push_back(key); };
    edit.onKeyUp = [&](uint32_t key) { ups.push_back(key); };
    SendMessageW(hwndOf(edit), WM_KEYDOWN, 'B', 0);
    SendMessageW(hwndOf(edit), WM_CHAR, 'b', 0);
    SendMessageW(hwndOf(edit), WM_SYSKEYDOWN, VK_F2, 0);
    SendMessageW(hwndOf(edit), WM_KEYUP, 'B', 0);
    // Key downs reach onKeyDown, including F2 sent as WM_SYSKEYDOWN; the WM_CHAR for 'b' adds no
    // text, so text() stays empty.
    EXPECT_EQ(downs, (std::vector<uint32_t>{'B', VK_F2}));
    EXPECT_EQ(ups, (std::vector<uint32_t>{'B'}));
    EXPECT_EQ(edit.text(), "");
}

TEST(InputControlsUnderWine, ChoosingATabShowsItsPage) {
    ui::Window window({"Tab test", 300, 200});
    ui::PageControl pages(window, {0, 0, 300, 200}, {"First", "Second"});
    ui::Label first(window, {20, 40, 60, 16}, "first");
    ui::Label second(window, {20, 40, 60, 16}, "second");
    ui::Edit count(window, {20, 70, 60, 21}, "2", {.spinNumber = true});
    pages.place(0, first);
    pages.place(0, count);
    pages.place(1, second);
    // A spinNumber edit gets a sibling up-down control under the window; it is found by its class,
    // and it starts visible because its box sits on the first page, which is active.
    HWND arrows = FindWindowExW(static_cast<HWND>(window.handle()), nullptr, UPDOWN_CLASSW, nullptr);
    ASSERT_NE(arrows, nullptr);
    EXPECT_TRUE(GetWindowLongW(arrows, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(SendMessageW(hwndOf(pages), TCM_GETITEMCOUNT, 0, 0), 2);
    // What a click on the second tab does: the selection moves, the parent
    // hears TCN_SELCHANGE.
    SendMessageW(hwndOf(pages), TCM_SETCURSEL, 1, 0);
    // The notification is built as the tab control would send it, with its own HWND, its control
    // id and the TCN_SELCHANGE code, and it is delivered to the parent window.
    NMHDR change{hwndOf(pages), static_cast<UINT_PTR>(GetDlgCtrlID(hwndOf(pages))), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(static_cast<HWND>(window.handle()), WM_NOTIFY, change.idFrom, reinterpret_cast<LPARAM>(&change));
    EXPECT_EQ(pages.activePage(), 1u);
    // The first page's label must be hidden, either in the native window or in the control's
    // state.
    EXPECT_FALSE(IsWindowVisible(hwndOf(first)) && first.visible());
    EXPECT_TRUE(second.visible());
    // The spin arrows beside a box leave with its page.
    EXPECT_FALSE(GetWindowLongW(arrows, GWL_STYLE) & WS_VISIBLE);
}

}  // namespace
