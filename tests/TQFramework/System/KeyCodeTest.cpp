/*
 * Pins down KeyCode's packed form. It checks the code word each constructor builds and the
 * chording states beside it. It also checks the queries, comparisons and per-side modifier tests
 * that read that word back. A default KeyCode is the invalid key, which is neither a character nor
 * a virtual key up or down.
 */
#include "TQFramework/System/KeyCode.h"

#include <gtest/gtest.h>

namespace TQ {
namespace {

TEST(KeyCode, DefaultIsTheInvalidKey)
{
    KeyCode const key;
    // The invalid key has a code word of its own, while virtual key 0 down is a different key that
    // is valid.
    EXPECT_EQ(key.GetCodeWord(), 0x80000000u);
    EXPECT_EQ(key.GetChordingKeyStates(), 0u);
    EXPECT_TRUE(key.IsInvalidKey());
    EXPECT_FALSE(key.IsUnicodeKey());
    EXPECT_FALSE(key.IsVirtualKeyUpOrDown());
}

TEST(KeyCode, CodeWordsOfTheConstructors)
{
    struct Case {
        KeyCode key;
        std::uint32_t code;
        std::uint32_t chording;
    };
    // The expected words are the exact encoding, so a change to the bit layout must update them.
    // The virtual key sits in bits 16 to 23 (0x74 gives 0x00740000), and VirtualKey 0x1FF keeps
    // only 0xFF there. A character fills the low 16 bits ('X' gives 0x58). Chording states come
    // from some side bits only: Ctrl with LeftCtrl gives 0x4 and Shift with RightShift gives 0x2.
    Case const cases[] = {
        {KeyCode(VirtualKey(0x74), Modifier::Ctrl | Modifier::LeftCtrl), 0x21740000, 0x4},
        {KeyCode(VirtualKey(0x74), false, true, Modifier::Shift | Modifier::RightShift), 0x02740000, 0x2},
        {KeyCode(static_cast<unsigned short>('X'), Modifier::Alt), 0x04000058, 0},
        {KeyCode(VirtualKey(0x1FF), Modifier::Cmd | Modifier::Extra), 0x38FF0000, 0},
        {KeyCode(VirtualKey(0x41), Modifier::LeftAlt), 0x20410000, 0},  // a side bit alone counts for nothing
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.key.GetCodeWord(), c.code) << std::hex << c.code;
        EXPECT_EQ(c.key.GetChordingKeyStates(), c.chording) << std::hex << c.code;
    }
}

TEST(KeyCode, QueriesReadTheCodeWord)
{
    KeyCode const down(VirtualKey(0x70), Modifier::Ctrl | Modifier::RightCtrl);
    EXPECT_TRUE(down.IsVirtualKeyDown());
    EXPECT_FALSE(down.IsVirtualKeyUp());
    EXPECT_EQ(down.GetVirtualKey(), 0x70u);
    EXPECT_TRUE(down.HasCtrlModifier());
    EXPECT_TRUE(down.HasCtrlModifier(KeyCode::Right));
    EXPECT_FALSE(down.HasCtrlModifier(KeyCode::Left));
    EXPECT_FALSE(down.HasShiftModifier());

    // Built with the first flag false and the second true, it reads back as a key-up that is also
    // a repeat.
    KeyCode const up(VirtualKey(0x70), false, true, 0);
    EXPECT_TRUE(up.IsVirtualKeyUp());
    EXPECT_TRUE(up.IsRepeat());

    KeyCode const character(static_cast<unsigned short>(0x20AC), 0);
    EXPECT_TRUE(character.IsUnicodeKey());
    EXPECT_EQ(character.GetUnicodeKey(), 0x20AC);
    // A virtual key carries no character, so GetUnicodeKey gives 0.
    EXPECT_EQ(down.GetUnicodeKey(), 0);
}

TEST(KeyCode, CharacterKeysCompareWithoutCtrlAndShift)
{
    auto const x = [](KeyboardModifiers m) { return KeyCode(static_cast<unsigned short>('x'), m); };
    // Character keys compare without Ctrl and Shift but with Alt, while virtual keys compare with
    // Ctrl.
    EXPECT_EQ(x(0), x(Modifier::Ctrl | Modifier::Shift));
    EXPECT_NE(x(0), x(Modifier::Alt));
    EXPECT_NE(KeyCode(VirtualKey(0x41), 0), KeyCode(VirtualKey(0x41), Modifier::Ctrl));
    // The two keys differ only in the second flag, which comparison ignores.
    EXPECT_EQ(KeyCode(VirtualKey(0x41), false, true, 0), KeyCode(VirtualKey(0x41), false, false, 0));
}


TEST(KeyCode, ModifiersBySide)
{
    struct Case {
        KeyboardModifiers held;
        bool either, left, right;
    };
    Case const cases[] = {
        {Modifier::Shift | Modifier::RightShift, true, false, true},
        {Modifier::Shift | Modifier::LeftShift, true, true, false},
        {Modifier::Shift, true, false, false},
        {Modifier::RightShift, false, false, false},  // a side without its general bit
    };
    // A side query is true only when both the side bit and the general bit are set, and Either
    // needs just the general bit. So RightShift alone answers false to all three.
    for (Case const& c : cases) {
        KeyCode const key(VirtualKey(0x41), c.held);
        EXPECT_EQ(key.HasShiftModifier(KeyCode::Either), c.either) << std::hex << c.held;
        EXPECT_EQ(key.HasShiftModifier(KeyCode::Left), c.left) << std::hex << c.held;
        EXPECT_EQ(key.HasShiftModifier(KeyCode::Right), c.right) << std::hex << c.held;
    }
    // Alt and Cmd follow the same rule, each reading its own side bit.
    KeyCode const altCmd(VirtualKey(0x41), Modifier::Alt | Modifier::LeftAlt | Modifier::Cmd | Modifier::RightCmd);
    EXPECT_TRUE(altCmd.HasAltModifier(KeyCode::Left));
    EXPECT_FALSE(altCmd.HasAltModifier(KeyCode::Right));
    EXPECT_TRUE(altCmd.HasCmdModifier(KeyCode::Right));
    EXPECT_FALSE(altCmd.HasCmdModifier(KeyCode::Left));
}

}  // namespace
}  // namespace TQ
