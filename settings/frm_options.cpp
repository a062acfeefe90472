/*
 * Builds the Options dialog from three tabs. The Browsers tab holds a nested tab control with one
 * page per browser, the Windows tab holds check boxes, and the Plug-ins tab lists the .tw files of
 * the plug-in folder. Switches pairs each erase check box with its setting, so FormCreate and
 * BtnOKClick load and save the same items in one loop each. Plug-in rows are read from and written
 * back to each plug-in's own file. The Keep buttons check their erase box and open the matching
 * keep-list dialog, which saves on its own OK.
 */
#include "settings/frm_options.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "erasers/plugins.h"
#include "platform/files.h"
#include "settings/dialog_keys.h"
#include "settings/frm_keep_lists.h"
#include "settings/ini_file.h"

namespace ui = platform::ui;
namespace item = settings::erase_item;

namespace {

// Indexes of the outer tabs and of the browser tabs, in the order of their captions.
enum Page : size_t { Browsers, Windows, Plugins };
enum BrowserPage : size_t { IE, Firefox, Netscape, Opera };

// The section inside each .tw file that holds Description and Selected.
constexpr const char* kPluginSection = "Information";
constexpr int kListWidth = 449;

ui::WindowSpec OptionsSpec(ui::Window& owner) {
    return {.caption = "Options",
            .clientWidth = 497,
            .clientHeight = 379,
            .owner = &owner,
            .className = "TFrmOptions"};
}

// Check boxes stand 26 pixels apart on every tab.
ui::Rect BoxRow(int row) { return {32, 76 + row * 26, 280, 20}; }
// Windows tab rows start higher and further left than browser rows; row 7 is at y 44 + 7 × 26 =
// 226.
ui::Rect WindowsRow(int row) { return {24, 44 + row * 26, 300, 20}; }
// Keep buttons use rows 2 and 3, beside the cookie and address bar boxes and 4 pixels above them
// (72 against 76).
ui::Rect KeepButtonRow(int row) { return {320, 72 + row * 26, 80, 27}; }

ui::ListViewStyle PluginListStyle() {
    ui::ListViewStyle style;
    // The first column half the list less 30 pixels, the second the rest.
    const int first = kListWidth / 2 - 30;
    // Integer division gives 449 / 2 = 224, so the first column is 194 pixels wide and the second
    // 255.
    style.columns = {{"Plug-Ins Name", first}, {"Function", kListWidth - first}};
    style.checkBoxes = true;
    style.gridLines = true;
    style.rowSelect = true;
    return style;
}

// Compares character by character after std::tolower, so "alpha" sorts before "Beta" and a prefix
// sorts before any longer text.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

TFrmOptions::TFrmOptions(ui::Window& owner)
    : Window(OptionsSpec(owner)),
      PageControl(*this, {8, 8, 481, 326}, {"Browsers", "Windows", "Plug-ins"}),
      PgcBrowser(*this, {16, 36, 465, 290}, {"Internet Explorer / MSN / AOL", "Firefox", "Netscape", "Opera"},
                 &PageControl),
      ChkIECache(*this, BoxRow(0), "Erase Cache (Temporary Internet Files)"),
      ChkIEHistory(*this, BoxRow(1), "Erase Browser History"),
      ChkIECookies(*this, BoxRow(2), "Erase Cookies"),
      BtnIECookiesOption(*this, KeepButtonRow(2), "Keep ..."),
      ChkIEAddressBar(*this, BoxRow(3), "Erase Address Bar History"),
      BtnTypedURLOption(*this, KeepButtonRow(3), "Keep ..."),
      ChkIEPassword(*this, BoxRow(4), "Erase AutoComplete Passwords"),
      ChkIEFormData(*this, BoxRow(5), "Erase AutoComplete Form Data"),
      ChkIndexDat(*this, BoxRow(6), "Erase index.dat"),
      ChkFirefoxCache(*this, BoxRow(0), "Erase Cache (Temporary Internet Files)"),
      ChkFirefoxHistory(*this, BoxRow(1), "Erase Browser History and Address Bar History"),
      ChkFirefoxCookies(*this, BoxRow(2), "Erase Cookies"),
      ChkFirefoxFormData(*this, BoxRow(3), "Erase AutoComplete Form Data and Passwords"),
      ChkNetscapeCache(*this, BoxRow(0), "Erase Cache (Temporary Internet Files)"),
      ChkNetscapeHistory(*this, BoxRow(1), "Erase Browser History and Address Bar History"),
      ChkNetscapeCookies(*this, BoxRow(2), "Erase Cookies"),
      ChkNetscapeFormData(*this, BoxRow(3), "Erase AutoComplete Form Data and  Passwords"),
      ChkOperaCache(*this, BoxRow(0), "Erase Cache (Temporary Internet Files)"),
      ChkOperaCookies(*this, BoxRow(1), "Erase Cookies"),
      ChkOperaAddressBar(*this, BoxRow(2), "Erase History and Address Bar History"),
      ChkRecycleBin(*this, WindowsRow(0), "Erase Recycle Bin"),
      ChkTmpDirectory(*this, WindowsRow(1), "Erase Windows Temporary Files Directory"),
      ChkRecentDoc(*this, WindowsRow(2), "Erase Recent Documents History"),
      ChkRunMenu(*this, WindowsRow(3), "Erase Start Menu Run History"),
      ChkSearchMenu(*this, WindowsRow(4), "Erase Start Menu Search History "),
      ChkDialogHistory(*this, WindowsRow(5), "Erase Open/Save Dialog Box History "),
      ChkClipboard(*this, WindowsRow(6), "Erase Windows Clipboard"),
      ChkSwapFile(*this, WindowsRow(7), "Erase Windows Swap File"),
      Label1(*this, {24, 40, 400, 16}, "Select the plugins you want to execute"),
      LvwPlugins(*this, {24, 60, kListWidth, 262}, PluginListStyle()),
      BtnOK(*this, {320, 344, 80, 27}, "OK", ui::ButtonRole::Default),
      BtnCancel(*this, {408, 344, 80, 27}, "Cancel") {
    // PgcBrowser is created with PageControl as its parent and then placed on the Browsers tab;
    // its own pages hold the per-browser boxes.
    PageControl.place(Browsers, PgcBrowser);
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &ChkIECache, &ChkIEHistory, &ChkIECookies, &BtnIECookiesOption, &ChkIEAddressBar, &BtnTypedURLOption,
             &ChkIEPassword, &ChkIEFormData, &ChkIndexDat})
        PgcBrowser.place(IE, *control);
    for (ui::Control* control : std::initializer_list<ui::Control*>{&ChkFirefoxCache, &ChkFirefoxHistory,
                                                                    &ChkFirefoxCookies, &ChkFirefoxFormData})
        PgcBrowser.place(Firefox, *control);
    for (ui::Control* control : std::initializer_list<ui::Control*>{&ChkNetscapeCache, &ChkNetscapeHistory,
                                                                    &ChkNetscapeCookies, &ChkNetscapeFormData})
        PgcBrowser.place(Netscape, *control);
    for (ui::Control* control :
         std::initializer_list<ui::Control*>{&ChkOperaCache, &ChkOperaCookies, &ChkOperaAddressBar})
        PgcBrowser.place(Opera, *control);
    for (ui::Control* control :
         std::initializer_list<ui::Control*>{&ChkRecycleBin, &ChkTmpDirectory, &ChkRecentDoc, &ChkRunMenu,
                                             &ChkSearchMenu, &ChkDialogHistory, &ChkClipboard, &ChkSwapFile})
        PageControl.place(Windows, *control);
    PageControl.place(Plugins, Label1);
    PageControl.place(Plugins, LvwPlugins);

    BtnIECookiesOption.onClick = [this] { BtnIECookiesOptionClick(); };
    BtnTypedURLOption.onClick = [this] { BtnTypedURLOptionClick(); };
    BtnOK.onClick = [this] { BtnOKClick(); };
    BtnCancel.onClick = [this] { BtnCancelClick(); };
    FormCreate();
}

