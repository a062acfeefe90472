// TFrmMain: the main window's controls, its creation and closing sequences,
// the command buttons, the tray icon with its menu and the window messages.
// The erase run (EraseTracks and its starters) lives in erase_run.cpp.
#include "app/frm_main.h"

#include "app/frm_about.h"
#include "app/shred_handover.h"
#include "common/program_state.h"
#include "app/user_sid.h"
#include "platform/messages.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "settings/ini_file.h"
#include "settings/frm_miscellaneous.h"
#include "settings/frm_options.h"
#include "settings/schema.h"
#include "wipe/frm_drive_washer.h"
#include "wipe/frm_file_shredder.h"

namespace ui = platform::ui;

namespace {

constexpr char kMainCaption[] = "Quillmoor";
constexpr int kClientWidth = 499;
constexpr int kClientHeight = 312;

// The column of command buttons: 80 x 27, 34 pixels apart.
constexpr int kButtonLeft = 408;
constexpr int kButtonTop = 34;
constexpr int kButtonStep = 34;
constexpr ui::Rect ButtonBounds(int row) {
    return {kButtonLeft, kButtonTop + row * kButtonStep, 80, 27};
}

// Mouse messages the tray icon reports in the second message parameter.
constexpr uintptr_t kLeftButtonDoubleClick = 0x0203;
constexpr uintptr_t kRightButtonDown = 0x0204;

constexpr const char* kWelcomeLines[] = {
    "Welcome to Quillmoor.",
    "",
    "Please click \"Erase\" button to erase your privacy.",
    "To set up erasing items, please click \"Options\" button.",
    "To set up security level, please click \"Miscellaneous\" button.",
    "To shred files, please click \"File Shredder\" button.",
    "To wash drives, please click \"Drive Washer\" button.",
};

ui::WindowSpec MainWindowSpec() {
    return {.caption = kMainCaption,
            .clientWidth = kClientWidth,
            .clientHeight = kClientHeight,
            .minimizeBox = true,
            .className = "TFrmMain"};
}

std::string HelpFilePath() {
    std::string folder = platform::executableFolder();
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder + "\\help.chm";
}

}  // namespace

TFrmMain::TFrmMain(bool unattended)
    : Window(MainWindowSpec()),
      MemInfo(*this, {8, 33, 385, 265}),
      BtnErase(*this, ButtonBounds(0), "Erase"),
      BtnOptions(*this, ButtonBounds(1), "Options"),
      BtnMiscellaneous(*this, ButtonBounds(2), "Miscellaneous"),
      BtnShredder(*this, ButtonBounds(3), "File Shredder"),
      BtnDriveWasher(*this, ButtonBounds(4), "Drive Washer"),
      BtnHelp(*this, ButtonBounds(5), "Help"),
      BtnAbout(*this, ButtonBounds(6), "About"),
      BtnExit(*this, ButtonBounds(7), "Exit"),
      TimerSchedule(*this),
      TimerStartShutdown(*this, 1000),
      PopupMenu(*this),
      Unattended(unattended) {
    BtnErase.onClick = [this] { BtnEraseClick(); };
    BtnOptions.onClick = [this] { BtnOptionsClick(); };
    BtnMiscellaneous.onClick = [this] { BtnMiscellaneousClick(); };
    BtnShredder.onClick = [this] { BtnShredderClick(); };
    BtnDriveWasher.onClick = [this] { BtnDriveWasherClick(); };
    BtnHelp.onClick = [this] { BtnHelpClick(); };
    BtnAbout.onClick = [this] { BtnAboutClick(); };
    BtnExit.onClick = [this] { BtnExitClick(); };

    PopupMenu.addItem("Erase Now", [this] { MenuEraseClick(); });
    PopupMenu.addItem("Show Main Window", [this] { MnuShowMainClick(); });
    PopupMenu.addItem("Help", [this] { MnuHelpClick(); });
    PopupMenu.addItem("Exit", [this] { MnuExitClick(); });

    // Both timers stay disabled until FormCreate arms them.
    TimerSchedule.onTimer = [this] { TimerScheduleTimer(); };
    TimerStartShutdown.onTimer = [this] { TimerStartShutdownTimer(); };

    FormCreate();
}

void TFrmMain::FormCreate() {
    MemInfo.clear();
    for (const char* line : kWelcomeLines) MemInfo.addLine(line);

    StopRequested = false;
    ShutdownErasing = false;

    ui::setApplicationToolWindowStyle();

    TrayIconData.owner = handle();
    TrayIconData.id = 1;
    TrayIconData.flags = 7;  // message, icon, tip
    TrayIconData.callbackMessage = WM_TRAYICON;
    TrayIconData.tip = kMainCaption;

    if (platform::osVersion().nt) StoreUserSid();

    // An unattended run has no window to come back to: no tray icon, no
    // start-up erasing, no timers, no hot keys.
    if (Unattended) return;

    const bool stealthMode =
        settings::readSetting(settings::IniFile(settings::SettingsFilePath()), settings::misc::StealthMode);
    if (stealthMode) {
        TrayIconShown = false;
    } else {
        ui::addTrayIcon(TrayIconData);
        TrayIconShown = true;
    }

    ArmTimers();

    BossHidden = false;
    RegisterHotKeys();

    // Minimizing hides the window: see onMinimize.
}

