// The input controls on real Windows: buttons in check-box and radio style,
// edit boxes (subclassed for the key capture, the digits-only mode and the
// spin arrows of an up-down control), drop-down lists, list boxes and tab
// controls, driven by their messages. The user's changes are read back
// from the controls when the program asks for them.
#include <windows.h>
#include <commctrl.h>

#include <climits>

#include "platform/ui_inputs.h"
#include "platform/ui_inputs_native.h"
#include "platform/win32/win32_strings.h"
#include "platform/win32/win32_ui_internal.h"

namespace platform::ui {

using win32::narrow;
using win32::widen;

namespace {

HWND hwndOf(Handle handle) { return static_cast<HWND>(handle); }

// Window properties of a subclassed edit box: its Edit object, the window procedure it had before,
// and the style bits below; editProc reads all three on every message.
constexpr const wchar_t* EditProperty = L"Quillmoor.Edit";
constexpr const wchar_t* EditProcProperty = L"Quillmoor.EditProc";
constexpr const wchar_t* EditStyleProperty = L"Quillmoor.EditStyle";
// Bits stored in EditStyleProperty; with both options set the stored value is 3.
constexpr UINT_PTR KeyCaptureFlag = 1;
constexpr UINT_PTR SpinNumberFlag = 2;

KeyModifiers modifiersDown() {
    // A negative GetKeyState means the key's high bit is set, that is, the key was down when the
    // current message was queued.
    return {GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_MENU) < 0};
}

LRESULT CALLBACK editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(hwnd, EditProcProperty));
    auto* edit = reinterpret_cast<Edit*>(GetPropW(hwnd, EditProperty));
    const auto flags = reinterpret_cast<UINT_PTR>(GetPropW(hwnd, EditStyleProperty));
    // Once the properties are gone there is no earlier procedure to forward to, so the default one
    // answers.
    if (!previous) return DefWindowProcW(hwnd, message, wParam, lParam);
    // WM_NCDESTROY is the window's last message: every property setupEdit added is removed and the
    // old procedure restored before it is called, so nothing reaches editProc afterwards.
    if (message == WM_NCDESTROY) {
        RemovePropW(hwnd, EditProcProperty);
        RemovePropW(hwnd, EditProperty);
        RemovePropW(hwnd, EditStyleProperty);
        RemovePropW(hwnd, win32::SpinArrowsProperty);
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        return CallWindowProcW(previous, hwnd, message, wParam, lParam);
    }
    // In key-capture mode the box never edits its own text: key presses and releases go to the
    // Edit object and are swallowed.
    if (edit && (flags & KeyCaptureFlag)) {
        switch (message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                edit->keyDown(static_cast<uint32_t>(wParam), modifiersDown());
                return 0;
            case WM_KEYUP:
            case WM_SYSKEYUP:
                edit->keyUp(static_cast<uint32_t>(wParam));
                return 0;
            case WM_CHAR:
            case WM_SYSCHAR:
            case WM_DEADCHAR:
            case WM_SYSDEADCHAR:
                // The box shows the combination, not the typed characters.
                return 0;
            default:
                break;
        }
    }
    if (edit && (flags & SpinNumberFlag) && message == WM_CHAR) {
        const wchar_t typed = static_cast<wchar_t>(wParam);
        // Control characters (below a space, such as backspace) pass, as do digits and '-'; any
        // other typed character beeps and is dropped, so typing 'a' leaves the text unchanged.
        if (typed >= L' ' && !(typed >= L'0' && typed <= L'9') && typed != L'-') {
            MessageBeep(MB_OK);
            return 0;
        }
    }
    if (edit && message == WM_MOUSEMOVE) edit->mouseMove();
    // focusGained runs only after the earlier procedure has handled WM_SETFOCUS, so the box
    // already holds the focus when Edit is told.
    LRESULT result = CallWindowProcW(previous, hwnd, message, wParam, lParam);
    if (edit && message == WM_SETFOCUS) edit->focusGained();
    return result;
}

}  // namespace

namespace native {

void setButtonChecked(Handle button, bool checked) {
    if (button) SendMessageW(hwndOf(button), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// nullopt only for a null handle; an indeterminate button reads as false, since only BST_CHECKED
// counts.
std::optional<bool> readButtonChecked(Handle button) {
    if (!button) return std::nullopt;
    return SendMessageW(hwndOf(button), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The raw pointer to control is kept on the window, so control must outlive it; the properties are
// set before the procedure is swapped so editProc finds them from its first message.
void setupEdit(Handle edit, const EditStyle& style, Edit& control) {
    HWND hwnd = hwndOf(edit);
    if (!hwnd) return;
    UINT_PTR flags = (style.keyCapture ? KeyCaptureFlag : 0) | (style.spinNumber ? SpinNumberFlag : 0);
    SetPropW(hwnd, EditProperty, reinterpret_cast<HANDLE>(&control));
    SetPropW(hwnd, EditStyleProperty, reinterpret_cast<HANDLE>(flags));
    SetPropW(hwnd, EditProcProperty, reinterpret_cast<HANDLE>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)));
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editProc));
    if (!style.spinNumber) return;
    // The arrows beside the box; they notify the form with the box's id.
    HWND arrows = CreateWindowExW(0, UPDOWN_CLASSW, L"",
                                  WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 0, 0, 0, GetParent(hwnd),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(GetDlgCtrlID(hwnd))),
                                  GetModuleHandleW(nullptr), nullptr);
    // Without arrows the box stays subclassed and still filters to digits.
    if (!arrows) return;
    // The buddy link makes the arrows sit at the box's right edge and write the changed number
    // into it.
    SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hwnd), 0);
    SendMessageW(arrows, UDM_SETRANGE32, INT_MIN + 1, INT_MAX);
    // Kept on the box so editProc removes this property in WM_NCDESTROY.
    SetPropW(hwnd, win32::SpinArrowsProperty, arrows);
}

