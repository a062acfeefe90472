// The state-keeping half of the input controls, shared by both back ends.
#include "platform/ui_inputs.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/ui_inputs_native.h"

namespace platform::ui {

namespace {

// The order of a sorted list box: letter case does not count.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    // Folds each byte through unsigned char before tolower, so bytes above 127 never reach it as
    // negative values. For example, "apple" sorts before "Banana" because 'a' < 'b' after folding,
    // and a prefix sorts first ("ab" before "ABC").
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

// ---- Check box -------------------------------------------------------------

CheckBox::CheckBox(Window& parent, Rect bounds, std::string caption)
    : Control(parent, ControlKind::CheckBox, bounds, std::move(caption)) {}

// The native box is set before the equality check, so it is brought in line even when the stored
// state already matches. onChange fires only on a real change.
void CheckBox::setChecked(bool checked) {
    native::setButtonChecked(handle(), checked);
    if (checked == checked_) return;
    checked_ = checked;
    if (onChange) onChange();
}

void CheckBox::click() {
    // A disabled box ignores the click. Otherwise the toggle goes through setChecked and so fires
    // onChange.
    if (enabled()) setChecked(!checked_);
}

void CheckBox::onNativeCommand() {
    // The native box has toggled itself already.
    setChecked(native::readButtonChecked(handle()).value_or(!checked_));
}

// ---- Radio button ----------------------------------------------------------

RadioButton::RadioButton(Window& parent, Rect bounds, std::string caption, RadioGroup& group)
    : Control(parent, ControlKind::RadioButton, bounds, std::move(caption)), group_(group) {
    // Registers with the group so that checking another button reaches this one. The destructor
    // removes it again, so the group holds only live buttons.
    group_.buttons_.push_back(this);
}

RadioButton::~RadioButton() { std::erase(group_.buttons_, this); }

void RadioButton::setChecked(bool checked) {
    if (checked) {
        // The others are unchecked first, so their onChange fires before this button's. Each of
        // them is given false, so it does not loop back into the group.
        for (RadioButton* other : group_.buttons_)
            if (other != this) other->setChecked(false);
    }
    native::setButtonChecked(handle(), checked);
    if (checked == checked_) return;
    checked_ = checked;
    if (onChange) onChange();
}

void RadioButton::click() {
    // Never unchecks: clicking a checked button leaves it checked and, with no change, fires
    // nothing.
    if (enabled()) setChecked(true);
}

// Any command from the native button counts as the user choosing it.
void RadioButton::onNativeCommand() { setChecked(true); }

// ---- Edit box --------------------------------------------------------------

Edit::Edit(Window& parent, Rect bounds, std::string text, EditStyle style)
    : Control(parent, ControlKind::Edit, bounds, text), style_(style), text_(std::move(text)) {
    // Passing *this lets the back end call keyDown, keyUp, mouseMove and focusGained. style_ and
    // text_ are already set, since members are initialised before the body runs.
    native::setupEdit(handle(), style_, *this);
}

std::string Edit::text() const {
    // text_ is mutable so that this const getter can keep what the user typed. When readEditText
    // gives nullopt, the text of the last setText holds.
    if (auto typed = native::readEditText(handle())) text_ = std::move(*typed);
    return text_;
}

void Edit::setText(const std::string& text) {
    text_ = text;
    selectionLength_ = 0;
    setCaption(text);
}

void Edit::selectAll() {
    // Goes through text() so the length counts typed text too. For example, 5 typed characters
    // select 0..5.
    selectionLength_ = text().size();
    native::setEditSelection(handle(), 0, selectionLength_);
}

size_t Edit::selectionLength() const {
    if (auto length = native::readEditSelectionLength(handle())) selectionLength_ = *length;
    return selectionLength_;
}

void Edit::keyDown(uint32_t virtualKey, KeyModifiers modifiers) {
    if (onKeyDown) onKeyDown(virtualKey, modifiers);
}

void Edit::keyUp(uint32_t virtualKey) {
    if (onKeyUp) onKeyUp(virtualKey);
}

void Edit::mouseMove() {
    if (onMouseMove) onMouseMove();
}

void Edit::focusGained() {
    if (onEnter) onEnter();
}

void Edit::spin(int delta) {
    const std::string current = text();
    long long value = 0;
    // The whole text must parse. "12" with delta 1 gives "13", and "-3" with delta -1 gives "-4".
    // "", " 12", "12a" and out-of-range numbers count as 0, so "abc" with delta 1 becomes "1".
    const auto [end, error] = std::from_chars(current.data(), current.data() + current.size(), value);
    if (error != std::errc() || end != current.data() + current.size()) value = 0;
    setText(std::to_string(value + delta));
}

void Edit::onNativeNotify(intptr_t data) {
    // Notifications that are not a spin step give nullopt and are ignored.
    if (auto delta = native::spinDelta(handle(), data)) spin(*delta);
}

// ---- Drop-down list --------------------------------------------------------

ComboBox::ComboBox(Window& parent, Rect bounds, std::vector<std::string> items)
    : Control(parent, ControlKind::ComboBox, bounds, ""), items_(std::move(items)) {
    native::setupComboBox(handle(), items_);
}

int ComboBox::itemIndex() const {
    if (auto chosen = native::readComboIndex(handle())) itemIndex_ = *chosen;
    return itemIndex_;
}

void ComboBox::setItemIndex(int index) {
    // With 3 items, 2 stays 2, while 3 or -5 become -1. The native box gets the same clamped
    // value.
    itemIndex_ = index >= 0 && static_cast<size_t>(index) < items_.size() ? index : -1;
    native::setComboIndex(handle(), itemIndex_);
}

// ---- List box --------------------------------------------------------------

ListBox::ListBox(Window& parent, Rect bounds, int itemHeight) : Control(parent, ControlKind::ListBox, bounds, "") {
    native::setupListBox(handle(), itemHeight);
}

std::vector<std::string> ListBox::items() const {
    std::vector<std::string> texts;
    for (const auto& entry : items_) texts.push_back(entry.text);
    return texts;
}

size_t ListBox::addItem(const std::string& text) {
    // Takes the user's marks into items_ while both lists still have the same length, so each mark
    // moves with its item when the rows shift.
    readSelection();
    // upper_bound in the case-blind order puts a new item after every equal one. For example, "b"
    // added to ["A","B","c"] lands at index 2. This needs items_ to be sorted already, which holds
    // because addItem is the only insertion.
    const auto place = std::upper_bound(items_.begin(), items_.end(), text,
                                        [](const std::string& t, const Item& i) { return lessIgnoringCase(t, i.text); });
    const size_t index = static_cast<size_t>(place - items_.begin());
    items_.insert(place, Item{text, false});
    native::insertListBoxItem(handle(), index, text);
    return index;
}

void ListBox::deleteItem(size_t index) {
    readSelection();
    // An index past the end is ignored without error.
    if (index >= items_.size()) return;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    native::deleteListBoxItem(handle(), index);
}

bool ListBox::contains(const std::string& text) const {
    return std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.text == text; });
}

