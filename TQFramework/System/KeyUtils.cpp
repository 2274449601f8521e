/*
 * Converts key codes to and from text with two tables, name to key and key to friendly name, which
 * Initialize fills from VisitVirtualKeyNames. Both lookups call Initialize first, so they work in
 * any call order. ParseKeyString tries three forms in a fixed order: a "VKEY_" name, then a
 * bracketed number, then the last character. KeyCodeToFriendlyString writes a modifier prefix,
 * then a friendly name or a printable character.
 */
#include "TQFramework/System/KeyUtils.h"

#include <map>
#include <string>

#include "TQFramework/System/VirtualKeyNames.h"

namespace TQ {
namespace {

// Built on first call, so no use depends on the order in which other files' statics are
// initialised.
std::map<std::string, VirtualKey>& KeysByName()
{
    static std::map<std::string, VirtualKey> map;
    return map;
}

std::map<VirtualKey, std::string>& FriendlyNames()
{
    static std::map<VirtualKey, std::string> map;
    return map;
}

// The last UTF-16 code unit of the text, which is what a key string's character is in both
// builds (a Linux string stores UTF-8); 0 for an empty text or one that does not convert.
unsigned short LastUtf16Unit(StringT<> const& text)
{
    if constexpr (sizeof(StringT<>::CharType) == 2) {
        unsigned long const length = text.GetLength();
        return length == 0 ? 0 : static_cast<unsigned short>(text.GetCharAt(length - 1));
    } else {
        StringT<Platform::StringOtherChar, Platform::StringStorageChar> const utf16(text);
        unsigned long const length = utf16.GetLength();
        return length == 0 ? 0 : static_cast<unsigned short>(utf16.GetCharAt(length - 1));
    }
}

bool Contains(StringT<> const& text, char const* word)
{
    return text.IndexOf(StringT<>(word)) >= 0;
}

}  // namespace

void CKeyUtils::Initialize()
{
    if (!KeysByName().empty())
        return;
    VisitVirtualKeyNames([](std::string const& name, VirtualKey key, std::string const& friendly) {
        KeysByName().emplace(name, key);
        // Key 21 is given Kana, Hangeul and Hangul in that order, so its friendly name is Kana;
        // BACK and TAB, with empty friendly names, get none.
        if (!friendly.empty())
            FriendlyNames().emplace(key, friendly);  // never replaces: the first name given stays
    });
}

VirtualKey CKeyUtils::GetVirtualKeyByName(StringT<> const& name)
{
    Initialize();
    auto const found = KeysByName().find(name.Narrow());
    return found == KeysByName().end() ? 0 : found->second;
}

StringT<> CKeyUtils::GetVirtualKeyFriendlyName(VirtualKey vk)
{
    Initialize();
    auto const found = FriendlyNames().find(vk);
    return found == FriendlyNames().end() ? StringT<>() : StringT<>(found->second.c_str());
}

KeyCode CKeyUtils::ParseKeyString(StringT<> const& text)
{
    KeyCode const unusable(VirtualKey(0), KeyboardModifiers(0));
    StringT<> const upper = text.ToUpper();
    // The words are sought in the whole upper-cased text, the name part included.
    KeyboardModifiers const alt = Contains(upper, "ALT") ? Modifier::Alt : 0;

    // A name wins over brackets and characters. It runs from "VKEY_" to the end, so "Ctrl+VKEY_F5"
    // looks up "VKEY_F5", key 112 + 4 = 116; any text after the name makes the lookup fail and
    // gives key 0.
    long const name = upper.IndexOf(StringT<>("VKEY_"));
    if (name >= 0) {
        KeyboardModifiers const modifiers =
            alt | (Contains(upper, "CTRL") ? Modifier::Ctrl : 0) | (Contains(upper, "SHIFT") ? Modifier::Shift : 0);
        return KeyCode(GetVirtualKeyByName(upper.GetSubString(name)), modifiers);
    }

    // "[27]" gives open 0 and close 3, so the digits are the 2 characters from index 1 and the key
    // is 27.
    long const open = text.IndexOf(StringT<>::CharType('['));
    if (open >= 0) {
        long const close = text.IndexOf(StringT<>::CharType(']'), open + 1);
        // An unclosed bracket is unusable and does not fall back to the last character.
        if (close < 0)
            return unusable;
        int const number = text.GetSubString(open + 1, close - open - 1).ToInt();
        return KeyCode(static_cast<unsigned short>(number), alt);
    }

    // An empty text has no character: reading "the last unit" would read before the text.
    if (text.IsEmpty())
        return unusable;
    // Read from the original text, not the upper-cased copy, so "Alt+x" keeps 'x'.
    return KeyCode(LastUtf16Unit(text), alt);
}

StringT<> CKeyUtils::KeyCodeToFriendlyString(KeyCode key)
{
    if (key.IsInvalidKey())
        return StringT<>();
    std::string text;
    if (key.HasCtrlModifier())
        text += "Ctrl+";
    if (key.HasAltModifier())
        text += "Alt+";
    if (key.HasShiftModifier())
        text += "Shift+";
    if (key.HasCmdModifier())
        text += "Cmd+";
    // A virtual key without a friendly name, such as TAB, leaves only the prefix, e.g. "Ctrl+".
    if (key.IsVirtualKeyUpOrDown())
        return StringT<>(text.c_str()) + GetVirtualKeyFriendlyName(key.GetVirtualKey());

    unsigned short const character = key.GetUnicodeKey();
    // 1 to 26 are Ctrl+A to Ctrl+Z, so 3 + 64 = 67 gives "Ctrl+C". 33 to 126 print as they are;
    // space and any other unit add nothing and leave just the prefix.
    if (character >= 1 && character <= 26)
        text += "Ctrl+" + std::string(1, static_cast<char>(character + 64));
    else if (character >= 33 && character <= 126)
        text += static_cast<char>(character);
    return StringT<>(text.c_str());
}

KeyboardModifiers CKeyUtils::GetKeyboardModifiersFromParamKeyModifiers(unsigned long macModifiers)
{
    struct Flag {
        unsigned long mac;
        KeyboardModifiers modifier;
    };
    // Other bits are ignored: 0x1A00 holds 0x1000, 0x800 and 0x200, so it gives Ctrl, Alt and
    // Shift.
    static constexpr Flag kFlags[] = {
        {0x100, Modifier::Cmd}, {0x200, Modifier::Shift}, {0x800, Modifier::Alt}, {0x1000, Modifier::Ctrl}};
    KeyboardModifiers modifiers = 0;
    for (Flag const& flag : kFlags) {
        if (macModifiers & flag.mac)
            modifiers |= flag.modifier;
    }
    return modifiers;
}

}  // namespace TQ
