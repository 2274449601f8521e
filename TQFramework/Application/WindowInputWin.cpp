/*
 * Builds the modifier masks that the Windows shell attaches to key, character and mouse events. It
 * also turns wheel deltas into one event per notch. Each modifier function asks the supplied
 * isDown callback about virtual keys. WheelRemainders carries each axis's leftover delta from one
 * Add call to the next on the same object.
 */
#include "TQFramework/Application/WindowInputWin.h"

namespace TQ {

namespace {
struct ModifierKey {
    int virtualKey;
    KeyboardModifiers bits;
};

template <std::size_t N>
KeyboardModifiers Collect(KeyIsDown isDown, ModifierKey const (&keys)[N])
{
    // ORs in the bits of each listed key that is down; if none is down the result is 0.
    KeyboardModifiers mask = 0;
    for (ModifierKey const& key : keys) {
        if (isDown(key.virtualKey))
            mask |= key.bits;
    }
    return mask;
}

constexpr long kWheelNotch = WHEEL_DELTA;
}  // namespace

bool SystemKeyIsDown(int virtualKey)
{
    // GetKeyState sets the high bit of its SHORT result for a key that is down, which makes the
    // value negative.
    return GetKeyState(virtualKey) < 0;
}

KeyboardModifiers KeyMessageModifiers(KeyIsDown isDown, UINT keyFlags)
{
    static constexpr ModifierKey kShiftSides[] = {{VK_LSHIFT, Modifier::LeftShift}, {VK_RSHIFT, Modifier::RightShift}};
    static constexpr ModifierKey kCtrlSides[] = {{VK_LCONTROL, Modifier::LeftCtrl}, {VK_RCONTROL, Modifier::RightCtrl}};
    static constexpr ModifierKey kAltSides[] = {{VK_LMENU, Modifier::LeftAlt}, {VK_RMENU, Modifier::RightAlt}};
    static constexpr ModifierKey kWindowsKeys[] = {{VK_LWIN, Modifier::Cmd | Modifier::LeftCmd},
                                                   {VK_RWIN, Modifier::Cmd | Modifier::RightCmd}};
    KeyboardModifiers mask = 0;
    // The side keys are only asked when the generic key is down, so a side key reported down
    // without VK_SHIFT adds nothing.
    if (isDown(VK_SHIFT))
        mask |= Modifier::Shift | Collect(isDown, kShiftSides);
    if (isDown(VK_CONTROL))
        mask |= Modifier::Ctrl | Collect(isDown, kCtrlSides);
    // The Windows keys are not gated by a generic key; each one adds Cmd plus its own side bit.
    mask |= Collect(isDown, kWindowsKeys);
    // Alt comes from the message's flags, not the key state, so a key message without KF_ALTDOWN
    // gets no Alt bits even while VK_MENU is down.
    if (keyFlags & KF_ALTDOWN)
        mask |= Modifier::Alt | Collect(isDown, kAltSides);
    return mask;
}

KeyboardModifiers CharacterModifiers(KeyIsDown isDown, UINT keyFlags)
{
    static constexpr ModifierKey kKeys[] = {{VK_SHIFT, Modifier::Shift}, {VK_CONTROL, Modifier::Ctrl}};
    return Collect(isDown, kKeys) | ((keyFlags & KF_ALTDOWN) ? Modifier::Alt : 0);
}

KeyboardModifiers MouseModifiers(KeyIsDown isDown, UINT mouseFlags)
{
    // The MK_ flags carry no Alt bit, so Alt is read from the key state instead.
    return ((mouseFlags & MK_CONTROL) ? Modifier::Ctrl : 0) | ((mouseFlags & MK_SHIFT) ? Modifier::Shift : 0) |
           (isDown(VK_MENU) ? Modifier::Alt : 0);
}

std::optional<MouseWheelDirection> WheelRemainders::Add(long delta, bool horizontal)
{
    // Index 0 holds the vertical axis and 1 the horizontal one.
    long& remainder = mRemainder[horizontal ? 1 : 0];
    remainder += delta;
    // Example: a remainder of 0 plus 360 gives one WheelUp and a remainder of 0, so the other two
    // notches are not reported. Adding -200 gives -80 and one WheelDown. Adding 100 to 20 gives
    // 120 and one event.
    if (remainder >= kWheelNotch) {
        remainder %= kWheelNotch;
        return horizontal ? WheelRight : WheelUp;
    }
    if (remainder <= -kWheelNotch) {
        remainder %= kWheelNotch;  // truncates toward zero: above -120
        return horizontal ? WheelLeft : WheelDown;
    }
    return std::nullopt;
}

}  // namespace TQ
