// The window layer: the application (title, message processing, message
// loop), message boxes, the tray icon, and the windows and controls the
// program's forms are built from.
//
// Controls keep their own state (caption, enabled, visible, lines, checked)
// and fire their events; the win32 back end mirrors that state into real
// windows and feeds user input back as events, the sim back end only keeps
// it. So every rule of a form can be exercised by calling the same methods a
// user's click ends in (Button::click, Timer::tick, Window::dispatchMessage).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::ui {

using Handle = void*;

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
};
struct Point {
    int x = 0, y = 0;
};

// ---- Application -----------------------------------------------------------

void setApplicationTitle(const std::string& title);
std::string applicationTitle();

// Gives the application's own hidden window exactly the tool-window extended
// style, which keeps the program off the taskbar.
void setApplicationToolWindowStyle();

// Dispatches every pending window message, then returns (the long
// operations call it between steps so that Stop clicks get through).
void processMessages();

class Window;
// Runs the message loop until the main window has been closed.
void runMessageLoop(Window& mainWindow);

Point cursorPosition();

// ---- Message boxes ---------------------------------------------------------

// Flags and answers with the values of the Windows message box.
namespace mb {
inline constexpr unsigned Ok = 0x0;
inline constexpr unsigned OkCancel = 0x1;
inline constexpr unsigned YesNo = 0x4;
inline constexpr unsigned IconError = 0x10;
inline constexpr unsigned IconQuestion = 0x20;
inline constexpr unsigned IconWarning = 0x30;
inline constexpr unsigned IconInformation = 0x40;
inline constexpr int IdOk = 1;
inline constexpr int IdCancel = 2;
inline constexpr int IdYes = 6;
inline constexpr int IdNo = 7;
}  // namespace mb

int messageBox(Handle owner, const std::string& text, const std::string& caption, unsigned flags);

// ---- Tray icon -------------------------------------------------------------

// The notify-icon record as the program fills it (first version: 88 bytes).
struct TrayIconData {
    Handle owner = nullptr;
    uint32_t id = 1;
    uint32_t flags = 7;  // message, icon, tip
    uint32_t callbackMessage = 0;
    std::string tip;     // at most 63 characters plus the terminating zero
};

bool addTrayIcon(const TrayIconData& data);
bool deleteTrayIcon(const TrayIconData& data);

// ---- Windows and controls --------------------------------------------------

enum class ControlKind {
    // DefaultButton is the push button Enter presses, drawn with the thick
    // border (a window's OK).
    Button, DefaultButton, Label, LinkLabel, Memo, ListView, ProgressBar,
    // The input controls of ui_inputs.h.
    CheckBox, RadioButton, Edit, ComboBox, ListBox, TabControl
};

class Control;
class Timer;

struct WindowSpec {
    std::string caption;
    int clientWidth = 0;
    int clientHeight = 0;
    Window* owner = nullptr;     // centred on the owner when set, else on the desktop
    bool minimizeBox = false;
    // The native window class name ("TFrmMain"), so that outside tools can
    // tell the forms apart; empty gives a common default class.
    std::string className = {};
};

class Window {
public:
    explicit Window(const WindowSpec& layout);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Handle handle() const { return handle_; }
    const std::string& caption() const { return caption_; }
    bool visible() const { return visible_; }
    bool closed() const { return closed_; }

    void show();
    void hide();
    // Brings a minimized window back to its normal state.
    void restore();
    void bringToFront();
    // Runs onClose, then destroys the native window; ends showModal and, for
    // the main window, the message loop.
    void close();
    // Shows the window with its owner disabled and returns when it closed.
    void showModal();

    // The program's reaction to a window message; true when handled. Both
    // back ends route every message the program cares about through here.
    bool dispatchMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // The answer to the message last dispatched (0 unless its handler set
    // one), which the win32 back end returns to the sender.
    intptr_t messageResult() const { return messageResult_; }

