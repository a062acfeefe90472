// The window layer on real Windows, application half: the hidden
// application window, the form window class and its window procedure, form
// creation and placement, the modal loop, message processing and the main
// message loop.
#include <windows.h>
#include <commctrl.h>

#include <exception>
#include <map>
#include <vector>

#include "platform/error.h"
#include "platform/ui.h"
#include "platform/ui_native.h"
#include "platform/win32/win32_strings.h"
#include "platform/win32/win32_ui_internal.h"

namespace platform {

using win32::widen;

namespace {

constexpr const wchar_t* ApplicationClass = L"QuillmoorApplication";
constexpr const char* DefaultFormClass = "QuillmoorForm";
// Marks the top-level windows that are forms of the program.
constexpr const wchar_t* FormProperty = L"Quillmoor.Form";

std::string g_applicationTitle;
ui::Window* g_mainLoopWindow = nullptr;

HINSTANCE instance() { return GetModuleHandleW(nullptr); }

ui::Window* windowOf(HWND hwnd) { return reinterpret_cast<ui::Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

// What the class library's default exception handler does: the error's text
// in a box with the application title and the error icon. Handlers are meant
// to show their own errors; this only keeps an exception from crossing the
// system's code that called the window procedure.
void showUncaughtError(HWND owner, const char* text) {
    std::string caption = g_applicationTitle.empty() ? std::string("Error") : g_applicationTitle;
    MessageBoxW(owner, widen(text).c_str(), widen(caption).c_str(), MB_OK | MB_ICONERROR);
}

LRESULT colorSpecialControl(HWND control, HDC dc) {
    switch (win32::specialControl(control)) {
        case win32::SpecialControl::Link:
            SetTextColor(dc, RGB(0, 0, 255));
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        case win32::SpecialControl::Memo:
            // A read-only log keeps the white background of a text box.
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        case win32::SpecialControl::None:
            break;
    }
    return 0;
}

// DM_SETDEFID as the dialog class does it: the old default button loses the
// thick border, the new one gets it.
void setDefaultButton(HWND form, WPARAM id) {
    const auto previous = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(form, win32::DefaultButtonProperty)));
    if (HWND old = previous ? GetDlgItem(form, previous) : nullptr)
        if (SendMessageW(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            SendMessageW(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SetPropW(form, win32::DefaultButtonProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(id)));
    if (HWND button = GetDlgItem(form, static_cast<int>(id)))
        if (SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)
            SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// The form's own reaction to the messages the shared window classes need.
// Returns true with *result set when the message was handled here.
bool handleFormMessage(ui::Window& window, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT* result) {
    *result = 0;
    switch (message) {
        case WM_COMMAND:
            // BN_CLICKED and STN_CLICKED (both 0) from a child control.
            if (lParam != 0 && HIWORD(wParam) == BN_CLICKED) {
                if (ui::Control* control = window.findControl(LOWORD(wParam))) control->onNativeCommand();
                return true;
            }
            return false;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (ui::Control* control = window.findControl(static_cast<int>(header->idFrom)))
                control->onNativeNotify(static_cast<intptr_t>(lParam));
            return false;
        }
        case DM_GETDEFID: {
            // The forms are not of the dialog class, so they keep the default
            // button's id themselves; IsDialogMessage asks for it on Enter.
            const auto id = reinterpret_cast<UINT_PTR>(GetPropW(hwnd, win32::DefaultButtonProperty));
            *result = id ? MAKELRESULT(id, DC_HASDEFID) : 0;
            return true;
        }
        case DM_SETDEFID:
            setDefaultButton(hwnd, wParam);
            *result = TRUE;
            return true;
        case WM_TIMER:
            if (ui::Timer* timer = window.findTimer(static_cast<int>(wParam))) timer->tick();
            return true;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_MINIMIZE) {
                ui::notifyMinimized(window);
                // A handler that hid the window has done the minimizing.
                return !IsWindowVisible(hwnd);
            }
            return false;
        case WM_CLOSE:
            window.close();
            return true;
        case WM_CTLCOLORSTATIC:
            *result = colorSpecialControl(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
            return *result != 0;
        case WM_SETCURSOR:
            if (win32::specialControl(reinterpret_cast<HWND>(wParam)) == win32::SpecialControl::Link) {
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                *result = TRUE;
                return true;
            }
            return false;
        default:
            return false;
    }
}

LRESULT CALLBACK formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    ui::Window* window = windowOf(hwnd);
    if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
    try {
        if (window->dispatchMessage(message, wParam, static_cast<intptr_t>(lParam)))
            return window->messageResult();
        LRESULT result = 0;
        if (handleFormMessage(*window, hwnd, message, wParam, lParam, &result)) return result;
    } catch (const std::exception& error) {
        showUncaughtError(hwnd, error.what());
        return 0;
    } catch (...) {
        showUncaughtError(hwnd, "Unknown error.");
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void registerClassOnce(const std::wstring& name, WNDPROC procedure) {
    static std::map<std::wstring, bool> registered;
    if (registered[name]) return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance();
    windowClass.hIcon = win32::applicationIcon();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name.c_str();
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throwSystemError(GetLastError());
    registered[name] = true;
}

// Where a window of that outer size goes: centred on the owner when one is
// given and visible, else on the screen, and never above or left of it.
POINT centredPosition(HWND owner, int width, int height) {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner && IsWindowVisible(owner)) GetWindowRect(owner, &area);
    POINT position{area.left + (area.right - area.left - width) / 2, area.top + (area.bottom - area.top - height) / 2};
    if (position.x < 0) position.x = 0;
    if (position.y < 0) position.y = 0;
    return position;
}

// Translates and dispatches one message; the form's dialog keys (Tab,
// Enter on a button) go through the dialog manager.
void dispatch(MSG& message) {
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && GetPropW(root, FormProperty) && IsDialogMessageW(root, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// Disables the visible, enabled top-level windows of this thread except the
// given one, as a modal window does; returns them for re-enabling.
std::vector<HWND> disableOtherWindows(HWND modal) {
    struct Walk {
        HWND modal;
        std::vector<HWND> disabled;
    } walk{modal, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM data) -> BOOL {
            auto* state = reinterpret_cast<Walk*>(data);
            if (hwnd != state->modal && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
                EnableWindow(hwnd, FALSE);
                state->disabled.push_back(hwnd);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return walk.disabled;
}

}  // namespace

namespace win32 {

HWND applicationWindow() {
    static HWND window = [] {
        InitCommonControls();
        registerClassOnce(ApplicationClass, DefWindowProcW);
        HWND created = CreateWindowExW(0, ApplicationClass, widen(g_applicationTitle).c_str(),
                                       WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                       GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                                       nullptr, nullptr, instance(), nullptr);
        if (!created) throwCreationError("application window");
        return created;
    }();
    return window;
}

namespace {
LOGFONTW dialogLogFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return metrics.lfMessageFont;
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    return font;
}
}  // namespace

HFONT guiFont() {
    static HFONT font = [] {
        LOGFONTW description = dialogLogFont();
        HFONT created = CreateFontIndirectW(&description);
        return created ? created : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }();
    return font;
}

HFONT linkFont() {
    static HFONT font = [] {
        LOGFONTW description = dialogLogFont();
        description.lfUnderline = TRUE;
        HFONT created = CreateFontIndirectW(&description);
        return created ? created : guiFont();
    }();
    return font;
}

void throwCreationError(const std::string& what) {
    DWORD code = GetLastError();
    std::string message = "Cannot create the ";
    message += what;
    message += '.';
    if (code != ERROR_SUCCESS) {
        message += ' ';
        message += systemErrorMessage(code);
    }
    throw Error(message, code);
}

HICON applicationIcon() {
    HICON icon = LoadIconW(instance(), MAKEINTRESOURCEW(1));
    return icon ? icon : LoadIconW(nullptr, IDI_APPLICATION);
}

}  // namespace win32

namespace ui {

// ---- Application -----------------------------------------------------------

void setApplicationTitle(const std::string& title) {
    g_applicationTitle = title;
    SetWindowTextW(win32::applicationWindow(), widen(title).c_str());
}

std::string applicationTitle() { return g_applicationTitle; }

void setApplicationToolWindowStyle() {
    SetWindowLongPtrW(win32::applicationWindow(), GWL_EXSTYLE, WS_EX_TOOLWINDOW);
}

void processMessages() {
    // The long operations call this after every step, which for small files
    // is hundreds of times a second; pumping at most every 15 ms keeps the
    // window just as responsive and spares Wine a trip through its display
    // driver per call.
    static DWORD lastPump = 0;
    static bool pumped = false;
    const DWORD now = GetTickCount();
    if (pumped && now - lastPump < 15) return;
    pumped = true;
    lastPump = now;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Leave the quit request for the loop that owns it.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        dispatch(message);
    }
}

void runMessageLoop(Window& mainWindow) {
    g_mainLoopWindow = &mainWindow;
    MSG message;
    while (!mainWindow.closed() && GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(message);
    g_mainLoopWindow = nullptr;
}

// ---- Native windows --------------------------------------------------------

namespace native {

Handle createWindow(Window& window, const WindowSpec& layout) {
    HWND application = win32::applicationWindow();
    std::wstring className = widen(layout.className.empty() ? DefaultFormClass : layout.className);
    registerClassOnce(className, formProc);

    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (layout.minimizeBox) style |= WS_MINIMIZEBOX;
    DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    RECT frame{0, 0, win32::scaled(layout.clientWidth), win32::scaled(layout.clientHeight)};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;

    HWND owner = layout.owner ? static_cast<HWND>(layout.owner->handle()) : application;
    POINT position = centredPosition(layout.owner ? owner : nullptr, width, height);
    HWND hwnd = CreateWindowExW(exStyle, className.c_str(), widen(layout.caption).c_str(), style, position.x,
                                position.y, width, height, owner, nullptr, instance(), &window);
    if (!hwnd) win32::throwCreationError("window \"" + layout.caption + "\"");
    SetPropW(hwnd, FormProperty, reinterpret_cast<HANDLE>(1));
    return hwnd;
}

void destroyWindow(Handle window) {
    HWND hwnd = static_cast<HWND>(window);
    // The C++ object is going away: no more messages reach it.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    RemovePropW(hwnd, FormProperty);
    RemovePropW(hwnd, win32::DefaultButtonProperty);
    DestroyWindow(hwnd);
}

void showWindow(Handle window, bool visible) {
    if (window) ShowWindow(static_cast<HWND>(window), visible ? SW_SHOW : SW_HIDE);
}

void restoreWindow(Handle window) {
    HWND hwnd = static_cast<HWND>(window);
    if (IsIconic(win32::applicationWindow())) ShowWindow(win32::applicationWindow(), SW_RESTORE);
    if (hwnd && IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
}

void bringToFront(Handle window) {
    HWND hwnd = static_cast<HWND>(window);
    if (!hwnd) return;
    SetForegroundWindow(hwnd);
    BringWindowToTop(hwnd);
}

void runModal(Window& window, Window* owner) {
    HWND hwnd = static_cast<HWND>(window.handle());
    HWND ownerWindow = owner ? static_cast<HWND>(owner->handle()) : GetWindow(hwnd, GW_OWNER);
    std::vector<HWND> disabled = disableOtherWindows(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);

    MSG message;
    while (!window.closed()) {
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: hand the quit request on to the main loop.
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        dispatch(message);
    }

    for (HWND other : disabled)
        if (IsWindow(other)) EnableWindow(other, TRUE);
    ShowWindow(hwnd, SW_HIDE);
    if (ownerWindow && IsWindowVisible(ownerWindow)) SetForegroundWindow(ownerWindow);
}

void endLoopFor(Window& window) {
    if (&window == g_mainLoopWindow) {
        PostQuitMessage(0);
    } else {
        // Wakes a modal loop that waits in GetMessage so it sees the close.
        PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
    }
}

}  // namespace native
}  // namespace ui
}  // namespace platform
