// TFrmOptions: the "Options" dialog that chooses what an erase run erases:
// the 26 erase-item switches on the browser and Windows tabs, and the
// plug-ins of the plug-in folder with a check mark each. OK writes every
// switch and every listed plug-in's Selected key; Cancel writes nothing. The
// two "Keep ..." buttons open the keep-list dialogs.
#pragma once

#include <vector>

#include "platform/ui.h"
#include "platform/ui_controls.h"
#include "platform/ui_inputs.h"
#include "settings/schema.h"

class TFrmOptions : public platform::ui::Window {
public:
    // Reads the settings file and the plug-in files (FormCreate); centred on
    // the owner.
    explicit TFrmOptions(platform::ui::Window& owner);

    platform::ui::PageControl PageControl;
    platform::ui::PageControl PgcBrowser;
    // Internet Explorer / MSN / AOL
    platform::ui::CheckBox ChkIECache;
    platform::ui::CheckBox ChkIEHistory;
    platform::ui::CheckBox ChkIECookies;
    platform::ui::Button BtnIECookiesOption;
    platform::ui::CheckBox ChkIEAddressBar;
    platform::ui::Button BtnTypedURLOption;
    platform::ui::CheckBox ChkIEPassword;
    platform::ui::CheckBox ChkIEFormData;
    platform::ui::CheckBox ChkIndexDat;
    // Firefox
    platform::ui::CheckBox ChkFirefoxCache;
    platform::ui::CheckBox ChkFirefoxHistory;
    platform::ui::CheckBox ChkFirefoxCookies;
    platform::ui::CheckBox ChkFirefoxFormData;
    // Netscape
    platform::ui::CheckBox ChkNetscapeCache;
    platform::ui::CheckBox ChkNetscapeHistory;
    platform::ui::CheckBox ChkNetscapeCookies;
    platform::ui::CheckBox ChkNetscapeFormData;
    // Opera
    platform::ui::CheckBox ChkOperaCache;
    platform::ui::CheckBox ChkOperaCookies;
    platform::ui::CheckBox ChkOperaAddressBar;
    // Windows
    platform::ui::CheckBox ChkRecycleBin;
    platform::ui::CheckBox ChkTmpDirectory;
    platform::ui::CheckBox ChkRecentDoc;
    platform::ui::CheckBox ChkRunMenu;
    platform::ui::CheckBox ChkSearchMenu;
    platform::ui::CheckBox ChkDialogHistory;
    platform::ui::CheckBox ChkClipboard;
    platform::ui::CheckBox ChkSwapFile;
    // Plug-ins
    platform::ui::Label Label1;
    platform::ui::ListView LvwPlugins;
    platform::ui::Button BtnOK;
    platform::ui::Button BtnCancel;

    void FormCreate();
    // Writes the switches in the erase-item order, then each plug-in row's
    // check mark, and closes; a refused write leaves the dialog open.
    void BtnOKClick();
    void BtnCancelClick();
    void BtnIECookiesOptionClick();
    void BtnTypedURLOptionClick();

protected:
    bool onMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

private:
    struct Switch {
        platform::ui::CheckBox* box;
        settings::BoolSetting setting;
    };
    // The boxes with their keys, in the order OK writes them.
    std::vector<Switch> Switches();
    void ListPlugins();
};
