// TFrmShutdownOptions: what follows an erase at Windows shutdown (show the
// shutdown dialog, shut down, restart), stored as SystemShutdownOption.
#pragma once

#include "platform/ui.h"
#include "platform/ui_inputs.h"

class TFrmShutdownOptions : public platform::ui::Window {
public:
    // Reads the settings file (FormCreate); centred on the owner.
    explicit TFrmShutdownOptions(platform::ui::Window& owner);

    platform::ui::Label Label1;
    platform::ui::RadioGroup ShutdownGroup;
    platform::ui::RadioButton RdbShowWindow;
    platform::ui::RadioButton RdbShutdown;
    platform::ui::RadioButton RdbRestart;
    platform::ui::Button BtnOK;
    platform::ui::Button BtnCancel;

    void FormCreate();
    // Writes the choice and closes; a refused write leaves the dialog open.
    void BtnOKClick();
    void BtnCancelClick();

protected:
    bool onMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
};
