// The Miscellaneous settings dialog: defaults, coupled boxes, enabling
// rules, hot-key capture, and what OK writes and applies at once.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/registry.h"
#include "settings/frm_bosskey_option.h"
#include "settings/frm_miscellaneous.h"
#include "settings/frm_shutdown_options.h"
#include "tests/settings/dialog_fixture.h"

namespace {

namespace ui = platform::ui;

// Tests the Miscellaneous dialog on the main window of a fresh machine. It covers the defaults
// shown without a settings file, how checking one box changes the others and which controls it
// enables, and the hot-key boxes that build a combination from key events. OK writes every key of
// the Miscellaneous section and only then applies the autostart value in the Run key, the tray
// icon and the interval timer. If the write fails, none of these are applied and the dialog stays
// open. The Run key path below is where the autostart value "Quillmoor" is read back.
constexpr char kRunKey[] = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::optional<std::string> autostartValue() {
    auto key = platform::RegKey::open(platform::RegRoot::LocalMachine, kRunKey);
    // Missing key and missing value both come back as nullopt, so the tests can tell no autostart
    // entry apart from an entry of any text.
    return key ? key->readString("Quillmoor") : std::nullopt;
}

using Miscellaneous = DialogTest;

TEST_F(Miscellaneous, WithoutSettingsFileShowsTheDefaults) {
    TFrmMiscellaneous dialog(mainWindow());
    EXPECT_EQ(dialog.caption(), "Miscellaneous settings");
    EXPECT_EQ(dialog.PageControl.tabs(), (std::vector<std::string>{"General", "Security", "Schedule"}));
    EXPECT_EQ(dialog.PageControl.activePage(), 0u);
    EXPECT_TRUE(dialog.ChkSystemStart.visible());
    // Only the General page, at index 0, is active, so the controls of the Security page, such as
    // RbnDOD, are hidden.
    EXPECT_FALSE(dialog.RbnDOD.visible());
    EXPECT_TRUE(dialog.ChkSystemStart.checked());
    EXPECT_FALSE(dialog.ChkStealthMode.checked());
    EXPECT_EQ(dialog.EdtStealthKey.text(), "Ctrl+Alt+S");
    EXPECT_TRUE(dialog.EdtStealthKey.enabled());
    EXPECT_FALSE(dialog.ChkBossKey.checked());
    EXPECT_FALSE(dialog.EdtBossKey.enabled());
    EXPECT_FALSE(dialog.BtnBosskeyOptions.enabled());
    EXPECT_EQ(dialog.EdtBossKey.text(), "Ctrl+Alt+B");
    EXPECT_TRUE(dialog.RbnDOD.checked());
    EXPECT_FALSE(dialog.RbnRandom.checked());
    EXPECT_EQ(dialog.EdtTimes.text(), "2");
    EXPECT_FALSE(dialog.EdtTimes.enabled());
    EXPECT_FALSE(dialog.ChkWindowsStartErase.checked());
    EXPECT_FALSE(dialog.ChkWindowsShutdown.checked());
    EXPECT_FALSE(dialog.ChkInterval.checked());
    EXPECT_EQ(dialog.CboSchedule.itemIndex(), 0);
    EXPECT_FALSE(dialog.CboSchedule.enabled());
    EXPECT_FALSE(dialog.ChkBrowserClose.visible());
    EXPECT_EQ(dialog.BtnCanel.caption(), "Canel");
    EXPECT_EQ(dialog.CboSchedule.items(), (std::vector<std::string>{"Every 15 minutes", "Every 30 minutes",
                                                                    "Every hour", "Every 8 hours", "Once a day"}));
}

TEST_F(Miscellaneous, TabsShowOnlyTheirOwnControls) {
    TFrmMiscellaneous dialog(mainWindow());
    dialog.PageControl.setActivePage(2);
    EXPECT_FALSE(dialog.ChkSystemStart.visible());
    EXPECT_TRUE(dialog.ChkInterval.visible());
    EXPECT_TRUE(dialog.CboSchedule.visible());
    // ChkBrowserClose stays hidden on the Schedule page as well.
    EXPECT_FALSE(dialog.ChkBrowserClose.visible());
}

TEST_F(Miscellaneous, StartEraseWithoutStartShowsBothCheckedAndUncheckingStartClearsBoth) {
    sim::writeFile(kSettingsPath, "[Miscellaneous]\r\nSystemStart=0\r\nSystemStartErase=1\r\n");
    TFrmMiscellaneous dialog(mainWindow());
    // The file says SystemStart=0, yet the box shows checked: erasing at system start forces the
    // start box on.
    EXPECT_TRUE(dialog.ChkSystemStart.checked());
    EXPECT_TRUE(dialog.ChkWindowsStartErase.checked());

    dialog.ChkSystemStart.click();
    EXPECT_FALSE(dialog.ChkWindowsStartErase.checked());
    dialog.ChkWindowsStartErase.click();
    // The coupling runs both ways: clearing start clears start-erase, and checking start-erase
    // checks start again.
    EXPECT_TRUE(dialog.ChkSystemStart.checked());
}

TEST_F(Miscellaneous, OkWritesTheAutostartValueForEachBoxState) {
    struct Case {
        bool start, startErase;
        std::optional<std::string> value;
    };
    const std::string exe = "\"C:\\Program Files\\Quillmoor\\Mirefold.exe\"";
    const Case cases[] = {
        {true, true, exe + " /startup"},
        {true, false, exe},
        {false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + std::to_string(c.startErase));
        // Writing "old" before each case lets the third case prove that OK deletes an existing
        // value, not only that it writes none.
        platform::RegKey::create(platform::RegRoot::LocalMachine, kRunKey)->writeString("Quillmoor", "old");
        TFrmMiscellaneous dialog(mainWindow());
        dialog.ChkSystemStart.setChecked(c.start);
        dialog.ChkWindowsStartErase.setChecked(c.startErase);
        dialog.BtnOK.click();
        EXPECT_TRUE(dialog.closed());
        // Start with start-erase stores the quoted executable path followed by /startup, start
        // alone stores just the quoted path, and no start removes the value.
        EXPECT_EQ(autostartValue(), c.value);
        EXPECT_EQ(read("Miscellaneous", "SystemStart"), c.start ? "1" : "0");
        EXPECT_EQ(read("Miscellaneous", "SystemStartErase"), c.startErase ? "1" : "0");
    }
}

TEST_F(Miscellaneous, EnablingRules) {
    TFrmMiscellaneous dialog(mainWindow());
    dialog.ChkBossKey.click();
    EXPECT_TRUE(dialog.EdtBossKey.enabled());
    EXPECT_TRUE(dialog.BtnBosskeyOptions.enabled());
    dialog.ChkBossKey.click();
    EXPECT_FALSE(dialog.EdtBossKey.enabled());
    EXPECT_FALSE(dialog.BtnBosskeyOptions.enabled());

    dialog.RbnRandom.click();
    EXPECT_TRUE(dialog.EdtTimes.enabled());
    EXPECT_FALSE(dialog.RbnDOD.checked());
    // RbnRandom is clicked again before each other choice so that every pass starts from Random,
    // proving that each of the three choices turns the pass-count box off.
    for (ui::RadioButton* other : {&dialog.RbnDOD, &dialog.RbnNSA, &dialog.RbnGutmann}) {
        dialog.RbnRandom.click();
        other->click();
        EXPECT_FALSE(dialog.EdtTimes.enabled()) << other->caption();
        EXPECT_FALSE(dialog.RbnRandom.checked());
    }

    dialog.ChkInterval.click();
    EXPECT_TRUE(dialog.CboSchedule.enabled());
    dialog.ChkInterval.click();
    EXPECT_FALSE(dialog.CboSchedule.enabled());
}

TEST_F(Miscellaneous, PassCountBoxSelectsItsTextOnFocusAndSpins) {
    sim::writeFile(kSettingsPath, "[Miscellaneous]\r\nSecurityLevel=Random\r\nRandomRepeatedTime=12\r\n");
    TFrmMiscellaneous dialog(mainWindow());
    EXPECT_TRUE(dialog.EdtTimes.enabled());
    dialog.EdtTimes.focusGained();
    // The selection length 2 is the length of the loaded text "12", so focusing the box selects
    // all of its text.
    EXPECT_EQ(dialog.EdtTimes.selectionLength(), 2u);
    dialog.EdtTimes.spin(1);
    EXPECT_EQ(dialog.EdtTimes.text(), "13");
    dialog.EdtTimes.setText("abc");
    dialog.EdtTimes.spin(-1);
    // Text that is not a number spins as if it were 0, so one step down gives -1.
    EXPECT_EQ(dialog.EdtTimes.text(), "-1");
}

TEST_F(Miscellaneous, HotKeyCaptureTable) {
    struct Case {
        uint32_t key;
        // The three modifier flags are in the order Ctrl, Shift, Alt, as {true, false, true}
        // giving "Ctrl+Alt+B" shows.
        ui::KeyModifiers down;
        const char* afterDown;
        const char* afterUp;
    };
    const Case cases[] = {
        {'B', {true, false, true}, "Ctrl+Alt+B", "Ctrl+Alt+B"},
        {'7', {true, true, true}, "Ctrl+Shift+Alt+7", "Ctrl+Shift+Alt+7"},
        {120, {}, "F9", "F9"},                       // F9 alone
        {113, {false, true, false}, "Shift+F2", "Shift+F2"},
        {'B', {}, "", ""},                           // a letter alone
        {17, {true, false, false}, "Ctrl+", ""},     // Ctrl alone
        {16, {false, true, false}, "Shift+", ""},    // Shift alone
        {124, {true, false, false}, "Ctrl+", ""},    // F13 is no function key here
        {0x20, {true, false, false}, "Ctrl+", ""},   // space
    };
    TFrmMiscellaneous dialog(mainWindow());
    // Checking ChkBossKey first enables EdtBossKey, so both boxes are driven through the same
    // table.
    dialog.ChkBossKey.click();
    for (ui::Edit* box : {&dialog.EdtBossKey, &dialog.EdtStealthKey}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.afterDown);
            box->keyDown(c.key, c.down);
            EXPECT_EQ(box->text(), c.afterDown);
            // Releasing the key clears an unfinished "Ctrl+" but keeps a complete combination,
            // which the afterUp column shows.
            box->keyUp(c.key);
            EXPECT_EQ(box->text(), c.afterUp);
        }
    }
    // Releasing the modifier after the key keeps a complete combination.
    dialog.EdtBossKey.keyDown('B', {true, false, true});
    dialog.EdtBossKey.keyUp('B');
    dialog.EdtBossKey.keyUp(17);
    // Releasing Ctrl, key code 17, after the combination is complete does not clear the box.
    EXPECT_EQ(dialog.EdtBossKey.text(), "Ctrl+Alt+B");
}

