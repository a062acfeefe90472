/*
 * Lets the user choose what follows an erase at Windows shutdown. The constructor lays out the
 * label, three radio buttons in one group and the two buttons, and wires the clicks. It then calls
 * FormCreate, which reads SystemShutdownOption from the settings file and checks the matching
 * button. OK maps the checked button back to its option text, writes it and closes; Cancel closes
 * without writing. Window messages go to the shared dialog-key handler together with both buttons.
 */
#include "settings/frm_shutdown_options.h"

#include "settings/dialog_keys.h"
#include "settings/ini_file.h"
#include "settings/schema.h"

namespace ui = platform::ui;

namespace {

ui::WindowSpec ShutdownOptionsSpec(ui::Window& owner) {
    return {.caption = "Windows shutdown options",
            .clientWidth = 350,
            .clientHeight = 192,
            .owner = &owner,
            .className = "TFrmShutdownOptions"};
}

}  // namespace

TFrmShutdownOptions::TFrmShutdownOptions(ui::Window& owner)
    : Window(ShutdownOptionsSpec(owner)),
      Label1(*this, {12, 10, 326, 44},
             "If Quillmoor is set to automatically erase privacy when you shut down or restart Windows, it will "
             "peform the selected action below after it finishes erasing."),
      RdbShowWindow(*this, {24, 62, 314, 20}, "Erase, then show Windows shutdown window", ShutdownGroup),
      RdbShutdown(*this, {24, 88, 314, 20}, "Erase, then shut down Windows", ShutdownGroup),
      RdbRestart(*this, {24, 114, 314, 20}, "Erase, then restart Windows", ShutdownGroup),
      BtnOK(*this, {172, 154, 80, 27}, "OK", ui::ButtonRole::Default),
      BtnCancel(*this, {260, 154, 80, 27}, "Cancel") {
    BtnOK.onClick = [this] { BtnOKClick(); };
    BtnCancel.onClick = [this] { BtnCancelClick(); };
    // Runs last, so every radio button already exists before one is checked.
    FormCreate();
}

void TFrmShutdownOptions::FormCreate() {
    const settings::IniFile ini(settings::SettingsFilePath());
    const std::string option = settings::readSetting(ini, settings::misc::SystemShutdownOption);
    // Exact comparison: every other text restarts Windows.
    if (option == settings::shutdown_option::ShowWindow) {
        RdbShowWindow.setChecked(true);
    } else if (option == settings::shutdown_option::Shutdown) {
        RdbShutdown.setChecked(true);
    } else {
        RdbRestart.setChecked(true);
    }
}

void TFrmShutdownOptions::BtnOKClick() {
    // Show window is tested before Shutdown; with neither checked, Restart is written, the same
    // fallback FormCreate uses.
    const char* option = RdbShowWindow.checked() ? settings::shutdown_option::ShowWindow
                         : RdbShutdown.checked() ? settings::shutdown_option::Shutdown
                                                 : settings::shutdown_option::Restart;
    settings::IniFile ini(settings::SettingsFilePath());
    settings::writeSetting(ini, settings::misc::SystemShutdownOption, option);
    // Reached only when writeSetting returns, so the dialog closes only after the write.
    close();
}

void TFrmShutdownOptions::BtnCancelClick() { close(); }

bool TFrmShutdownOptions::onMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return settings::HandleDialogKeys(message, wParam, lParam, BtnOK, BtnCancel);
}
