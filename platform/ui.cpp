// The state-keeping half of the window classes, shared by both back ends.
#include "platform/ui.h"

#include <algorithm>

#include "platform/ui_native.h"

namespace platform::ui {

// ---- Window ----------------------------------------------------------------

Window::Window(const WindowSpec& layout) : caption_(layout.caption) {
    // createWindow gets the Window itself along with the layout; the handle it returns may be
    // null, which the destructor allows for.
    handle_ = native::createWindow(*this, layout);
}

Window::~Window() {
    // Only a non-null handle is passed to the back end for destruction.
    if (handle_) native::destroyWindow(handle_);
}

void Window::show() {
    visible_ = true;
    native::showWindow(handle_, true);
}

void Window::hide() {
    visible_ = false;
    native::showWindow(handle_, false);
}

void Window::restore() { native::restoreWindow(handle_); }

void Window::bringToFront() { native::bringToFront(handle_); }

// The closed_ guard makes a repeated close do nothing, so onClose runs once per close; onClose
// runs before the flags change, so it still sees the window as open and visible, and endLoopFor
// comes last to end showModal or the message loop.
void Window::close() {
    if (closed_) return;
    onClose();
    closed_ = true;
    visible_ = false;
    native::showWindow(handle_, false);
    native::endLoopFor(*this);
}

void Window::showModal() {
    // Resetting closed_ lets a window that was closed before be shown modally and closed again;
    // runModal returns only when its loop ends.
    closed_ = false;
    visible_ = true;
    native::runModal(*this, nullptr);
}

bool Window::dispatchMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The result is cleared before every handler, so a value set for an earlier message never
    // reaches the sender of this one.
    messageResult_ = 0;
    return onMessage(message, wParam, lParam);
}

void notifyMinimized(Window& window) { window.onMinimize(); }

int Window::addControl(Control* control) {
    controls_.push_back(control);
    // Control ids start at 101 and follow the order of registration: the third control gets 103.
    // findControl reverses this with id - 101.
    return 100 + static_cast<int>(controls_.size());
}

void Window::removeControl(Control* control) {
    // The slot is set to null rather than erased, so every later control keeps its index and id;
    // findControl then gives nullptr for the removed id.
    std::replace(controls_.begin(), controls_.end(), control, static_cast<Control*>(nullptr));
}

Control* Window::findControl(int id) const {
    // An id below 101 gives a negative int, which the cast turns into a huge size_t, so the bounds
    // check rejects it: id 100 yields nullptr.
    size_t index = static_cast<size_t>(id - 101);
    return index < controls_.size() ? controls_[index] : nullptr;
}

int Window::addTimer(Timer* timer) {
    timers_.push_back(timer);
    // Timer ids start at 1 and, like control ids, are never reused; removeTimer only nulls the
    // slot.
    return static_cast<int>(timers_.size());
}

void Window::removeTimer(Timer* timer) {
    std::replace(timers_.begin(), timers_.end(), timer, static_cast<Timer*>(nullptr));
}

Timer* Window::findTimer(int id) const {
    // Id 0 or below wraps to a huge index and returns nullptr.
    size_t index = static_cast<size_t>(id - 1);
    return index < timers_.size() ? timers_[index] : nullptr;
}

// ---- Controls --------------------------------------------------------------

Control::Control(Window& parent, ControlKind kind, Rect bounds, std::string caption)
    : parent_(parent), bounds_(bounds), caption_(std::move(caption)) {
    // The id is taken before the native control is created, so the control is made with its final
    // id.
    id_ = parent_.addControl(this);
    handle_ = native::createControl(parent_, kind, id_, bounds_, caption_);
}

Control::~Control() {
    // The slot is cleared before the native control goes, so a lookup by this id already yields
    // nullptr while it is destroyed.
    parent_.removeControl(this);
    if (handle_) native::destroyControl(handle_);
}

