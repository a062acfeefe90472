// The layout and the moving shared by the dialogs that split a list in two:
// the keep lists (cookies, typed addresses) and the boss-key programs. Left
// and right a sorted list box with several items selectable, ">>" and "<<"
// between them moving the selected items, OK and Cancel below the right
// list. Each dialog fills the lists and stores them in its own way.
#pragma once

#include <string>

#include "platform/ui.h"
#include "platform/ui_inputs.h"

struct ListPairLayout {
    std::string caption;
    int clientWidth = 418;
    int clientHeight = 283;
    std::string leftLabel;
    std::string rightLabel;
    std::string className;
};

// Moves the selected items from one list to the other, from the last item
// to the first.
void MoveSelectedItems(platform::ui::ListBox& from, platform::ui::ListBox& to);

class TListPairForm : public platform::ui::Window {
public:
    platform::ui::Label Label1;
    platform::ui::ListBox LeftList;
    platform::ui::Button BtnAdd;
    platform::ui::Button BtnDelete;
    platform::ui::Label Label2;
    platform::ui::ListBox RightList;
    platform::ui::Button BtnOK;
    platform::ui::Button BtnCancel;

    void BtnAddClick() { MoveSelectedItems(LeftList, RightList); }
    void BtnDeleteClick() { MoveSelectedItems(RightList, LeftList); }
    virtual void BtnOKClick() = 0;
    void BtnCancelClick() { close(); }

protected:
    TListPairForm(platform::ui::Window& owner, const ListPairLayout& layout);
    bool onMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
};
