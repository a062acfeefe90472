// End-to-end tests of the File Shredder under Wine: Mirefold.exe /shred lists
// the files, "Start Shredding" shreds them and shows the Result texts, and a
// second /shred start hands its files to the running copy.
#include <gtest/gtest.h>

#include "tests/e2e/driver.h"

namespace {

// Window class searched for in both tests; together with the caption "File Shredder" it tells the
// shredder window apart from the main window of the same process.
constexpr wchar_t ShredderClass[] = L"TFrmFileShredder";
// Fixed folder on the Wine C: drive that holds every test file; SetUp ignores CreateDirectoryW's
// result, so a folder left by an earlier test is reused as it is.
const std::wstring Folder = L"C:\\shred";

class FileShredderTest : public ::testing::Test {
protected:
    void SetUp() override {
        exe_ = e2e::installPrograms() + L"\\Mirefold.exe";
        CreateDirectoryW(Folder.c_str(), nullptr);
    }

    // The shredder window's list view and its Result column.
    static HWND listOf(HWND shredder) {
        // Takes the first list-view child, or nullptr when the window has none, which the callers
        // turn into an assertion failure.
        std::vector<HWND> lists = e2e::childWindows(shredder, L"SysListView32");
        return lists.empty() ? nullptr : lists[0];
    }
    static std::vector<std::wstring> column(HWND list, int index) {
        std::vector<std::wstring> cells;
        // The row count is read again on every pass, so rows added while reading are included; an
        // empty list gives an empty vector.
        for (int row = 0; row < e2e::listViewRowCount(list); ++row) cells.push_back(e2e::listViewCell(list, row, index));
        return cells;
    }

    std::wstring exe_;
};

TEST_F(FileShredderTest, ShredStartListsTheFilesAndTheRunShowsEachResult) {
    const std::wstring plain = Folder + L"\\plain.txt";
    const std::wstring readOnly = Folder + L"\\read-only.txt";
    const std::wstring locked = Folder + L"\\locked.txt";
    const std::wstring missing = Folder + L"\\missing.txt";
    e2e::writeFile(plain, std::string(100000, 'p'));
    e2e::writeFile(readOnly, "read-only content");
    // The read-only attribute alone does not stop the shredder: the run below expects "Completed"
    // for this file and finds it deleted.
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    e2e::writeFile(locked, "held by another program");
    // Share mode 0 makes this handle exclusive, so the shredder cannot open the file and its row
    // must report "This file could not be written."
    HANDLE holder = CreateFileW(locked.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    // Each path is quoted, and missing.txt is never written, so the list must still show a path
    // that does not exist.
    e2e::Process process = e2e::Process::start(
        exe_, L"/shred \"" + plain + L"\" \"" + readOnly + L"\" \"" + locked + L"\" \"" + missing + L"\"");
    HWND shredder = e2e::waitForWindow(process.id(), ShredderClass, std::wstring(L"File Shredder"));
    ASSERT_NE(shredder, nullptr) << "no File Shredder window";
    RECT client{};
    GetClientRect(shredder, &client);
    EXPECT_EQ(client.right, 488);
    EXPECT_EQ(client.bottom, 347);
    HWND list = listOf(shredder);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(column(list, 0), (std::vector<std::wstring>{plain, readOnly, locked, missing}));
    // Before the run each Result cell holds a single space, not an empty string.
    EXPECT_EQ(column(list, 1), (std::vector<std::wstring>(4, L" "))) << "listed, not yet shredded";
    EXPECT_TRUE(e2e::fileExists(plain));

    e2e::clickButton(e2e::findChild(shredder, L"Button", L"Start Shredding"));
    // The run ends with an Information box, and the Result column is only checked once it appears,
    // when all four files have been handled.
    std::optional<e2e::MessageBoxInfo> box = e2e::waitForMessageBox(process.id());
    ASSERT_TRUE(box.has_value()) << "no box at the end of the run";
    EXPECT_EQ(box->text, L"The process of shredding files finishes.");
    EXPECT_EQ(box->caption, L"Information");
    // Results keep the list's order: plain, read-only, locked, missing.
    EXPECT_EQ(column(list, 1), (std::vector<std::wstring>{L"Completed", L"Completed", L"This file could not be written.",
                                                          L"File not exists"}));
    EXPECT_FALSE(e2e::fileExists(plain));
    EXPECT_FALSE(e2e::fileExists(readOnly));
    EXPECT_TRUE(e2e::fileExists(locked));
    // Nothing is left under another name either.
    EXPECT_EQ(e2e::folderEntries(Folder), std::vector<std::wstring>{L"locked.txt"});
    // The lock is held until here so that the whole run and the folder check see the file in use.
    CloseHandle(holder);

    ASSERT_TRUE(e2e::answerMessageBox(*box, IDOK));
    EXPECT_TRUE(e2e::waitUntil([&] { return e2e::findChild(shredder, L"Button", L"Exit") != nullptr &&
                                            IsWindowEnabled(e2e::findChild(shredder, L"Button", L"Exit")); }));
    e2e::clickButton(e2e::findChild(shredder, L"Button", L"Exit"));
    EXPECT_TRUE(e2e::waitUntil([&] { return !IsWindow(shredder) || !IsWindowVisible(shredder); }));
    // Exit closes or hides only the shredder window, and the process keeps running.
    EXPECT_TRUE(process.running()) << "the main window stays";
}

TEST_F(FileShredderTest, ASecondShredStartHandsItsFilesToTheRunningCopy) {
    const std::wstring file = Folder + L"\\handed over.txt";
    e2e::writeFile(file, "for the running copy");
    // The first copy starts with no arguments and shows only its main window.
    e2e::Process first = e2e::Process::start(exe_, L"");
    ASSERT_NE(e2e::waitForWindow(first.id(), L"TFrmMain", std::wstring(L"Quillmoor")), nullptr);

    e2e::Process second = e2e::Process::start(exe_, L"/shred \"" + file + L"\"");
    std::optional<DWORD> code = second.waitForExit();
    ASSERT_TRUE(code.has_value()) << "the second copy did not end";
    // The second copy ends with code 0 and shows no dialog (class #32770), so its files are passed
    // on without a message box.
    EXPECT_EQ(*code, 0u);
    EXPECT_TRUE(e2e::topLevelWindows(second.id(), L"#32770").empty());

    // The shredder is looked for in the first copy's process, which shows that the second copy's
    // files reached it.
    HWND shredder = e2e::waitForWindow(first.id(), ShredderClass, std::wstring(L"File Shredder"));
    ASSERT_NE(shredder, nullptr) << "the running copy did not open its shredder";
    HWND list = listOf(shredder);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(column(list, 0), std::vector<std::wstring>{file});
    EXPECT_TRUE(e2e::fileExists(file)) << "the run waits for the user";

    // A third start adds to the open window.
    e2e::Process third = e2e::Process::start(exe_, L"/shred \"" + file + L"\"");
    ASSERT_TRUE(third.waitForExit().has_value());
    // The same path is sent again and the list grows to two rows, so a repeated path is added as a
    // new row, not merged.
    EXPECT_TRUE(e2e::waitUntil([&] { return e2e::listViewRowCount(list) == 2; }));
}

}  // namespace
