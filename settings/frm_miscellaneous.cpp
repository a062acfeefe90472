/*
 * Builds the three-tab Miscellaneous dialog and loads section Miscellaneous into it. It keeps
 * dependent controls in step while the user edits. On OK it writes every control back and applies
 * the result to the registry Run value, the main window's tray icon and its schedule timer. Two
 * edit boxes capture hot keys: each key press rebuilds the text from the key and the modifiers
 * held down, and each release clears text that names no complete combination. The Options buttons
 * open their own modal dialogs owned by this one.
 */
#include "settings/frm_miscellaneous.h"

#include <initializer_list>

#include "app/frm_main.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "settings/dialog_keys.h"
#include "settings/frm_bosskey_option.h"
#include "settings/frm_shutdown_options.h"
#include "settings/ini_file.h"
#include "settings/schema.h"

namespace ui = platform::ui;
namespace misc = settings::misc;

namespace {

// Tab indexes in the order of the PageControl captions given in the constructor.
enum Page : size_t { General, Security, Schedule };

constexpr uint32_t kFirstFunctionKey = 112;  // F1
constexpr uint32_t kLastFunctionKey = 123;   // F12

// The twelve function keys have consecutive virtual-key codes, so one range test covers F1 to F12.
bool IsFunctionKey(uint32_t key) { return key >= kFirstFunctionKey && key <= kLastFunctionKey; }

ui::WindowSpec MiscellaneousSpec(ui::Window& owner) {
    return {.caption = "Miscellaneous settings",
            .clientWidth = 507,
            .clientHeight = 298,
            .owner = &owner,
            .className = "TFrmMiscellaneous"};
}

}  // namespace

// Modifiers are always written in the order Ctrl, Shift, Alt, whatever order they were pressed in.
// A digit or letter is appended only behind a modifier, so A alone gives "" and Ctrl+Alt+B gives
// "Ctrl+Alt+B". A function key is appended with or without modifiers. Any other key leaves only
// the prefix, so Ctrl with Tab gives "Ctrl+".
std::string HotKeyTextOnKeyDown(uint32_t virtualKey, ui::KeyModifiers modifiers) {
    std::string text;
    if (modifiers.ctrl) text = "Ctrl+";
    if (modifiers.shift) text += "Shift+";
    if (modifiers.alt) text += "Alt+";
    const bool digit = virtualKey >= '0' && virtualKey <= '9';
    const bool letter = virtualKey >= 'A' && virtualKey <= 'Z';
    if ((digit || letter) && !text.empty()) {
        text += static_cast<char>(virtualKey);
    } else if (IsFunctionKey(virtualKey)) {
        // Subtracting 111 numbers the keys from 1: code 112 gives "F1" and 120 gives "F9".
        text += "F" + std::to_string(virtualKey - 111);
    }
    return text;
}

// A text ending in '+' names modifiers only and is cleared. A text without '+' survives only the
// release of a function key, so "F9" stays when F9 is released and "" stays "". The released key
// decides this, not the key named in the text.
std::string HotKeyTextOnKeyUp(const std::string& text, uint32_t virtualKey) {
    if (!text.empty() && text.back() == '+') return "";
    if (text.find('+') == std::string::npos && !IsFunctionKey(virtualKey)) return "";
    return text;
}

