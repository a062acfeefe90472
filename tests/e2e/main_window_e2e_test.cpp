// End-to-end tests of Mirefold.exe's start-up and main window under Wine:
// the window and its welcome log, the stored SID, the single-instance box,
// and the ways the window ends or hides.
#include <gtest/gtest.h>

#include <regex>

#include "common/version.h"
#include "tests/e2e/driver.h"

namespace {

constexpr wchar_t MainClass[] = L"TFrmMain";
constexpr wchar_t MainTitle[] = L"Quillmoor";
// Message the tray icon sends to the main window; these tests post it with wParam 1 and the mouse
// message in lParam.
constexpr UINT TrayIconMessage = WM_USER + 1001;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { exe_ = e2e::installPrograms() + L"\\Mirefold.exe"; }

    // Starts a copy and waits for its main window.
    e2e::Process startMain(HWND* mainWindow) {
        e2e::Process process = e2e::Process::start(exe_, L"");
        *mainWindow = e2e::waitForWindow(process.id(), MainClass, std::wstring(MainTitle));
        return process;
    }

    std::wstring exe_;
};

TEST_F(MainWindowTest, ShowsTheWindowWithItsTitleSizeAndWelcomeText) {
    HWND main = nullptr;
    e2e::Process process = startMain(&main);
    ASSERT_NE(main, nullptr) << "no visible window titled Quillmoor";

    // Class and title find this very window, so no other top-level window shares them.
    EXPECT_EQ(FindWindowW(MainClass, MainTitle), main);
    RECT client{};
    GetClientRect(main, &client);
    // The client area must be exactly 499 by 312 pixels.
    EXPECT_EQ(client.right - client.left, 499);
    EXPECT_EQ(client.bottom - client.top, 312);

    std::vector<HWND> edits = e2e::childWindows(main, L"Edit");
    // The welcome log must be the only Edit control.
    ASSERT_EQ(edits.size(), 1u);
    std::vector<std::string> expected = {
        "Welcome to Quillmoor.",
        "",
        "Please click \"Erase\" button to erase your privacy.",
        "To set up erasing items, please click \"Options\" button.",
        "To set up security level, please click \"Miscellaneous\" button.",
        "To shred files, please click \"File Shredder\" button.",
        "To wash drives, please click \"Drive Washer\" button.",
    };
    // Compared line by line, including the empty second line.
    EXPECT_EQ(e2e::editLines(edits[0]), expected);
    EXPECT_TRUE(process.running());
}

TEST_F(MainWindowTest, StoresTheUserSidForTheService) {
    HWND main = nullptr;
    e2e::Process process = startMain(&main);
    ASSERT_NE(main, nullptr);

    std::optional<std::wstring> sid =
        e2e::readRegistryString(HKEY_LOCAL_MACHINE, L"Software\\Quillmoor", L"SID");
    ASSERT_TRUE(sid.has_value()) << "HKLM\\Software\\Quillmoor has no SID value";
    // The form S-1-5-21 followed by exactly four dash-separated numbers, and the value must equal
    // the SID of the user running the tests.
    EXPECT_TRUE(std::regex_match(e2e::toUtf8(*sid), std::regex("S-1-5-21(-[0-9]+){4}"))) << e2e::toUtf8(*sid);
    EXPECT_EQ(*sid, e2e::currentUserSidText());
}

TEST_F(MainWindowTest, SecondStartShowsTheRunningCopyBoxAndEnds) {
    HWND main = nullptr;
    e2e::Process first = startMain(&main);
    ASSERT_NE(main, nullptr);

    e2e::Process second = e2e::Process::start(exe_, L"");
    // The box is looked for in the second process, not the first.
    std::optional<e2e::MessageBoxInfo> box = e2e::waitForMessageBox(second.id());
    ASSERT_TRUE(box.has_value()) << "the second copy showed no message box";
    EXPECT_EQ(box->text, L"Quillmoor already starts!");
    EXPECT_EQ(box->caption, L"Information");
    // The second copy opens no main window of its own.
    EXPECT_TRUE(e2e::topLevelWindows(second.id(), MainClass).empty());

    ASSERT_TRUE(e2e::answerMessageBox(*box, IDOK));
    EXPECT_TRUE(second.waitForExit().has_value()) << "the second copy did not end";
    EXPECT_TRUE(first.running());
    // The first copy stays running and visible after the second ends.
    EXPECT_TRUE(IsWindowVisible(main));
}

TEST_F(MainWindowTest, ExitButtonEndsTheProgram) {
    HWND main = nullptr;
    e2e::Process process = startMain(&main);
    ASSERT_NE(main, nullptr);

    HWND exit = e2e::findChild(main, L"Button", L"Exit");
    ASSERT_NE(exit, nullptr);
    e2e::clickButton(exit);
    std::optional<DWORD> code = process.waitForExit();
    ASSERT_TRUE(code.has_value()) << "Exit did not end the program";
    EXPECT_EQ(*code, 0u);
}

