/*
 * Builds the shared two-list dialog. ListPairSpec turns the layout into the window description,
 * with the caller as owner. The constructor places the labels, both list boxes, the move buttons
 * and OK/Cancel at fixed positions and ties each button to its handler. MoveSelectedItems serves
 * both move buttons, and onMessage passes every message to the shared dialog-key handler along
 * with OK and Cancel.
 */
#include "settings/list_pair_form.h"

#include "settings/dialog_keys.h"

namespace ui = platform::ui;

namespace {

constexpr int kItemHeight = 16;

ui::WindowSpec ListPairSpec(ui::Window& owner, const ListPairLayout& layout) {
    ui::WindowSpec window;
    window.caption = layout.caption;
    window.clientWidth = layout.clientWidth;
    window.clientHeight = layout.clientHeight;
    window.owner = &owner;
    window.className = layout.className;
    return window;
}

}  // namespace

void MoveSelectedItems(ui::ListBox& from, ui::ListBox& to) {
    // Walks from the last index down, so deleting an item never shifts an index still to visit;
    // with three items and 0 and 2 selected, item 2 moves first, then item 0. The index-- > 0 test
    // also ends at once on an empty list.
    for (size_t index = from.count(); index-- > 0;) {
        if (!from.selected(index)) continue;
        to.addItem(from.item(index));
        from.deleteItem(index);
    }
}

TListPairForm::TListPairForm(ui::Window& owner, const ListPairLayout& layout)
    : Window(ListPairSpec(owner, layout)),
      Label1(*this, {8, 8, 177, 16}, layout.leftLabel),
      LeftList(*this, {8, 28, 177, 185}, kItemHeight),
      BtnAdd(*this, {192, 80, 41, 27}, ">>"),
      BtnDelete(*this, {192, 120, 41, 27}, "<<"),
      Label2(*this, {241, 8, 169, 16}, layout.rightLabel),
      RightList(*this, {241, 28, 169, 185}, kItemHeight),
      BtnOK(*this, {241, 236, 80, 27}, "OK", ui::ButtonRole::Default),
      BtnCancel(*this, {330, 236, 80, 27}, "Cancel") {
    BtnAdd.onClick = [this] { BtnAddClick(); };
    BtnDelete.onClick = [this] { BtnDeleteClick(); };
    BtnOK.onClick = [this] { BtnOKClick(); };
    BtnCancel.onClick = [this] { BtnCancelClick(); };
}

bool TListPairForm::onMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return settings::HandleDialogKeys(message, wParam, lParam, BtnOK, BtnCancel);
}
