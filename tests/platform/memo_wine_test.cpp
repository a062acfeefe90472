// Under Wine: the real edit control of a Memo shows exactly the memo's lines
// after lines are added, replaced and deleted one at a time (the log is
// updated in place, not resent whole); added and deleted lines show at once,
// and a burst of rewrites of the last line reaches the control a few times
// only, the last one included.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/ui.h"

namespace {

std::string shownText(const platform::ui::Memo& memo) {
    HWND edit = static_cast<HWND>(memo.handle());
    std::wstring text(GetWindowTextLengthW(edit) + 1, L'\0');
    text.resize(GetWindowTextW(edit, text.data(), static_cast<int>(text.size())));
    return std::string(text.begin(), text.end());  // the test's lines are ASCII
}

// The control's text once a waiting change has had its timer (a change
// shortly after another is shown at most a tenth of a second later).
std::string settledText(const platform::ui::Memo& memo) {
    const DWORD start = GetTickCount();
    while (shownText(memo) != memo.text() && GetTickCount() - start < 2000) {
        Sleep(10);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    return shownText(memo);
}

// Counts the text replacements that reach the edit control.
int g_replacements = 0;
WNDPROC g_editProc = nullptr;
LRESULT CALLBACK countingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == EM_REPLACESEL) ++g_replacements;
    return CallWindowProcW(g_editProc, hwnd, message, wParam, lParam);
}

TEST(MemoUnderWine, EditControlFollowsEveryLineOperation) {
    platform::ui::Window window({"Memo test", 300, 200});
    platform::ui::Memo memo(window, {0, 0, 300, 200});

    memo.addLine("Erasing Temptory Files Directory ...");
    memo.addLine("0 file was erased.");
    EXPECT_EQ(shownText(memo), memo.text()) << "added lines show at once";

    for (int files = 1; files <= 3; ++files)
        memo.replaceLastLine(std::to_string(files) + " files were erased, 5 Bytes hard disk space was released.");
    EXPECT_EQ(settledText(memo), memo.text());
    EXPECT_EQ(memo.lines().size(), 2u);

    memo.replaceLastLine("4 files were erased, 5 Bytes hard disk space was released.");
    memo.addLine("");
    memo.addLine("next");
    memo.deleteLastLine();
    EXPECT_EQ(shownText(memo), memo.text()) << "a waiting rewrite shows before the next added line";
    EXPECT_EQ(shownText(memo),
              "Erasing Temptory Files Directory ...\r\n"
              "4 files were erased, 5 Bytes hard disk space was released.\r\n\r\n");

    memo.replaceLastLine("waiting");
    memo.replaceLastLine("still waiting");
    memo.clear();
    EXPECT_EQ(settledText(memo), "") << "a rewrite still waiting is dropped by clear()";
}

TEST(MemoUnderWine, BurstOfLastLineRewritesReachesTheControlAFewTimes) {
    platform::ui::Window window({"Memo test", 300, 200});
    platform::ui::Memo memo(window, {0, 0, 300, 200});
    memo.addLine("Erasing Temptory Files Directory ...");
    memo.addLine("0 file was erased.");
    HWND edit = static_cast<HWND>(memo.handle());
    g_editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(countingProc)));
    g_replacements = 0;

    const DWORD start = GetTickCount();
    for (int files = 1; files <= 2000; ++files)
        memo.replaceLastLine(std::to_string(files) + " files were erased.");
    const DWORD elapsed = GetTickCount() - start;
    EXPECT_EQ(settledText(memo), "Erasing Temptory Files Directory ...\r\n2000 files were erased.\r\n");
    // One replacement a tenth of a second at most, and the last one.
    EXPECT_LE(g_replacements, static_cast<int>(elapsed / 100) + 2) << elapsed << " ms";
    EXPECT_GE(g_replacements, 1);
}

}  // namespace
