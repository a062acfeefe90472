// Under Wine: the real edit control of a Memo shows exactly the memo's lines
// after lines are added, replaced and deleted one at a time (the log is
// updated in place, not resent whole).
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

TEST(MemoUnderWine, EditControlFollowsEveryLineOperation) {
    platform::ui::Window window({"Memo test", 300, 200});
    platform::ui::Memo memo(window, {0, 0, 300, 200});

    memo.addLine("Erasing Temptory Files Directory ...");
    memo.addLine("0 file was erased.");
    EXPECT_EQ(shownText(memo), memo.text());

    for (int files = 1; files <= 3; ++files)
        memo.replaceLastLine(std::to_string(files) + " files were erased, 5 Bytes hard disk space was released.");
    EXPECT_EQ(shownText(memo), memo.text());
    EXPECT_EQ(memo.lines().size(), 2u);

    memo.addLine("");
    memo.addLine("next");
    memo.deleteLastLine();
    EXPECT_EQ(shownText(memo), memo.text());
    EXPECT_EQ(shownText(memo),
              "Erasing Temptory Files Directory ...\r\n"
              "3 files were erased, 5 Bytes hard disk space was released.\r\n\r\n");

    memo.clear();
    EXPECT_EQ(shownText(memo), "");
}

}  // namespace
