// Which of its fourteen looks a button shows for its state.
//
//   index  state                    index  state
//   0      normal                   7      on, normal
//   1      hover                    8      on, hover
//   2      pressed                  9      on, pressed
//   3      focused, normal          10     on, focused, normal
//   4      focused, hover           11     on, focused, hover
//   5      focused, pressed         12     on, focused, pressed
//   6      disabled                 13     on, disabled
#pragma once

namespace TQ::ButtonLook {

inline constexpr unsigned long kNormal = 0;
inline constexpr unsigned long kHover = 1;
inline constexpr unsigned long kPressed = 2;
inline constexpr unsigned long kFocusedOffset = 3;
inline constexpr unsigned long kDisabled = 6;
inline constexpr unsigned long kOnOffset = 7;
inline constexpr unsigned long kOnDisabled = 13;
inline constexpr unsigned long kLookCount = 14;

// What the look depends on.
struct State {
    bool enabled = true;  // the button and every ancestor
    bool on = false;      // the value is at least 0.5
    bool focused = false;
    bool captured = false;        // the button holds the mouse capture
    bool leftHeld = false;        // the left button went down on the button and is held (dragging or not)
    bool pointerOver = false;
    bool alwaysPressedLook = false;  // pressed also while the held pointer is outside
};

// Disabled first (whatever the rest says); then pressed, hover or normal from the capture, the
// held left button and the pointer; plus 3 when focused and 7 when on.
unsigned long Choose(State const& state);

// The pressed look a simulated click shows: without the focus offset.
inline unsigned long SimulatedClick(bool on)
{
    return on ? kOnOffset + kPressed : kPressed;
}

}  // namespace TQ::ButtonLook
