// The boss key and the stealth key: the names of their global atoms and the
// dialog rule of the boss key. TFrmMain registers and handles them
// (hotkeys.cpp).
#pragma once

#include <cstddef>

inline constexpr char kBossKeyAtomName[] = "ZOZ_Bosskey";
inline constexpr char kStealthKeyAtomName[] = "ZOZ_Stealthkey";

// Standard dialog boxes share one class; the boss key hides only those whose
// title marks them as a buddy list.
inline constexpr char kDialogClassName[] = "#32770";
inline constexpr char kBuddyListTitleMark[] = " Buddy List Window";

// Class names and titles are read up to this many characters.
inline constexpr size_t kWindowTextLimit = 254;
