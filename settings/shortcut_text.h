// The text form of a hot key in the settings file ("Ctrl+Alt+B") and its
// reading into the modifiers and virtual-key code that RegisterHotKey takes.
#pragma once

#include <cstdint>
#include <string_view>

namespace settings {

struct HotKeyCombination {
    uint32_t modifiers = 0;   // platform::hotkey_modifier flags
    uint32_t virtualKey = 0;  // 0: the text names no key
    bool operator==(const HotKeyCombination&) const = default;
};

// Takes the prefixes "Shift+", "Ctrl+" and "Alt+" off the front in any order
// and letter case (a repeated one counts once), then reads one key name
// without regard to case: a letter A-Z or a digit 0-9 (its upper-case
// character code) or F1 to F12 (0x70 to 0x7B). A rest that names no key gives
// no key and no modifiers.
HotKeyCombination ParseShortcutText(std::string_view text);

}  // namespace settings
