/*
 * Checks the Unix build's key translation. MacKeyCodeOfX11Key turns an X11 key code into the Mac
 * key code for the same place on the keyboard. That code then goes through
 * CKeyUtils::TranslateMacToTQVKey, so each X11 case tests both steps. A result of 0 means the key
 * has no framework virtual key, and -1 from MacKeyCodeOfX11Key means the X11 code has no Mac key
 * at all.
 */
#include <gtest/gtest.h>

#include "TQFramework/System/KeyTranslationUnix.h"
#include "TQFramework/System/KeyUtils.h"

using TQ::CKeyUtils;
using TQ::KeyTranslation::MacKeyCodeOfX11Key;

namespace {

struct MacCase {
    unsigned long macCode;
    TQ::VirtualKey expected;
};

// Lets gtest print a case as its Mac code in hex instead of as raw bytes.
void PrintTo(MacCase const& c, std::ostream* os)
{
    *os << "mac 0x" << std::hex << c.macCode;
}

class MacKeyTable : public testing::TestWithParam<MacCase> {};

TEST_P(MacKeyTable, GivesTheFrameworkKey)
{
    // Each listed Mac code must give exactly its framework key, where 0 means none.
    EXPECT_EQ(CKeyUtils::TranslateMacToTQVKey(GetParam().macCode), GetParam().expected)
        << std::hex << GetParam().macCode;
}

// Entries that expect 0 are Mac codes with no framework key. 0x17E must give the up arrow, as 0x7E
// does, by the same masking as 0x100.
INSTANTIATE_TEST_SUITE_P(Keys, MacKeyTable,
                         testing::Values(MacCase{0x00, 0x41},  // A
                                         MacCase{0x0A, 0},     // ISO section: none
                                         MacCase{0x1D, 0x30},  // 0
                                         MacCase{0x24, 0x0D},  // Return
                                         MacCase{0x4C, 0x0D},  // keypad Enter
                                         MacCase{0x37, 0x5B},  // Command
                                         MacCase{0x38, 0x0A},  // Shift, not VK_SHIFT
                                         MacCase{0x3B, 0x0B},  // Control, not VK_CONTROL
                                         MacCase{0x47, 0x90},  // keypad Clear
                                         MacCase{0x5B, 0x68},  // keypad 8
                                         MacCase{0x7A, 0x70},  // F1
                                         MacCase{0x6F, 0x7B},  // F12
                                         MacCase{0x7B, 0x25},  // left
                                         MacCase{0x7C, 0x27},  // right
                                         MacCase{0x7D, 0x28},  // down
                                         MacCase{0x7E, 0x26},  // up
                                         MacCase{0x18, 0}, MacCase{0x1B, 0}, MacCase{0x1E, 0}, MacCase{0x21, 0},
                                         MacCase{0x27, 0}, MacCase{0x29, 0}, MacCase{0x2A, 0}, MacCase{0x7F, 0},
                                         MacCase{0x80, 0}, MacCase{0xFF, 0},
                                         MacCase{0x100, 0x41},  // only the low 8 bits count
                                         MacCase{0x17E, 0x26}));

TEST(MacKeyTable, HasNoKeyAboveTheArrows)
{
    // Every code from 0x7F to 0xFF gives 0, so nothing past the arrow keys is translated.
    for (unsigned long code = 0x7F; code <= 0xFF; ++code)
        EXPECT_EQ(CKeyUtils::TranslateMacToTQVKey(code), 0u) << std::hex << code;
}

struct X11Case {
    char const* key;
    unsigned int x11Code;
    TQ::VirtualKey expected;
};

// Names each case by its X11 key name in test output.
void PrintTo(X11Case const& c, std::ostream* os)
{
    *os << c.key;
}

class KeyByPlace : public testing::TestWithParam<X11Case> {};

// The X11 codes are those of the evdev driver, the same on every PC keyboard layout.
TEST_P(KeyByPlace, GivesTheMacBuildsKey)
{
    int const mac = MacKeyCodeOfX11Key(GetParam().x11Code);
    // Stops the case on -1, so a negative value never reaches the cast to unsigned long.
    ASSERT_GE(mac, 0) << GetParam().key;
    EXPECT_EQ(CKeyUtils::TranslateMacToTQVKey(static_cast<unsigned long>(mac)), GetParam().expected) << GetParam().key;
}

// Entries ending in 0 must still have a Mac key, because the assertion above requires one, but
// they have no framework key.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyByPlace,
    testing::Values(
        X11Case{"A", 38, 0x41}, X11Case{"Z", 52, 0x5A}, X11Case{"1", 10, 0x31}, X11Case{"0", 19, 0x30},
        X11Case{"Return", 36, 0x0D}, X11Case{"KP_Enter", 104, 0x0D}, X11Case{"Escape", 9, 0x1B},
        X11Case{"BackSpace", 22, 0x08}, X11Case{"Tab", 23, 0x09}, X11Case{"space", 65, 0x20}, X11Case{"F1", 67, 0x70},
        X11Case{"F5", 71, 0x74}, X11Case{"F10", 76, 0x79}, X11Case{"F11", 95, 0x7A}, X11Case{"F12", 96, 0x7B},
        X11Case{"Left", 113, 0x25}, X11Case{"Up", 111, 0x26}, X11Case{"Right", 114, 0x27}, X11Case{"Down", 116, 0x28},
        X11Case{"Home", 110, 0x24}, X11Case{"End", 115, 0x23}, X11Case{"Prior", 112, 0x21}, X11Case{"Next", 117, 0x22},
        X11Case{"Delete", 119, 0x2E}, X11Case{"Insert (Help)", 118, 0x2F}, X11Case{"grave", 49, 0xC0},
        X11Case{"comma", 59, 0xBC}, X11Case{"period", 60, 0xBE}, X11Case{"slash", 61, 0xBF}, X11Case{"KP_0", 90, 0x60},
        X11Case{"KP_9", 81, 0x69}, X11Case{"Num_Lock (Clear)", 77, 0x90}, X11Case{"Menu", 135, 0x5D},
        X11Case{"ISO extra key (section)", 94, 0}, X11Case{"minus", 20, 0}, X11Case{"Print (F13)", 107, 0}));

TEST(KeyByPlace, CodesNoKeyboardHasGiveNone)
{
    // 0, 7, 8+84, 8+255, 264 and the largest unsigned value must each give -1 instead of a Mac
    // code.
    for (unsigned int code : {0u, 7u, 8u + 84u, 8u + 255u, 264u, 0xFFFFFFFFu})
        EXPECT_EQ(MacKeyCodeOfX11Key(code), -1) << code;
}

}  // namespace
