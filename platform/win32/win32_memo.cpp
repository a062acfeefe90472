// The log memo's edit control on real Windows. A walk over many small files
// rewrites the log's last line hundreds of times a second: such a rewrite
// reaches the edit control at most every MemoRefreshMs, and one that comes
// sooner waits for a timer (or for the next other change, which shows it
// first), so the text always ends up as the memo's lines while the cost of
// laying out and drawing text (under Wine a trip through the display driver)
// is paid a few times a second only. Added and deleted lines show at once.
#include <windows.h>

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/ui.h"
#include "platform/ui_native.h"
#include "platform/win32/win32_strings.h"
#include "platform/win32/win32_ui_internal.h"

namespace platform::ui {
namespace {

constexpr UINT MemoRefreshMs = 100;
constexpr UINT_PTR MemoRefreshTimer = 0x4C4F47;  // on the edit control, with its own procedure

// Replaces the text from line firstLine to the end.
struct MemoChange {
    size_t firstLine;
    std::wstring text;
};

struct MemoState {
    DWORD lastShown = 0;
    std::optional<MemoChange> waiting;
};

std::unordered_map<HWND, MemoState>& memoStates() {
    static std::unordered_map<HWND, MemoState> states;
    return states;
}

void show(HWND hwnd, const MemoChange& change) {
    // Without word wrap every log line is one line of the edit control, and
    // the text ends with CR LF, so line firstLine starts where it should.
    LRESULT start = SendMessageW(hwnd, EM_LINEINDEX, change.firstLine, 0);
    if (start < 0) start = GetWindowTextLengthW(hwnd);
    SendMessageW(hwnd, EM_SETSEL, start, -1);
    SendMessageW(hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(change.text.c_str()));
    SendMessageW(hwnd, EM_SCROLLCARET, 0, 0);
}

void showWaiting(HWND hwnd) {
    auto found = memoStates().find(hwnd);
    if (found == memoStates().end() || !found->second.waiting) return;
    MemoChange change = std::move(*found->second.waiting);
    found->second.waiting.reset();
    KillTimer(hwnd, MemoRefreshTimer);
    show(hwnd, change);
    found->second.lastShown = GetTickCount();
}

void CALLBACK refreshTimerProc(HWND hwnd, UINT, UINT_PTR, DWORD) { showWaiting(hwnd); }

}  // namespace

namespace native {

void replaceMemoLines(Handle memo, size_t firstLine, const std::string& text) {
    HWND hwnd = static_cast<HWND>(memo);
    if (!hwnd) return;
    MemoState& state = memoStates()[hwnd];
    // A waiting rewrite of a line above this change keeps its place in the text.
    if (state.waiting && state.waiting->firstLine < firstLine) showWaiting(hwnd);
    state.waiting.reset();
    KillTimer(hwnd, MemoRefreshTimer);
    show(hwnd, MemoChange{firstLine, win32::widen(text)});
    state.lastShown = GetTickCount();
}

void rewriteMemoLastLine(Handle memo, size_t line, const std::string& text) {
    HWND hwnd = static_cast<HWND>(memo);
    if (!hwnd) return;
    MemoState& state = memoStates()[hwnd];
    if (state.waiting && state.waiting->firstLine != line) showWaiting(hwnd);
    MemoChange change{line, win32::widen(text)};
    if (state.waiting || GetTickCount() - state.lastShown < MemoRefreshMs) {
        if (!state.waiting) SetTimer(hwnd, MemoRefreshTimer, MemoRefreshMs, refreshTimerProc);
        state.waiting = std::move(change);
        return;
    }
    show(hwnd, change);
    state.lastShown = GetTickCount();
}

}  // namespace native
}  // namespace platform::ui

namespace platform::win32 {

void forgetMemoChanges(HWND memo) {
    KillTimer(memo, ui::MemoRefreshTimer);
    ui::memoStates().erase(memo);
}

}  // namespace platform::win32
