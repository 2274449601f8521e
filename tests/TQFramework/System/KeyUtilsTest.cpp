/*
 * Checks the text side of CKeyUtils. ParseKeyString turns texts such as "Ctrl+Shift+VKEY_F5" into
 * a KeyCode, and KeyCodeToFriendlyString goes back to display text. It also checks the name and
 * friendly-name tables behind both, and the mapping of Mac modifier flags. A parsed text's key
 * part is a VKEY_ name from the name table, a bracketed number, or the text's last character. With
 * a character key only Alt is kept.
 */
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

#include "TQFramework/System/KeyUtils.h"
#include "TQFramework/System/VirtualKeyNames.h"

namespace TQ {
namespace {

KeyCode Character(unsigned short c, KeyboardModifiers m = 0)
{
    return KeyCode(c, m);
}
// A virtual key down; an unknown name parses to DownKey(0).
KeyCode DownKey(VirtualKey vk, KeyboardModifiers m = 0)
{
    return KeyCode(vk, m);
}

// ctest runs every case in a process of its own, so this is the process's first lookup: the
// friendly names must be there before any name lookup filled the tables.
TEST(KeyUtils, FriendlyNameLookupBeforeAnyNameLookupFindsTheNames)
{
    // 116 is also the key that VKEY_F5 parses to below.
    EXPECT_EQ(CKeyUtils::GetVirtualKeyFriendlyName(116).Narrow(), "F5");
}

TEST(KeyUtils, ParseKeyString)
{
    struct Case {
        char const* text;
        KeyCode expected;
    };
    // Modifier words and the vkey_ prefix match in any case, even though GetVirtualKeyByName
    // itself is case-sensitive. '-' separates like '+'.
    Case const cases[] = {
        {"ctrl+shift+vkey_f5", DownKey(116, Modifier::Ctrl | Modifier::Shift)},
        {"Ctrl+VKEY_F5", DownKey(116, Modifier::Ctrl)},
        {"Alt-VKEY_RETURN", DownKey(13, Modifier::Alt)},
        {"VKEY_F5+CTRL", DownKey(0, Modifier::Ctrl)},  // the name runs to the end of the text
        {"VKEY_NOSUCHKEY", DownKey(0)},
        {"Ctrl+X", Character('X')},  // without a "VKEY_" name only Alt counts
        {"Alt+X", Character('X', Modifier::Alt)},
        {"shift+x", Character('x')},
        {"[27]", Character(27)},
        {"Alt+[9]", Character(9, Modifier::Alt)},
        {"[27", DownKey(0)},
        {"F", Character('F')},
    };
    for (Case const& c : cases) {
        KeyCode const parsed = CKeyUtils::ParseKeyString(StringT<>(c.text));
        // Compares code words rather than using KeyCode equality, because equality would hide the
        // Ctrl and Shift dropped from character keys.
        EXPECT_EQ(parsed.GetCodeWord(), c.expected.GetCodeWord()) << c.text;
    }
    // Pins the exact word: Ctrl and Shift with F5 down give 0x23740000.
    EXPECT_EQ(CKeyUtils::ParseKeyString(StringT<>("ctrl+shift+vkey_f5")).GetCodeWord(), 0x23740000u);
}

TEST(KeyUtils, CtrlXEqualsXWithCtrlAndAltXDiffersFromBoth)
{
    KeyCode const ctrlX = CKeyUtils::ParseKeyString(StringT<>("Ctrl+X"));
    KeyCode const altX = CKeyUtils::ParseKeyString(StringT<>("Alt+X"));
    // Passes even though the parsed key carries no Ctrl, since character comparison ignores Ctrl.
    // Alt is compared, so Alt+X differs from both.
    EXPECT_EQ(ctrlX, Character('X', Modifier::Ctrl));
    EXPECT_NE(altX, ctrlX);
    EXPECT_NE(altX, Character('X', Modifier::Ctrl));
}

// An empty text (a string-table hot key without text) has no last character: it gives the
// unusable result instead of a read before the text.
TEST(KeyUtils, EmptyTextGivesVirtualKeyZeroDown)
{
    KeyCode const parsed = CKeyUtils::ParseKeyString(StringT<>());
    // This is virtual key 0 down, the same result as an unknown VKEY_ name, and the hot key table
    // registers it like any other key.
    EXPECT_EQ(parsed.GetCodeWord(), DownKey(0).GetCodeWord());
    EXPECT_FALSE(parsed.IsInvalidKey());
}

// The character is the last UTF-16 code unit of the text in both builds, not the last byte
// of the Linux build's UTF-8 storage.
TEST(KeyUtils, NonAsciiCharacterIsItsLastUtf16Unit)
{
    struct Case {
        char const* utf8;
        unsigned short unit;
    };
    Case const cases[] = {
        {"\xC3\xA9", 0x00E9},          // é, two UTF-8 bytes
        {"Alt+\xE2\x82\xAC", 0x20AC},  // €, three bytes
        {"\xF0\x9F\x8E\xB5", 0xDFB5},  // U+1F3B5: the low surrogate ends the UTF-16 text
    };
    for (Case const& c : cases) {
        KeyCode const parsed = CKeyUtils::ParseKeyString(StringT<>(c.utf8));
        ASSERT_TRUE(parsed.IsUnicodeKey()) << c.utf8;
        EXPECT_EQ(parsed.GetUnicodeKey(), c.unit) << c.utf8;
    }
}

TEST(KeyUtils, KeyCodeToFriendlyString)
{
    struct Case {
        KeyCode key;
        char const* text;
    };
    // Modifiers print in the fixed order Ctrl, Alt, Shift, Cmd, whatever order they were given in.
    // Characters 1 to 26 print as Ctrl plus a letter (3 gives Ctrl+C), after Alt if it is held.
    // Printable characters print as themselves. Space, 127, non-ASCII characters, keys without a
    // friendly name and the invalid key give empty text.
    Case const cases[] = {
        {DownKey(116, Modifier::Ctrl | Modifier::Shift), "Ctrl+Shift+F5"},
        {DownKey(116, Modifier::Shift | Modifier::Cmd | Modifier::Alt | Modifier::Ctrl), "Ctrl+Alt+Shift+Cmd+F5"},
        {KeyCode(VirtualKey(33), false, false, 0), "Page Up"},
        {DownKey(9), ""},  // no friendly name
        {Character(3), "Ctrl+C"},
        {Character(1, Modifier::Alt), "Alt+Ctrl+A"},
        {Character('x'), "x"},
        {Character(126), "~"},
        {Character(32), ""},
        {Character(127), ""},
        {Character(0xE9), ""},
        {KeyCode(), ""},
    };
    for (Case const& c : cases)
        EXPECT_EQ(CKeyUtils::KeyCodeToFriendlyString(c.key).Narrow(), c.text) << c.text;
}

TEST(KeyUtils, InvalidKeyIsNeitherCharacterNorVirtualKey)
{
    KeyCode const invalid;
    EXPECT_TRUE(invalid.IsInvalidKey());
    EXPECT_FALSE(invalid.IsUnicodeKey());
    EXPECT_FALSE(invalid.IsVirtualKeyUpOrDown());
    EXPECT_EQ(CKeyUtils::KeyCodeToFriendlyString(invalid).Narrow(), "");
}

TEST(KeyUtils, NameTableHas149NamesWithTheirKeys)
{
    std::map<std::string, VirtualKey> names;
    VisitVirtualKeyNames(
        [&](std::string const& name, VirtualKey key, std::string const&) { names.emplace(name, key); });
    EXPECT_EQ(names.size(), 149u);
    for (auto const& [name, key] : names)
        EXPECT_EQ(CKeyUtils::GetVirtualKeyByName(StringT<>(name.c_str())), key) << name;

    struct Case {
        char const* name;
        VirtualKey key;
    };
    Case const spotChecks[] = {{"VKEY_BACK", 8},
                               {"VKEY_HANGUL", 21},
                               {"VKEY_0", 48},
                               {"VKEY_9", 57},
                               {"VKEY_A", 65},
                               {"VKEY_Z", 90},
                               {"VKEY_NUMPAD9", 105},
                               {"VKEY_F1", 112},
                               {"VKEY_F24", 135},
                               {"VKEY_SLEEP", 95},
                               {"VKEY_LAUNCH_APP2", 183},
                               {"VKEY_OEM_FJ_JISHO", 146}};
    for (Case const& c : spotChecks)
        EXPECT_EQ(CKeyUtils::GetVirtualKeyByName(StringT<>(c.name)), c.key) << c.name;
    EXPECT_EQ(CKeyUtils::GetVirtualKeyByName(StringT<>("vkey_f5")), 0u);  // names are case-sensitive
}

TEST(KeyUtils, FirstFriendlyNameOfAKeyWins)
{
    struct Case {
        VirtualKey key;
        char const* name;
    };
    // A key listed under several friendly names answers with the first of them. Keys with none,
    // such as 8 and 9, give empty text.
    Case const cases[] = {{21, "Kana"}, {25, "Hanja"},    {146, "NEC Equal"}, {46, "Del"},
                          {106, "*"},   {96, "Numpad 0"}, {105, "Numpad 9"},  {182, "Launch App 1"},
                          {8, ""},      {9, ""},          {94, ""},           {200, ""}};
    for (Case const& c : cases)
        EXPECT_EQ(CKeyUtils::GetVirtualKeyFriendlyName(c.key).Narrow(), c.name) << c.key;
}

TEST(KeyUtils, MacModifierFlags)
{
    struct Case {
        unsigned long mac;
        KeyboardModifiers modifiers;
    };
    // Each Mac flag bit maps to one modifier, and combined bits map to their union; 0x400 and 0x80
    // map to nothing.
    Case const cases[] = {
        {0x100, Modifier::Cmd},
        {0x200, Modifier::Shift},
        {0x800, Modifier::Alt},
        {0x1000, Modifier::Ctrl},
        {0x1B00, Modifier::Cmd | Modifier::Shift | Modifier::Alt | Modifier::Ctrl},
        {0x400 | 0x80, 0},
    };
    for (Case const& c : cases)
        EXPECT_EQ(CKeyUtils::GetKeyboardModifiersFromParamKeyModifiers(c.mac), c.modifiers) << std::hex << c.mac;
}

}  // namespace
}  // namespace TQ