TEST_F(Miscellaneous, MouseOverAHotKeyBoxGivesItTheFocus) {
    TFrmMiscellaneous dialog(mainWindow());
    dialog.EdtStealthKey.mouseMove();
    EXPECT_EQ(sim::focusedControl(), dialog.EdtStealthKey.handle());
}

TEST_F(Miscellaneous, OkWritesEveryKeyAsShown) {
    // SecurityLevel=dod does not select DoD: the dialog shows Random, and CustomInterval=7 matches
    // no schedule entry, so the combo box index is -1.
    sim::writeFile(kSettingsPath,
                   "[Miscellaneous]\r\nSecurityLevel=dod\r\nCustomInterval=7\r\nBrowserCloseErase=1\r\n");
    TFrmMiscellaneous dialog(mainWindow());
    EXPECT_TRUE(dialog.RbnRandom.checked());
    EXPECT_EQ(dialog.CboSchedule.itemIndex(), -1);
    EXPECT_TRUE(dialog.ChkBrowserClose.checked());
    dialog.EdtTimes.setText("");
    dialog.EdtStealthKey.keyDown('B', {});  // a letter alone empties the box
    dialog.ChkWindowsShutdown.click();
    dialog.BtnOK.click();

    const settings::IniFile ini(kSettingsPath);
    // Keys already in the file keep their places and the others follow in the dialog's order.
    // Index -1 is written as CustomInterval=-1, the hidden BrowserCloseErase keeps its 1, and the
    // emptied boxes are written as empty values.
    EXPECT_EQ(ini.readSectionLines("Miscellaneous"),
              (std::vector<std::string>{"SecurityLevel=Random", "CustomInterval=-1", "BrowserCloseErase=1",
                                        "SystemStart=1", "StealthMode=0", "StealthKey=", "EnableBosskey=0",
                                        "BossKey=Ctrl+Alt+B", "RandomRepeatedTime=", "SystemStartErase=0",
                                        "SystemShutdownErase=1", "CustomIntervalErase=0"}));
}

