// The window layer on real Windows, control half: buttons, labels, link
// labels and the log memo as native child windows, timers, pop-up menus,
// message boxes, the tray icon and the cursor position.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include "platform/error.h"
#include "platform/ui.h"
#include "platform/ui_native.h"
#include "platform/win32/win32_strings.h"
#include "platform/win32/win32_ui_internal.h"

namespace platform::ui {

using win32::widen;

namespace {

// The Handle values of this back end are the HWNDs that createControl returns.
HWND hwndOf(Handle handle) { return static_cast<HWND>(handle); }

// The window class, style bits and extended style for CreateWindowExW. special marks kinds that
// later calls must tell apart.
struct ControlClass {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
    win32::SpecialControl special;
};

// createControl adds WS_CHILD and WS_VISIBLE to these styles for every kind.
ControlClass controlClass(ControlKind kind) {
    switch (kind) {
        case ControlKind::Button:
            return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, win32::SpecialControl::None};
        case ControlKind::DefaultButton:
            return {L"BUTTON", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, win32::SpecialControl::None};
        case ControlKind::Label:
            return {L"STATIC", SS_LEFT, 0, win32::SpecialControl::None};
        case ControlKind::LinkLabel:
            // SS_NOTIFY makes the static control report clicks. The Link tag also selects the link
            // font.
            return {L"STATIC", SS_LEFT | SS_NOTIFY, 0, win32::SpecialControl::Link};
        case ControlKind::ListView:
            return {WC_LISTVIEWW, WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE,
                    win32::SpecialControl::None};
        case ControlKind::ProgressBar:
            return {PROGRESS_CLASSW, 0, 0, win32::SpecialControl::None};
        case ControlKind::CheckBox:
            return {L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0, win32::SpecialControl::None};
        case ControlKind::RadioButton:
            return {L"BUTTON", WS_TABSTOP | BS_AUTORADIOBUTTON, 0, win32::SpecialControl::None};
        case ControlKind::Edit:
            return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, win32::SpecialControl::None};
        case ControlKind::ComboBox:
            // CBS_DROPDOWNLIST lets the user pick an item but not type one.
            return {L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, win32::SpecialControl::None};
        case ControlKind::ListBox:
            // LBS_EXTENDEDSEL allows several selected rows, LBS_NOINTEGRALHEIGHT keeps the exact
            // given height, and LBS_NOTIFY reports selection changes.
            return {L"LISTBOX", WS_TABSTOP | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
                    WS_EX_CLIENTEDGE, win32::SpecialControl::None};
        case ControlKind::TabControl:
            // WS_CLIPSIBLINGS stops the tab control painting over the page controls that overlap
            // it.
            return {WC_TABCONTROLW, WS_TABSTOP | WS_CLIPSIBLINGS, 0, win32::SpecialControl::None};
        case ControlKind::Memo:
            // A read-only multi-line edit with both scroll bars, tagged Memo so that text changes
            // and destruction take the memo path.
            return {L"EDIT",
                    WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_HSCROLL |
                        WS_VSCROLL,
                    WS_EX_CLIENTEDGE, win32::SpecialControl::Memo};
    }
    // Reached only for a kind that matches none of the cases; it falls back to a plain label.
    return {L"STATIC", SS_LEFT, 0, win32::SpecialControl::None};
}

// Copies UTF-8 text into a fixed zero-terminated UTF-16 field, cut to fit.
template <size_t N>
void copyField(wchar_t (&field)[N], const std::string& text) {
    std::wstring wide = widen(text);
    // With N = 64, a 70-character text keeps 63 characters plus the terminator. An empty text
    // leaves just the terminator.
    size_t length = wide.size() < N ? wide.size() : N - 1;
    wide.copy(field, length);
    field[length] = L'\0';
}

bool notifyTrayIcon(DWORD action, const TrayIconData& data) {
    NOTIFYICONDATAW record{};
    // The first-version record size; the tip is limited to 63 bytes of UTF-8 before it is widened.
    record.cbSize = NOTIFYICONDATAW_V1_SIZE;
    record.hWnd = hwndOf(data.owner);
    record.uID = data.id;
    record.uFlags = data.flags;
    record.uCallbackMessage = data.callbackMessage;
    record.hIcon = win32::applicationIcon();
    copyField(record.szTip, data.tip.substr(0, 63));
    return Shell_NotifyIconW(action, &record) != FALSE;
}

}  // namespace

int messageBox(Handle owner, const std::string& text, const std::string& caption, unsigned flags) {
    // Returns MessageBoxW's result: the id of the pressed button, or 0 on failure.
    return MessageBoxW(hwndOf(owner), widen(text).c_str(), widen(caption).c_str(), flags);
}

bool addTrayIcon(const TrayIconData& data) { return notifyTrayIcon(NIM_ADD, data); }

bool deleteTrayIcon(const TrayIconData& data) { return notifyTrayIcon(NIM_DELETE, data); }

