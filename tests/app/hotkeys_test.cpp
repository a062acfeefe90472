// The boss key and the stealth key on the simulated machine: registration
// from the settings file with the global atoms, unregistration at closing,
// the stealth toggle of the tray icon and the boss key over other programs'
// top-level windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frm_main.h"
#include "platform/sim/sim.h"
#include "settings/ini_file.h"
#include "tests/fresh_machine.h"

namespace {

using platform::ui::Handle;

// These are the modifier bits and show commands as the simulator records them. They match the
// Windows MOD_ALT, MOD_CONTROL, MOD_SHIFT, SW_HIDE and SW_SHOW values.
constexpr uint32_t Alt = 0x1;
constexpr uint32_t Ctrl = 0x2;
constexpr uint32_t Shift = 0x4;
constexpr int SwHide = 0;
constexpr int SwShow = 5;

void writeSettings(const std::string& text) { sim::writeFile(settings::SettingsFilePath(), text); }

// The id travels in wparam and goes through intptr_t first, so a negative id sign-extends. For
// example, -1 becomes the largest uintptr_t. Every press, known or unknown, must be reported as
// handled.
void pressHotKey(TFrmMain& frm, int id) {
    EXPECT_TRUE(frm.dispatchMessage(WM_HOTKEY_, static_cast<uintptr_t>(static_cast<intptr_t>(id)), 0));
}

// Searches the list linearly and returns nullptr when no registration has that id. The pointer
// stays valid only as long as the vector passed in.
const sim::RegisteredHotKey* findHotKey(const std::vector<sim::RegisteredHotKey>& keys, int id) {
    for (const auto& key : keys)
        if (key.id == id) return &key;
    return nullptr;
}

class HotKeysTest : public ::testing::Test {
protected:
    void SetUp() override { StartOnFreshMachine(); }
};

// ---- Registration ----------------------------------------------------------

TEST_F(HotKeysTest, DefaultKeysAreRegisteredUnderTheirGlobalAtoms) {
    TFrmMain frm;
    // Each hotkey id is the global atom named for its key. Both atoms must exist and differ, or
    // the two keys could not be told apart.
    ASSERT_EQ(sim::findGlobalAtom("ZOZ_Bosskey"), frm.BossKeyAtom);
    ASSERT_EQ(sim::findGlobalAtom("ZOZ_Stealthkey"), frm.StealthKeyAtom);
    EXPECT_NE(frm.BossKeyAtom, frm.StealthKeyAtom);

    const auto keys = sim::registeredHotKeys();
    ASSERT_EQ(keys.size(), 2u);
    const auto* boss = findHotKey(keys, frm.BossKeyAtom);
    const auto* stealth = findHotKey(keys, frm.StealthKeyAtom);
    ASSERT_TRUE(boss && stealth);
    EXPECT_EQ(boss->window, frm.handle());
    // With no settings, the boss key is Ctrl+Alt+B and the stealth key is Ctrl+Alt+S, both bound
    // to the main window.
    EXPECT_EQ(boss->modifiers, Ctrl | Alt);
    EXPECT_EQ(boss->virtualKey, uint32_t{'B'});
    EXPECT_EQ(stealth->window, frm.handle());
    EXPECT_EQ(stealth->modifiers, Ctrl | Alt);
    EXPECT_EQ(stealth->virtualKey, uint32_t{'S'});
}

TEST_F(HotKeysTest, KeysComeFromTheSettingsFile) {
    // Key names are matched without regard to case, as "alt+7" shows. F5 becomes virtual key 0x74.
    writeSettings("[Miscellaneous]\r\nBossKey=Ctrl+Shift+F5\r\nStealthKey=alt+7\r\n");
    TFrmMain frm;
    const auto keys = sim::registeredHotKeys();
    const auto* boss = findHotKey(keys, frm.BossKeyAtom);
    const auto* stealth = findHotKey(keys, frm.StealthKeyAtom);
    ASSERT_TRUE(boss && stealth);
    EXPECT_EQ(boss->modifiers, Ctrl | Shift);
    EXPECT_EQ(boss->virtualKey, 0x74u);
    EXPECT_EQ(stealth->modifiers, Alt);
    EXPECT_EQ(stealth->virtualKey, uint32_t{'7'});
}

TEST_F(HotKeysTest, EmptyKeyTextRegistersNothingAndClosingUnregistersOnlyTheOther) {
    // An empty BossKey text takes no atom and leaves BossKeyAtom at -1. Closing then unregisters
    // and deletes only the stealth key's atom, without failing on the missing boss key.
    writeSettings("[Miscellaneous]\r\nBossKey=\r\n");
    TFrmMain frm;
    EXPECT_EQ(frm.BossKeyAtom, -1);
    EXPECT_FALSE(sim::findGlobalAtom("ZOZ_Bosskey").has_value());
    ASSERT_EQ(sim::registeredHotKeys().size(), 1u);
    EXPECT_EQ(sim::registeredHotKeys()[0].id, frm.StealthKeyAtom);

    frm.close();
    EXPECT_TRUE(sim::registeredHotKeys().empty());
    EXPECT_FALSE(sim::findGlobalAtom("ZOZ_Stealthkey").has_value());
}

TEST_F(HotKeysTest, ClosingUnregistersBothKeysAndDeletesTheAtoms) {
    TFrmMain frm;
    frm.close();
    EXPECT_TRUE(sim::registeredHotKeys().empty());
    EXPECT_FALSE(sim::findGlobalAtom("ZOZ_Bosskey").has_value());
    EXPECT_FALSE(sim::findGlobalAtom("ZOZ_Stealthkey").has_value());
}

TEST_F(HotKeysTest, UnparsableTextStillTakesTheAtomWithNoKey) {
    // "Del" is not understood, yet the atom is still taken and a hotkey is registered with
    // modifiers 0 and key 0.
    writeSettings("[Miscellaneous]\r\nBossKey=Ctrl+Alt+Del\r\n");
    TFrmMain frm;
    ASSERT_NE(frm.BossKeyAtom, -1);
    const auto keys = sim::registeredHotKeys();
    const auto* boss = findHotKey(keys, frm.BossKeyAtom);
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->modifiers, 0u);
    EXPECT_EQ(boss->virtualKey, 0u);
}

