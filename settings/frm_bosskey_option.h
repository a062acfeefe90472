// TFrmBosskeyOption: which of the programs listed in BossKeyHiddenPrograms
// the boss key hides. It only rewrites the flag of the lines the settings
// file holds; it never adds or removes lines.
#pragma once

#include "settings/list_pair_form.h"

class TFrmBosskeyOption : public TListPairForm {
public:
    // Reads the settings file (FormCreate); centred on the owner.
    explicit TFrmBosskeyOption(platform::ui::Window& owner);

    platform::ui::ListBox& LBXAllPrograms = LeftList;
    platform::ui::ListBox& LBXHiddenPrograms = RightList;

    void FormCreate();
    // Rewrites the flags ("0," left, "1," right) and closes; a refused write
    // leaves the dialog open.
    void BtnOKClick() override;
};

// The value with its first two characters replaced by the flag and a comma
// ("1,Notepad" with "0" gives "0,Notepad"; "" gives "0,").
std::string WithBossFlag(const std::string& value, char flag);