// Members are built in declaration order, not list order. MethodGroup is absent from the list but
// declared before RbnDOD, so it is default-constructed and exists when the four radio buttons join
// it. main_ is used only by BtnOKClick.
TFrmMiscellaneous::TFrmMiscellaneous(TFrmMain& mainWindow)
    : Window(MiscellaneousSpec(mainWindow)),
      PageControl(*this, {8, 8, 491, 244}, {"General", "Security", "Schedule"}),
      ChkSystemStart(*this, {24, 40, 300, 20}, "Start automatically with Windows"),
      ChkStealthMode(*this, {24, 64, 300, 20}, "Run in stealth mode"),
      Label1(*this, {42, 86, 440, 30},
             "In stealth mode,  Quillmoor doesn't show an icon on the system tray, but it still works in the "
             "background."),
      Label7(*this, {42, 121, 70, 16}, "Stealth key: "),
      EdtStealthKey(*this, {116, 118, 150, 21}, "Ctrl+Alt+S", {.keyCapture = true}),
      ChkBossKey(*this, {24, 146, 300, 20}, "Enable boss key"),
      Label2(*this, {42, 168, 440, 30},
             "Boss key will let you hide and restore the applications on your screen,  it will prevent uninvited "
             "persons from seeing your sensitive information. "),
      Label3(*this, {42, 207, 70, 16}, "Boss key: "),
      EdtBossKey(*this, {116, 204, 150, 21}, "Ctrl+Alt+B", {.keyCapture = true}),
      BtnBosskeyOptions(*this, {276, 201, 80, 27}, "Options"),
      Label5(*this, {24, 38, 460, 56},
             "Quillmoor overwrites each file it deletes with random characters and make it unrevoverable. Please "
             "select the sanitize method you want. The more times a file is overwritten, the higher the security, "
             "and the longer the wash will take.  "),
      RbnDOD(*this, {24, 100, 460, 20},
             "DoD 5520.22-M Standard (Recommended), it overwrites the deleted files 3 times.", MethodGroup),
      RbnNSA(*this, {24, 124, 460, 20}, "NSA Standard, it overwrites the deleted files 7 times.", MethodGroup),
      RbnGutmann(*this, {24, 148, 460, 20}, "Gutmann Method, it overwrites the deleted files 35 times.",
                 MethodGroup),
      RbnRandom(*this, {24, 172, 230, 20}, "Random, it overwites the deleted files", MethodGroup),
      EdtTimes(*this, {258, 171, 60, 21}, "2", {.spinNumber = true}),
      Label6(*this, {326, 174, 40, 16}, "times"),
      Label4(*this, {24, 40, 300, 16}, "Erase tracks at the following time: "),
      ChkWindowsStartErase(*this, {24, 66, 200, 20}, "Windows startup"),
      ChkWindowsShutdown(*this, {24, 94, 200, 20}, "Windows shutdown"),
      BtnShutdownOptions(*this, {232, 90, 80, 27}, "Options"),
      ChkInterval(*this, {24, 126, 120, 20}, "Erase privacy"),
      CboSchedule(*this, {150, 124, 162, 120},
                  {"Every 15 minutes", "Every 30 minutes", "Every hour", "Every 8 hours", "Once a day"}),
      ChkBrowserClose(*this, {24, 156, 200, 20}, "Browsers close"),
      BtnOK(*this, {334, 262, 80, 27}, "OK", ui::ButtonRole::Default),
      BtnCanel(*this, {420, 262, 80, 27}, "Canel"),
      main_(mainWindow) {
    // Controls on different tabs share coordinates (Label5 on Security and ChkSystemStart on
    // General both sit near y 40), so placing each one on its page is what keeps them apart.
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &ChkSystemStart, &ChkStealthMode, &Label1, &Label7, &EdtStealthKey, &ChkBossKey, &Label2, &Label3,
             &EdtBossKey, &BtnBosskeyOptions})
        PageControl.place(General, *control);
    for (ui::Control* control : std::initializer_list<ui::Control*>{&Label5, &RbnDOD, &RbnNSA, &RbnGutmann,
                                                                    &RbnRandom, &EdtTimes, &Label6})
        PageControl.place(Security, *control);
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &Label4, &ChkWindowsStartErase, &ChkWindowsShutdown, &BtnShutdownOptions, &ChkInterval, &CboSchedule})
        PageControl.place(Schedule, *control);
    // ChkBrowserClose is on no tab and is hidden, yet FormCreate loads it and BtnOKClick saves it,
    // so its stored value passes through unchanged.
    ChkBrowserClose.setVisible(false);

    ChkSystemStart.onChange = [this] { ChkSystemStartClick(); };
    ChkWindowsStartErase.onChange = [this] { ChkWindowsStartEraseClick(); };
    ChkBossKey.onChange = [this] { ChkBossKeyClick(); };
    RbnDOD.onChange = [this] { RbnDODClick(); };
    RbnNSA.onChange = [this] { RbnNSAClick(); };
    RbnGutmann.onChange = [this] { RbnGutmannClick(); };
    RbnRandom.onChange = [this] { RbnRandomClick(); };
    EdtTimes.onEnter = [this] { EdtTimesEnter(); };
    ChkInterval.onChange = [this] { ChkIntervalClick(); };
    // Both capture boxes get the same key and mouse handlers, so the stealth key and the boss key
    // are edited in the same way.
    EdtBossKey.onKeyDown = [this](uint32_t key, ui::KeyModifiers down) { EdtBossKeyKeyDown(key, down); };
    EdtBossKey.onKeyUp = [this](uint32_t key) { EdtBossKeyKeyUp(key); };
    EdtBossKey.onMouseMove = [this] { EdtBossKeyMouseMove(); };
    EdtStealthKey.onKeyDown = [this](uint32_t key, ui::KeyModifiers down) { EdtStealthKeyKeyDown(key, down); };
    EdtStealthKey.onKeyUp = [this](uint32_t key) { EdtStealthKeyKeyUp(key); };
    EdtStealthKey.onMouseMove = [this] { EdtStealthKeyMouseMove(); };
    BtnBosskeyOptions.onClick = [this] { BtnBosskeyOptionsClick(); };
    BtnShutdownOptions.onClick = [this] { BtnShutdownOptionsClick(); };
    BtnOK.onClick = [this] { BtnOKClick(); };
    BtnCanel.onClick = [this] { BtnCanelClick(); };

    FormCreate();
}

