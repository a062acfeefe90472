// Posted messages, the WM_COPYDATA hand-over to another running copy, and
// full path names on real Windows.
#include <windows.h>

#include <vector>

#include "platform/messages.h"
#include "platform/win32/win32_strings.h"

namespace platform {

namespace {

// How long a running copy may take to answer the hand-over; it processes
// messages between the steps of long work, so this is ample.
constexpr UINT CopyDataTimeoutMs = 10000;
// A hand-over larger than this is refused on both sides.
constexpr DWORD MaxCopyDataBytes = 4u << 20;

HWND otherProcessWindow(const std::wstring& windowClass) {
    for (HWND window = FindWindowExW(nullptr, nullptr, windowClass.c_str(), nullptr); window;
         window = FindWindowExW(nullptr, window, windowClass.c_str(), nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != GetCurrentProcessId()) return window;
    }
    return nullptr;
}

}  // namespace

void postMessage(ui::Window& window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    PostMessageW(static_cast<HWND>(window.handle()), message, wParam, lParam);
}

bool sendCopyData(const std::string& windowClass, uint32_t tag, const std::string& data) {
    if (data.size() > MaxCopyDataBytes) return false;
    HWND target = otherProcessWindow(win32::widen(windowClass));
    if (!target) return false;
    DWORD targetProcess = 0;
    GetWindowThreadProcessId(target, &targetProcess);
    // The running copy is in the background; let it show its window in front.
    AllowSetForegroundWindow(targetProcess);

    COPYDATASTRUCT copy{};
    copy.dwData = tag;
    copy.cbData = static_cast<DWORD>(data.size());
    copy.lpData = const_cast<char*>(data.data());
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_ABORTIFHUNG,
                             CopyDataTimeoutMs, &answer))
        return false;
    return answer == TRUE;
}

std::optional<CopyData> copyDataOf(intptr_t lParam) {
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!copy || copy->cbData > MaxCopyDataBytes || (copy->cbData > 0 && !copy->lpData)) return std::nullopt;
    CopyData result;
    result.tag = static_cast<uint32_t>(copy->dwData);
    result.data.assign(static_cast<const char*>(copy->lpData), copy->cbData);
    return result;
}

std::optional<std::string> fullPathName(const std::string& path) {
    std::wstring wide = win32::widen(path);
    DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return std::nullopt;
    std::vector<wchar_t> buffer(size + 1);
    DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length == 0 || length >= buffer.size()) return std::nullopt;
    return win32::narrow(buffer.data(), length);
}

}  // namespace platform
