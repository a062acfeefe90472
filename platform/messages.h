// Window messages the program posts to itself, and the hand-over of data to
// the main window of another running copy of the program (WM_COPYDATA).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui.h"

namespace platform {

inline constexpr uint32_t WM_COPYDATA_ = 0x004A;
// First message number free for the program's own use (WM_APP).
inline constexpr uint32_t WM_APP_ = 0x8000;

// Queues the message for the window; it reaches Window::dispatchMessage
// from the message loop, after the handler that posted it has returned.
void postMessage(ui::Window& window, uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);

// Sends the data to the first top-level window of that class that belongs to
// another process, lets that process bring its windows to the front, and
// returns true when the window's handler took the data (answered true).
// False when there is no such window or it did not answer in time.
bool sendCopyData(const std::string& windowClass, uint32_t tag, const std::string& data);

// The tag and data of a WM_COPYDATA message (its lParam), as received.
struct CopyData {
    uint32_t tag = 0;
    std::string data;
};
std::optional<CopyData> copyDataOf(intptr_t lParam);

// The full path of a path given on the command line, resolved against the
// current folder (GetFullPathName); nullopt when it cannot be resolved.
std::optional<std::string> fullPathName(const std::string& path);

}  // namespace platform
