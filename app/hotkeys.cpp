// The main window's two system-wide hot keys: registration from the settings
// file at creation, unregistration at closing, and the WM_HOTKEY handler with
// the stealth toggle of the tray icon and the boss key over other programs'
// top-level windows.
#include "app/hotkeys.h"

#include <optional>

#include "app/frm_main.h"
#include "platform/hotkeys.h"
#include "platform/top_windows.h"
#include "settings/ini_file.h"
#include "settings/schema.h"
#include "settings/shortcut_text.h"

namespace ui = platform::ui;

namespace {

// The class name of a "flag,class" entry of [BossKeyHiddenPrograms] when its
// flag is "1"; nullopt otherwise.
std::optional<std::string> EnabledBossClass(const std::string& line) {
    const size_t equals = line.find('=');
    const std::string value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
    if (value.empty() || value.front() != '1') return std::nullopt;
    const size_t comma = value.find(',');
    return comma == std::string::npos ? std::string() : value.substr(comma + 1);
}

}  // namespace

void TFrmMain::RegisterHotKeys() {
    const settings::IniFile ini(settings::SettingsFilePath());
    BossKeyAtom = RegisterOneHotKey(settings::readSetting(ini, settings::misc::BossKey), kBossKeyAtomName);
    StealthKeyAtom = RegisterOneHotKey(settings::readSetting(ini, settings::misc::StealthKey), kStealthKeyAtomName);
}

// The key's id, or -1 when its text is empty. A combination another program
// holds simply does not work here; that is not reported.
int TFrmMain::RegisterOneHotKey(const std::string& shortcutText, const char* atomName) {
    if (shortcutText.empty()) return -1;
    const settings::HotKeyCombination key = settings::ParseShortcutText(shortcutText);
    const int atom = platform::addGlobalAtom(atomName);
    platform::registerHotKey(handle(), atom, key.modifiers, key.virtualKey);
    return atom;
}

void TFrmMain::UnregisterHotKeys() {
    for (int* atom : {&BossKeyAtom, &StealthKeyAtom}) {
        if (*atom == -1) continue;
        platform::unregisterHotKey(handle(), *atom);
        platform::deleteGlobalAtom(static_cast<uint16_t>(*atom));
        *atom = -1;
    }
}

void TFrmMain::HotKeyMessage(uintptr_t id) {
    // An unregistered key's -1 must not match the system's own hot-key ids
    // (the snapshot keys are -1 and -2).
    const auto pressed = [id](int atom) { return atom != -1 && id == static_cast<uintptr_t>(atom); };
    if (pressed(StealthKeyAtom)) {
        if (TrayIconShown) {
            ui::deleteTrayIcon(TrayIconData);
            TrayIconShown = false;
        } else {
            ui::addTrayIcon(TrayIconData);
            TrayIconShown = true;
        }
    }
    if (pressed(BossKeyAtom)) BossKeyPressed();
}

void TFrmMain::BossKeyPressed() {
    const settings::IniFile ini(settings::SettingsFilePath());
    if (!settings::readSetting(ini, settings::misc::EnableBosskey)) return;

    BossClassNames.clear();
    for (const std::string& line : ini.readSectionLines(settings::section::BossKeyHiddenPrograms))
        if (auto className = EnabledBossClass(line)) BossClassNames.push_back(*className);
    if (BossClassNames.empty()) return;

    BossHidden = !BossHidden;
    const size_t count = BossClassNames.size();
    platform::enumTopLevelWindows([this, count](ui::Handle window) { return BossEnumWindowsProc(window, count); });
}

bool TFrmMain::BossEnumWindowsProc(ui::Handle window, size_t count) {
    const std::string className = platform::windowClassName(window, kWindowTextLimit);
    const int command = BossHidden ? platform::SwHide : platform::SwShow;
    for (size_t i = 0; i < count && i < BossClassNames.size(); ++i) {
        const std::string& name = BossClassNames[i];
        if (className != name) continue;
        if (name == kDialogClassName &&
            platform::windowTitle(window, kWindowTextLimit).find(kBuddyListTitleMark) == std::string::npos)
            continue;
        platform::showTopLevelWindow(window, command);
    }
    return true;
}

void TFrmMain::ShowBossHiddenWindows() {
    if (BossHidden && !BossClassNames.empty()) {
        BossHidden = false;
        const size_t count = BossClassNames.size();
        platform::enumTopLevelWindows(
            [this, count](ui::Handle window) { return BossEnumWindowsProc(window, count); });
    }
    BossClassNames.clear();
}