// ---- Stealth key -----------------------------------------------------------

TEST_F(HotKeysTest, StealthKeyTogglesTheTrayIconIndependentlyOfStealthMode) {
    // The stealth key flips the tray icon on each press, even when StealthMode=1 kept it out at
    // creation. It never writes the setting back to the file.
    const std::string settingsText = "[Miscellaneous]\r\nStealthMode=1\r\n";
    writeSettings(settingsText);
    TFrmMain frm;
    ASSERT_TRUE(sim::trayIcons().empty());

    pressHotKey(frm, frm.StealthKeyAtom);
    EXPECT_TRUE(frm.TrayIconShown);
    ASSERT_EQ(sim::trayIcons().size(), 1u);
    EXPECT_EQ(sim::trayIcons()[0].owner, frm.handle());
    EXPECT_EQ(sim::trayIcons()[0].tip, "Quillmoor");

    pressHotKey(frm, frm.StealthKeyAtom);
    EXPECT_FALSE(frm.TrayIconShown);
    EXPECT_TRUE(sim::trayIcons().empty());

    pressHotKey(frm, frm.StealthKeyAtom);
    EXPECT_EQ(sim::trayIcons().size(), 1u);
    // The setting is left as it was.
    EXPECT_EQ(sim::fileContent(settings::SettingsFilePath()), settingsText);
}

TEST_F(HotKeysTest, OtherHotKeyIdsDoNothing) {
    // No boss key: its -1 must not answer the system's own ids (-1, -2).
    writeSettings("[Miscellaneous]\r\nBossKey=\r\nStealthKey=\r\nEnableBosskey=1\r\n"
                  "[BossKeyHiddenPrograms]\r\nChat=1,Chat\r\n");
    Handle chat = sim::addTopLevelWindow("Chat", "Chat", true);
    TFrmMain frm;
    // Both key texts are empty, so neither key is registered. None of these ids may toggle the
    // icon or hide the listed Chat window.
    for (int id : {-1, -2, 0, 0xC000}) pressHotKey(frm, id);
    EXPECT_TRUE(frm.TrayIconShown);
    EXPECT_EQ(sim::trayIcons().size(), 1u);
    EXPECT_FALSE(frm.BossHidden);
    EXPECT_TRUE(sim::showCommands(chat).empty());
}