// Built anew on each call from pointers to this dialog's members. The order here is the order of
// reads and writes, not the order on screen. A check box missing from this list is never loaded or
// saved.
std::vector<TFrmOptions::Switch> TFrmOptions::Switches() {
    return {
        {&ChkIECache, item::IECache},
        {&ChkIEHistory, item::IEHistory},
        {&ChkIECookies, item::IECookies},
        {&ChkIEAddressBar, item::IEAddressBarHistory},
        {&ChkIEPassword, item::IEAutoPassword},
        {&ChkIEFormData, item::IEAutoFormData},
        {&ChkIndexDat, item::IEIndexDat},
        {&ChkFirefoxCache, item::FirefoxCache},
        {&ChkFirefoxCookies, item::FirefoxCookies},
        {&ChkFirefoxFormData, item::FirefoxAutoFormData},
        {&ChkFirefoxHistory, item::FirefoxHistory},
        {&ChkNetscapeCache, item::NetscapeCache},
        {&ChkNetscapeCookies, item::NetscapeCookies},
        {&ChkNetscapeFormData, item::NetscapeAutoFormData},
        {&ChkNetscapeHistory, item::NetscapeHistory},
        {&ChkOperaCache, item::OperaCache},
        {&ChkOperaCookies, item::OperaCookies},
        {&ChkOperaAddressBar, item::OperaAddressBarHistory},
        {&ChkRecycleBin, item::WindowsRecycleBin},
        {&ChkTmpDirectory, item::WindowsTempFolder},
        {&ChkRecentDoc, item::WindowsRecentDoc},
        {&ChkRunMenu, item::WindowsRunMenu},
        {&ChkSearchMenu, item::WindowsSearchMenu},
        {&ChkDialogHistory, item::WindowsDialogHistory},
        {&ChkClipboard, item::WindowsClipBoard},
        {&ChkSwapFile, item::WindowsSwapFile},
    };
}