TEST_F(Miscellaneous, StealthModeRemovesAndRestoresTheTrayIconAtOnce) {
    ASSERT_EQ(sim::trayIcons().size(), 1u);
    {
        TFrmMiscellaneous dialog(mainWindow());
        dialog.ChkStealthMode.click();
        dialog.BtnOK.click();
    }
    EXPECT_TRUE(sim::trayIcons().empty());
    EXPECT_FALSE(mainWindow().TrayIconShown);
    TFrmMiscellaneous dialog(mainWindow());
    EXPECT_TRUE(dialog.ChkStealthMode.checked());
    dialog.ChkStealthMode.click();
    dialog.BtnOK.click();
    EXPECT_EQ(sim::trayIcons().size(), 1u);
    EXPECT_TRUE(mainWindow().TrayIconShown);
}

TEST_F(Miscellaneous, OkSetsTheIntervalTimerAtOnce) {
    // The intervals are in milliseconds, one for each combo box entry: 900000 is 15 minutes and
    // 86400000 is one day.
    const uint32_t intervals[] = {900000, 1800000, 3600000, 28800000, 86400000};
    for (int index = 0; index < 5; ++index) {
        TFrmMiscellaneous dialog(mainWindow());
        // From the second pass on, the dialog loads the interval box already checked, and clicking
        // it again would uncheck it.
        if (!dialog.ChkInterval.checked()) dialog.ChkInterval.click();
        dialog.CboSchedule.setItemIndex(index);
        dialog.BtnOK.click();
        EXPECT_TRUE(mainWindow().TimerSchedule.enabled());
        EXPECT_EQ(mainWindow().TimerSchedule.interval(), intervals[index]);
    }
    TFrmMiscellaneous dialog(mainWindow());
    dialog.ChkInterval.click();
    dialog.BtnOK.click();
    EXPECT_FALSE(mainWindow().TimerSchedule.enabled());
}

