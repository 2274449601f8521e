// Which of its fourteen looks a list-box row shows for its state.
//
//   index  state                         index  state
//   0      normal                        7      selected, normal
//   1      hover                         8      selected, hover
//   2      pressed                       9      selected, pressed
//   3..5   the same, alternative look    10..12 the same, alternative look
//   6      disabled                      13     separator, or selected and disabled
#pragma once

namespace TQ::ListBoxItemLook {

inline constexpr unsigned long kNormal = 0;
inline constexpr unsigned long kHover = 1;
inline constexpr unsigned long kPressed = 2;
inline constexpr unsigned long kAltOffset = 3;
inline constexpr unsigned long kDisabled = 6;
inline constexpr unsigned long kSelectedOffset = 7;
inline constexpr unsigned long kSeparator = 13;
inline constexpr unsigned long kLookCount = 14;

// What the look depends on.
struct State {
    bool separator = false;
    bool enabled = true;   // the row and every ancestor
    bool selected = false; // the value is at least 0.5
    bool altLook = false;
    bool captured = false; // the row holds the mouse capture
    bool leftDrag = false; // the left button went down on the row and is held
    bool hovered = false;  // the pointer is over it, or its logical hover is set
};

// A separator first, then a disabled row; otherwise the mouse decides between normal, hover
// and pressed, plus 3 for the alternative look and 7 when selected.
unsigned long Choose(State const& state);

}  // namespace TQ::ListBoxItemLook
