// The ids of the notifications a control sends to its clients and receives from its window.
#pragma once

namespace TQ::ControlNotifications {

// A condition change: always the general one, then one per changed group of bits, all with the
// control's conditions record as data.
inline constexpr char const kConditionChange[] = "NID_CONDITION_CHANGE";
inline constexpr char const kHasFocusConditionChange[] = "NID_HAS_FOCUS_CONDITION_CHANGE";
inline constexpr char const kContainsFocusConditionChange[] = "NID_CONTAINS_FOCUS_CONDITION_CHANGE";
inline constexpr char const kHoverConditionChange[] = "NID_HOVER_CONDITION_CHANGE";
inline constexpr char const kCaptureConditionChange[] = "NID_CAPTURE_CONDITION_CHANGE";
inline constexpr char const kLeftDragConditionChange[] = "NID_LEFT_DRAG_CONDITION_CHANGE";
inline constexpr char const kMiddleDragConditionChange[] = "NID_MIDDLE_DRAG_CONDITION_CHANGE";
inline constexpr char const kRightDragConditionChange[] = "NID_RIGHT_DRAG_CONDITION_CHANGE";
inline constexpr char const kEnabledConditionChange[] = "NID_ENABLED_CONDITION_CHANGE";
// Spelled so: clients register by this text.
inline constexpr char const kVisibilityConditionChange[] = "NID_VISIBLITY_CONDITION_CHANGE";

// Mouse input, each with the event's record (points local to the control) as data.
inline constexpr char const kMouseDown[] = "NID_MOUSE_DOWN";
inline constexpr char const kMouseMove[] = "NID_MOUSE_MOVE";
inline constexpr char const kMouseUp[] = "NID_MOUSE_UP";
inline constexpr char const kLeftClick[] = "NID_LEFT_CLICK";
inline constexpr char const kMiddleClick[] = "NID_MIDDLE_CLICK";
inline constexpr char const kRightClick[] = "NID_RIGHT_CLICK";

// The value changed; an LValueParam as data.
inline constexpr char const kValueChange[] = "NID_VALUE_CHANGE";
// The client scroll offset changed; no data.
inline constexpr char const kScrollOffsetChange[] = "NID_SCROLL_OFFSET_CHANGE";
// The root window's idle tick.
inline constexpr char const kIdle[] = "NID_IDLE";
// A key offered to the siblings of the control that did not handle it; an LSiblingKeyParam as
// data, whose result a control that takes the key sets to handled.
inline constexpr char const kSiblingKey[] = "NID_SIBLING_KEY";

}  // namespace TQ::ControlNotifications
