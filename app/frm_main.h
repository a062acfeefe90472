// TFrmMain: the main window. It shows the erase log (MemInfo), offers the
// column of command buttons, owns the tray icon with its pop-up menu, the two
// timers and the hot keys, and receives the window messages by which Windows
// talks to the program (session end, hot key, tray icon).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui.h"

class TFrmFileShredder;

// The tray icon's callback message (WM_USER + 1001).
inline constexpr uint32_t WM_TRAYICON = 2025;
inline constexpr uint32_t WM_QUERYENDSESSION_ = 0x0011;
inline constexpr uint32_t WM_HOTKEY_ = 0x0312;
// Posted to itself: open the File Shredder with the pending files.
inline constexpr uint32_t WM_OPENSHREDDER = 0x8000 + 1;  // WM_APP + 1

class TFrmMain : public platform::ui::Window {
public:
    // Builds the window and runs FormCreate. unattended: a run without a
    // window (/auto): no tray icon, no hot keys, no message boxes.
    explicit TFrmMain(bool unattended = false);

    // ---- Controls ----
    platform::ui::Memo MemInfo;
    platform::ui::Button BtnErase;
    platform::ui::Button BtnOptions;
    platform::ui::Button BtnMiscellaneous;
    platform::ui::Button BtnShredder;
    platform::ui::Button BtnDriveWasher;
    platform::ui::Button BtnHelp;
    platform::ui::Button BtnAbout;
    platform::ui::Button BtnExit;
    platform::ui::Timer TimerSchedule;
    platform::ui::Timer TimerStartShutdown;
    platform::ui::PopupMenu PopupMenu;

    // ---- Handlers ----
    void FormCreate();
    void FormClose();
    void BtnEraseClick();
    void BtnOptionsClick();
    void BtnMiscellaneousClick();
    void BtnShredderClick();
    void BtnDriveWasherClick();
    void BtnHelpClick();
    void BtnAboutClick();
    void BtnExitClick();
    void MenuEraseClick();
    void MnuShowMainClick();
    void MnuHelpClick();
    void MnuExitClick();
    void TrayIconMessage(uintptr_t mouseMessage);

    // Interval, start-up and shutdown erasing (schedule.cpp).
    void TimerScheduleTimer();
    void TimerStartShutdownTimer();
    // The answer to Windows' session-end query: 0 keeps the session.
    intptr_t QueryEndSession();
    // Sets TimerSchedule by the interval table; also for the settings dialog.
    void SetScheduleTimer(bool enabled, int32_t intervalIndex);

    // The boss key and the stealth key (hotkeys.cpp).
    void HotKeyMessage(uintptr_t id);
    // Hides or shows the window when its class is among the first count
    // names of BossClassNames; true: go on with the next window.
    bool BossEnumWindowsProc(platform::ui::Handle window, size_t count);

    // The erase run (erase_run.cpp). It clears the stop flag and sets the
    // caption "Stop" itself, and leaves "Erase" and a clear flag at its end;
    // while a run is under way a further call is refused and changes nothing.
    // Starters (button, tray, timers) call it and set neither themselves.
    void EraseTracks();
    // EraseTracks with the error box for an error that ends the run (or,
    // unattended, the error rethrown).
    void StartEraseRun();
    // Shows the main window: visible, restored, foreground.
    void ShowMainWindow();

    // Files for the File Shredder from "/shred" or from another copy: they
    // are added to the open shredder window, or one is opened with them
    // once the current message has been handled (see OpenPendingShredder).
    void QueueShredFiles(const std::vector<std::string>& paths);
    void OpenPendingShredder();
    // WM_COPYDATA: files handed over by another copy; false when the data
    // is not a hand-over of files.
    bool ReceiveShredFiles(intptr_t copyData);

    // ---- State of the main window ----
    bool Unattended = false;
    // True from the start of EraseTracks until it returns or fails; a start
    // requested meanwhile (tray, timer, Erase after Stop) is refused.
    bool RunInProgress = false;
    // True when the last run was ended by an error (shown in the error box,
    // or rethrown when unattended); cleared when a run starts.
    bool LastRunEndedByError = false;
    bool TrayIconShown = false;
    platform::ui::TrayIconData TrayIconData;
    int BossKeyAtom = -1;
    int StealthKeyAtom = -1;
    bool BossHidden = false;
    std::vector<std::string> BossClassNames;
    // The shredder window while it is open, the files waiting for it, and
    // whether the drive washer is open (which the shredder must not
    // interrupt: the drive may be full).
    TFrmFileShredder* OpenShredder = nullptr;
    std::vector<std::string> PendingShredFiles;
    bool ShredderRequested = false;
    bool WasherOpen = false;

private:
    // Creation steps 7 and 8: start-up erasing and interval erasing.
    void ArmTimers();
    // Creation step 9 and closing steps 1 and 2.
    void RegisterHotKeys();
    int RegisterOneHotKey(const std::string& shortcutText, const char* atomName);
    void UnregisterHotKeys();
    void BossKeyPressed();
    void ShowBossHiddenWindows();
    // The shutdown action after a shutdown erase; false when it failed.
    bool PerformShutdownAction();

protected:
    void onClose() override { FormClose(); }
    void onMinimize() override;
    bool onMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
};

// Shows an application error the way the default error box does: the text,
// the caption "Quillmoor", the error icon.
void ShowErrorBox(platform::ui::Handle owner, const std::string& text);
