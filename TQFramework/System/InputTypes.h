// The small value types of input events and control states.
#pragma once

#include <cstdint>

namespace TQ {

// Mouse buttons as bits; a held-buttons state is an OR of them.
using MouseButton = std::uint32_t;
namespace MouseButtons {
inline constexpr MouseButton None = 0, Left = 1, Middle = 2, Right = 4;
}

enum MouseType { MouseTypePress = 0, MouseTypeRelease = 1, MouseTypeDoubleClickPress = 2 };

// The vertical wheel turned down (delta <= 0) or up, the horizontal wheel left (<= 0) or right.
enum MouseWheelDirection { WheelDown = 0, WheelUp = 1, WheelLeft = 2, WheelRight = 3 };

// What the edit keys and the Edit menu ask of the focused control's edit target.
enum EditOperation { EditDelete = 0, EditCut = 1, EditCopy = 2, EditPaste = 3 };

// What a control reports for a key offered to it.
using KeyHandlerResultCode = int;
inline constexpr KeyHandlerResultCode kKeyNotHandled = -1;
inline constexpr KeyHandlerResultCode kKeyHandled = 0;

// A control's conditions as bits.
using ControlConditions = std::uint32_t;
namespace Condition {
inline constexpr ControlConditions HasFocus = 0x1, ContainsFocus = 0x2, MouseIn = 0x4, Capture = 0x8;
inline constexpr ControlConditions LeftDragable = 0x10, MiddleDragable = 0x20, RightDragable = 0x40;
inline constexpr ControlConditions LeftDragging = 0x80, MiddleDragging = 0x100, RightDragging = 0x200;
inline constexpr ControlConditions Enabled = 0x400, Visible = 0x800, Hover = 0x1000;
}  // namespace Condition

}  // namespace TQ
