// The state-keeping half of the list view and the progress bar, shared by
// both back ends.
#include "platform/ui_controls.h"

#include <algorithm>

#include "platform/ui_controls_native.h"

namespace platform::ui {

ListView::ListView(Window& parent, Rect bounds, ListViewStyle style)
    : Control(parent, ControlKind::ListView, bounds, ""), style_(std::move(style)) {
    // The base constructor has already created the native control; setup receives the stored
    // style.
    native::setupListView(handle(), style_);
}

size_t ListView::addRow(std::vector<std::string> cells) {
    // The row is padded or cut to the column count, at least one cell: with three columns {"a"}
    // becomes {"a", "", ""} and {"a","b","c","d"} loses "d"; with no columns one cell is kept.
    cells.resize(std::max<size_t>(style_.columns.size(), 1));
    rows_.push_back({std::move(cells), false, false});
    const size_t row = rows_.size() - 1;
    native::insertListRow(handle(), row, rows_[row].cells);
    return row;
}

void ListView::deleteRow(size_t row) {
    if (row >= rows_.size()) return;
    // Later rows move up by one, so row numbers held past this row then point one row further on.
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
    native::deleteListRow(handle(), row);
}

void ListView::clear() {
    rows_.clear();
    native::clearListRows(handle());
}

// at() throws std::out_of_range for a bad row or column.
const std::string& ListView::cell(size_t row, size_t column) const { return rows_.at(row).cells.at(column); }

void ListView::setCell(size_t row, size_t column, const std::string& text) {
    auto& cells = rows_.at(row).cells;
    // A column past the end grows the row, so a row may then hold more cells than there are
    // columns.
    if (column >= cells.size()) cells.resize(column + 1);
    cells[column] = text;
    native::setListCell(handle(), row, column, text);
}

void ListView::setChecked(size_t row, bool checked) {
    rows_.at(row).checked = checked;
    native::setListRowChecked(handle(), row, checked);
}

void ListView::setSelected(size_t row, bool selected) {
    // Only a range check: it throws before any selection has changed.
    rows_.at(row);
    if (selected && !style_.multiSelect) {
        // Without multiSelect, the other rows lose their selection in the kept state; only this
        // row is passed to the native call.
        for (size_t other = 0; other < rows_.size(); ++other) rows_[other].selected = false;
    }
    rows_[row].selected = selected;
    native::setListRowSelected(handle(), row, selected);
}

std::vector<size_t> ListView::selectedRows() const {
    std::vector<size_t> rows;
    for (size_t row = 0; row < rows_.size(); ++row)
        if (rows_[row].selected) rows.push_back(row);
    return rows;
}

void ListView::makeVisible(size_t row) {
    if (row < rows_.size()) native::makeListRowVisible(handle(), row);
}

void ListView::repaint() { native::repaintControl(handle()); }

void ListView::onNativeNotify(intptr_t data) {
    // The native control already shows the change; only the state follows.
    const auto change = native::listRowChange(handle(), data);
    // Notifications that carry no row change, or name a row not kept, are ignored.
    if (!change || change->row >= rows_.size()) return;
    rows_[change->row].checked = change->checked;
    rows_[change->row].selected = change->selected;
}

ProgressBar::ProgressBar(Window& parent, Rect bounds) : Control(parent, ControlKind::ProgressBar, bounds, "0%") {
    native::setProgressPosition(handle(), 0);
}

void ProgressBar::setPosition(int position) {
    // The position is clamped: 150 becomes 100, and the caption reads "100%".
    position_ = std::clamp(position, 0, 100);
    native::setProgressPosition(handle(), position_);
    setCaption(std::to_string(position_) + "%");
}

void ProgressBar::repaint() { native::repaintControl(handle()); }

}  // namespace platform::ui
