// A key as one 32-bit code word (a virtual key or a UTF-16 character, with modifier bits),
// the left/right modifier states and a repeat flag.
#pragma once

#include <cstdint>

namespace TQ {

// Windows virtual-key numbers, on every platform; 0 is none.
using VirtualKey = std::uint32_t;

// Modifiers held with an event; a side bit is set together with its general bit.
using KeyboardModifiers = std::uint32_t;
namespace Modifier {
inline constexpr KeyboardModifiers Ctrl = 0x1, LeftCtrl = 0x2, RightCtrl = 0x4;
inline constexpr KeyboardModifiers Shift = 0x8, LeftShift = 0x10, RightShift = 0x20;
inline constexpr KeyboardModifiers Alt = 0x40, LeftAlt = 0x80, RightAlt = 0x100;
inline constexpr KeyboardModifiers Cmd = 0x200, LeftCmd = 0x400, RightCmd = 0x800;
inline constexpr KeyboardModifiers Extra = 0x1000;
}  // namespace Modifier

class KeyCode {
public:
    enum KeyPosition { Either = 0, Left = 1, Right = 2 };

    // The invalid key.
    KeyCode() = default;
    // A key-down code of a virtual key.
    KeyCode(VirtualKey vk, KeyboardModifiers modifiers) : KeyCode(vk, true, false, modifiers) {}
    KeyCode(VirtualKey vk, bool down, bool repeat, KeyboardModifiers modifiers)
        : mCode(((vk << 16) & kVirtualKeyMask) | (down ? kDownBit : 0) | ModifierBits(modifiers)),
          mChordingStates(ChordingStates(modifiers)),
          mRepeat(repeat)
    {
    }
    // A character key.
    KeyCode(unsigned short character, KeyboardModifiers modifiers)
        : mCode(character | ModifierBits(modifiers)), mChordingStates(ChordingStates(modifiers))
    {
    }

    bool IsInvalidKey() const { return (mCode & kInvalidBit) != 0; }
    VirtualKey GetVirtualKey() const { return (mCode & kVirtualKeyMask) >> 16; }
    bool IsUnicodeKey() const { return GetVirtualKey() == 0 && !IsInvalidKey(); }
    unsigned short GetUnicodeKey() const { return IsUnicodeKey() ? static_cast<unsigned short>(mCode & 0xFFFF) : 0; }
    bool IsVirtualKeyUpOrDown() const { return GetVirtualKey() != 0 && !IsInvalidKey(); }
    bool IsVirtualKeyDown() const { return IsVirtualKeyUpOrDown() && (mCode & kDownBit) != 0; }
    bool IsVirtualKeyUp() const { return IsVirtualKeyUpOrDown() && (mCode & kDownBit) == 0; }
    bool IsRepeat() const { return mRepeat; }

    bool HasCtrlModifier(KeyPosition position = Either) const { return Has(kCtrlBit, 2, position); }
    bool HasShiftModifier(KeyPosition position = Either) const { return Has(kShiftBit, 0, position); }
    bool HasAltModifier(KeyPosition position = Either) const { return Has(kAltBit, 4, position); }
    bool HasCmdModifier(KeyPosition position = Either) const { return Has(kCmdBit, 6, position); }

    std::uint32_t GetCodeWord() const { return mCode; }
    std::uint32_t GetChordingKeyStates() const { return mChordingStates; }

    // Character keys match whatever their Ctrl and Shift bits; the side states and repeat flag never count.
    bool operator==(KeyCode const& other) const
    {
        if (IsUnicodeKey() && other.IsUnicodeKey())
            return (mCode & kCharacterCompareMask) == (other.mCode & kCharacterCompareMask);
        return mCode == other.mCode;
    }
    bool operator!=(KeyCode const& other) const { return !(*this == other); }

private:
    static constexpr std::uint32_t kVirtualKeyMask = 0x00FF0000;
    static constexpr std::uint32_t kCtrlBit = 0x01000000;
    static constexpr std::uint32_t kShiftBit = 0x02000000;
    static constexpr std::uint32_t kAltBit = 0x04000000;
    static constexpr std::uint32_t kCmdBit = 0x08000000;
    static constexpr std::uint32_t kExtraBit = 0x10000000;
    static constexpr std::uint32_t kDownBit = 0x20000000;
    static constexpr std::uint32_t kInvalidBit = 0x80000000;
    static constexpr std::uint32_t kCharacterCompareMask = ~(kCtrlBit | kShiftBit);

    static std::uint32_t ModifierBits(KeyboardModifiers m)
    {
        return ((m & Modifier::Shift) ? kShiftBit : 0) | ((m & Modifier::Ctrl) ? kCtrlBit : 0) |
               ((m & Modifier::Alt) ? kAltBit : 0) | ((m & Modifier::Cmd) ? kCmdBit : 0) |
               ((m & Modifier::Extra) ? kExtraBit : 0);
    }

    // Bits 0-7: left/right Shift, Ctrl, Alt, Cmd; a side counts only with its general bit.
    static std::uint32_t ChordingStates(KeyboardModifiers m)
    {
        struct Side {
            KeyboardModifiers general, side;
        };
        static constexpr Side kSides[8] = {
            {Modifier::Shift, Modifier::LeftShift}, {Modifier::Shift, Modifier::RightShift},
            {Modifier::Ctrl, Modifier::LeftCtrl},   {Modifier::Ctrl, Modifier::RightCtrl},
            {Modifier::Alt, Modifier::LeftAlt},     {Modifier::Alt, Modifier::RightAlt},
            {Modifier::Cmd, Modifier::LeftCmd},     {Modifier::Cmd, Modifier::RightCmd},
        };
        std::uint32_t states = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if ((m & kSides[bit].general) && (m & kSides[bit].side))
                states |= 1u << bit;
        }
        return states;
    }

    // leftBit is the chording bit of the left side; the right side's is the next one.
    bool Has(std::uint32_t generalBit, int leftBit, KeyPosition position) const
    {
        if ((mCode & generalBit) == 0)
            return false;
        if (position == Either)
            return true;
        int const bit = position == Left ? leftBit : leftBit + 1;
        return (mChordingStates & (1u << bit)) != 0;
    }

    std::uint32_t mCode = kInvalidBit;
    std::uint32_t mChordingStates = 0;
    bool mRepeat = false;
};

}  // namespace TQ
