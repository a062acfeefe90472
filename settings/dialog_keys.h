// Enter and Esc in the settings dialogs. The dialog manager turns Enter
// (when no push button has the focus) into the command IDOK and Esc into
// IDCANCEL, both without a control; the dialogs answer them with their OK
// and Cancel buttons.
#pragma once

#include <cstdint>

#include "platform/ui.h"

namespace settings {

inline constexpr uint32_t WM_COMMAND_ = 0x0111;
inline constexpr uintptr_t IdOkCommand = 1;
inline constexpr uintptr_t IdCancelCommand = 2;

// True when the message was Enter or Esc and the button was clicked.
inline bool HandleDialogKeys(uint32_t message, uintptr_t wParam, intptr_t lParam, platform::ui::Button& ok,
                             platform::ui::Button& cancel) {
    if (message != WM_COMMAND_ || lParam != 0) return false;
    const uintptr_t command = wParam & 0xFFFF;
    if (command == IdOkCommand) {
        ok.click();
        return true;
    }
    if (command == IdCancelCommand) {
        cancel.click();
        return true;
    }
    return false;
}

}  // namespace settings