bool ListBox::selected(size_t index) const {
    readSelection();
    // at() throws std::out_of_range for an index past the end.
    return items_.at(index).selected;
}

void ListBox::setSelected(size_t index, bool selected) {
    // Reading first keeps the user's marks on the other items before this one is overwritten.
    readSelection();
    items_.at(index).selected = selected;
    native::setListBoxSelected(handle(), index, selected);
}

void ListBox::readSelection() const {
    const auto marks = native::readListBoxSelection(handle());
    // Keeps the stored selection when there are no native marks or their count differs from
    // items_, so mismatched marks are never applied.
    if (!marks || marks->size() != items_.size()) return;
    for (size_t index = 0; index < items_.size(); ++index) items_[index].selected = (*marks)[index];
}

// ---- Page control ----------------------------------------------------------

PageControl::PageControl(Window& parent, Rect bounds, std::vector<std::string> tabs, PageControl* outer)
    : Control(parent, ControlKind::TabControl, bounds, ""), tabs_(std::move(tabs)), pages_(tabs_.size()) {
    // pages_ is sized from tabs_ in the initialiser list, which works because tabs_ is declared
    // first. The outer control's handle lets the back end order nested tabs.
    native::setupTabControl(handle(), tabs_, outer ? outer->handle() : nullptr);
}

void PageControl::setActivePage(size_t page) {
    if (page >= pages_.size()) return;
    active_ = page;
    native::setActiveTab(handle(), page);
    // Passes the control's own visibility, so a hidden page control stays hidden while its active
    // page changes.
    applyVisibility(visible());
}

void PageControl::place(size_t page, Control& control) {
    pages_.at(page).push_back(&control);
    // For example, a control placed on page 1 while page 0 is active stays hidden until
    // setActivePage(1).
    const bool shown = visible() && page == active_;
    control.setVisible(shown);
    // A nested page control must also show or hide its own pages' controls, which setVisible alone
    // does not reach.
    if (auto* nested = dynamic_cast<PageControl*>(&control)) nested->applyVisibility(shown);
}

void PageControl::applyVisibility(bool shown) {
    setVisible(shown);
    for (size_t page = 0; page < pages_.size(); ++page) {
        for (Control* control : pages_[page]) {
            const bool controlShown = shown && page == active_;
            // Recursing keeps the inactive pages of an inner control hidden even while the outer
            // page that holds it is shown.
            if (auto* nested = dynamic_cast<PageControl*>(control)) {
                nested->applyVisibility(controlShown);
            } else {
                control->setVisible(controlShown);
            }
        }
    }
}

void PageControl::onNativeNotify(intptr_t data) {
    // Notifications that are not a tab change give nullopt and are ignored.
    if (auto chosen = native::tabChange(handle(), data)) setActivePage(*chosen);
}

}  // namespace platform::ui
