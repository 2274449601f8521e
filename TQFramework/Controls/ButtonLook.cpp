/*
 * Picks one of the fourteen look indices from a button's state: a disabled look first, otherwise
 * the mouse look plus the focus and on offsets.
 */
#include "TQFramework/Controls/ButtonLook.h"

namespace TQ::ButtonLook {

namespace {

unsigned long MouseState(State const& state)
{
    if (state.captured && state.leftHeld)
        return state.pointerOver || state.alwaysPressedLook ? kPressed : kHover;
    if (state.captured)
        return kNormal;
    return state.pointerOver ? kHover : kNormal;
}

}  // namespace

unsigned long Choose(State const& state)
{
    if (!state.enabled)
        return state.on ? kOnDisabled : kDisabled;
    // For example, focused, on and hovering gives 3 + 1 + 7 = 11.
    return (state.focused ? kFocusedOffset : 0) + MouseState(state) + (state.on ? kOnOffset : 0);
}

}  // namespace TQ::ButtonLook
