// End-to-end tests of the settings dialogs under Wine: each opens from its
// button with its caption, OK writes Options.ini (and the autostart value),
// Cancel writes nothing, OK is the default push button, and the cookie keep
// list shows the cookies made through WinINet.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/browser_traces.h"
#include "tests/e2e/driver.h"

namespace {

constexpr wchar_t MainClass[] = L"TFrmMain";
constexpr wchar_t RunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Each test starts from a newly installed program folder; the tests expect Options.ini to be
// absent until some OK in a dialog writes it.
class SettingsDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // folder_ comes from installPrograms, and the exe and ini paths are built from it, so each
        // test reads the Options.ini that sits beside the program it runs.
        folder_ = e2e::installPrograms();
        exe_ = folder_ + L"\\Mirefold.exe";
        settings_ = folder_ + L"\\Options.ini";
    }

    // Starts the program with no arguments and waits for a TFrmMain window titled Quillmoor that
    // belongs to this process; each test asserts main_ is non-null before it uses it.
    e2e::Process startMain() {
        e2e::Process process = e2e::Process::start(exe_, L"");
        main_ = e2e::waitForWindow(process.id(), MainClass, std::wstring(L"Quillmoor"));
        return process;
    }

    // Clicks the main window's button and waits for the dialog of that class.
    HWND open(const e2e::Process& process, HWND from, const std::wstring& button, const std::wstring& dialogClass,
              size_t nth = 0) {
        // Keeps, in child enumeration order, only the buttons whose caption matches exactly, so
        // nth tells apart buttons with the same caption: in Miscellaneous, Options 0 opens the
        // boss key dialog and Options 1 the shutdown dialog.
        std::vector<HWND> buttons;
        for (HWND child : e2e::childWindows(from, L"Button"))
            if (e2e::windowText(child) == button) buttons.push_back(child);
        // With fewer than nth+1 matches the result is nullptr, e.g. nth 1 with a single match
        // gives size 1 <= 1; the callers turn that into an assertion failure.
        if (buttons.size() <= nth) return nullptr;
        e2e::clickButton(buttons[nth]);
        // Waits for any window of the dialog class in the program's process, not necessarily one
        // owned by from.
        return e2e::waitForWindow(process.id(), dialogClass);
    }

    std::wstring setting(const std::wstring& section, const std::wstring& key) {
        wchar_t value[2048] = {};
        // The default "<missing>" tells an absent key apart from one written empty; values longer
        // than 2047 characters would come back cut off, since the buffer also holds the
        // terminator.
        GetPrivateProfileStringW(section.c_str(), key.c_str(), L"<missing>", value, 2048, settings_.c_str());
        return value;
    }

    bool closes(HWND dialog) {
        // A dialog counts as closed when it is destroyed or only hidden, so both ways of ending a
        // modal form pass.
        return e2e::waitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
    }

    std::wstring folder_, exe_, settings_;
    HWND main_ = nullptr;
};

