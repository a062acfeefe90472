// The main window's unattended starts of an erase run: TimerSchedule at the
// chosen interval, TimerStartShutdown about a second after a "/startup" start
// and after Windows asked to end the session; then the shutdown action.
#include "app/schedule.h"

#include <exception>

#include "app/frm_main.h"
#include "common/program_state.h"
#include "erasers/windows_kind.h"
#include "platform/session.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "settings/ini_file.h"
#include "settings/schema.h"

namespace ui = platform::ui;

namespace {

constexpr uint32_t kMinute = 60 * 1000;

// The error that ended a shutdown erase, and what it means for the session.
std::string ShutdownEraseFailedText(const std::string& error) {
    return error + "\r\n\r\nThe erase at the end of the Windows session failed, so Quillmoor did not end the session.";
}

void ExitWindowsWith(uint32_t action, void* owner) {
    const std::string kind = GetWindowsKind();
    if (kind == "NewWinNT") {
        EnableShutdownPrivilege();
        platform::exitWindows(action | platform::exit_windows::ForceIfHung);
    } else if (kind == "OldWinNt") {
        EnableShutdownPrivilege();
        platform::exitWindows(action);
    } else if (kind == "Win9x") {
        platform::exitWindows(action);
    } else {
        ui::messageBox(owner, kUnsupportedWindowsText, "Information", ui::mb::Ok | ui::mb::IconInformation);
    }
}

}  // namespace

uint32_t ScheduleIntervalMs(int32_t intervalIndex) {
    switch (intervalIndex) {
    case 0: return 15 * kMinute;
    case 1: return 30 * kMinute;
    case 2: return 60 * kMinute;
    case 3: return 8 * 60 * kMinute;
    default: return 24 * 60 * kMinute;
    }
}

bool IsStartupErase(bool systemStartErase, const std::vector<std::string>& args) {
    return systemStartErase && !args.empty() && args.front() == settings::StartupArgument;
}

void EnableShutdownPrivilege() { platform::enableShutdownPrivilege(); }

void ShutDownComputer(void* owner) { ExitWindowsWith(platform::exit_windows::Shutdown, owner); }

void RestartComputer(void* owner) { ExitWindowsWith(platform::exit_windows::Reboot, owner); }

// ---- TFrmMain --------------------------------------------------------------

void TFrmMain::ArmTimers() {
    const settings::IniFile ini(settings::SettingsFilePath());
    if (IsStartupErase(settings::readSetting(ini, settings::misc::SystemStartErase),
                       platform::commandLineArguments()))
        TimerStartShutdown.setEnabled(true);
    SetScheduleTimer(settings::readSetting(ini, settings::misc::CustomIntervalErase),
                     settings::readSetting(ini, settings::misc::CustomInterval));
}

void TFrmMain::SetScheduleTimer(bool enabled, int32_t intervalIndex) {
    if (enabled) TimerSchedule.setInterval(ScheduleIntervalMs(intervalIndex));
    TimerSchedule.setEnabled(enabled);
}

void TFrmMain::TimerScheduleTimer() {
    ShowMainWindow();
    ui::processMessages();
    StartEraseRun();
    ui::processMessages();
}

intptr_t TFrmMain::QueryEndSession() {
    // A run without a window has nothing to erase at the session's end.
    if (Unattended) return 1;
    const settings::IniFile ini(settings::SettingsFilePath());
    if (!settings::readSetting(ini, settings::misc::SystemShutdownErase)) return 1;
    // A shutdown erase is already armed or under way: it ends the session
    // itself, so this query is only refused.
    if (ShutdownErasing) return 0;
    ShutdownErasing = true;
    TimerStartShutdown.setEnabled(true);
    return 0;
}

void TFrmMain::TimerStartShutdownTimer() {
    // A run under way (started by the user or the interval) ends first; the
    // timer stays armed and this erase follows it.
    if (RunInProgress) return;
    TimerStartShutdown.setEnabled(false);
    ShowMainWindow();
    ui::processMessages();
    try {
        EraseTracks();
    } catch (const std::exception& error) {
        if (Unattended) throw;
        if (!ShutdownErasing) {
            ShowErrorBox(handle(), error.what());
        } else {
            // No shutdown action after a failed erase; later runs show
            // their final box again.
            ShutdownErasing = false;
            ShowErrorBox(handle(), ShutdownEraseFailedText(error.what()));
        }
        return;
    }
    ui::processMessages();

    // Start-up erasing: the program goes on running.
    if (!ShutdownErasing) return;
    // Windows may have asked during a start-up erase: this run served it.
    TimerStartShutdown.setEnabled(false);
    ShutdownErasing = false;
    if (PerformShutdownAction()) close();
}

bool TFrmMain::PerformShutdownAction() {
    const std::string option =
        settings::readSetting(settings::IniFile(settings::SettingsFilePath()), settings::misc::SystemShutdownOption);
    if (option == settings::shutdown_option::ShowWindow) {
        try {
            platform::showShutdownWindowsDialog();
        } catch (const std::exception& error) {
            ShowErrorBox(handle(), error.what());
            return false;
        }
    } else if (option == settings::shutdown_option::Shutdown) {
        ShutDownComputer(handle());
    } else {
        RestartComputer(handle());
    }
    return true;
}