void TFrmMiscellaneous::FormCreate() {
    PageControl.setActivePage(General);
    const settings::IniFile ini(settings::SettingsFilePath());

    ChkSystemStart.setChecked(settings::readSetting(ini, misc::SystemStart));
    ChkStealthMode.setChecked(settings::readSetting(ini, misc::StealthMode));
    EdtStealthKey.setText(settings::readSetting(ini, misc::StealthKey));
    ChkBossKey.setChecked(settings::readSetting(ini, misc::EnableBosskey));
    // The boss key box and its Options button follow the loaded check box; ChkBossKeyClick keeps
    // them in step afterwards.
    EdtBossKey.setEnabled(ChkBossKey.checked());
    BtnBosskeyOptions.setEnabled(ChkBossKey.checked());
    EdtBossKey.setText(settings::readSetting(ini, misc::BossKey));

    // Exact comparison, letter case included; every other text is Random.
    const std::string method = settings::readSetting(ini, misc::SecurityLevel);
    if (method == settings::wipe_method::DoD) {
        RbnDOD.setChecked(true);
    } else if (method == settings::wipe_method::NSA) {
        RbnNSA.setChecked(true);
    } else if (method == settings::wipe_method::Gutmann) {
        RbnGutmann.setChecked(true);
    } else {
        RbnRandom.setChecked(true);
    }
    // The repeat count is loaded as text whatever the method; only whether its box is enabled
    // depends on Random.
    EdtTimes.setText(settings::readSetting(ini, misc::RandomRepeatedTimeText));
    EdtTimes.setEnabled(RbnRandom.checked());

    ChkWindowsStartErase.setChecked(settings::readSetting(ini, misc::SystemStartErase));
    ChkWindowsShutdown.setChecked(settings::readSetting(ini, misc::SystemShutdownErase));
    ChkBrowserClose.setChecked(settings::readSetting(ini, misc::BrowserCloseErase));
    ChkInterval.setChecked(settings::readSetting(ini, misc::CustomIntervalErase));
    // The stored number is used directly as the combo index: 0 is "Every 15 minutes" and 4 is
    // "Once a day".
    CboSchedule.setItemIndex(settings::readSetting(ini, misc::CustomInterval));
    CboSchedule.setEnabled(ChkInterval.checked());
}

void TFrmMiscellaneous::BtnOKClick() {
    settings::IniFile ini(settings::SettingsFilePath());
    settings::writeSetting(ini, misc::SystemStart, ChkSystemStart.checked());

    // A Run key that cannot be opened leaves the value as it was.
    if (auto run = platform::RegKey::create(settings::AutostartRoot, settings::AutostartKey)) {
        if (ChkSystemStart.checked()) {
            run->writeString(settings::AutostartValueName,
                             settings::AutostartCommand(platform::executablePath(), ChkWindowsStartErase.checked()));
        } else {
            run->deleteValue(settings::AutostartValueName);
        }
    }

    settings::writeSetting(ini, misc::StealthMode, ChkStealthMode.checked());
    // The icon is added or deleted only when the box and TrayIconShown disagree, so repeated OKs
    // never add or delete it twice; TrayIconShown is then set from the box either way.
    if (ChkStealthMode.checked() && main_.TrayIconShown) {
        ui::deleteTrayIcon(main_.TrayIconData);
    } else if (!ChkStealthMode.checked() && !main_.TrayIconShown) {
        ui::addTrayIcon(main_.TrayIconData);
    }
    main_.TrayIconShown = !ChkStealthMode.checked();

    settings::writeSetting(ini, misc::StealthKey, EdtStealthKey.text());
    settings::writeSetting(ini, misc::EnableBosskey, ChkBossKey.checked());
    settings::writeSetting(ini, misc::BossKey, EdtBossKey.text());

    // Takes the first checked button in this order; with none checked, Random is stored.
    const char* method = RbnDOD.checked()       ? settings::wipe_method::DoD
                         : RbnNSA.checked()     ? settings::wipe_method::NSA
                         : RbnGutmann.checked() ? settings::wipe_method::Gutmann
                                                : settings::wipe_method::Random;
    settings::writeSetting(ini, misc::SecurityLevel, method);
    // The text as it stands, also empty or negative.
    settings::writeSetting(ini, misc::RandomRepeatedTimeText, EdtTimes.text());

    settings::writeSetting(ini, misc::SystemStartErase, ChkWindowsStartErase.checked());
    settings::writeSetting(ini, misc::SystemShutdownErase, ChkWindowsShutdown.checked());
    settings::writeSetting(ini, misc::BrowserCloseErase, ChkBrowserClose.checked());
    settings::writeSetting(ini, misc::CustomIntervalErase, ChkInterval.checked());
    settings::writeSetting(ini, misc::CustomInterval, CboSchedule.itemIndex());

    // The timer follows what the file now says.
    main_.SetScheduleTimer(settings::readSetting(ini, misc::CustomIntervalErase),
                           settings::readSetting(ini, misc::CustomInterval));
    close();
}