void TFrmOptions::FormCreate() {
    PageControl.setActivePage(Browsers);
    PgcBrowser.setActivePage(IE);
    const settings::IniFile ini(settings::SettingsFilePath());
    for (const Switch& entry : Switches()) entry.box->setChecked(settings::readSetting(ini, entry.setting));
    ListPlugins();
}

void TFrmOptions::ListPlugins() {
    const std::string folder = PluginFolderPath();
    const auto entries = platform::listFiles(folder + "*.tw");
    // When the folder cannot be listed the plug-in list stays empty, and OK then writes no plug-in
    // file.
    if (!entries) return;
    struct Row {
        std::string caption, description;
        bool selected;
    };
    std::vector<Row> rows;
    for (const auto& entry : *entries) {
        // Also "." and "..", which the mask may match on some systems.
        if (entry.name.empty() || entry.name.front() == '.') continue;
        const settings::IniFile plugin(folder + entry.name);
        // Drops the last three characters, the ".tw", so "Cleaner.tw" gives "Cleaner"; a name of
        // three characters or fewer gives an empty caption.
        const std::string caption = entry.name.size() > 3 ? entry.name.substr(0, entry.name.size() - 3) : "";
        rows.push_back({caption, plugin.readString(kPluginSection, "Description", ""),
                        plugin.readBool(kPluginSection, "Selected", false)});
    }
    // The list keeps its rows sorted by caption, as a sorted list view does.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return LessIgnoringCase(a.caption, b.caption); });
    for (const Row& row : rows) {
        // addRow returns the index of the new row, which is then used to set that row's check box.
        const size_t added = LvwPlugins.addRow({row.caption, row.description});
        LvwPlugins.setChecked(added, row.selected);
    }
}

void TFrmOptions::BtnOKClick() {
    settings::IniFile ini(settings::SettingsFilePath());
    for (const Switch& entry : Switches()) settings::writeSetting(ini, entry.setting, entry.box->checked());
    const std::string folder = PluginFolderPath();
    // Each file name is rebuilt as the caption plus ".tw", the reverse of the cut in ListPlugins.
    // Only Selected is written back; Description stays as it was.
    for (size_t row = 0; row < LvwPlugins.rowCount(); ++row) {
        settings::IniFile plugin(folder + LvwPlugins.cell(row, 0) + ".tw");
        plugin.writeBool(kPluginSection, "Selected", LvwPlugins.checked(row));
    }
    close();
}

void TFrmOptions::BtnCancelClick() { close(); }

void TFrmOptions::BtnIECookiesOptionClick() {
    // The erase box is checked before the keep dialog opens, so it stays checked even if that
    // dialog is cancelled. The box itself is saved only by this dialog's OK.
    ChkIECookies.setChecked(true);
    TFrmIECookies keepList(*this);
    keepList.showModal();
}

void TFrmOptions::BtnTypedURLOptionClick() {
    ChkIEAddressBar.setChecked(true);
    TFrmIEAddressBarHistory keepList(*this);
    keepList.showModal();
}

// Enter clicks BtnOK and Esc clicks BtnCancel, as in the Miscellaneous dialog.
bool TFrmOptions::onMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return settings::HandleDialogKeys(message, wParam, lParam, BtnOK, BtnCancel);
}
