// The list view, the progress bar and the file-open dialog on real Windows:
// common controls driven by their messages, GetOpenFileName.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <vector>

#include "platform/ui_controls.h"
#include "platform/ui_controls_native.h"
#include "platform/win32/win32_strings.h"
#include "platform/win32/win32_ui_internal.h"

namespace platform::ui {

using win32::narrow;
using win32::widen;

namespace {

HWND hwndOf(Handle handle) { return static_cast<HWND>(handle); }

// State image indices of the check boxes that LVS_EX_CHECKBOXES adds to each row.
constexpr UINT CheckedImage = 2;    // state image 2: ticked
constexpr UINT UncheckedImage = 1;  // state image 1: empty box

// The dialog's filter: the '|' separators become zero characters, and the
// list ends with two of them.
std::wstring dialogFilter(const std::string& filter) {
    // Example: "Text|*.txt|All|*.*" becomes "Text\0*.txt\0All\0*.*\0\0", description and pattern
    // alternating.
    std::wstring wide = widen(filter);
    for (auto& ch : wide)
        if (ch == L'|') ch = L'\0';
    wide.push_back(L'\0');
    wide.push_back(L'\0');
    return wide;
}

// The buffer of a multi-selection: "folder\0name\0name\0\0", or one full
// path followed by "\0\0" when a single file was chosen.
std::vector<std::string> chosenFiles(const wchar_t* buffer) {
    std::vector<std::wstring> parts;
    // Parts are taken from zero to zero until an empty one, the closing double zero.
    for (const wchar_t* part = buffer; *part; part += wcslen(part) + 1) parts.emplace_back(part);
    std::vector<std::string> files;
    if (parts.size() == 1) {
        files.push_back(narrow(parts[0]));
        return files;
    }
    // An empty buffer gives no parts and so no files; a folder such as "C:\" already ends in a
    // backslash and gets none added, while "C:\docs" with "a.txt" and "b.txt" gives
    // "C:\docs\a.txt" and "C:\docs\b.txt".
    std::wstring folder = parts.empty() ? std::wstring() : parts[0];
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    for (size_t index = 1; index < parts.size(); ++index) files.push_back(narrow(folder + parts[index]));
    return files;
}

constexpr const wchar_t* ProgressProcProperty = L"Quillmoor.ProgressProc";

// The progress bar draws itself, then its window text (the percentage)
// centred over it.
LRESULT CALLBACK progressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(hwnd, ProgressProcProperty));
    if (message == WM_PAINT && previous) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        // The bar paints itself into the device context passed in wParam, so the percentage is
        // drawn over the finished bar within the same BeginPaint and EndPaint pair.
        CallWindowProcW(previous, hwnd, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
        wchar_t text[16] = {};
        // Texts longer than 15 characters are cut to fit the fixed buffer.
        GetWindowTextW(hwnd, text, 16);
        RECT area;
        GetClientRect(hwnd, &area);
        // The parent's font is used; SelectObject hands back the font it replaced, which is put
        // back before EndPaint.
        HGDIOBJ font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(GetParent(hwnd), WM_GETFONT, 0, 0)));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(dc, text, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, font);
        EndPaint(hwnd, &paint);
        return 0;
    }
    if (message == WM_SETTEXT && previous) {
        LRESULT result = CallWindowProcW(previous, hwnd, message, wParam, lParam);
        // The bar does not repaint on a new text by itself, so the whole bar is invalidated to
        // draw the new percentage.
        InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    }
    // The old procedure is restored here and then still receives WM_NCDESTROY below.
    if (message == WM_NCDESTROY) {
        RemovePropW(hwnd, ProgressProcProperty);
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    return previous ? CallWindowProcW(previous, hwnd, message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

void showPercentage(HWND bar) {
    // The property marks a bar already subclassed, so repeated calls leave the first subclass in
    // place.
    if (GetPropW(bar, ProgressProcProperty)) return;
    auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(bar, GWLP_WNDPROC));
    SetPropW(bar, ProgressProcProperty, reinterpret_cast<HANDLE>(previous));
    SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(progressProc));
}

}  // namespace

