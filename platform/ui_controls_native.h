// What the controls of ui_controls.h ask of a back end. Both platform/win32
// and platform/sim implement these; product code never calls them directly.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui_controls.h"

namespace platform::ui::native {

// Sets the list view's extended styles and adds its columns.
void setupListView(Handle list, const ListViewStyle& style);
void insertListRow(Handle list, size_t row, const std::vector<std::string>& cells);
void deleteListRow(Handle list, size_t row);
void clearListRows(Handle list);
void setListCell(Handle list, size_t row, size_t column, const std::string& text);
void setListRowChecked(Handle list, size_t row, bool checked);
void setListRowSelected(Handle list, size_t row, bool selected);
void makeListRowVisible(Handle list, size_t row);

// A change of a row's check box or selection that the user made, decoded
// from a notification of the list view; nullopt for other notifications.
struct ListRowChange {
    size_t row = 0;
    bool checked = false;
    bool selected = false;
};
std::optional<ListRowChange> listRowChange(Handle list, intptr_t notification);

void setProgressPosition(Handle bar, int position);
// Draws the control at once instead of at the next paint message.
void repaintControl(Handle control);

}  // namespace platform::ui::native