std::optional<std::string> readEditText(Handle edit) {
    HWND hwnd = hwndOf(edit);
    if (!hwnd) return std::nullopt;
    // Room for the current length plus the terminator; the resize keeps only the characters
    // GetWindowTextW actually copied.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return narrow(text);
}

void setEditSelection(Handle edit, size_t start, size_t length) {
    // EM_SETSEL takes a start and an end position: start 2 with length 3 selects characters 2 to
    // 4.
    if (edit) SendMessageW(hwndOf(edit), EM_SETSEL, start, start + length);
}

std::optional<size_t> readEditSelectionLength(Handle edit) {
    if (!edit) return std::nullopt;
    DWORD start = 0, end = 0;
    SendMessageW(hwndOf(edit), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // An end before the start is reported as an empty selection.
    return end >= start ? end - start : 0;
}

std::optional<int> spinDelta(Handle edit, intptr_t notification) {
    const auto* header = reinterpret_cast<const NMHDR*>(notification);
    // notification is a pointer to the message header; only UDN_DELTAPOS gives a delta, the step
    // the arrows propose before the position changes.
    if (!edit || !header || header->code != UDN_DELTAPOS) return std::nullopt;
    return reinterpret_cast<const NMUPDOWN*>(notification)->iDelta;
}

void setupComboBox(Handle combo, const std::vector<std::string>& items) {
    if (!combo) return;
    // Each call adds the items to whatever the box already holds, so a second call repeats them.
    for (const auto& item : items)
        SendMessageW(hwndOf(combo), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(item).c_str()));
}

void setComboIndex(Handle combo, int index) {
    if (combo) SendMessageW(hwndOf(combo), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::optional<int> readComboIndex(Handle combo) {
    if (!combo) return std::nullopt;
    const LRESULT index = SendMessageW(hwndOf(combo), CB_GETCURSEL, 0, 0);
    // No current choice reads as -1, while a null handle gives nullopt.
    return index == CB_ERR ? -1 : static_cast<int>(index);
}

void setupListBox(Handle list, int itemHeight) {
    if (list) SendMessageW(hwndOf(list), LB_SETITEMHEIGHT, 0, win32::scaled(itemHeight));
}

void insertListBoxItem(Handle list, size_t index, const std::string& text) {
    if (list)
        SendMessageW(hwndOf(list), LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(widen(text).c_str()));
}

void deleteListBoxItem(Handle list, size_t index) {
    if (list) SendMessageW(hwndOf(list), LB_DELETESTRING, index, 0);
}

void setListBoxSelected(Handle list, size_t index, bool selected) {
    // Unlike most list-box messages, LB_SETSEL takes the flag in wParam and the index in lParam.
    if (list) SendMessageW(hwndOf(list), LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(index));
}

std::optional<std::vector<bool>> readListBoxSelection(Handle list) {
    if (!list) return std::nullopt;
    const LRESULT count = SendMessageW(hwndOf(list), LB_GETCOUNT, 0, 0);
    if (count < 0) return std::nullopt;
    std::vector<bool> marks(static_cast<size_t>(count));
    for (LRESULT index = 0; index < count; ++index)
        marks[static_cast<size_t>(index)] = SendMessageW(hwndOf(list), LB_GETSEL, index, 0) > 0;
    return marks;
}

void setupTabControl(Handle tabs, const std::vector<std::string>& captions, Handle outer) {
    HWND hwnd = hwndOf(tabs);
    if (!hwnd) return;
    for (size_t index = 0; index < captions.size(); ++index) {
        std::wstring caption = widen(captions[index]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        // The caption string stays alive until SendMessageW returns, which is as long as the tab
        // control needs its pointer.
        SendMessageW(hwnd, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
    }
    // Below every control of the form (clicks reach the pages' controls),
    // a nested one just above the tab control it sits on.
    HWND insertAfter = HWND_BOTTOM;
    if (outer) {
        // The window just above outer in z-order; placing the tabs after it puts them directly
        // above outer, or on top when outer is already topmost.
        HWND above = GetWindow(hwndOf(outer), GW_HWNDPREV);
        insertAfter = above ? above : HWND_TOP;
    }
    SetWindowPos(hwnd, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void setActiveTab(Handle tabs, size_t index) {
    if (tabs) SendMessageW(hwndOf(tabs), TCM_SETCURSEL, index, 0);
}

std::optional<size_t> tabChange(Handle tabs, intptr_t notification) {
    const auto* header = reinterpret_cast<const NMHDR*>(notification);
    if (!tabs || !header || header->code != TCN_SELCHANGE) return std::nullopt;
    const LRESULT index = SendMessageW(hwndOf(tabs), TCM_GETCURSEL, 0, 0);
    // A negative index means no tab is selected, so no change is reported.
    if (index < 0) return std::nullopt;
    return static_cast<size_t>(index);
}

}  // namespace native
}  // namespace platform::ui