namespace native {

void setupListView(Handle list, const ListViewStyle& style) {
    HWND hwnd = hwndOf(list);
    if (!hwnd) return;
    LONG_PTR windowStyle = GetWindowLongPtrW(hwnd, GWL_STYLE);
    // The single-selection style is cleared or set according to the option; the remaining style
    // bits are kept.
    if (style.multiSelect) windowStyle &= ~static_cast<LONG_PTR>(LVS_SINGLESEL);
    else windowStyle |= LVS_SINGLESEL;
    SetWindowLongPtrW(hwnd, GWL_STYLE, windowStyle);

    DWORD extended = 0;
    if (style.checkBoxes) extended |= LVS_EX_CHECKBOXES;
    if (style.gridLines) extended |= LVS_EX_GRIDLINES;
    if (style.rowSelect) extended |= LVS_EX_FULLROWSELECT;
    // The mask and the value are the same bits, so options turned on here are set, and extended
    // styles not named here are left as they were.
    SendMessageW(hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);

    for (size_t index = 0; index < style.columns.size(); ++index) {
        std::wstring caption = widen(style.columns[index].caption);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = caption.data();
        column.cx = win32::scaled(style.columns[index].width);
        // Each column's subitem index equals its position, which setListCell relies on when it
        // writes a cell by column number.
        column.iSubItem = static_cast<int>(index);
        SendMessageW(hwnd, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
    }
}

void insertListRow(Handle list, size_t row, const std::vector<std::string>& cells) {
    HWND hwnd = hwndOf(list);
    if (!hwnd) return;
    std::wstring caption = widen(cells.empty() ? std::string() : cells[0]);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(row);
    item.pszText = caption.data();
    // Only the first cell is the row's own text; with no cells the row gets an empty caption.
    SendMessageW(hwnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    for (size_t column = 1; column < cells.size(); ++column) setListCell(list, row, column, cells[column]);
}

void deleteListRow(Handle list, size_t row) {
    if (list) SendMessageW(hwndOf(list), LVM_DELETEITEM, row, 0);
}

void clearListRows(Handle list) {
    if (list) SendMessageW(hwndOf(list), LVM_DELETEALLITEMS, 0, 0);
}

void setListCell(Handle list, size_t row, size_t column, const std::string& text) {
    if (!list) return;
    std::wstring wide = widen(text);
    LVITEMW item{};
    item.iSubItem = static_cast<int>(column);
    item.pszText = wide.data();
    // Column 0 sets the row's own text, higher columns its subitems.
    SendMessageW(hwndOf(list), LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

void setListRowChecked(Handle list, size_t row, bool checked) {
    if (!list) return;
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    // INDEXTOSTATEIMAGEMASK shifts the image index into bits 12 and up, the same bits
    // listRowChange shifts back down.
    item.state = INDEXTOSTATEIMAGEMASK(checked ? CheckedImage : UncheckedImage);
    SendMessageW(hwndOf(list), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

void setListRowSelected(Handle list, size_t row, bool selected) {
    if (!list) return;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Selecting also moves the focus to the row; deselecting clears both flags.
    item.state = selected ? (LVIS_SELECTED | LVIS_FOCUSED) : 0;
    SendMessageW(hwndOf(list), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

void makeListRowVisible(Handle list, size_t row) {
    // FALSE asks for the whole row to be scrolled into view, not just part of it.
    if (list) SendMessageW(hwndOf(list), LVM_ENSUREVISIBLE, row, FALSE);
}

std::optional<ListRowChange> listRowChange(Handle list, intptr_t notification) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(notification);
    // Only item changes sent by this list count; notifications from other controls share the same
    // parent message.
    if (!change || change->hdr.hwndFrom != hwndOf(list) || change->hdr.code != LVN_ITEMCHANGED) return std::nullopt;
    // Changes that are not state changes, or that carry no single row index, are ignored.
    if (!(change->uChanged & LVIF_STATE) || change->iItem < 0) return std::nullopt;
    ListRowChange result;
    result.row = static_cast<size_t>(change->iItem);
    // Example: a new state of 0x2002 has state image 2 in bits 12 and up, so the row reads as
    // checked, and bit 0x2 makes it selected.
    result.checked = ((change->uNewState & LVIS_STATEIMAGEMASK) >> 12) == CheckedImage;
    result.selected = (change->uNewState & LVIS_SELECTED) != 0;
    return result;
}

void setProgressPosition(Handle bar, int position) {
    if (!bar) return;
    // The first position set on a bar installs the percentage drawing.
    showPercentage(hwndOf(bar));
    SendMessageW(hwndOf(bar), PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void repaintControl(Handle control) {
    if (!control) return;
    InvalidateRect(hwndOf(control), nullptr, TRUE);
    // UpdateWindow paints the invalidated control at once instead of waiting for a later paint
    // message.
    UpdateWindow(hwndOf(control));
}

}  // namespace native

std::optional<std::vector<std::string>> showOpenDialog(Window& owner, const OpenDialogOptions& options) {
    // Room for many long names; the dialog fails rather than cut the list.
    std::vector<wchar_t> buffer(256 * 1024, L'\0');
    std::wstring filter = dialogFilter(options.filter);
    std::wstring title = widen(options.title);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = hwndOf(owner.handle());
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrTitle = title.c_str();
    // OFN_NOCHANGEDIR keeps the process's current directory unchanged when the user browses to
    // another folder.
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (options.multiSelect) dialog.Flags |= OFN_ALLOWMULTISELECT;
    if (options.fileMustExist) dialog.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (options.hideReadOnly) dialog.Flags |= OFN_HIDEREADONLY;
    if (options.resizable) dialog.Flags |= OFN_ENABLESIZING;
    // Both cancelling and a failed dialog return false and give nullopt.
    if (!GetOpenFileNameW(&dialog)) return std::nullopt;
    return chosenFiles(buffer.data());
}

}  // namespace platform::ui
