// The state half of the input controls (sim): events on every change of
// state, radio groups, sorted list boxes, drop-down indexes, nested pages.
#include <gtest/gtest.h>

#include "platform/sim/sim.h"
#include "platform/ui_inputs.h"

namespace {

namespace ui = platform::ui;

// SetUp runs sim::reset() before every test, so windows, controls and state left by an earlier
// test cannot leak into the next one.
class InputControls : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
};

TEST_F(InputControls, CheckBoxAndRadioButtonsFireOnEveryChangeOnly) {
    ui::Window window({"Inputs", 300, 200});
    ui::CheckBox box(window, {0, 0, 100, 20}, "Box");
    int changes = 0;
    box.onChange = [&] { ++changes; };
    box.setChecked(true);
    box.setChecked(true);
    box.click();
    // Setting a state the box already has fires nothing, so the count is 2: the first
    // setChecked(true) and the click, which unticks the box again.
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(box.checked());
    box.setEnabled(false);
    // A disabled box ignores click(), so it stays unchecked.
    box.click();
    EXPECT_FALSE(box.checked());

    ui::RadioGroup group;
    ui::RadioButton first(window, {0, 30, 100, 20}, "First", group);
    ui::RadioButton second(window, {0, 60, 100, 20}, "Second", group);
    std::vector<std::string> events;
    first.onChange = [&] { events.push_back(std::string("first ") + (first.checked() ? "on" : "off")); };
    second.onChange = [&] { events.push_back(std::string("second ") + (second.checked() ? "on" : "off")); };
    first.click();
    second.click();
    // Checking the second button of the group unchecks the first, and the first's "off" event
    // comes before the second's "on" event.
    EXPECT_EQ(events, (std::vector<std::string>{"first on", "first off", "second on"}));
    EXPECT_FALSE(first.checked());
}

TEST_F(InputControls, ListBoxKeepsItemsSortedWithoutRegardToCase) {
    ui::Window window({"Inputs", 300, 200});
    ui::ListBox list(window, {0, 0, 100, 100}, 16);
    for (const char* item : {"beta", "Alpha", "gamma", "alpha", "Beta"}) list.addItem(item);
    // The order ignores case, and an item equal to one already present goes after it: "Alpha" was
    // added before "alpha", and "beta" before "Beta".
    EXPECT_EQ(list.items(), (std::vector<std::string>{"Alpha", "alpha", "beta", "Beta", "gamma"}));
    EXPECT_TRUE(list.contains("Beta"));
    // contains() matches the exact spelling, so "GAMMA" is not found although "gamma" is in the
    // list.
    EXPECT_FALSE(list.contains("GAMMA"));
    list.setSelected(4, true);
    list.addItem("a");  // the selection moves with its item
    // "a" sorts ahead of every item, so the selected "gamma" moves from index 4 to 5; deleting
    // index 0 then brings it back to 4.
    EXPECT_TRUE(list.selected(5));
    list.deleteItem(0);
    EXPECT_TRUE(list.selected(4));
}

TEST_F(InputControls, ComboIndexOutsideTheItemsSelectsNone) {
    ui::Window window({"Inputs", 300, 200});
    ui::ComboBox combo(window, {0, 0, 100, 100}, {"One", "Two"});
    // A new combo starts with nothing selected.
    EXPECT_EQ(combo.itemIndex(), -1);
    combo.setItemIndex(1);
    EXPECT_EQ(combo.itemIndex(), 1);
    // Indexes past the last item and negative ones all clear the selection to -1; none is clamped,
    // and the earlier 1 is not kept.
    for (int outside : {2, 7, -1, -5}) {
        combo.setItemIndex(outside);
        EXPECT_EQ(combo.itemIndex(), -1) << outside;
    }
}

TEST_F(InputControls, NestedPageControlFollowsItsOuterPage) {
    ui::Window window({"Inputs", 300, 200});
    ui::PageControl outer(window, {0, 0, 300, 200}, {"A", "B"});
    ui::PageControl inner(window, {10, 30, 280, 160}, {"A1", "A2"}, &outer);
    ui::Label onA1(window, {20, 60, 50, 16}, "a1");
    ui::Label onA2(window, {20, 60, 50, 16}, "a2");
    ui::Label onB(window, {20, 60, 50, 16}, "b");
    outer.place(0, inner);
    inner.place(0, onA1);
    inner.place(1, onA2);
    outer.place(1, onB);
    // At first each page control shows page 0, so only the label on the inner control's first page
    // shows.
    EXPECT_TRUE(onA1.visible());
    EXPECT_FALSE(onA2.visible());
    EXPECT_FALSE(onB.visible());
    inner.setActivePage(1);
    outer.setActivePage(1);
    // The inner control's second page is chosen while its outer page is still showing; moving the
    // outer control to B then hides the inner control and everything on it.
    EXPECT_FALSE(inner.visible());
    EXPECT_FALSE(onA2.visible());
    EXPECT_TRUE(onB.visible());
    outer.setActivePage(0);
    // Back on page A, the inner control shows the page chosen while it was hidden (A2), not its
    // first page.
    EXPECT_TRUE(onA2.visible());
    EXPECT_FALSE(onA1.visible());
    outer.setActivePage(5);  // no such page: nothing changes
    EXPECT_EQ(outer.activePage(), 0u);
}

}  // namespace
