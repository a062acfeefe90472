// More controls of the window layer: the report-style list view (columns,
// rows of cells, optional check boxes, selection), the progress bar and the
// file-open dialog. Like the controls of ui.h they keep their own state; the
// win32 back end mirrors it into the native control and reports the user's
// ticks and selections back, the sim back end only keeps it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace platform::ui {

struct ListColumn {
    std::string caption;
    int width = 0;
};

struct ListViewStyle {
    std::vector<ListColumn> columns;
    bool checkBoxes = false;   // a check box in front of every row
    bool multiSelect = false;  // several rows selectable
    bool gridLines = true;
    bool rowSelect = true;     // the whole row shows selected
};

// A list view in report style. Cells are texts: column 0 is the row's
// caption, the others its sub-items. Row numbers are 0-based.
class ListView : public Control {
public:
    ListView(Window& parent, Rect bounds, ListViewStyle style);

    const ListViewStyle& style() const { return style_; }
    size_t rowCount() const { return rows_.size(); }

    // Appends a row (missing cells are empty) and returns its number.
    size_t addRow(std::vector<std::string> cells);
    void deleteRow(size_t row);
    void clear();

    const std::string& cell(size_t row, size_t column) const;
    void setCell(size_t row, size_t column, const std::string& text);
    std::vector<std::string> cells(size_t row) const { return rows_.at(row).cells; }

    bool checked(size_t row) const { return rows_.at(row).checked; }
    // What ticking or unticking the row's box does.
    void setChecked(size_t row, bool checked);
    bool selected(size_t row) const { return rows_.at(row).selected; }
    // What selecting a row does (with multiSelect off, the others lose it).
    void setSelected(size_t row, bool selected);
    std::vector<size_t> selectedRows() const;

    // Scrolls the row into view; repaint draws the list at once.
    void makeVisible(size_t row);
    void repaint();

    void onNativeNotify(intptr_t data) override;

private:
    struct Row {
        std::vector<std::string> cells;
        bool checked = false;
        bool selected = false;
    };
    ListViewStyle style_;
    std::vector<Row> rows_;
};

// A horizontal progress bar from 0 to 100 that shows its percentage ("37%")
// as its caption, drawn over the bar.
class ProgressBar : public Control {
public:
    ProgressBar(Window& parent, Rect bounds);
    int position() const { return position_; }
    // Clamped to 0..100.
    void setPosition(int position);
    void repaint();

private:
    int position_ = 0;
};

// The system's dialog for choosing existing files to open.
struct OpenDialogOptions {
    std::string title;
    // Pairs of description and pattern separated by '|': "All files(*.*)|*.*".
    std::string filter;
    bool multiSelect = false;
    bool fileMustExist = false;
    bool hideReadOnly = false;  // no "open as read-only" check box
    bool resizable = false;
};

// Shows the dialog; the full paths of the chosen files in the order the
// dialog gives them, nullopt when the user cancelled.
std::optional<std::vector<std::string>> showOpenDialog(Window& owner, const OpenDialogOptions& options);

}  // namespace platform::ui