void TFrmMain::FormClose() {
    UnregisterHotKeys();
    // Other programs' windows must not stay unreachable after the program
    // has gone.
    ShowBossHiddenWindows();
    // Also when the icon is not shown: the system then finds none.
    ui::deleteTrayIcon(TrayIconData);
}

void TFrmMain::onMinimize() { hide(); }

bool TFrmMain::onMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case WM_TRAYICON:
        TrayIconMessage(static_cast<uintptr_t>(lParam));
        return true;
    case WM_QUERYENDSESSION_:
        setMessageResult(QueryEndSession());
        return true;
    case WM_HOTKEY_:
        HotKeyMessage(wParam);
        return true;
    case platform::WM_COPYDATA_: {
        // The sender learns whether the files were taken (TRUE); data that
        // is not a hand-over is left to the system, which answers FALSE.
        const bool taken = ReceiveShredFiles(lParam);
        if (taken) setMessageResult(1);
        return taken;
    }
    case WM_OPENSHREDDER:
        OpenPendingShredder();
        return true;
    default:
        return false;
    }
}

void TFrmMain::TrayIconMessage(uintptr_t mouseMessage) {
    if (mouseMessage == kLeftButtonDoubleClick) {
        ShowMainWindow();
    } else if (mouseMessage == kRightButtonDown) {
        bringToFront();
        PopupMenu.popup(ui::cursorPosition());
    }
}

void TFrmMain::ShowMainWindow() {
    show();
    restore();
    bringToFront();
}

void TFrmMain::BtnOptionsClick() {
    TFrmOptions options(*this);
    options.showModal();
}

void TFrmMain::BtnMiscellaneousClick() {
    {
        TFrmMiscellaneous miscellaneous(*this);
        miscellaneous.showModal();
    }
    MemInfo.setFocus();
}

void TFrmMain::BtnShredderClick() {
    TFrmFileShredder shredder(*this);
    OpenShredder = &shredder;
    // Files handed over before the window opened are listed at once.
    shredder.AddFiles(PendingShredFiles);
    PendingShredFiles.clear();
    ShredderRequested = false;
    shredder.showModal();
    OpenShredder = nullptr;
    MemInfo.setFocus();
}

void TFrmMain::BtnDriveWasherClick() {
    {
        TFrmDriveWasher washer(*this);
        WasherOpen = true;
        washer.showModal();
        WasherOpen = false;
    }
    MemInfo.setFocus();
    if (ShredderRequested) platform::postMessage(*this, WM_OPENSHREDDER);
}

bool TFrmMain::ReceiveShredFiles(intptr_t copyData) {
    // An unattended run has no windows to show them in.
    if (Unattended) return false;
    const auto copy = platform::copyDataOf(copyData);
    if (!copy || copy->tag != kShredFilesTag) return false;
    const auto paths = UnpackShredFiles(copy->data);
    if (!paths) return false;
    QueueShredFiles(*paths);
    return true;
}

void TFrmMain::QueueShredFiles(const std::vector<std::string>& paths) {
    PendingShredFiles.insert(PendingShredFiles.end(), paths.begin(), paths.end());
    ShredderRequested = true;
    // Not from inside this message: a modal window opened here would keep
    // the sender of a hand-over waiting until it closes.
    platform::postMessage(*this, WM_OPENSHREDDER);
}

void TFrmMain::OpenPendingShredder() {
    if (!ShredderRequested) return;
    if (OpenShredder) {
        OpenShredder->AddFiles(PendingShredFiles);
        PendingShredFiles.clear();
        ShredderRequested = false;
        OpenShredder->bringToFront();
        return;
    }
    // The washer may have filled a drive: it finishes first (see
    // BtnDriveWasherClick).
    if (WasherOpen) return;
    BtnShredderClick();
}

void TFrmMain::BtnHelpClick() {
    platform::shellExecute(handle(), "open", HelpFilePath(), "", "c:\\", platform::SwShowNormal);
}

void TFrmMain::BtnAboutClick() {
    TFrmAbout about(*this);
    about.showModal();
}

void TFrmMain::BtnExitClick() { close(); }

void TFrmMain::MenuEraseClick() {
    ShowMainWindow();
    ui::processMessages();
    StartEraseRun();
    ui::processMessages();
}

void TFrmMain::MnuShowMainClick() { ShowMainWindow(); }

void TFrmMain::MnuHelpClick() { BtnHelpClick(); }

void TFrmMain::MnuExitClick() { close(); }

void ShowErrorBox(ui::Handle owner, const std::string& text) {
    ui::messageBox(owner, text, kMainCaption, ui::mb::Ok | ui::mb::IconError);
}
