// The input controls of the settings dialogs: check box, radio button (in
// groups), edit box (with an optional key capture and a digits-only mode),
// drop-down list, sorted multi-selection list box and page control. Like the
// controls of ui.h they keep their own state and fire their events; the
// win32 back end mirrors the state into common controls and reads the
// user's changes back, the sim back end only keeps it.
//
// Check boxes and radio buttons report every change of their state to
// onChange, whether the user or the program made it, so rules that couple
// controls also act while a form fills itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace platform::ui {

class CheckBox : public Control {
public:
    CheckBox(Window& parent, Rect bounds, std::string caption);
    bool checked() const { return checked_; }
    // A change of state fires onChange.
    void setChecked(bool checked);
    // What a user's click does: toggles the box when it is enabled.
    void click();
    std::function<void()> onChange;
    void onNativeCommand() override;

private:
    bool checked_ = false;
};

class RadioButton;
// Radio buttons that exclude each other: checking one unchecks the others.
class RadioGroup {
public:
    const std::vector<RadioButton*>& buttons() const { return buttons_; }

private:
    friend class RadioButton;
    std::vector<RadioButton*> buttons_;
};

class RadioButton : public Control {
public:
    RadioButton(Window& parent, Rect bounds, std::string caption, RadioGroup& group);
    ~RadioButton() override;
    bool checked() const { return checked_; }
    // Checking unchecks the group's other buttons; every change of state
    // fires onChange (the others' first).
    void setChecked(bool checked);
    // What a user's click does: checks the button when it is enabled.
    void click();
    std::function<void()> onChange;
    void onNativeCommand() override;

private:
    RadioGroup& group_;
    bool checked_ = false;
};

struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

struct EditStyle {
    // Keys go to onKeyDown and onKeyUp only; typed characters are not
    // inserted (a hot-key box).
    bool keyCapture = false;
    // Only digits and the minus sign can be typed; up and down arrows
    // beside the box step the number by one.
    bool spinNumber = false;
};

// A one-line edit box.
class Edit : public Control {
public:
    Edit(Window& parent, Rect bounds, std::string text, EditStyle style = {});
    const EditStyle& style() const { return style_; }
    // The box's text, also what the user typed.
    std::string text() const;
    void setText(const std::string& text);
    // Selects the whole text; selectionLength tells how much is selected.
    void selectAll();
    size_t selectionLength() const;

    // What the user's keys and mouse do (the back end calls these): fire the
    // handlers below.
    void keyDown(uint32_t virtualKey, KeyModifiers modifiers);
    void keyUp(uint32_t virtualKey);
    void mouseMove();
    void focusGained();
    // The spin arrows: the number in the box plus delta (a text that is not
    // a number counts as 0).
    void spin(int delta);
    void onNativeNotify(intptr_t data) override;

    std::function<void(uint32_t virtualKey, KeyModifiers modifiers)> onKeyDown;
    std::function<void(uint32_t virtualKey)> onKeyUp;
    std::function<void()> onMouseMove;
    std::function<void()> onEnter;

private:
    EditStyle style_;
    mutable std::string text_;
    mutable size_t selectionLength_ = 0;
};

// A drop-down list: the user picks one of its items or none (-1).
class ComboBox : public Control {
public:
    ComboBox(Window& parent, Rect bounds, std::vector<std::string> items);
    const std::vector<std::string>& items() const { return items_; }
    // -1 when no item is selected.
    int itemIndex() const;
    // An index outside the items selects none.
    void setItemIndex(int index);

private:
    std::vector<std::string> items_;
    mutable int itemIndex_ = -1;
};

// A list box whose items stay sorted without regard to letter case (as the
// system's sorted list boxes keep them), several of them selectable.
class ListBox : public Control {
public:
    ListBox(Window& parent, Rect bounds, int itemHeight);
    size_t count() const { return items_.size(); }
    const std::string& item(size_t index) const { return items_.at(index).text; }
    std::vector<std::string> items() const;
    // Inserts at its sorted place (after equal items) and returns the index.
    size_t addItem(const std::string& text);
    void deleteItem(size_t index);
    // True when some item holds exactly this text (letter case included).
    bool contains(const std::string& text) const;
    bool selected(size_t index) const;
    // What the user's selecting does.
    void setSelected(size_t index, bool selected);

private:
    // Takes over what the user selected in the native control.
    void readSelection() const;
    struct Item {
        std::string text;
        bool selected = false;
    };
    mutable std::vector<Item> items_;
};

// Tabs, each a page of controls: only the controls of the active page are
// shown. A page control may sit on a page of another (nested tabs).
class PageControl : public Control {
public:
    PageControl(Window& parent, Rect bounds, std::vector<std::string> tabs, PageControl* outer = nullptr);
    const std::vector<std::string>& tabs() const { return tabs_; }
    size_t activePage() const { return active_; }
    // What choosing a tab does: shows that page's controls, hides the others.
    void setActivePage(size_t page);
    // Puts the control on the page; it is shown only while the page is.
    void place(size_t page, Control& control);
    void onNativeNotify(intptr_t data) override;

private:
    // Shows the active page's controls when shown, else none of them.
    void applyVisibility(bool shown);
    std::vector<std::string> tabs_;
    std::vector<std::vector<Control*>> pages_;
    size_t active_ = 0;
};

}  // namespace platform::ui