    // Bookkeeping for the back ends.
    int addControl(Control* control);
    void removeControl(Control* control);
    Control* findControl(int id) const;
    int addTimer(Timer* timer);
    void removeTimer(Timer* timer);
    Timer* findTimer(int id) const;

protected:
    virtual void onClose() {}
    virtual void onMinimize() {}
    virtual bool onMessage(uint32_t /*message*/, uintptr_t /*wParam*/, intptr_t /*lParam*/) {
        return false;
    }
    void setMessageResult(intptr_t result) { messageResult_ = result; }

private:
    friend void notifyMinimized(Window& window);
    Handle handle_ = nullptr;
    std::string caption_;
    bool visible_ = false;
    bool closed_ = false;
    intptr_t messageResult_ = 0;
    std::vector<Control*> controls_;
    std::vector<Timer*> timers_;
};

// Called by the back end when the user minimized the window.
void notifyMinimized(Window& window);

class Control {
public:
    Control(Window& parent, ControlKind kind, Rect bounds, std::string caption);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Window& parent() const { return parent_; }
    Handle handle() const { return handle_; }
    int id() const { return id_; }
    Rect bounds() const { return bounds_; }

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    void setFocus();

    // A command of the native control (a click); the back end calls it.
    virtual void onNativeCommand() {}
    // A notification of the native control (WM_NOTIFY); data is the
    // back end's own record of it.
    virtual void onNativeNotify(intptr_t /*data*/) {}

private:
    Window& parent_;
    Handle handle_ = nullptr;
    int id_ = 0;
    Rect bounds_;
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
};

enum class ButtonRole { Normal, Default };

class Button : public Control {
public:
    // A window has at most one Default button: Enter presses it wherever the
    // focus is, unless another push button has the focus.
    Button(Window& parent, Rect bounds, std::string caption, ButtonRole role = ButtonRole::Normal)
        : Control(parent, role == ButtonRole::Default ? ControlKind::DefaultButton : ControlKind::Button, bounds,
                  std::move(caption)) {}
    std::function<void()> onClick;
    // What a user's click does: fires onClick when enabled.
    void click();
    void onNativeCommand() override { click(); }
};

class Label : public Control {
public:
    Label(Window& parent, Rect bounds, std::string caption)
        : Control(parent, ControlKind::Label, bounds, std::move(caption)) {}
};

// A label drawn as a link with a hand cursor that reacts to clicks.
class LinkLabel : public Control {
public:
    LinkLabel(Window& parent, Rect bounds, std::string caption)
        : Control(parent, ControlKind::LinkLabel, bounds, std::move(caption)) {}
    std::function<void()> onClick;
    void click();
    void onNativeCommand() override { click(); }
};

// Read-only multi-line text with scroll bars and no word wrap: the erase log.
// Lines are added at the bottom; the last one may be replaced.
class Memo : public Control {
public:
    Memo(Window& parent, Rect bounds) : Control(parent, ControlKind::Memo, bounds, "") {}

    const std::vector<std::string>& lines() const { return lines_; }
    void clear();
    void addLine(const std::string& line);
    void deleteLastLine();
    void replaceLastLine(const std::string& line);
    // The lines joined by CR LF, as the native control shows them.
    std::string text() const;

    // Observers of the log (the console of unattended runs).
    std::function<void(const std::string&)> onLineAdded;
    std::function<void()> onLastLineDeleted;
    std::function<void()> onCleared;

private:
    std::vector<std::string> lines_;
};

// A window timer. Disabled until enabled; fires onTimer every interval.
class Timer {
public:
    explicit Timer(Window& owner, uint32_t intervalMs = 1000);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    uint32_t interval() const { return interval_; }
    void setInterval(uint32_t intervalMs);
    int id() const { return id_; }

    std::function<void()> onTimer;
    // One tick: what the system's timer message does.
    void tick();

private:
    void rearm();
    Window& owner_;
    int id_ = 0;
    uint32_t interval_;
    bool enabled_ = false;
};

// A pop-up menu: items top to bottom. popup shows it at a screen point and
// runs the chosen item's handler.
class PopupMenu {
public:
    struct Item {
        std::string caption;
        std::function<void()> onClick;
    };
    explicit PopupMenu(Window& owner) : owner_(owner) {}
    void addItem(std::string caption, std::function<void()> onClick);
    const std::vector<Item>& items() const { return items_; }
    void popup(Point at);
    // What choosing item index does.
    void choose(size_t index);

private:
    Window& owner_;
    std::vector<Item> items_;
};

}  // namespace platform::ui
