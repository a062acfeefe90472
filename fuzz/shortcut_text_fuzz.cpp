// Fuzzes the hot-key text reader: whatever a settings file holds, it gives
// either no key at all or one of the keys it accepts (a letter, a digit,
// F1 to F12) with modifiers of the three known kinds only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/hotkeys.h"
#include "settings/shortcut_text.h"

namespace {

bool isAcceptedKey(uint32_t key) {
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || (key >= 0x70 && key <= 0x7B);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const settings::HotKeyCombination combination = settings::ParseShortcutText(text);
    namespace mod = platform::hotkey_modifier;
    if (combination.modifiers & ~(mod::Alt | mod::Control | mod::Shift)) std::abort();
    if (combination.virtualKey == 0 && combination.modifiers != 0) std::abort();
    if (combination.virtualKey != 0 && !isAcceptedKey(combination.virtualKey)) std::abort();
    return 0;
}