TEST_F(Miscellaneous, UnwritableSettingsFileKeepsTheDialogOpenAndAppliesNothingMore) {
    TFrmMiscellaneous dialog(mainWindow());
    dialog.ChkStealthMode.click();
    dialog.ChkInterval.click();
    // Setting drive C to write-protected makes the write of the settings file fail when OK is
    // clicked.
    sim::setWriteProtected('C', true);
    try {
        dialog.BtnOK.click();
        ADD_FAILURE() << "OK did not fail";
    } catch (const platform::Error& error) {
        EXPECT_EQ(std::string(error.what()), std::string("Unable to write to ") + kSettingsPath);
    }
    EXPECT_FALSE(dialog.closed());
    EXPECT_EQ(sim::trayIcons().size(), 1u);
    EXPECT_FALSE(mainWindow().TimerSchedule.enabled());
    // The failed write stops OK before anything is applied: the tray icon, the timer and the
    // autostart value all stay as they were.
    EXPECT_FALSE(autostartValue().has_value());
}

TEST_F(Miscellaneous, CancelWritesNothing) {
    TFrmMiscellaneous dialog(mainWindow());
    dialog.ChkStealthMode.click();
    dialog.ChkSystemStart.click();
    dialog.BtnCanel.click();
    EXPECT_TRUE(dialog.closed());
    EXPECT_FALSE(settingsFile().has_value());
    EXPECT_FALSE(autostartValue().has_value());
    EXPECT_EQ(sim::trayIcons().size(), 1u);
}

TEST_F(Miscellaneous, OptionsButtonsOpenTheirDialogsWhoseOkWritesAtOnce) {
    std::vector<std::string> shown;
    // The modal handler stands in for the user: it presses Shutdown and OK in the shutdown options
    // dialog and closes any other dialog unchanged.
    sim::setModalHandler([&](ui::Window& window) {
        shown.push_back(window.caption());
        if (auto* shutdown = dynamic_cast<TFrmShutdownOptions*>(&window)) {
            shutdown->RdbShutdown.click();
            shutdown->BtnOK.click();
        } else {
            window.close();
        }
    });
    TFrmMiscellaneous dialog(mainWindow());
    // The boss-key options button is enabled only while ChkBossKey is checked, so it is checked
    // first.
    dialog.ChkBossKey.click();
    dialog.BtnBosskeyOptions.click();
    dialog.BtnShutdownOptions.click();
    dialog.BtnCanel.click();
    EXPECT_EQ(shown, (std::vector<std::string>{"Boss Key Option", "Windows shutdown options"}));
    // The shutdown choice reaches the file even though the Miscellaneous dialog is then cancelled,
    // because the shutdown dialog's OK writes it by itself.
    EXPECT_EQ(read("Miscellaneous", "SystemShutdownOption"), "Shutdown");
}

TEST_F(Miscellaneous, MainWindowButtonOpensTheDialogAndFocusesTheLog) {
    std::string shown;
    sim::setModalHandler([&](ui::Window& window) {
        shown = window.caption();
        window.close();
    });
    mainWindow().BtnMiscellaneous.click();
    EXPECT_EQ(shown, "Miscellaneous settings");
    // After the dialog closes, the focus goes to the main window's log memo.
    EXPECT_EQ(sim::focusedControl(), mainWindow().MemInfo.handle());
}

}  // namespace
