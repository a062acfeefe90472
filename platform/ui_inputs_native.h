// What the controls of ui_inputs.h ask of a back end. Both platform/win32
// and platform/sim implement these; product code never calls them directly.
// The read functions give what the user changed in the native control, or
// nullopt where there is no native control (the sim), in which case the
// control's own state holds.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui_inputs.h"

namespace platform::ui::native {

void setButtonChecked(Handle button, bool checked);
std::optional<bool> readButtonChecked(Handle button);

// Hooks the edit box's keys, mouse and focus to the control's methods.
void setupEdit(Handle edit, const EditStyle& style, Edit& control);
std::optional<std::string> readEditText(Handle edit);
void setEditSelection(Handle edit, size_t start, size_t length);
std::optional<size_t> readEditSelectionLength(Handle edit);
// The step of the spin arrows, decoded from their notification.
std::optional<int> spinDelta(Handle edit, intptr_t notification);

void setupComboBox(Handle combo, const std::vector<std::string>& items);
void setComboIndex(Handle combo, int index);
std::optional<int> readComboIndex(Handle combo);

void setupListBox(Handle list, int itemHeight);
void insertListBoxItem(Handle list, size_t index, const std::string& text);
void deleteListBoxItem(Handle list, size_t index);
void setListBoxSelected(Handle list, size_t index, bool selected);
std::optional<std::vector<bool>> readListBoxSelection(Handle list);

// Adds the tabs; a nested tab control goes just above the outer one, so
// that both lie below the controls of their pages.
void setupTabControl(Handle tabs, const std::vector<std::string>& captions, Handle outer);
void setActiveTab(Handle tabs, size_t index);
// The newly chosen tab, decoded from a notification of the tab control.
std::optional<size_t> tabChange(Handle tabs, intptr_t notification);

}  // namespace platform::ui::native
