// End-to-end tests of the boss key under Wine: Mirefold.exe registers its hot
// keys under the global atoms; a WM_HOTKEY with the boss key's atom hides the
// listed windows of another program (window_owner.exe) and the next one shows
// them again; closing the program shows hidden windows again.
#include <gtest/gtest.h>

#include "tests/e2e/driver.h"
#include "tests/e2e/other_program.h"

namespace {

constexpr wchar_t MainClass[] = L"TFrmMain";
constexpr wchar_t MainTitle[] = L"Quillmoor";
// Id used only by bossCombinationFree for its own brief registration; it is unregistered at once,
// so it is never left held.
constexpr int TestHotKeyId = 0x2222;

class HotKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = e2e::installPrograms();
        exe_ = folder_ + L"\\Mirefold.exe";
        // Switches the boss key on and lists three programs as name=number,class; the entries with
        // 1 are expected to be hidden below, while the one with 0 (QuillmoorTestOther) must stay
        // visible.
        e2e::writeFile(folder_ + L"\\Options.ini",
                       "[Miscellaneous]\r\nEnableBosskey=1\r\n"
                       "[BossKeyHiddenPrograms]\r\n"
                       "Test Chat=1,QuillmoorTestChat\r\n"
                       "Buddy list=1,#32770\r\n"
                       "Other program=0,QuillmoorTestOther\r\n");
    }

    // Whether Ctrl+Alt+B is free for a program to register now.
    static bool bossCombinationFree() {
        // With a null window the hot key belongs to this thread; failure means some program
        // already holds Ctrl+Alt+B.
        if (!RegisterHotKey(nullptr, TestHotKeyId, MOD_CONTROL | MOD_ALT, 'B')) return false;
        UnregisterHotKey(nullptr, TestHotKeyId);
        return true;
    }

    std::wstring folder_;
    std::wstring exe_;
};

TEST_F(HotKeysTest, BossKeyHidesAndShowsTheListedWindowsOfAnotherProgram) {
    e2e::OtherProgram other(folder_ + L"\\unused.txt");
    ASSERT_TRUE(other.ready()) << "window_owner.exe showed no windows";
    const auto& w = other.windows();
    // Checked before the start so that the false result after the start can only come from
    // Mirefold.exe.
    ASSERT_TRUE(bossCombinationFree());

    e2e::Process process = e2e::Process::start(exe_, L"");
    HWND main = e2e::waitForWindow(process.id(), MainClass, std::wstring(MainTitle));
    ASSERT_NE(main, nullptr);
    // The program adds the global atoms ZOZ_Bosskey and ZOZ_Stealthkey; the boss atom's value is
    // the hot-key id that WM_HOTKEY carries in wParam.
    const ATOM bossAtom = GlobalFindAtomW(L"ZOZ_Bosskey");
    ASSERT_NE(bossAtom, 0) << "no global atom ZOZ_Bosskey";
    EXPECT_NE(GlobalFindAtomW(L"ZOZ_Stealthkey"), 0);
    // The program holds Ctrl+Alt+B now.
    EXPECT_FALSE(bossCombinationFree());

    const auto pressBossKey = [&] {
        // Posting WM_HOTKEY straight to the main window gives the program a boss-key press with no
        // keyboard input; lParam carries the modifiers and the key.
        PostMessageW(main, WM_HOTKEY, bossAtom, MAKELPARAM(MOD_CONTROL | MOD_ALT, 'B'));
    };
    pressBossKey();
    EXPECT_TRUE(e2e::waitUntil([&] {
        return !IsWindowVisible(w.chat1) && !IsWindowVisible(w.buddyList);
    })) << "the listed windows were not hidden";
    // chat2 was already hidden before the first press and stays hidden.
    EXPECT_FALSE(IsWindowVisible(w.chat2));
    // saveAs and other must stay visible while the listed windows are hidden.
    EXPECT_TRUE(IsWindowVisible(w.saveAs));
    EXPECT_TRUE(IsWindowVisible(w.other));

    pressBossKey();
    // Shown again, also the chat window that was hidden before the first press.
    EXPECT_TRUE(e2e::waitUntil([&] {
        return IsWindowVisible(w.chat1) && IsWindowVisible(w.chat2) && IsWindowVisible(w.buddyList);
    })) << "the listed windows were not shown again";
    EXPECT_TRUE(IsWindowVisible(w.saveAs));
    EXPECT_TRUE(IsWindowVisible(w.other));
    // Hiding and showing windows does not end the program.
    EXPECT_TRUE(process.running());
}

TEST_F(HotKeysTest, ClosingTheProgramShowsHiddenWindowsAndFreesTheKeys) {
    e2e::OtherProgram other(folder_ + L"\\unused.txt");
    ASSERT_TRUE(other.ready()) << "window_owner.exe showed no windows";
    const auto& w = other.windows();
    e2e::Process process = e2e::Process::start(exe_, L"");
    HWND main = e2e::waitForWindow(process.id(), MainClass, std::wstring(MainTitle));
    ASSERT_NE(main, nullptr);
    const ATOM bossAtom = GlobalFindAtomW(L"ZOZ_Bosskey");
    ASSERT_NE(bossAtom, 0);

    PostMessageW(main, WM_HOTKEY, bossAtom, MAKELPARAM(MOD_CONTROL | MOD_ALT, 'B'));
    ASSERT_TRUE(e2e::waitUntil([&] { return !IsWindowVisible(w.chat1) && !IsWindowVisible(w.buddyList); }));

    // The program is ended with Exit while the listed windows are still hidden.
    e2e::clickButton(e2e::findChild(main, L"Button", L"Exit"));
    std::optional<DWORD> exitCode = process.waitForExit();
    ASSERT_TRUE(exitCode.has_value()) << "Exit did not end the program";
    EXPECT_EQ(*exitCode, 0u);

    EXPECT_TRUE(e2e::waitUntil([&] {
        return IsWindowVisible(w.chat1) && IsWindowVisible(w.chat2) && IsWindowVisible(w.buddyList);
    })) << "the hidden windows stayed hidden after the program ended";
    EXPECT_TRUE(IsWindowVisible(w.saveAs));
    // Both atoms are deleted when the program ends, and Ctrl+Alt+B can be registered again.
    EXPECT_EQ(GlobalFindAtomW(L"ZOZ_Bosskey"), 0);
    EXPECT_EQ(GlobalFindAtomW(L"ZOZ_Stealthkey"), 0);
    EXPECT_TRUE(bossCombinationFree());
}

}  // namespace
