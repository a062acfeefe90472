// The Options dialog: the 26 switches with their defaults and captions, the
// plug-in list, what OK writes, and the "Keep ..." buttons.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "settings/frm_keep_lists.h"
#include "settings/frm_options.h"
#include "settings/schema.h"
#include "tests/settings/dialog_fixture.h"

namespace {

namespace ui = platform::ui;
using Strings = std::vector<std::string>;

using Options = DialogTest;

// The boxes in the order of the erase-item table.
std::vector<ui::CheckBox*> Boxes(TFrmOptions& d) {
    // The order has to match settings::EraseItemSwitches entry for entry, because
    // EachBoxWritesItsOwnKey pairs boxes[index] with EraseItemSwitches[index]. A box out of place
    // would be checked against another switch's key.
    return {&d.ChkIECache,        &d.ChkIEHistory,        &d.ChkIECookies,      &d.ChkIEAddressBar,
            &d.ChkIEPassword,     &d.ChkIEFormData,       &d.ChkIndexDat,       &d.ChkFirefoxCache,
            &d.ChkFirefoxCookies, &d.ChkFirefoxFormData,  &d.ChkFirefoxHistory, &d.ChkNetscapeCache,
            &d.ChkNetscapeCookies, &d.ChkNetscapeFormData, &d.ChkNetscapeHistory, &d.ChkOperaCache,
            &d.ChkOperaCookies,   &d.ChkOperaAddressBar,  &d.ChkRecycleBin,     &d.ChkTmpDirectory,
            &d.ChkRecentDoc,      &d.ChkRunMenu,          &d.ChkSearchMenu,     &d.ChkDialogHistory,
            &d.ChkClipboard,      &d.ChkSwapFile};
}

// No settings file is written here, so every box shows its built-in default.
TEST_F(Options, WithoutSettingsFileTheDefaultSwitchesAreChecked) {
    TFrmOptions dialog(mainWindow());
    EXPECT_EQ(dialog.caption(), "Options");
    // The captions are compared exactly, including the trailing blank in "Erase Start Menu Search
    // History ". They are listed in Boxes order, because found is collected in that order.
    const Strings unchecked = {"Erase AutoComplete Passwords", "Erase AutoComplete Form Data",
                               "Erase Start Menu Run History", "Erase Start Menu Search History ",
                               "Erase Windows Swap File"};
    Strings found;
    for (ui::CheckBox* box : Boxes(dialog))
        if (!box->checked()) found.push_back(box->caption());
    EXPECT_EQ(found, unchecked);
}

// The browser tabs sit inside the outer "Browsers" page. Visibility therefore depends on both page
// controls: a box is shown only when its own tab and every enclosing page are active.
TEST_F(Options, TabsAndCaptions) {
    TFrmOptions dialog(mainWindow());
    EXPECT_EQ(dialog.PageControl.tabs(), (Strings{"Browsers", "Windows", "Plug-ins"}));
    EXPECT_EQ(dialog.PgcBrowser.tabs(), (Strings{"Internet Explorer / MSN / AOL", "Firefox", "Netscape", "Opera"}));
    EXPECT_EQ(dialog.ChkNetscapeFormData.caption(), "Erase AutoComplete Form Data and  Passwords");
    EXPECT_EQ(dialog.ChkDialogHistory.caption(), "Erase Open/Save Dialog Box History ");
    EXPECT_EQ(dialog.BtnIECookiesOption.caption(), "Keep ...");
    // The IE tab is shown; Firefox's boxes and the Windows tab are not.
    EXPECT_TRUE(dialog.ChkIECache.visible());
    EXPECT_FALSE(dialog.ChkFirefoxCache.visible());
    EXPECT_FALSE(dialog.ChkRecycleBin.visible());
    dialog.PgcBrowser.setActivePage(1);
    EXPECT_TRUE(dialog.ChkFirefoxCache.visible());
    EXPECT_FALSE(dialog.ChkIECache.visible());
    // Leaving the outer Browsers page hides the inner page control and all of its boxes.
    dialog.PageControl.setActivePage(1);
    EXPECT_TRUE(dialog.ChkRecycleBin.visible());
    EXPECT_FALSE(dialog.ChkFirefoxCache.visible());
    EXPECT_FALSE(dialog.PgcBrowser.visible());
    // Coming back restores the inner control's last active page (Firefox, index 1), not its first.
    dialog.PageControl.setActivePage(0);
    EXPECT_TRUE(dialog.ChkFirefoxCache.visible());
}

TEST_F(Options, OkWithoutChangesRewritesEverySwitchInTableOrder) {
    // SwapFile=2 is expected to read as checked, and AutoPassword=yes as unchecked. Both sections
    // already exist, so the rewrite below keeps them first and in file order.
    sim::writeFile(kSettingsPath, "[Windows]\r\nSwapFile=2\r\n[IE]\r\nCache=0\r\nAutoPassword=yes\r\n");
    TFrmOptions dialog(mainWindow());
    EXPECT_TRUE(dialog.ChkSwapFile.checked());
    EXPECT_FALSE(dialog.ChkIECache.checked());
    EXPECT_FALSE(dialog.ChkIEPassword.checked());
    // OK writes every switch as 0 or 1. Existing keys are updated in place (SwapFile=2 becomes 1)
    // and the remaining keys are appended in table order. Missing sections are appended after the
    // existing ones, with the section name spelled exactly "[OPera]".
    dialog.BtnOK.click();
    EXPECT_TRUE(dialog.closed());
    EXPECT_EQ(settingsFile(),
              "[Windows]\r\nSwapFile=1\r\nRecycleBin=1\r\nTempFolder=1\r\nRecentDoc=1\r\nRunMenu=0\r\n"
              "SearchMenu=0\r\nDialogHistory=1\r\nClipBoard=1\r\n"
              "[IE]\r\nCache=0\r\nAutoPassword=0\r\nHistory=1\r\nCookies=1\r\nAddressBarHistory=1\r\n"
              "AutoFormData=0\r\nIndexDat=1\r\n"
              "[Firefox]\r\nCache=1\r\nCookies=1\r\nAutoFormData=1\r\nHistory=1\r\n"
              "[Netscape]\r\nCache=1\r\nCookies=1\r\nAutoFormData=1\r\nHistory=1\r\n"
              "[OPera]\r\nCache=1\r\nCookies=1\r\nAddressBarHistory=1\r\n");
}

// Clicking each box once flips it from its default. After OK, every key must therefore read back
// as the opposite of its default value.
TEST_F(Options, EachBoxWritesItsOwnKey) {
    TFrmOptions dialog(mainWindow());
    const auto boxes = Boxes(dialog);
    // boxes is taken before the clicks so that the loop below indexes the same 26 pointers.
    for (ui::CheckBox* box : boxes) box->click();
    dialog.BtnOK.click();
    const settings::IniFile ini(kSettingsPath);
    for (size_t index = 0; index < boxes.size(); ++index) {
        const auto& setting = settings::EraseItemSwitches[index];
        EXPECT_EQ(ini.readBool(setting.section, setting.key, setting.defaultValue), !setting.defaultValue)
            << setting.section << " " << setting.key;
    }
}

TEST_F(Options, PluginRowsSortedByNameWithDescriptionAndCheckMark) {
    // Only "*.tw" files whose names do not start with "." are expected in the list, so
    // ".hidden.tw" and "other.txt" are left out.
    sim::writeFile(std::string(kPluginFolder) + "zeta.tw", "[Information]\r\nDescription=Last one\r\nSelected=1\r\n");
    sim::writeFile(std::string(kPluginFolder) + "abc.tw", "[Information]\r\nDescription=Trace of X\r\n");
    sim::writeFile(std::string(kPluginFolder) + "Beta.tw", "[Information]\r\nSelected=1\r\n");
    sim::writeFile(std::string(kPluginFolder) + ".hidden.tw", "[Information]\r\nDescription=Hidden\r\n");
    sim::writeFile(std::string(kPluginFolder) + "other.txt", "[Information]\r\nDescription=Other\r\n");
    TFrmOptions dialog(mainWindow());
    const auto& lvw = dialog.LvwPlugins;
    ASSERT_EQ(lvw.rowCount(), 3u);
    // Rows are sorted by name without regard to case ("abc" before "Beta" before "zeta"), and the
    // ".tw" extension is dropped. A missing Description gives an empty second cell.
    EXPECT_EQ(lvw.cells(0), (Strings{"abc", "Trace of X"}));
    EXPECT_EQ(lvw.cells(1), (Strings{"Beta", ""}));
    EXPECT_EQ(lvw.cells(2), (Strings{"zeta", "Last one"}));
    // A row is checked only where its file has Selected=1; abc.tw has no Selected key at all.
    EXPECT_FALSE(lvw.checked(0));
    EXPECT_TRUE(lvw.checked(1));
    EXPECT_TRUE(lvw.checked(2));
    ASSERT_EQ(lvw.style().columns.size(), 2u);
    EXPECT_EQ(lvw.style().columns[0].caption, "Plug-Ins Name");
    EXPECT_EQ(lvw.style().columns[1].caption, "Function");
    // The first column is half the list width minus 30, and the second takes the rest. For a width
    // of 400 that is 170 and 230.
    EXPECT_EQ(lvw.style().columns[0].width + lvw.style().columns[1].width, lvw.bounds().width);
    EXPECT_EQ(lvw.style().columns[0].width, lvw.bounds().width / 2 - 30);
    EXPECT_TRUE(lvw.style().checkBoxes);

    dialog.LvwPlugins.setChecked(0, true);
    dialog.LvwPlugins.setChecked(2, false);
    // On OK, every listed plug-in file gets Selected written as "1" or "0" from its check mark,
    // even abc.tw, which had no key before.
    dialog.BtnOK.click();
    auto selected = [](const char* name) {
        return settings::IniFile(std::string(kPluginFolder) + name).readString("Information", "Selected", "-");
    };
    EXPECT_EQ(selected("abc.tw"), "1");
    EXPECT_EQ(selected("Beta.tw"), "1");
    EXPECT_EQ(selected("zeta.tw"), "0");
    // The default "-" comes back, which shows that OK never wrote to the unlisted file.
    EXPECT_EQ(selected(".hidden.tw"), "-");
}

// The plug-in folder is never created in this test. A missing folder must yield zero rows rather
// than an error.
TEST_F(Options, MissingPluginFolderGivesAnEmptyList) {
    TFrmOptions dialog(mainWindow());
    EXPECT_EQ(dialog.LvwPlugins.rowCount(), 0u);
}

TEST_F(Options, KeepButtonChecksItsBoxAndCancelUndoesOnlyThat) {
    sim::writeFile(kSettingsPath, "[IE]\r\nCookies=0\r\nAddressBarHistory=0\r\n");
    std::vector<std::string> shown;
    // The handler plays the user in each modal "Keep ..." window: it adds "kept.txt" to the
    // right-hand list and presses OK. ASSERT_NE only leaves the lambda, not the test.
    sim::setModalHandler([&](ui::Window& window) {
        shown.push_back(window.caption());
        auto* keepList = dynamic_cast<TKeepListForm*>(&window);
        ASSERT_NE(keepList, nullptr);
        keepList->RightList.addItem("kept.txt");
        keepList->BtnOK.click();
    });
    TFrmOptions dialog(mainWindow());
    // Opening a Keep list also checks the matching erase box, even though the file stored 0 for
    // it.
    dialog.BtnIECookiesOption.click();
    EXPECT_TRUE(dialog.ChkIECookies.checked());
    dialog.BtnTypedURLOption.click();
    EXPECT_TRUE(dialog.ChkIEAddressBar.checked());
    // Cancel discards the switch changes, so both keys keep their stored 0. The keep lists that
    // the Keep windows' OK wrote stay in their own sections, keyed "0", "1" and so on.
    dialog.BtnCancel.click();
    EXPECT_TRUE(dialog.closed());
    EXPECT_EQ(shown, (Strings{"Options of IE Cookies", "Options of IE Address Bar History"}));
    EXPECT_EQ(read("IE", "Cookies"), "0");
    EXPECT_EQ(read("IE", "AddressBarHistory"), "0");
    EXPECT_EQ(read("IECookies", "0"), "kept.txt");
    EXPECT_EQ(read("IEAddressBar", "0"), "kept.txt");
}

TEST_F(Options, UnwritableSettingsFileKeepsTheDialogOpen) {
    TFrmOptions dialog(mainWindow());
    // Write protection is switched on only after construction, so the dialog still reads its
    // settings normally. Only the write on OK fails.
    sim::setWriteProtected('C', true);
    // The error propagates out of click(), and the dialog stays open because closing happens only
    // after a successful write.
    EXPECT_THROW(dialog.BtnOK.click(), platform::Error);
    EXPECT_FALSE(dialog.closed());
}

// The main window's Options button shows TFrmOptions modally. The handler accepts it at once, so
// the defaults are written; IE Cache defaults to 1.
TEST_F(Options, MainWindowButtonOpensTheDialog) {
    std::string shown;
    sim::setModalHandler([&](ui::Window& window) {
        shown = window.caption();
        dynamic_cast<TFrmOptions&>(window).BtnOK.click();
    });
    mainWindow().BtnOptions.click();
    EXPECT_EQ(shown, "Options");
    EXPECT_EQ(read("IE", "Cache"), "1");
}

}  // namespace
