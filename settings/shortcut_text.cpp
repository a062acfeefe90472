// Reading a hot key's text form: modifier prefixes, then one key name.
#include "settings/shortcut_text.h"

#include <array>
#include <cctype>
#include <optional>

#include "platform/hotkeys.h"

namespace settings {

namespace {

struct Prefix {
    std::string_view text;
    uint32_t modifier;
};

// Tried in this order on every pass; takePrefix removes one prefix per call, so "Ctrl+Ctrl+" sets
// Control twice, which the OR keeps as one flag.
constexpr std::array<Prefix, 3> Prefixes{{
    {"Shift+", platform::hotkey_modifier::Shift},
    {"Ctrl+", platform::hotkey_modifier::Control},
    {"Alt+", platform::hotkey_modifier::Alt},
}};

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (upper(text[i]) != upper(prefix[i])) return false;
    return true;
}

// Takes one known prefix off the front; false when none is there.
bool takePrefix(std::string_view& text, uint32_t& modifiers) {
    for (const auto& prefix : Prefixes) {
        if (startsWithNoCase(text, prefix.text)) {
            text.remove_prefix(prefix.text.size());
            modifiers |= prefix.modifier;
            return true;
        }
    }
    return false;
}

constexpr uint32_t VkF1 = 0x70;

// The caller never passes an empty name, and past the one-character case name[1] exists. For "f12"
// number becomes 1, then 1*10+2 = 12, giving 0x70+11 = 0x7B; "F13" fails the range check, and "F0"
// and "F01" fail the first-digit check.
std::optional<uint32_t> keyCode(std::string_view name) {
    if (name.size() == 1) {
        const char c = upper(name[0]);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<uint32_t>(c);
        return std::nullopt;
    }
    // "F1" to "F12": no sign, no leading zero.
    if (name.size() > 3 || upper(name[0]) != 'F' || name[1] < '1' || name[1] > '9') return std::nullopt;
    uint32_t number = static_cast<uint32_t>(name[1] - '0');
    if (name.size() == 3) {
        if (name[2] < '0' || name[2] > '9') return std::nullopt;
        number = number * 10 + static_cast<uint32_t>(name[2] - '0');
    }
    if (number < 1 || number > 12) return std::nullopt;
    return VkF1 + number - 1;
}

}  // namespace

HotKeyCombination ParseShortcutText(std::string_view text) {
    uint32_t modifiers = 0;
    // The body is empty because takePrefix does the work; the loop stops at the first text that
    // starts with no known prefix.
    while (takePrefix(text, modifiers)) {
    }
    // "Ctrl+" alone or an empty text leaves no key name, so the result is all zeros and the
    // modifiers are dropped as well.
    if (text.empty()) return {};
    const std::optional<uint32_t> key = keyCode(text);
    if (!key) return {};
    return {modifiers, *key};
}

}  // namespace settings
