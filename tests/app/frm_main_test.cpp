// The main window: its controls, the creation and closing sequences, the tray
// icon and its menu, minimizing, Exit, Help and the error box.
#include "app/frm_main.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/program_state.h"
#include "platform/registry.h"
#include "platform/sim/sim.h"
#include "platform/ui.h"

namespace {

using platform::RegKey;
using platform::RegRoot;
namespace ui = platform::ui;

// This is the settings file the window reads at creation. It sits in the same folder as the
// default simulated executable, whose help file the Help test expects at C:\Program
// Files\Quillmoor\help.chm.
constexpr char kOptionsIni[] = "C:\\Program Files\\Quillmoor\\Options.ini";
// This is the SID text of the simulated default user. It is compared with the SID value that
// creation writes under Software\Quillmoor on an NT system.
constexpr char kDefaultUserSidText[] = "S-1-5-21-1004336348-1177238915-682003330-1000";

// These are the mouse message numbers that arrive as the lparam of the tray callback message.
// SendTrayMessage passes them through unchanged.
constexpr uintptr_t kLeftButtonDown = 0x0201;
constexpr uintptr_t kLeftButtonUp = 0x0202;
constexpr uintptr_t kLeftButtonDoubleClick = 0x0203;
constexpr uintptr_t kRightButtonDown = 0x0204;
constexpr uintptr_t kRightButtonUp = 0x0205;
constexpr uintptr_t kMouseMove = 0x0200;

// Returns nullopt when the Quillmoor key does not exist, which is the 9x case. Otherwise it
// returns whatever readString gives for the SID value.
std::optional<std::string> StoredSid() {
    auto key = RegKey::open(RegRoot::LocalMachine, "\\Software\\Quillmoor");
    if (!key) return std::nullopt;
    return key->readString("SID");
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }

    // The wparam 1 matches the tray icon id registered at creation, and the mouse message travels
    // in lparam.
    static void SendTrayMessage(TFrmMain& frm, uintptr_t mouseMessage) {
        frm.dispatchMessage(WM_TRAYICON, 1, static_cast<intptr_t>(mouseMessage));
    }
};

// ---- Layout ----------------------------------------------------------------

struct ButtonCase {
    // A pointer to member lets one table check the same eight buttons on whichever TFrmMain
    // instance the test built.
    ui::Button TFrmMain::*button;
    const char* caption;
    int top;
};

TEST_F(MainWindow, ControlsHaveTheirCaptionsAndPlaces) {
    TFrmMain frm;
    EXPECT_EQ(frm.caption(), "Quillmoor");

    ui::Rect memo = frm.MemInfo.bounds();
    EXPECT_EQ(memo.left, 8);
    EXPECT_EQ(memo.top, 33);
    EXPECT_EQ(memo.width, 385);
    EXPECT_EQ(memo.height, 265);

    // The buttons form one column at left 408, each 80 by 27, with tops 34 apart starting at 34.
    // For example, Exit is at 34 + 7 * 34 = 272.
    const ButtonCase buttons[] = {
        {&TFrmMain::BtnErase, "Erase", 34},
        {&TFrmMain::BtnOptions, "Options", 68},
        {&TFrmMain::BtnMiscellaneous, "Miscellaneous", 102},
        {&TFrmMain::BtnShredder, "File Shredder", 136},
        {&TFrmMain::BtnDriveWasher, "Drive Washer", 170},
        {&TFrmMain::BtnHelp, "Help", 204},
        {&TFrmMain::BtnAbout, "About", 238},
        {&TFrmMain::BtnExit, "Exit", 272},
    };
    for (const auto& c : buttons) {
        const ui::Button& button = frm.*c.button;
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(button.caption(), c.caption);
        EXPECT_EQ(button.bounds().left, 408);
        EXPECT_EQ(button.bounds().top, c.top);
        EXPECT_EQ(button.bounds().width, 80);
        EXPECT_EQ(button.bounds().height, 27);
    }
}