// The dialog's OK has the default push button style (thick border, Enter).
bool okIsDefault(HWND dialog) {
    HWND ok = e2e::findChild(dialog, L"Button", L"OK");
    // BS_TYPEMASK strips the other style bits (child, tab stop, visible), leaving only the button
    // type to compare; a missing OK gives false.
    return ok && (GetWindowLongW(ok, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

std::vector<std::wstring> listBoxItems(HWND list) {
    std::vector<std::wstring> items;
    // LB_GETCOUNT returning LB_ERR (-1) makes the loop run zero times.
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        // The buffer has one extra character for the terminator that LB_GETTEXT writes; the resize
        // to the copied length drops it again.
        std::wstring text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, index, 0)) + 1, L'\0');
        text.resize(static_cast<size_t>(SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
        items.push_back(text);
    }
    return items;
}

TEST_F(SettingsDialogsTest, OptionsCancelWritesNothingAndOkWritesEverySwitch) {
    e2e::Process process = startMain();
    ASSERT_NE(main_, nullptr);
    HWND options = open(process, main_, L"Options", L"TFrmOptions");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(e2e::windowText(options), L"Options");
    RECT client{};
    GetClientRect(options, &client);
    // The client area, not the outer window, is checked, so the result does not depend on the
    // border and caption sizes.
    EXPECT_EQ(client.right, 497);
    EXPECT_EQ(client.bottom, 379);
    EXPECT_TRUE(okIsDefault(options));
    e2e::clickButton(e2e::findChild(options, L"Button", L"Cancel"));
    ASSERT_TRUE(closes(options));
    // Cancel must not even create Options.ini.
    EXPECT_FALSE(e2e::fileExists(settings_));

    options = open(process, main_, L"Options", L"TFrmOptions");
    ASSERT_NE(options, nullptr);
    HWND swapFile = e2e::findChild(options, L"Button", L"Erase Windows Swap File");
    ASSERT_NE(swapFile, nullptr);
    e2e::clickButton(swapFile);
    // Waits until the box reads as checked before pressing OK, so that OK stores the clicked
    // state.
    ASSERT_TRUE(e2e::waitUntil([&] { return SendMessageW(swapFile, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    e2e::clickButton(e2e::findChild(options, L"Button", L"OK"));
    ASSERT_TRUE(closes(options));
    // OK writes every switch, not only the one changed: SwapFile is 1 from the click, and RunMenu
    // 0, IE Cache 1 and the OPera history 1 are the values of the untouched boxes.
    EXPECT_EQ(setting(L"Windows", L"SwapFile"), L"1");
    EXPECT_EQ(setting(L"Windows", L"RunMenu"), L"0");
    EXPECT_EQ(setting(L"IE", L"Cache"), L"1");
    EXPECT_EQ(setting(L"OPera", L"AddressBarHistory"), L"1");
}

TEST_F(SettingsDialogsTest, MiscellaneousOkWritesTheSettingsAndTheAutostartValue) {
    e2e::Process process = startMain();
    ASSERT_NE(main_, nullptr);
    HWND misc = open(process, main_, L"Miscellaneous", L"TFrmMiscellaneous");
    ASSERT_NE(misc, nullptr);
    EXPECT_EQ(e2e::windowText(misc), L"Miscellaneous settings");
    EXPECT_TRUE(okIsDefault(misc));
    // The cancel button of this dialog has the caption Canel, and findChild matches it as written.
    e2e::clickButton(e2e::findChild(misc, L"Button", L"Canel"));
    ASSERT_TRUE(closes(misc));
    EXPECT_FALSE(e2e::fileExists(settings_));
    // Cancel leaves HKLM's Run key without the Quillmoor value as well as leaving the ini
    // unwritten.
    EXPECT_FALSE(e2e::readRegistryString(HKEY_LOCAL_MACHINE, RunKey, L"Quillmoor").has_value());

    misc = open(process, main_, L"Miscellaneous", L"TFrmMiscellaneous");
    ASSERT_NE(misc, nullptr);
    HWND startErase = e2e::findChild(misc, L"Button", L"Windows startup");
    ASSERT_NE(startErase, nullptr);
    e2e::clickButton(startErase);
    ASSERT_TRUE(e2e::waitUntil([&] { return SendMessageW(startErase, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    e2e::clickButton(e2e::findChild(misc, L"Button", L"OK"));
    ASSERT_TRUE(closes(misc));
    EXPECT_EQ(setting(L"Miscellaneous", L"SystemStart"), L"1");
    // Checking the Windows startup box yields both SystemStart and SystemStartErase as 1;
    // SecurityLevel and BossKey are the values the dialog showed untouched.
    EXPECT_EQ(setting(L"Miscellaneous", L"SystemStartErase"), L"1");
    EXPECT_EQ(setting(L"Miscellaneous", L"SecurityLevel"), L"DoD");
    EXPECT_EQ(setting(L"Miscellaneous", L"BossKey"), L"Ctrl+Alt+B");
    // The autostart value is the quoted program path followed by /startup.
    EXPECT_EQ(e2e::readRegistryString(HKEY_LOCAL_MACHINE, RunKey, L"Quillmoor"), L"\"" + exe_ + L"\" /startup");
}

TEST_F(SettingsDialogsTest, ShutdownAndBossKeyDialogsWriteAtTheirOwnOk) {
    // Seeds one hidden program, Notepad, with flag 1, and turns the boss key on; the Options
    // button for the boss key is only usable while the boss key is on.
    e2e::writeFile(settings_, "[BossKeyHiddenPrograms]\r\nNotepad=1,Notepad\r\n[Miscellaneous]\r\nEnableBosskey=1\r\n");
    e2e::Process process = startMain();
    ASSERT_NE(main_, nullptr);
    HWND misc = open(process, main_, L"Miscellaneous", L"TFrmMiscellaneous");
    ASSERT_NE(misc, nullptr);

    HWND boss = open(process, misc, L"Options", L"TFrmBosskeyOption", 0);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(e2e::windowText(boss), L"Boss Key Option");
    EXPECT_TRUE(okIsDefault(boss));
    std::vector<HWND> lists = e2e::childWindows(boss, L"ListBox");
    ASSERT_EQ(lists.size(), 2u);
    // The left list starts empty and the right list holds Notepad from its "1,Notepad" entry.
    EXPECT_TRUE(listBoxItems(lists[0]).empty());
    ASSERT_EQ(listBoxItems(lists[1]), std::vector<std::wstring>{L"Notepad"});
    // For a multiple-selection list box, LB_SETSEL with TRUE and index 0 selects the first item.
    SendMessageW(lists[1], LB_SETSEL, TRUE, 0);
    e2e::clickButton(e2e::findChild(boss, L"Button", L"<<"));
    ASSERT_TRUE(e2e::waitUntil([&] { return listBoxItems(lists[0]).size() == 1; }));
    e2e::clickButton(e2e::findChild(boss, L"Button", L"OK"));
    ASSERT_TRUE(closes(boss));
    // Moving Notepad to the left list and pressing OK rewrites its flag from 1 to 0 while keeping
    // the name: "1,Notepad" becomes "0,Notepad".
    EXPECT_EQ(setting(L"BossKeyHiddenPrograms", L"Notepad"), L"0,Notepad");

    HWND shutdown = open(process, misc, L"Options", L"TFrmShutdownOptions", 1);
    ASSERT_NE(shutdown, nullptr);
    EXPECT_EQ(e2e::windowText(shutdown), L"Windows shutdown options");
    EXPECT_TRUE(okIsDefault(shutdown));
    e2e::clickButton(e2e::findChild(shutdown, L"Button", L"Erase, then shut down Windows"));
    e2e::clickButton(e2e::findChild(shutdown, L"Button", L"OK"));
    ASSERT_TRUE(closes(shutdown));
    EXPECT_EQ(setting(L"Miscellaneous", L"SystemShutdownOption"), L"Shutdown");

    // Cancel of the dialog behind leaves what the small dialogs wrote.
    e2e::clickButton(e2e::findChild(misc, L"Button", L"Canel"));
    ASSERT_TRUE(closes(misc));
    EXPECT_EQ(setting(L"Miscellaneous", L"SystemShutdownOption"), L"Shutdown");
    // SystemStart is still absent because only the Miscellaneous OK writes it, and that OK was
    // never pressed.
    EXPECT_EQ(setting(L"Miscellaneous", L"SystemStart"), L"<missing>");
}

TEST_F(SettingsDialogsTest, CookieKeepListShowsWinInetCookiesAndOkStoresTheKeptOnes) {
    const e2e::BrowserTraces traces = e2e::seedBrowserTraces();
    std::vector<std::wstring> cookieNames;
    // Each cookie's list name is its file name after the last backslash; a path with no backslash
    // gives npos + 1 = 0, so the whole string is kept.
    for (const auto& file : traces.cookieFiles) cookieNames.push_back(file.substr(file.rfind(L'\\') + 1));
    // The names are sorted without regard to case, because the keep list is expected in that
    // order.
    std::sort(cookieNames.begin(), cookieNames.end(),
              [](const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) < 0; });

    e2e::Process process = startMain();
    ASSERT_NE(main_, nullptr);
    HWND options = open(process, main_, L"Options", L"TFrmOptions");
    ASSERT_NE(options, nullptr);
    // Of the two Keep ... buttons on the options dialog, number 0 opens the cookie dialog.
    HWND keep = open(process, options, L"Keep ...", L"TFrmIECookies", 0);
    ASSERT_NE(keep, nullptr);
    EXPECT_EQ(e2e::windowText(keep), L"Options of IE Cookies");
    EXPECT_TRUE(okIsDefault(keep));
    std::vector<HWND> lists = e2e::childWindows(keep, L"ListBox");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(listBoxItems(lists[0]), cookieNames);

    // An index of -1 with TRUE selects every item, so >> moves the whole list to the right.
    SendMessageW(lists[0], LB_SETSEL, TRUE, -1);
    e2e::clickButton(e2e::findChild(keep, L"Button", L">>"));
    ASSERT_TRUE(e2e::waitUntil([&] { return listBoxItems(lists[1]).size() == cookieNames.size(); }));
    e2e::clickButton(e2e::findChild(keep, L"Button", L"OK"));
    ASSERT_TRUE(closes(keep));
    // The kept cookies are stored under IECookies as keys 0, 1, 2, … in the order of the list.
    for (size_t index = 0; index < cookieNames.size(); ++index)
        EXPECT_EQ(setting(L"IECookies", std::to_wstring(index)), cookieNames[index]);

    // Cancel of the options undoes the box the button checked, not the list.
    e2e::clickButton(e2e::findChild(options, L"Button", L"Cancel"));
    ASSERT_TRUE(closes(options));
    // The IE section never gains a Cookies key, so the lookup falls back to the "<missing>"
    // default.
    EXPECT_EQ(setting(L"IE", L"Cookies"), L"<missing>");
}

}  // namespace
