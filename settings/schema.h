// The names, kinds and defaults of everything the settings file holds, and
// the registry value that makes Windows start the program. Readers and
// writers take their section, key and default from here.
#pragma once

#include <cstdint>
#include <string>

#include "platform/registry.h"
#include "settings/ini_file.h"

namespace settings {

// A key with its reader's default.
struct BoolSetting {
    const char* section;
    const char* key;
    bool defaultValue;
};
struct IntSetting {
    const char* section;
    const char* key;
    int32_t defaultValue;
};
struct StringSetting {
    const char* section;
    const char* key;
    const char* defaultValue;
};

inline bool readSetting(const IniFile& file, const BoolSetting& s) {
    return file.readBool(s.section, s.key, s.defaultValue);
}
inline int32_t readSetting(const IniFile& file, const IntSetting& s) {
    return file.readInteger(s.section, s.key, s.defaultValue);
}
inline std::string readSetting(const IniFile& file, const StringSetting& s) {
    return file.readString(s.section, s.key, s.defaultValue);
}
inline void writeSetting(IniFile& file, const BoolSetting& s, bool value) {
    file.writeBool(s.section, s.key, value);
}
inline void writeSetting(IniFile& file, const IntSetting& s, int32_t value) {
    file.writeInteger(s.section, s.key, value);
}
inline void writeSetting(IniFile& file, const StringSetting& s, const std::string& value) {
    file.writeString(s.section, s.key, value);
}

// ---- Sections ---------------------------------------------------------------

namespace section {
inline constexpr const char* IE = "IE";
inline constexpr const char* Firefox = "Firefox";
inline constexpr const char* Netscape = "Netscape";
inline constexpr const char* Opera = "OPera";  // spelled so in the file
inline constexpr const char* Windows = "Windows";
inline constexpr const char* Miscellaneous = "Miscellaneous";
// Lists: kept cookie file names and typed addresses (keys 0, 1, ...), and
// "program=flag,window class" lines for the boss key.
inline constexpr const char* IECookies = "IECookies";
inline constexpr const char* IEAddressBar = "IEAddressBar";
inline constexpr const char* BossKeyHiddenPrograms = "BossKeyHiddenPrograms";
}  // namespace section

// ---- Erase-item switches (Booleans) -----------------------------------------

namespace erase_item {
inline constexpr BoolSetting IECache{section::IE, "Cache", true};
inline constexpr BoolSetting IEHistory{section::IE, "History", true};
inline constexpr BoolSetting IECookies{section::IE, "Cookies", true};
inline constexpr BoolSetting IEAddressBarHistory{section::IE, "AddressBarHistory", true};
inline constexpr BoolSetting IEAutoPassword{section::IE, "AutoPassword", false};
inline constexpr BoolSetting IEAutoFormData{section::IE, "AutoFormData", false};
inline constexpr BoolSetting IEIndexDat{section::IE, "IndexDat", true};
inline constexpr BoolSetting FirefoxCache{section::Firefox, "Cache", true};
inline constexpr BoolSetting FirefoxCookies{section::Firefox, "Cookies", true};
inline constexpr BoolSetting FirefoxAutoFormData{section::Firefox, "AutoFormData", true};
inline constexpr BoolSetting FirefoxHistory{section::Firefox, "History", true};
inline constexpr BoolSetting NetscapeCache{section::Netscape, "Cache", true};
inline constexpr BoolSetting NetscapeCookies{section::Netscape, "Cookies", true};
inline constexpr BoolSetting NetscapeAutoFormData{section::Netscape, "AutoFormData", true};
inline constexpr BoolSetting NetscapeHistory{section::Netscape, "History", true};
inline constexpr BoolSetting OperaCache{section::Opera, "Cache", true};
inline constexpr BoolSetting OperaCookies{section::Opera, "Cookies", true};
inline constexpr BoolSetting OperaAddressBarHistory{section::Opera, "AddressBarHistory", true};
inline constexpr BoolSetting WindowsRecycleBin{section::Windows, "RecycleBin", true};
inline constexpr BoolSetting WindowsTempFolder{section::Windows, "TempFolder", true};
inline constexpr BoolSetting WindowsRecentDoc{section::Windows, "RecentDoc", true};
inline constexpr BoolSetting WindowsRunMenu{section::Windows, "RunMenu", false};
inline constexpr BoolSetting WindowsSearchMenu{section::Windows, "SearchMenu", false};
inline constexpr BoolSetting WindowsDialogHistory{section::Windows, "DialogHistory", true};
inline constexpr BoolSetting WindowsClipBoard{section::Windows, "ClipBoard", true};
inline constexpr BoolSetting WindowsSwapFile{section::Windows, "SwapFile", false};
}  // namespace erase_item

// The 26 switches in the order of the table above (the erase run's order).
inline constexpr BoolSetting EraseItemSwitches[] = {
    erase_item::IECache,           erase_item::IEHistory,
    erase_item::IECookies,         erase_item::IEAddressBarHistory,
    erase_item::IEAutoPassword,    erase_item::IEAutoFormData,
    erase_item::IEIndexDat,        erase_item::FirefoxCache,
    erase_item::FirefoxCookies,    erase_item::FirefoxAutoFormData,
    erase_item::FirefoxHistory,    erase_item::NetscapeCache,
    erase_item::NetscapeCookies,   erase_item::NetscapeAutoFormData,
    erase_item::NetscapeHistory,   erase_item::OperaCache,
    erase_item::OperaCookies,      erase_item::OperaAddressBarHistory,
    erase_item::WindowsRecycleBin, erase_item::WindowsTempFolder,
    erase_item::WindowsRecentDoc,  erase_item::WindowsRunMenu,
    erase_item::WindowsSearchMenu, erase_item::WindowsDialogHistory,
    erase_item::WindowsClipBoard,  erase_item::WindowsSwapFile,
};

// ---- [Miscellaneous] ----------------------------------------------------------

namespace misc {
inline constexpr BoolSetting SystemStart{section::Miscellaneous, "SystemStart", true};
inline constexpr BoolSetting StealthMode{section::Miscellaneous, "StealthMode", false};
inline constexpr StringSetting StealthKey{section::Miscellaneous, "StealthKey", "Ctrl+Alt+S"};
inline constexpr BoolSetting EnableBosskey{section::Miscellaneous, "EnableBosskey", false};
inline constexpr StringSetting BossKey{section::Miscellaneous, "BossKey", "Ctrl+Alt+B"};
inline constexpr StringSetting SecurityLevel{section::Miscellaneous, "SecurityLevel", "DoD"};
// Three readers, three defaults: the dialog shows the text, the erase run
// and the file shredder read a number.
inline constexpr StringSetting RandomRepeatedTimeText{section::Miscellaneous, "RandomRepeatedTime", "2"};
inline constexpr IntSetting RandomRepeatedTimeEraseRun{section::Miscellaneous, "RandomRepeatedTime", 2};
inline constexpr IntSetting RandomRepeatedTimeShredder{section::Miscellaneous, "RandomRepeatedTime", 3};
inline constexpr BoolSetting SystemStartErase{section::Miscellaneous, "SystemStartErase", false};
inline constexpr BoolSetting SystemShutdownErase{section::Miscellaneous, "SystemShutdownErase", false};
inline constexpr BoolSetting BrowserCloseErase{section::Miscellaneous, "BrowserCloseErase", false};
inline constexpr BoolSetting CustomIntervalErase{section::Miscellaneous, "CustomIntervalErase", false};
// Index of the interval list; -1 when the dialog had no entry selected.
inline constexpr IntSetting CustomInterval{section::Miscellaneous, "CustomInterval", 0};
inline constexpr StringSetting SystemShutdownOption{section::Miscellaneous, "SystemShutdownOption",
                                                    "ShowWindow"};
}  // namespace misc

// Values of SecurityLevel; readers compare exactly and take any other text
// as Random.
namespace wipe_method {
inline constexpr const char* DoD = "DoD";
inline constexpr const char* NSA = "NSA";
inline constexpr const char* Gutmann = "Gutmann";
inline constexpr const char* Random = "Random";
}  // namespace wipe_method

// Values of SystemShutdownOption; any other text restarts Windows.
namespace shutdown_option {
inline constexpr const char* ShowWindow = "ShowWindow";
inline constexpr const char* Shutdown = "Shutdown";
inline constexpr const char* Restart = "Restart";
}  // namespace shutdown_option

// ---- Start with Windows (registry) ------------------------------------------

inline constexpr platform::RegRoot AutostartRoot = platform::RegRoot::LocalMachine;
inline constexpr const char* AutostartKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* AutostartValueName = "Quillmoor";
inline constexpr const char* StartupArgument = "/startup";

// The data of the autostart value: the executable's path in double quotes
// (so that Windows cannot run a different program from a path with blanks),
// followed by " /startup" when erasing at Windows start-up is wanted.
inline std::string AutostartCommand(const std::string& executablePath, bool eraseAtStartup) {
    std::string command = "\"" + executablePath + "\"";
    if (eraseAtStartup) command += std::string(" ") + StartupArgument;
    return command;
}

}  // namespace settings
