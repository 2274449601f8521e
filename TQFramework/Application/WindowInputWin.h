// How the Windows shell reads its input messages: the modifier masks of key, character and
// mouse messages, and the wheel's remainders. The key states come from a function, so that
// each rule can be checked without a keyboard; the window passes the system's GetKeyState.
#pragma once

#include <optional>
#include <windows.h>

#include "TQFramework/System/InputTypes.h"
#include "TQFramework/System/KeyCode.h"

namespace TQ {

// Whether a virtual key is down (the system's GetKeyState reports it negative).
using KeyIsDown = bool (*)(int virtualKey);
bool SystemKeyIsDown(int virtualKey);

// WM_KEYDOWN, WM_KEYUP and their WM_SYS forms: Shift, Ctrl and the Windows keys with their
// sides; Alt with its sides only when the key flags (the high word of lParam) say Alt is down.
KeyboardModifiers KeyMessageModifiers(KeyIsDown isDown, UINT keyFlags);
// WM_CHAR: Shift, Ctrl, and Alt from the key flags; no sides.
KeyboardModifiers CharacterModifiers(KeyIsDown isDown, UINT keyFlags);
// Mouse messages: Ctrl and Shift from the message's MK_ flags, Alt from the key state.
KeyboardModifiers MouseModifiers(KeyIsDown isDown, UINT mouseFlags);

// The wheel deltas not yet turned into events, one remainder per axis. A message whose
// remainder reaches a whole notch (120) one way gives one event in that direction and keeps
// what is left below a notch, however many notches it held.
class WheelRemainders {
public:
    std::optional<MouseWheelDirection> Add(long delta, bool horizontal);
    long Remainder(bool horizontal) const { return mRemainder[horizontal ? 1 : 0]; }

private:
    long mRemainder[2] = {0, 0};
};

}  // namespace TQ
