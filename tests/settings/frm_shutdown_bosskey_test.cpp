// The shutdown options dialog and the boss-key program dialog.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "settings/frm_bosskey_option.h"
#include "settings/frm_shutdown_options.h"
#include "tests/settings/dialog_fixture.h"

namespace {

using ShutdownOptions = DialogTest;

// Only the exact spellings "ShowWindow" and "Shutdown" select those buttons. A missing file
// selects ShowWindow, and any other text, including an empty value, selects Restart.
TEST_F(ShutdownOptions, ShowsTheStoredChoiceAndOkWritesIt) {
    struct Case {
        const char* file;  // nullptr: no settings file
        const char* checked;
        const char* written;
    };
    // The nullptr case must stay first: every later case writes the settings file, and OK rewrites
    // it, so a missing file can only occur before them.
    const Case cases[] = {
        {nullptr, "show", "ShowWindow"},
        {"ShowWindow", "show", "ShowWindow"},
        {"Shutdown", "shutdown", "Shutdown"},
        {"Restart", "restart", "Restart"},
        {"shutdown", "restart", "Restart"},  // letter case counts
        {"Reboot", "restart", "Restart"},
        {"", "restart", "Restart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(missing)");
        if (c.file) sim::writeFile(kSettingsPath, std::string("[Miscellaneous]\r\nSystemShutdownOption=") + c.file + "\r\n");
        TFrmShutdownOptions dialog(mainWindow());
        EXPECT_EQ(dialog.caption(), "Windows shutdown options");
        EXPECT_EQ(dialog.RdbShowWindow.checked(), std::string(c.checked) == "show");
        EXPECT_EQ(dialog.RdbShutdown.checked(), std::string(c.checked) == "shutdown");
        EXPECT_EQ(dialog.RdbRestart.checked(), std::string(c.checked) == "restart");
        // BtnOKClick is called directly rather than through BtnOK.click(). The test expects it to
        // both write the setting and close the dialog.
        dialog.BtnOKClick();
        EXPECT_TRUE(dialog.closed());
        // The written value is the canonical name of the checked button, so "shutdown" and
        // "Reboot" both come back as "Restart".
        EXPECT_EQ(read("Miscellaneous", "SystemShutdownOption"), c.written);
    }
}

// The three buttons form one group, so checking one clears the others.
TEST_F(ShutdownOptions, ChoosingARadioButtonUnchecksTheOthersAndCancelWritesNothing) {
    TFrmShutdownOptions dialog(mainWindow());
    dialog.RdbShutdown.click();
    EXPECT_FALSE(dialog.RdbShowWindow.checked());
    EXPECT_TRUE(dialog.RdbShutdown.checked());
    dialog.BtnCancel.click();
    EXPECT_TRUE(dialog.closed());
    // Cancel creates no settings file at all, not even an empty one.
    EXPECT_FALSE(settingsFile().has_value());
}

// Both messages carry the same first argument and differ only in the command id marked beside each
// call. The first dialog is destroyed before the second is built, and after its Cancel there is
// still no file.
TEST_F(ShutdownOptions, EnterAndEscAreOkAndCancel) {
    {
        TFrmShutdownOptions dialog(mainWindow());
        dialog.RdbShutdown.click();
        dialog.dispatchMessage(0x0111, 2, 0);  // IDCANCEL
        EXPECT_TRUE(dialog.closed());
        EXPECT_FALSE(settingsFile().has_value());
    }
    TFrmShutdownOptions dialog(mainWindow());
    dialog.RdbShutdown.click();
    dialog.dispatchMessage(0x0111, 1, 0);  // IDOK
    EXPECT_TRUE(dialog.closed());
    EXPECT_EQ(read("Miscellaneous", "SystemShutdownOption"), "Shutdown");
}

TEST_F(ShutdownOptions, UnwritableSettingsFileKeepsTheDialogOpen) {
    TFrmShutdownOptions dialog(mainWindow());
    sim::setWriteProtected('C', true);
    // Write protection is set after construction, so only OK's write fails; the error leaves the
    // dialog open.
    EXPECT_THROW(dialog.BtnOK.click(), platform::Error);
    EXPECT_FALSE(dialog.closed());
}

using BosskeyOption = DialogTest;

TEST_F(BosskeyOption, ListsProgramsByFlagAndOkRewritesOnlyTheFlags) {
    // Each value is a flag character followed by ",class". Only a leading '1' puts a program in
    // the hidden list. "x", "0" and an empty value all count as not hidden, and "Short=1" counts
    // as hidden even without a comma.
    sim::writeFile(kSettingsPath,
                   "[BossKeyHiddenPrograms]\r\nNotepad=1,Notepad\r\nCalc=0,SciCalc\r\nOdd=x,OddClass\r\n"
                   "Short=1\r\nEmpty=\r\n");
    TFrmBosskeyOption dialog(mainWindow());
    EXPECT_EQ(dialog.caption(), "Boss Key Option");
    EXPECT_EQ(dialog.Label1.caption(), "Programs can be hidden :");
    EXPECT_EQ(dialog.Label2.caption(), "Programs to be hidden");
    // Both lists come out sorted by name, not in file order (Notepad, Calc, Odd, Short, Empty).
    EXPECT_EQ(dialog.LBXAllPrograms.items(), (std::vector<std::string>{"Calc", "Empty", "Odd"}));
    EXPECT_EQ(dialog.LBXHiddenPrograms.items(), (std::vector<std::string>{"Notepad", "Short"}));

    // Notepad to the left, Calc to the right.
    dialog.LBXHiddenPrograms.setSelected(0, true);
    dialog.BtnDelete.click();
    dialog.LBXAllPrograms.setSelected(0, true);  // Calc
    dialog.BtnAdd.click();
    // A moved item is inserted at its sorted place, so Notepad lands between Empty and Odd.
    EXPECT_EQ(dialog.LBXAllPrograms.items(), (std::vector<std::string>{"Empty", "Notepad", "Odd"}));
    EXPECT_EQ(dialog.LBXHiddenPrograms.items(), (std::vector<std::string>{"Calc", "Short"}));

    // OK rewrites every existing key with WithBossFlag: '1' for the hidden list and '0' for the
    // other. The text after the comma is kept, no key is added or removed, and all five keys
    // remain.
    dialog.BtnOK.click();
    EXPECT_TRUE(dialog.closed());
    EXPECT_EQ(read("BossKeyHiddenPrograms", "Notepad"), "0,Notepad");
    EXPECT_EQ(read("BossKeyHiddenPrograms", "Calc"), "1,SciCalc");
    EXPECT_EQ(read("BossKeyHiddenPrograms", "Odd"), "0,OddClass");
    EXPECT_EQ(read("BossKeyHiddenPrograms", "Short"), "1,");
    EXPECT_EQ(read("BossKeyHiddenPrograms", "Empty"), "0,");
    EXPECT_EQ(settings::IniFile(kSettingsPath).readSectionKeys("BossKeyHiddenPrograms").size(), 5u);
}

TEST_F(BosskeyOption, FlagRewriting) {
    // The result is the flag, a comma, then the text from the third character on. Whatever
    // separator was there is replaced ("1;Class" becomes "1,Class"), and short or empty input
    // gives just the flag and a comma.
    EXPECT_EQ(WithBossFlag("1,Notepad", '0'), "0,Notepad");
    EXPECT_EQ(WithBossFlag("0,Notepad", '1'), "1,Notepad");
    EXPECT_EQ(WithBossFlag("1;Class", '1'), "1,Class");
    EXPECT_EQ(WithBossFlag("1,", '0'), "0,");
    EXPECT_EQ(WithBossFlag("1", '0'), "0,");
    EXPECT_EQ(WithBossFlag("", '1'), "1,");
}

// Without a settings file both lists start empty.
TEST_F(BosskeyOption, EmptySectionGivesEmptyListsAndCancelWritesNothing) {
    TFrmBosskeyOption dialog(mainWindow());
    EXPECT_EQ(dialog.LBXAllPrograms.count(), 0u);
    EXPECT_EQ(dialog.LBXHiddenPrograms.count(), 0u);
    // Add with nothing selected moves nothing and does not fail.
    dialog.BtnAdd.click();  // nothing selected: nothing moves
    dialog.BtnCancel.click();
    EXPECT_TRUE(dialog.closed());
    EXPECT_FALSE(settingsFile().has_value());
}

}  // namespace
