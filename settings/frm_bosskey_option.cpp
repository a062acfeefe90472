/*
 * Loads the BossKeyHiddenPrograms lines of the settings file into the two lists, sorting them by
 * the character after '='. On OK it writes each listed program back with the flag of the list it
 * ended in. Both lists come from TListPairForm through BosskeyLayout; only FormCreate fills them
 * and only BtnOKClick writes.
 */
#include "settings/frm_bosskey_option.h"

#include "settings/ini_file.h"
#include "settings/schema.h"

namespace ui = platform::ui;

namespace {

const ListPairLayout BosskeyLayout{.caption = "Boss Key Option",
                                   .clientWidth = 418,
                                   .clientHeight = 283,
                                   .leftLabel = "Programs can be hidden :",
                                   .rightLabel = "Programs to be hidden",
                                   .className = "TFrmBosskeyOption"};

// Reads each program's current value so that only its first two characters change; a program
// missing from the section gets just the flag and a comma.
void WriteFlags(settings::IniFile& ini, const ui::ListBox& list, char flag) {
    const char* section = settings::section::BossKeyHiddenPrograms;
    for (const std::string& program : list.items())
        ini.writeString(section, program, WithBossFlag(ini.readString(section, program, ""), flag));
}

}  // namespace

std::string WithBossFlag(const std::string& value, char flag) {
    std::string flagged{flag, ','};
    if (value.size() > 2) flagged += value.substr(2);
    return flagged;
}

TFrmBosskeyOption::TFrmBosskeyOption(ui::Window& owner) : TListPairForm(owner, BosskeyLayout) { FormCreate(); }

void TFrmBosskeyOption::FormCreate() {
    const settings::IniFile ini(settings::SettingsFilePath());
    for (const std::string& line : ini.readSectionLines(settings::section::BossKeyHiddenPrograms)) {
        const size_t equals = line.find('=');
        const std::string program = line.substr(0, equals);
        // A line without '=' or with nothing after it counts as not hidden: "Notepad=1,x" goes
        // right, while "Notepad=0" and "Notepad" go left.
        const bool hidden = equals != std::string::npos && equals + 1 < line.size() && line[equals + 1] == '1';
        (hidden ? LBXHiddenPrograms : LBXAllPrograms).addItem(program);
    }
}

void TFrmBosskeyOption::BtnOKClick() {
    settings::IniFile ini(settings::SettingsFilePath());
    WriteFlags(ini, LBXAllPrograms, '0');
    WriteFlags(ini, LBXHiddenPrograms, '1');
    close();
}
