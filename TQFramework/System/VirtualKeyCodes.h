// The Windows virtual-key numbers that controls compare keys with. Both builds carry them: the
// Linux window translates its key events into these numbers.
#pragma once

#include "TQFramework/System/KeyCode.h"

namespace TQ::VirtualKeys {

inline constexpr VirtualKey kBackspace = 0x08;
inline constexpr VirtualKey kTab = 0x09;
inline constexpr VirtualKey kReturn = 0x0D;
inline constexpr VirtualKey kCtrl = 0x11;
inline constexpr VirtualKey kEscape = 0x1B;
inline constexpr VirtualKey kSpace = 0x20;
inline constexpr VirtualKey kPageUp = 0x21;
inline constexpr VirtualKey kPageDown = 0x22;
inline constexpr VirtualKey kEnd = 0x23;
inline constexpr VirtualKey kHome = 0x24;
inline constexpr VirtualKey kLeft = 0x25;
inline constexpr VirtualKey kUp = 0x26;
inline constexpr VirtualKey kRight = 0x27;
inline constexpr VirtualKey kDown = 0x28;
inline constexpr VirtualKey kDelete = 0x2E;
inline constexpr VirtualKey kDigit0 = 0x30;
inline constexpr VirtualKey kDigit9 = 0x39;
inline constexpr VirtualKey kLetterA = 0x41;
inline constexpr VirtualKey kLetterZ = 0x5A;

// The key pressed with exactly these modifiers (the sides do not count).
inline bool IsPressed(KeyCode const& key, VirtualKey virtualKey, KeyboardModifiers modifiers = 0)
{
    return key == KeyCode(virtualKey, true, false, modifiers);
}

}  // namespace TQ::VirtualKeys