TEST_F(MainWindowTest, CloseButtonOfTheTitleBarEndsTheProgram) {
    HWND main = nullptr;
    e2e::Process process = startMain(&main);
    ASSERT_NE(main, nullptr);

    // SC_CLOSE ends the program, while SC_MINIMIZE in the next tests only hides the window.
    PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(process.waitForExit().has_value()) << "closing the window did not end the program";
}

TEST_F(MainWindowTest, MinimizeHidesTheWindowAndTrayDoubleClickShowsIt) {
    HWND main = nullptr;
    e2e::Process process = startMain(&main);
    ASSERT_NE(main, nullptr);

    // Minimize hides the window instead of leaving it iconic, and the process keeps running.
    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(e2e::waitUntil([&] { return !IsWindowVisible(main); })) << "minimize did not hide the window";
    EXPECT_TRUE(process.running());

    // A double-click on the tray icon must make the window visible and no longer iconic.
    PostMessageW(main, TrayIconMessage, 1, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(e2e::waitUntil([&] { return IsWindowVisible(main) && !IsIconic(main); }))
        << "the tray double-click did not show the window";
}

// The tray menu, chosen with the keys its own loop reads (Wine keeps menu
// contents inside the owning process, so the items cannot be read from
// here): Down Down Enter is "Show Main Window", Up Enter (from no selection,
// the last item) is "Exit".
void chooseFromTrayMenu(const e2e::Process& process, HWND main, std::initializer_list<WPARAM> keys) {
    // A right button down on the tray icon opens the pop-up menu, whose window class is #32768.
    PostMessageW(main, TrayIconMessage, 1, WM_RBUTTONDOWN);
    ASSERT_NE(e2e::waitForWindow(process.id(), L"#32768"), nullptr) << "no pop-up menu";
    // The keys are posted to the main window, whose queue the menu loop reads; Enter is always
    // added last.
    for (WPARAM key : keys) PostMessageW(main, WM_KEYDOWN, key, 0);
    PostMessageW(main, WM_KEYDOWN, VK_RETURN, 0);
}

TEST_F(MainWindowTest, TrayMenuShowsTheHiddenWindowAndEndsTheProgram) {
    HWND main = nullptr;
    e2e::Process process = startMain(&main);
    ASSERT_NE(main, nullptr);

    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(e2e::waitUntil([&] { return !IsWindowVisible(main); }));
    // Down Down Enter chooses "Show Main Window".
    chooseFromTrayMenu(process, main, {VK_DOWN, VK_DOWN});
    EXPECT_TRUE(e2e::waitUntil([&] { return IsWindowVisible(main) != FALSE; }))
        << "\"Show Main Window\" did not show the window";
    // The menu window must close after the choice.
    EXPECT_TRUE(e2e::waitUntil([&] { return e2e::topLevelWindows(process.id(), L"#32768").empty(); }));
    // "Erase Now" would also show the window, but runs and ends with a box.
    EXPECT_TRUE(e2e::topLevelWindows(process.id(), L"#32770").empty()) << "an erase run was started instead";

    // Up from no selection goes to the last item, Exit.
    chooseFromTrayMenu(process, main, {VK_UP});
    EXPECT_TRUE(process.waitForExit().has_value()) << "the menu's Exit did not end the program";
}

TEST_F(MainWindowTest, AboutBoxIsModalAndClosesWithOk) {
    HWND main = nullptr;
    e2e::Process process = startMain(&main);
    ASSERT_NE(main, nullptr);

    e2e::clickButton(e2e::findChild(main, L"Button", L"About"));
    HWND about = e2e::waitForWindow(process.id(), L"TFrmAbout", std::wstring(L"About Quillmoor"));
    ASSERT_NE(about, nullptr) << "no About box";
    // While the About box is open the main window is disabled.
    EXPECT_FALSE(IsWindowEnabled(main)) << "the main window stays usable behind the modal About box";
    // The version text must match QUILLMOOR_VERSION.
    EXPECT_NE(e2e::findChild(about, L"Static", e2e::toWide("Quillmoor Version " QUILLMOOR_VERSION)), nullptr);

    HWND ok = e2e::findChild(about, L"Button", L"OK");
    ASSERT_NE(ok, nullptr);
    // OK must be the default push button, so Enter in the box presses it.
    EXPECT_EQ(GetWindowLongW(ok, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    e2e::clickButton(ok);
    EXPECT_TRUE(e2e::waitUntil([&] { return !IsWindow(about) || !IsWindowVisible(about); }));
    // The main window is enabled again once the box closes.
    EXPECT_TRUE(e2e::waitUntil([&] { return IsWindowEnabled(main) != FALSE; }));
    EXPECT_TRUE(process.running());
}

}  // namespace