// ---- Boss key --------------------------------------------------------------

class BossKeyTest : public HotKeysTest {
protected:
    // Each entry reads Name=enabled,class. The name may contain a comma before '=', and the class
    // is everything after the first comma, so "Other,Frame" stays whole. The windows cover an
    // already hidden match, a dialog without the buddy-list title, a disabled entry and a class in
    // the wrong case.
    void SetUp() override {
        HotKeysTest::SetUp();
        writeSettings(
            "[Miscellaneous]\r\nEnableBosskey=1\r\n"
            "[BossKeyHiddenPrograms]\r\n"
            "Chat Program=1,ChatFrame\r\n"
            "Messenger, the buddy list=1,#32770\r\n"
            "Browser=0,BrowserFrame\r\n"
            "Comma, In Name=1,Other,Frame\r\n");
        chat = sim::addTopLevelWindow("ChatFrame", "Chat", true);
        chatHiddenBefore = sim::addTopLevelWindow("ChatFrame", "Chat 2", false);
        buddyList = sim::addTopLevelWindow("#32770", "Alice - Buddy List Window", true);
        saveDialog = sim::addTopLevelWindow("#32770", "Save As", true);
        browser = sim::addTopLevelWindow("BrowserFrame", "Browser", true);
        otherFrame = sim::addTopLevelWindow("Other,Frame", "", true);
        wrongCase = sim::addTopLevelWindow("chatframe", "chat", true);
    }

    // The handles start empty and are filled in by SetUp for each test.
    Handle chat{}, chatHiddenBefore{}, buddyList{}, saveDialog{}, browser{}, otherFrame{}, wrongCase{};
};

TEST_F(BossKeyTest, PressedTwiceHidesThenShowsTheListedWindows) {
    TFrmMain frm;

    pressHotKey(frm, frm.BossKeyAtom);
    EXPECT_TRUE(frm.BossHidden);
    // BossClassNames holds the enabled classes in file order. The disabled BrowserFrame entry is
    // left out.
    EXPECT_EQ(frm.BossClassNames, (std::vector<std::string>{"ChatFrame", "#32770", "Other,Frame"}));
    for (Handle hidden : {chat, chatHiddenBefore, buddyList, otherFrame}) {
        EXPECT_FALSE(sim::topLevelWindowVisible(hidden));
        EXPECT_EQ(sim::showCommands(hidden), std::vector<int>{SwHide});
    }
    // The Save As dialog lacks the buddy-list title, the browser entry is disabled, and
    // "chatframe" differs in case. So none of these gets a show command.
    for (Handle untouched : {saveDialog, browser, wrongCase}) {
        EXPECT_TRUE(sim::topLevelWindowVisible(untouched));
        EXPECT_TRUE(sim::showCommands(untouched).empty());
    }

    pressHotKey(frm, frm.BossKeyAtom);
    EXPECT_FALSE(frm.BossHidden);
    // Shown with command 5, also the one that was hidden before the first press.
    for (Handle shown : {chat, chatHiddenBefore, buddyList, otherFrame}) {
        EXPECT_TRUE(sim::topLevelWindowVisible(shown));
        EXPECT_EQ(sim::showCommands(shown), (std::vector<int>{SwHide, SwShow}));
    }
    for (Handle untouched : {saveDialog, browser, wrongCase}) EXPECT_TRUE(sim::showCommands(untouched).empty());
}

TEST_F(BossKeyTest, DialogsAreHiddenOnlyByTheBuddyListTitle) {
    // A #32770 dialog is hidden only by its title. "Alice - Buddy List Window" and the title with
    // "(away)" after the phrase are hidden. The bare phrase and the lowercase title are kept.
    Handle noBlank = sim::addTopLevelWindow("#32770", "Buddy List Window", true);
    Handle lowerCase = sim::addTopLevelWindow("#32770", "Bob - buddy list window", true);
    Handle inside = sim::addTopLevelWindow("#32770", "Bob - Buddy List Window (away)", true);
    TFrmMain frm;

    pressHotKey(frm, frm.BossKeyAtom);

    EXPECT_FALSE(sim::topLevelWindowVisible(buddyList));
    EXPECT_FALSE(sim::topLevelWindowVisible(inside));
    for (Handle kept : {saveDialog, noBlank, lowerCase}) EXPECT_TRUE(sim::showCommands(kept).empty());
}