void TFrmMiscellaneous::BtnCanelClick() { close(); }

// Erasing at Windows startup needs autostart, so unchecking autostart also clears the erase box.
void TFrmMiscellaneous::ChkSystemStartClick() {
    if (!ChkSystemStart.checked()) ChkWindowsStartErase.setChecked(false);
}

// The reverse of ChkSystemStartClick: checking the erase box turns autostart on.
void TFrmMiscellaneous::ChkWindowsStartEraseClick() {
    if (ChkWindowsStartErase.checked()) ChkSystemStart.setChecked(true);
}

void TFrmMiscellaneous::ChkBossKeyClick() {
    EdtBossKey.setEnabled(ChkBossKey.checked());
    BtnBosskeyOptions.setEnabled(ChkBossKey.checked());
}

// Each radio handler acts only while its own button is checked, so EdtTimes is enabled exactly
// while Random is selected.
void TFrmMiscellaneous::RbnDODClick() {
    if (RbnDOD.checked()) EdtTimes.setEnabled(false);
}

void TFrmMiscellaneous::RbnNSAClick() {
    if (RbnNSA.checked()) EdtTimes.setEnabled(false);
}

void TFrmMiscellaneous::RbnGutmannClick() {
    if (RbnGutmann.checked()) EdtTimes.setEnabled(false);
}

void TFrmMiscellaneous::RbnRandomClick() {
    if (RbnRandom.checked()) EdtTimes.setEnabled(true);
}

// Selecting all on entry lets a typed number replace the old count instead of adding to it.
void TFrmMiscellaneous::EdtTimesEnter() { EdtTimes.selectAll(); }

void TFrmMiscellaneous::ChkIntervalClick() { CboSchedule.setEnabled(ChkInterval.checked()); }

void TFrmMiscellaneous::EdtBossKeyKeyDown(uint32_t virtualKey, ui::KeyModifiers modifiers) {
    EdtBossKey.setText(HotKeyTextOnKeyDown(virtualKey, modifiers));
}

void TFrmMiscellaneous::EdtBossKeyKeyUp(uint32_t virtualKey) {
    EdtBossKey.setText(HotKeyTextOnKeyUp(EdtBossKey.text(), virtualKey));
}

// Moving the mouse over a capture box gives it the focus, so key presses reach it without a click.
void TFrmMiscellaneous::EdtBossKeyMouseMove() { EdtBossKey.setFocus(); }

void TFrmMiscellaneous::EdtStealthKeyKeyDown(uint32_t virtualKey, ui::KeyModifiers modifiers) {
    EdtStealthKey.setText(HotKeyTextOnKeyDown(virtualKey, modifiers));
}

void TFrmMiscellaneous::EdtStealthKeyKeyUp(uint32_t virtualKey) {
    EdtStealthKey.setText(HotKeyTextOnKeyUp(EdtStealthKey.text(), virtualKey));
}

void TFrmMiscellaneous::EdtStealthKeyMouseMove() { EdtStealthKey.setFocus(); }

// The options dialog lives on the stack until showModal returns. Its own OK writes the settings
// file at once, whether this dialog later ends with OK or Canel.
void TFrmMiscellaneous::BtnBosskeyOptionsClick() {
    TFrmBosskeyOption options(*this);
    options.showModal();
}

void TFrmMiscellaneous::BtnShutdownOptionsClick() {
    TFrmShutdownOptions options(*this);
    options.showModal();
}

// Enter and Esc click OK and Canel; every other message returns false and goes on to default
// handling.
bool TFrmMiscellaneous::onMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return settings::HandleDialogKeys(message, wParam, lParam, BtnOK, BtnCanel);
}