Point cursorPosition() {
    // Zero-initialised, so a failed GetCursorPos yields (0, 0).
    POINT point{0, 0};
    GetCursorPos(&point);
    return {point.x, point.y};
}

namespace native {

Handle createControl(Window& parent, ControlKind kind, int id, Rect bounds, const std::string& caption) {
    ControlClass type = controlClass(kind);
    // Positions and sizes go through win32::scaled. The id travels in the HMENU argument, as a
    // child window's identifier. WS_EX_NOPARENTNOTIFY keeps the child from sending WM_PARENTNOTIFY
    // to its parent.
    HWND control = CreateWindowExW(type.exStyle | WS_EX_NOPARENTNOTIFY, type.className, widen(caption).c_str(),
                                   WS_CHILD | WS_VISIBLE | type.style, win32::scaled(bounds.left),
                                   win32::scaled(bounds.top), win32::scaled(bounds.width),
                                   win32::scaled(bounds.height), hwndOf(parent.handle()),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                   nullptr);
    // A failed creation throws, naming the caption.
    if (!control) win32::throwCreationError("control \"" + caption + "\"");
    HFONT font = type.special == win32::SpecialControl::Link ? win32::linkFont() : win32::guiFont();
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The window property lets later calls recognise link and memo controls from the HWND alone.
    if (type.special != win32::SpecialControl::None)
        SetPropW(control, win32::ControlKindProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(type.special)));
    // Records the default button's id on the parent window.
    if (kind == ControlKind::DefaultButton)
        SetPropW(hwndOf(parent.handle()), win32::DefaultButtonProperty,
                 reinterpret_cast<HANDLE>(static_cast<INT_PTR>(id)));
    // The log may grow past the default limit of typed text.
    if (kind == ControlKind::Memo) SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
    return control;
}

void destroyControl(Handle control) {
    HWND hwnd = hwndOf(control);
    // The memo's recorded changes are forgotten before the window is destroyed.
    if (win32::specialControl(hwnd) == win32::SpecialControl::Memo) win32::forgetMemoChanges(hwnd);
    RemovePropW(hwnd, win32::ControlKindProperty);
    DestroyWindow(hwnd);
}

void setControlText(Handle control, const std::string& text) {
    HWND hwnd = hwndOf(control);
    if (!hwnd) return;
    // Recorded memo changes are dropped before the whole text is replaced.
    if (win32::specialControl(hwnd) == win32::SpecialControl::Memo) win32::forgetMemoChanges(hwnd);
    SetWindowTextW(hwnd, widen(text).c_str());
    if (win32::specialControl(hwnd) == win32::SpecialControl::Memo) {
        // Keep the newest log line in view.
        int length = GetWindowTextLengthW(hwnd);
        // An empty selection at the end, from length to length, puts the caret after the last
        // character, and EM_SCROLLCARET scrolls it into view.
        SendMessageW(hwnd, EM_SETSEL, length, length);
        SendMessageW(hwnd, EM_SCROLLCARET, 0, 0);
    }
}

void setControlEnabled(Handle control, bool enabled) {
    if (control) EnableWindow(hwndOf(control), enabled);
}

void setControlVisible(Handle control, bool visible) {
    if (!control) return;
    ShowWindow(hwndOf(control), visible ? SW_SHOW : SW_HIDE);
    // Spin arrows hang on the edit as a property, so they hide and show with it, for instance on
    // an inactive page.
    if (auto arrows = static_cast<HWND>(GetPropW(hwndOf(control), win32::SpinArrowsProperty)))
        ShowWindow(arrows, visible ? SW_SHOW : SW_HIDE);
}

void focusControl(Handle control) {
    if (control) SetFocus(hwndOf(control));
}

void startTimer(Window& owner, int id, uint32_t intervalMs) {
    // With no callback, the timer posts WM_TIMER to the owner window.
    SetTimer(hwndOf(owner.handle()), static_cast<UINT_PTR>(id), intervalMs, nullptr);
}

void stopTimer(Window& owner, int id) { KillTimer(hwndOf(owner.handle()), static_cast<UINT_PTR>(id)); }

int trackPopupMenu(Window& owner, const std::vector<std::string>& captions, Point at) {
    HWND window = hwndOf(owner.handle());
    HMENU menu = CreatePopupMenu();
    // If no menu can be created, the call answers as if nothing was chosen.
    if (!menu) return -1;
    for (size_t index = 0; index < captions.size(); ++index)
        AppendMenuW(menu, MF_STRING, index + 1, widen(captions[index]).c_str());
    // The owner must be the foreground window for the menu to close when
    // the user clicks elsewhere, and WM_NULL afterwards lets it close at once.
    SetForegroundWindow(window);
    // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND.
    UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr));
    PostMessageW(window, WM_NULL, 0, 0);
    DestroyMenu(menu);
    // A cancelled menu returns 0, giving -1; id 3 gives index 2.
    return chosen == 0 ? -1 : static_cast<int>(chosen - 1);
}

}  // namespace native
}  // namespace platform::ui