TEST_F(BossKeyTest, DisabledBossKeyIsSwallowed) {
    // With EnableBosskey=0 the key stays registered. A press is still reported as handled but
    // hides nothing and records no class.
    writeSettings("[Miscellaneous]\r\nEnableBosskey=0\r\n[BossKeyHiddenPrograms]\r\nChat=1,ChatFrame\r\n");
    TFrmMain frm;
    ASSERT_NE(frm.BossKeyAtom, -1);  // still registered

    pressHotKey(frm, frm.BossKeyAtom);

    EXPECT_FALSE(frm.BossHidden);
    EXPECT_TRUE(frm.BossClassNames.empty());
    EXPECT_TRUE(sim::showCommands(chat).empty());
}

TEST_F(BossKeyTest, NoEnabledEntryLeavesEverythingAlone) {
    // Entries with enabled 0 or an empty enabled field, and a missing list, hide nothing. Each
    // window is closed before the next loop so that the next one can take the same atoms again.
    for (const char* list : {"[BossKeyHiddenPrograms]\r\nChat=0,ChatFrame\r\nX=,ChatFrame\r\n", ""}) {
        SCOPED_TRACE(list);
        writeSettings(std::string("[Miscellaneous]\r\nEnableBosskey=1\r\n") + list);
        TFrmMain frm;
        pressHotKey(frm, frm.BossKeyAtom);
        EXPECT_FALSE(frm.BossHidden);
        EXPECT_TRUE(sim::showCommands(chat).empty());
        frm.close();
    }
}

// The second press shows the classes of the list as read now. The browser gets SwShow without
// having been hidden, and chat stays hidden.
TEST_F(BossKeyTest, ListIsReadAtEveryPress) {
    TFrmMain frm;
    pressHotKey(frm, frm.BossKeyAtom);
    ASSERT_FALSE(sim::topLevelWindowVisible(chat));

    // The browser is selected now, the chat program no longer.
    writeSettings("[Miscellaneous]\r\nEnableBosskey=1\r\n"
                  "[BossKeyHiddenPrograms]\r\nChat Program=0,ChatFrame\r\nBrowser=1,BrowserFrame\r\n");
    pressHotKey(frm, frm.BossKeyAtom);

    EXPECT_FALSE(frm.BossHidden);
    EXPECT_EQ(sim::showCommands(browser), std::vector<int>{SwShow});
    EXPECT_FALSE(sim::topLevelWindowVisible(chat));
}

// Closing shows the windows recorded when they were hidden, not those of the changed file. It then
// clears BossHidden and BossClassNames.
TEST_F(BossKeyTest, ClosingWhileHiddenShowsTheWindowsAgain) {
    TFrmMain frm;
    pressHotKey(frm, frm.BossKeyAtom);
    ASSERT_FALSE(sim::topLevelWindowVisible(chat));
    // A changed list does not matter: the windows that were hidden come back.
    writeSettings("[Miscellaneous]\r\nEnableBosskey=0\r\n");

    frm.close();

    for (Handle shown : {chat, chatHiddenBefore, buddyList, otherFrame}) {
        EXPECT_TRUE(sim::topLevelWindowVisible(shown));
        EXPECT_EQ(sim::showCommands(shown).back(), SwShow);
    }
    EXPECT_TRUE(sim::showCommands(saveDialog).empty());
    EXPECT_FALSE(frm.BossHidden);
    EXPECT_TRUE(frm.BossClassNames.empty());
}

// After the second press has shown the windows, closing sends chat no third command and leaves the
// class list empty.
TEST_F(BossKeyTest, ClosingWhileShownTouchesNoWindow) {
    TFrmMain frm;
    pressHotKey(frm, frm.BossKeyAtom);
    pressHotKey(frm, frm.BossKeyAtom);
    frm.close();
    EXPECT_EQ(sim::showCommands(chat), (std::vector<int>{SwHide, SwShow}));
    EXPECT_TRUE(frm.BossClassNames.empty());
}

}  // namespace