TEST_F(MainWindow, PopupMenuItemsTopToBottom) {
    TFrmMain frm;
    const auto& items = frm.PopupMenu.items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].caption, "Erase Now");
    EXPECT_EQ(items[1].caption, "Show Main Window");
    EXPECT_EQ(items[2].caption, "Help");
    EXPECT_EQ(items[3].caption, "Exit");
}

TEST_F(MainWindow, TimersAreDisabledAtCreation) {
    TFrmMain frm;
    EXPECT_FALSE(frm.TimerSchedule.enabled());
    EXPECT_FALSE(frm.TimerStartShutdown.enabled());
    // The shutdown timer already has its interval 1000 while it is disabled. The simulator must
    // also report no running timer at all.
    EXPECT_EQ(frm.TimerStartShutdown.interval(), 1000u);
    EXPECT_TRUE(sim::runningTimers().empty());
}

// ---- Creation sequence -----------------------------------------------------

TEST_F(MainWindow, CreationWritesTheWelcomeText) {
    TFrmMain frm;
    const std::vector<std::string> expected{
        "Welcome to Quillmoor.",
        "",
        "Please click \"Erase\" button to erase your privacy.",
        "To set up erasing items, please click \"Options\" button.",
        "To set up security level, please click \"Miscellaneous\" button.",
        "To shred files, please click \"File Shredder\" button.",
        "To wash drives, please click \"Drive Washer\" button.",
    };
    EXPECT_EQ(frm.MemInfo.lines(), expected);
}

TEST_F(MainWindow, CreationClearsTheRunFlagsAndHidesFromTheTaskbar) {
    // Both globals are set before construction. This shows that the constructor resets them,
    // instead of the test relying on their starting values.
    StopRequested = true;
    ShutdownErasing = true;
    TFrmMain frm;
    EXPECT_FALSE(StopRequested);
    EXPECT_FALSE(ShutdownErasing);
    EXPECT_TRUE(sim::toolWindowStyleSet());
    EXPECT_FALSE(frm.BossHidden);
}

TEST_F(MainWindow, CreationAddsTheTrayIconWithItsFields) {
    TFrmMain frm;
    EXPECT_TRUE(frm.TrayIconShown);
    auto icons = sim::trayIcons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].owner, frm.handle());
    EXPECT_EQ(icons[0].id, 1u);
    // The id 1 is the value SendTrayMessage later sends as wparam. The flags and callback number
    // are checked as raw values.
    EXPECT_EQ(icons[0].flags, 7u);
    EXPECT_EQ(icons[0].callbackMessage, 2025u);
    EXPECT_EQ(icons[0].tip, "Quillmoor");
}

TEST_F(MainWindow, StealthModeLeavesTheTrayIconOut) {
    // With StealthMode=1 the icon is left out, and TrayIconShown must agree with the simulator's
    // empty icon list.
    sim::writeFile(kOptionsIni, "[Miscellaneous]\r\nStealthMode=1\r\n");
    TFrmMain frm;
    EXPECT_FALSE(frm.TrayIconShown);
    EXPECT_TRUE(sim::trayIcons().empty());
    // The log and the rest of the creation are the same.
    EXPECT_EQ(frm.MemInfo.lines().size(), 7u);
}

TEST_F(MainWindow, StealthModeZeroAddsTheTrayIcon) {
    sim::writeFile(kOptionsIni, "[Miscellaneous]\r\nStealthMode=0\r\n");
    TFrmMain frm;
    EXPECT_TRUE(frm.TrayIconShown);
    EXPECT_EQ(sim::trayIcons().size(), 1u);
}

TEST_F(MainWindow, CreationStoresTheUserSidOnNt) {
    TFrmMain frm;
    EXPECT_EQ(StoredSid(), kDefaultUserSidText);
}

