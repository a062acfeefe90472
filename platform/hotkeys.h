// System-wide hot keys and the global atoms that serve as their ids.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui.h"

namespace platform {

// Modifier flags of a hot key, with the values RegisterHotKey takes.
namespace hotkey_modifier {
inline constexpr uint32_t Alt = 0x1;
inline constexpr uint32_t Control = 0x2;
inline constexpr uint32_t Shift = 0x4;
}  // namespace hotkey_modifier

// GlobalAddAtom: the atom of that name (names match without regard to case;
// adding an existing name returns its atom and counts one more reference),
// 0 when none could be added. GlobalDeleteAtom drops one reference.
uint16_t addGlobalAtom(const std::string& name);
void deleteGlobalAtom(uint16_t atom);

// RegisterHotKey for the window with that id; false when the system refused
// it (another program holds the combination). UnregisterHotKey undoes it.
bool registerHotKey(ui::Handle window, int id, uint32_t modifiers, uint32_t virtualKey);
void unregisterHotKey(ui::Handle window, int id);

}  // namespace platform
