// TFrmMiscellaneous: the "Miscellaneous settings" dialog. It edits section
// Miscellaneous (start-up and stealth behaviour, the two hot keys, the wipe
// method, automatic erasing) and, on OK, applies three things at once: the
// autostart value in the registry, the tray icon and the interval timer of
// the main window.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui.h"
#include "platform/ui_inputs.h"

class TFrmMain;

class TFrmMiscellaneous : public platform::ui::Window {
public:
    // Reads the settings file (FormCreate); centred on the main window.
    explicit TFrmMiscellaneous(TFrmMain& mainWindow);

    platform::ui::PageControl PageControl;
    // General
    platform::ui::CheckBox ChkSystemStart;
    platform::ui::CheckBox ChkStealthMode;
    platform::ui::Label Label1;
    platform::ui::Label Label7;
    platform::ui::Edit EdtStealthKey;
    platform::ui::CheckBox ChkBossKey;
    platform::ui::Label Label2;
    platform::ui::Label Label3;
    platform::ui::Edit EdtBossKey;
    platform::ui::Button BtnBosskeyOptions;
    // Security
    platform::ui::Label Label5;
    platform::ui::RadioGroup MethodGroup;
    platform::ui::RadioButton RbnDOD;
    platform::ui::RadioButton RbnNSA;
    platform::ui::RadioButton RbnGutmann;
    platform::ui::RadioButton RbnRandom;
    platform::ui::Edit EdtTimes;
    platform::ui::Label Label6;
    // Schedule
    platform::ui::Label Label4;
    platform::ui::CheckBox ChkWindowsStartErase;
    platform::ui::CheckBox ChkWindowsShutdown;
    platform::ui::Button BtnShutdownOptions;
    platform::ui::CheckBox ChkInterval;
    platform::ui::ComboBox CboSchedule;
    platform::ui::CheckBox ChkBrowserClose;  // never visible
    platform::ui::Button BtnOK;
    platform::ui::Button BtnCanel;

    void FormCreate();
    // Writes, applies and closes. A refused write of the settings file
    // throws and leaves the dialog open, with what follows not applied.
    void BtnOKClick();
    void BtnCanelClick();
    void ChkSystemStartClick();
    void ChkWindowsStartEraseClick();
    void ChkBossKeyClick();
    void RbnDODClick();
    void RbnNSAClick();
    void RbnGutmannClick();
    void RbnRandomClick();
    void EdtTimesEnter();
    void ChkIntervalClick();
    void EdtBossKeyKeyDown(uint32_t virtualKey, platform::ui::KeyModifiers modifiers);
    void EdtBossKeyKeyUp(uint32_t virtualKey);
    void EdtBossKeyMouseMove();
    void EdtStealthKeyKeyDown(uint32_t virtualKey, platform::ui::KeyModifiers modifiers);
    void EdtStealthKeyKeyUp(uint32_t virtualKey);
    void EdtStealthKeyMouseMove();
    void BtnBosskeyOptionsClick();
    void BtnShutdownOptionsClick();

protected:
    bool onMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

private:
    TFrmMain& main_;
};

// Hot-key capture in a box: the text after a key press with these modifiers
// down ("Ctrl+Alt+B", "F9", "Ctrl+" for a modifier alone, "" for a letter
// alone), and after the key's release (an incomplete text is cleared).
std::string HotKeyTextOnKeyDown(uint32_t virtualKey, platform::ui::KeyModifiers modifiers);
std::string HotKeyTextOnKeyUp(const std::string& text, uint32_t virtualKey);