TEST_F(MainWindow, CreationStoresNoSidOn9x) {
    // On a simulated 9x version, creation writes no SID, so the Quillmoor key itself must not
    // exist afterwards.
    sim::setOsVersion({4, 10, 1998, false});
    TFrmMain frm;
    EXPECT_FALSE(RegKey::open(RegRoot::LocalMachine, "\\Software\\Quillmoor").has_value());
}

TEST_F(MainWindow, UnattendedWindowHasNoTrayIconButStoresTheSid) {
    // Passing true makes the window unattended. It still stores the SID, but it adds no tray icon
    // and starts no timer.
    TFrmMain frm(true);
    EXPECT_TRUE(frm.Unattended);
    EXPECT_FALSE(frm.TrayIconShown);
    EXPECT_TRUE(sim::trayIcons().empty());
    EXPECT_TRUE(sim::runningTimers().empty());
    EXPECT_EQ(StoredSid(), kDefaultUserSidText);
}

// ---- Closing sequence ------------------------------------------------------

TEST_F(MainWindow, ExitClosesTheWindowAndRemovesTheTrayIcon) {
    TFrmMain frm;
    frm.show();
    frm.BtnExit.click();
    EXPECT_TRUE(frm.closed());
    EXPECT_FALSE(frm.visible());
    EXPECT_TRUE(sim::trayIcons().empty());
}

// The icon is added with the window's own record while TrayIconShown stays false. Closing must
// still delete it, so the removal does not depend on that flag.
TEST_F(MainWindow, ClosingDeletesTheIconRecordAlsoWhenNotShown) {
    sim::writeFile(kOptionsIni, "[Miscellaneous]\r\nStealthMode=1\r\n");
    TFrmMain frm;
    ASSERT_FALSE(frm.TrayIconShown);
    // An icon with the same record that the window does not count as shown.
    ui::addTrayIcon(frm.TrayIconData);
    ASSERT_EQ(sim::trayIcons().size(), 1u);

    frm.close();

    EXPECT_TRUE(sim::trayIcons().empty());
}

// Removing an icon that was never added must not raise an error box or stop the close.
TEST_F(MainWindow, ClosingWithoutAnyIconSucceedsQuietly) {
    sim::writeFile(kOptionsIni, "[Miscellaneous]\r\nStealthMode=1\r\n");
    TFrmMain frm;
    frm.close();
    EXPECT_TRUE(frm.closed());
    EXPECT_TRUE(sim::trayIcons().empty());
    EXPECT_TRUE(sim::messageBoxes().empty());
}

// ---- Tray icon and minimize ------------------------------------------------

TEST_F(MainWindow, MinimizeHidesTheWindow) {
    TFrmMain frm;
    frm.show();
    // Minimizing hides the window both in its own state and in the simulator. The window is not
    // closed, and the tray icon stays as the way back.
    ui::notifyMinimized(frm);
    EXPECT_FALSE(frm.visible());
    EXPECT_FALSE(sim::isWindowVisible(frm.handle()));
    EXPECT_FALSE(frm.closed());
    EXPECT_EQ(sim::trayIcons().size(), 1u);
}

TEST_F(MainWindow, TrayDoubleClickShowsTheWindowInFront) {
    TFrmMain frm;
    frm.show();
    ui::notifyMinimized(frm);

    // A left double-click on the icon is the one mouse event that restores the window. It also
    // brings the window to the foreground.
    SendTrayMessage(frm, kLeftButtonDoubleClick);

    EXPECT_TRUE(frm.visible());
    EXPECT_TRUE(sim::isWindowVisible(frm.handle()));
    EXPECT_EQ(sim::foregroundWindow(), frm.handle());
}

TEST_F(MainWindow, OtherTrayMouseEventsDoNothing) {
    TFrmMain frm;
    frm.show();
    ui::notifyMinimized(frm);

    // Mouse move, left press, left release and right release are all ignored. The window stays
    // hidden and no menu is shown.
    for (uintptr_t mouseMessage : {kMouseMove, kLeftButtonDown, kLeftButtonUp, kRightButtonUp}) {
        SendTrayMessage(frm, mouseMessage);
    }

    EXPECT_FALSE(frm.visible());
    EXPECT_FALSE(sim::lastPopupPoint().has_value());
}

