// What the shared window classes of ui.h ask of a back end. Both
// platform/win32 and platform/sim implement these; product code never calls
// them directly.
#pragma once

#include <string>

#include "platform/ui.h"

namespace platform::ui::native {

Handle createWindow(Window& window, const WindowSpec& layout);
void destroyWindow(Handle window);
void showWindow(Handle window, bool visible);
void restoreWindow(Handle window);
void bringToFront(Handle window);
// Runs a modal loop for the window until it is closed.
void runModal(Window& window, Window* owner);
// Tells the loop that runs the window (modal or main) to return.
void endLoopFor(Window& window);

Handle createControl(Window& parent, ControlKind kind, int id, Rect bounds, const std::string& caption);
void destroyControl(Handle control);
void setControlText(Handle control, const std::string& text);
// Replaces a memo's text from the start of line firstLine to its end, so a
// log line is added or replaced without resending the whole log.
void replaceMemoLines(Handle memo, size_t firstLine, const std::string& text);
// The same for a rewrite of the memo's last line (a running count), which
// the control may show up to a tenth of a second later; any other change
// shows it first.
void rewriteMemoLastLine(Handle memo, size_t line, const std::string& text);
void setControlEnabled(Handle control, bool enabled);
void setControlVisible(Handle control, bool visible);
void focusControl(Handle control);

void startTimer(Window& owner, int id, uint32_t intervalMs);
void stopTimer(Window& owner, int id);

// Shows the menu's captions at the point; returns the chosen index or -1.
int trackPopupMenu(Window& owner, const std::vector<std::string>& captions, Point at);

}  // namespace platform::ui::native
