// Key codes as text: the key strings of string tables ("Ctrl+VKEY_F5", "Alt+X", "[27]"), the
// display texts of menus ("Ctrl+Shift+F5") and the table of "VKEY_" names with their friendly
// names.
//
// User-interface thread only: the name tables are filled on first use without a lock and never
// change afterwards.
#pragma once

#include "TQFramework/System/KeyCode.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class CKeyUtils {
public:
    // Modifier words ("CTRL", "ALT", "SHIFT") and one "VKEY_" name, in any case and with any
    // separator; without a name, "[n]" (decimal) or the text's last character is the key and
    // only Alt counts. An unusable or empty text gives virtual key 0, down.
    static KeyCode ParseKeyString(StringT<> const& text);
    // "Ctrl+", "Alt+", "Shift+", "Cmd+" for the modifiers held, then the key's name; empty for
    // the invalid key and for characters without a display form.
    static StringT<> KeyCodeToFriendlyString(KeyCode key);

    // The key of that exact (case-sensitive) "VKEY_" name, 0 when there is none.
    static VirtualKey GetVirtualKeyByName(StringT<> const& name);
    // The first friendly name given to the key, empty when it has none.
    static StringT<> GetVirtualKeyFriendlyName(VirtualKey vk);
    // Fills both name tables when they are still empty.
    static void Initialize();

    // macOS event modifier flags (command 0x100, shift 0x200, option 0x800, control 0x1000)
    // as keyboard modifiers, without side bits.
    static KeyboardModifiers GetKeyboardModifiersFromParamKeyModifiers(unsigned long macModifiers);
    // The framework key of a Mac virtual key code (its low 8 bits); 0 for a key without one.
    // Linux build only: its shell names keys by the Mac code of their position.
    static VirtualKey TranslateMacToTQVKey(unsigned long macKeyCode);
};

}  // namespace TQ