TEST_F(MainWindow, RightPressOpensTheMenuAtTheCursor) {
    TFrmMain frm;
    frm.show();
    ui::notifyMinimized(frm);
    // The popup is placed at the cursor position read when the right button goes down. The window
    // is made foreground before the menu opens.
    sim::setCursorPosition({640, 455});

    SendTrayMessage(frm, kRightButtonDown);

    auto point = sim::lastPopupPoint();
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(point->x, 640);
    EXPECT_EQ(point->y, 455);
    EXPECT_EQ(sim::foregroundWindow(), frm.handle());
    // Nothing chosen: the window stays hidden.
    EXPECT_FALSE(frm.visible());
}

TEST_F(MainWindow, MenuShowMainWindowShowsIt) {
    TFrmMain frm;
    frm.show();
    ui::notifyMinimized(frm);
    // Choice 1 is "Show Main Window" in the menu order checked above. Likewise 2 is Help and 3 is
    // Exit.
    sim::setPopupChoice(1);

    SendTrayMessage(frm, kRightButtonDown);

    EXPECT_TRUE(frm.visible());
    EXPECT_EQ(sim::foregroundWindow(), frm.handle());
}

TEST_F(MainWindow, MenuExitClosesTheProgramWithoutMinimizing) {
    TFrmMain frm;
    frm.show();
    // There is no minimize first, so Exit from the menu works while the window is visible. It
    // closes the window and removes the icon.
    sim::setPopupChoice(3);

    SendTrayMessage(frm, kRightButtonDown);

    EXPECT_TRUE(frm.closed());
    EXPECT_TRUE(sim::trayIcons().empty());
}

TEST_F(MainWindow, TrayMessageIsHandledOtherMessagesAreNot) {
    TFrmMain frm;
    EXPECT_TRUE(frm.dispatchMessage(WM_TRAYICON, 1, static_cast<intptr_t>(kMouseMove)));
    // Only the tray callback message is reported as handled. Any other message, such as this one,
    // returns false.
    EXPECT_FALSE(frm.dispatchMessage(0x0400, 0, 0));
}

// ---- Help and error box ----------------------------------------------------

TEST_F(MainWindow, HelpOpensTheHelpFileBesideTheExecutable) {
    TFrmMain frm;
    frm.BtnHelp.click();
    auto runs = sim::shellExecutions();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].verb, "open");
    EXPECT_EQ(runs[0].file, "C:\\Program Files\\Quillmoor\\help.chm");
    EXPECT_EQ(runs[0].parameters, "");
    EXPECT_EQ(runs[0].folder, "c:\\");
    EXPECT_EQ(runs[0].showCommand, 1);
}

TEST_F(MainWindow, MenuHelpOpensTheSameFileFromARootFolder) {
    // With the executable at the drive root, the help path is built from its folder as
    // C:\help.chm, with a single backslash.
    sim::setExecutablePath("C:\\Mirefold.exe");
    TFrmMain frm;
    sim::setPopupChoice(2);
    SendTrayMessage(frm, kRightButtonDown);
    auto runs = sim::shellExecutions();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].file, "C:\\help.chm");
    EXPECT_EQ(runs[0].verb, "open");
}

TEST_F(MainWindow, ErrorBoxHasTheProgramCaptionAndErrorIcon) {
    TFrmMain frm;
    // The error box takes its caption from the program name, not from the text passed in. The
    // flags are checked as the raw value 0x10.
    ShowErrorBox(frm.handle(), "Access is denied.");
    auto boxes = sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Access is denied.");
    EXPECT_EQ(boxes[0].caption, "Quillmoor");
    EXPECT_EQ(boxes[0].flags, 0x10u);
}

}  // namespace