void Control::setCaption(const std::string& caption) {
    caption_ = caption;
    native::setControlText(handle_, caption_);
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    native::setControlEnabled(handle_, enabled);
}

void Control::setVisible(bool visible) {
    visible_ = visible;
    native::setControlVisible(handle_, visible);
}

void Control::setFocus() { native::focusControl(handle_); }

void Button::click() {
    if (enabled() && onClick) onClick();
}

void LinkLabel::click() {
    if (enabled() && onClick) onClick();
}

// ---- Memo ------------------------------------------------------------------

void Memo::clear() {
    lines_.clear();
    // Observers run after the lines are emptied and before the native text is cleared.
    if (onCleared) onCleared();
    native::setControlText(handle(), "");
}

void Memo::addLine(const std::string& line) {
    lines_.push_back(line);
    if (onLineAdded) onLineAdded(line);
    // After the push, size() - 1 is the new line's index (the third line is index 2); each line
    // carries its own CR LF, as text() produces.
    native::replaceMemoLines(handle(), lines_.size() - 1, line + "\r\n");
}

void Memo::deleteLastLine() {
    if (lines_.empty()) return;
    lines_.pop_back();
    if (onLastLineDeleted) onLastLineDeleted();
    // After pop_back, size() is the index of the removed line: with three lines, index 2 is
    // replaced by nothing.
    native::replaceMemoLines(handle(), lines_.size(), "");
}

void Memo::replaceLastLine(const std::string& line) {
    // On an empty memo this is a plain add, so onLastLineDeleted is not fired.
    if (lines_.empty()) return addLine(line);
    lines_.back() = line;
    // Observers see a replacement as a delete followed by an add, so a mirror of the log needs
    // only those two events.
    if (onLastLineDeleted) onLastLineDeleted();
    if (onLineAdded) onLineAdded(line);
    native::rewriteMemoLastLine(handle(), lines_.size() - 1, line + "\r\n");
}

std::string Memo::text() const {
    std::string joined;
    for (const auto& line : lines_) {
        joined += line;
        // Every line, the last included, ends with CR LF; an empty memo gives an empty string.
        joined += "\r\n";
    }
    return joined;
}

// ---- Timer -----------------------------------------------------------------

Timer::Timer(Window& owner, uint32_t intervalMs) : owner_(owner), interval_(intervalMs) {
    // The timer is registered but not started, since enabled_ starts false.
    id_ = owner_.addTimer(this);
}

Timer::~Timer() {
    // The native timer is stopped only when running, then the slot is nulled.
    if (enabled_) native::stopTimer(owner_, id_);
    owner_.removeTimer(this);
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    rearm();
}

void Timer::setInterval(uint32_t intervalMs) {
    interval_ = intervalMs;
    rearm();
}

void Timer::rearm() {
    // Stopping first means enabling twice or changing the interval restarts the count rather than
    // starting a second timer.
    native::stopTimer(owner_, id_);
    // An interval of 0 keeps the timer stopped even when enabled.
    if (enabled_ && interval_ > 0) native::startTimer(owner_, id_, interval_);
}

void Timer::tick() {
    // A tick arriving while the timer is disabled does nothing.
    if (enabled_ && onTimer) onTimer();
}

// ---- PopupMenu -------------------------------------------------------------

void PopupMenu::addItem(std::string caption, std::function<void()> onClick) {
    items_.push_back({std::move(caption), std::move(onClick)});
}

void PopupMenu::popup(Point at) {
    std::vector<std::string> captions;
    for (const auto& item : items_) captions.push_back(item.caption);
    // Captions go in item order, so the index returned maps straight back to items_; a negative
    // answer means nothing was chosen.
    int chosen = native::trackPopupMenu(owner_, captions, at);
    if (chosen >= 0) choose(static_cast<size_t>(chosen));
}

void PopupMenu::choose(size_t index) {
    // An out-of-range index or an item without a handler is ignored.
    if (index < items_.size() && items_[index].onClick) items_[index].onClick();
}

}  // namespace platform::ui
