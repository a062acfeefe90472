// Reading a hot key's text form: prefixes in any order and case, letters,
// digits and F1 to F12; anything else names no key.
#include "settings/shortcut_text.h"

#include <gtest/gtest.h>

namespace {

using settings::HotKeyCombination;
using settings::ParseShortcutText;

constexpr uint32_t Alt = 0x1;
constexpr uint32_t Ctrl = 0x2;
constexpr uint32_t Shift = 0x4;
constexpr HotKeyCombination NoKey{0, 0};

TEST(ShortcutText, Table) {
    struct Case {
        const char* text;
        HotKeyCombination expected;
    };
    const Case cases[] = {
        // What the settings dialog writes.
        {"Ctrl+Alt+B", {Ctrl | Alt, 'B'}},
        {"Ctrl+Alt+S", {Ctrl | Alt, 'S'}},
        {"Ctrl+Shift+Alt+9", {Ctrl | Shift | Alt, '9'}},
        {"Shift+0", {Shift, '0'}},
        {"F5", {0, 0x74}},
        {"Ctrl+F1", {Ctrl, 0x70}},
        {"Alt+F12", {Alt, 0x7B}},
        // Hand-edited: any order, any case, a repeated prefix.
        {"alt+ctrl+b", {Ctrl | Alt, 'B'}},
        {"SHIFT+cTrL+f10", {Shift | Ctrl, 0x79}},
        {"Ctrl+Ctrl+B", {Ctrl, 'B'}},
        {"z", {0, 'Z'}},
        // No key: the whole text gives nothing, modifiers included.
        {"", NoKey},
        {"Ctrl+", NoKey},
        {"Ctrl+Alt+", NoKey},
        {"Ctrl+F13", NoKey},
        {"Ctrl+F0", NoKey},
        {"Ctrl+F01", NoKey},
        {"Ctrl+F+1", NoKey},
        {"Ctrl+AB", NoKey},
        {"Ctrl+Alt+Del", NoKey},
        {"Win+B", NoKey},
        {"Ctrl+ B", NoKey},
        {"Ctrl +B", NoKey},
        {"Ctrl+Alt+B ", NoKey},
        {"Ctrl-Alt-B", NoKey},
        {"Ctrl+\xC3\xA9", NoKey},  // é
        {"Ctrl+#", NoKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const HotKeyCombination parsed = ParseShortcutText(c.text);
        EXPECT_EQ(parsed.modifiers, c.expected.modifiers);
        EXPECT_EQ(parsed.virtualKey, c.expected.virtualKey);
    }
}

}  // namespace
