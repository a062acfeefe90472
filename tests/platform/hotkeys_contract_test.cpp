// Global atoms and hot-key registration, checked against the sim and against
// Windows: one atom per name whatever its letter case, and one registration
// per key combination.
#include <gtest/gtest.h>

#include "platform/hotkeys.h"

using namespace platform;

namespace {

constexpr uint32_t CtrlAltShift = hotkey_modifier::Control | hotkey_modifier::Alt | hotkey_modifier::Shift;

TEST(HotKeysContract, GlobalAtomsAreNamedWithoutRegardToCase) {
    const uint16_t atom = addGlobalAtom("QuillmoorContractAtom");
    const uint16_t again = addGlobalAtom("QUILLMOORCONTRACTATOM");
    const uint16_t other = addGlobalAtom("QuillmoorContractOther");
    // String atoms lie above the integer atoms, in the range hot-key ids of
    // shared code use.
    EXPECT_GE(atom, 0xC000);
    EXPECT_EQ(again, atom);
    EXPECT_NE(other, atom);
    deleteGlobalAtom(atom);
    deleteGlobalAtom(again);
    deleteGlobalAtom(other);
}

TEST(HotKeysContract, ACombinationCanBeRegisteredOnlyOnceAtATime) {
    ASSERT_TRUE(registerHotKey(nullptr, 0x3001, CtrlAltShift, 'Q'));
    EXPECT_FALSE(registerHotKey(nullptr, 0x3002, CtrlAltShift, 'Q'));
    EXPECT_TRUE(registerHotKey(nullptr, 0x3003, CtrlAltShift, 'W'));

    unregisterHotKey(nullptr, 0x3001);
    EXPECT_TRUE(registerHotKey(nullptr, 0x3002, CtrlAltShift, 'Q'));
    unregisterHotKey(nullptr, 0x3002);
    unregisterHotKey(nullptr, 0x3003);
}

}  // namespace
