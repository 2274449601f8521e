/*
 * Maps a row's state to one of the fourteen look indices. Separator and disabled rows get fixed
 * indices; otherwise offsets are added to a mouse choice, e.g. selected, alternative and pressed
 * gives 7 + 3 + 2 = 12.
 */
#include "TQFramework/Controls/ListBoxItemLook.h"

namespace TQ::ListBoxItemLook {

namespace {

unsigned long MouseState(State const& state)
{
    // A captured left drag shows pressed only while the pointer is over the row, and hover once it
    // leaves.
    if (state.captured && state.leftDrag)
        return state.hovered ? kPressed : kHover;
    if (state.captured)
        return kNormal;
    return state.hovered ? kHover : kNormal;
}

}  // namespace

unsigned long Choose(State const& state)
{
    if (state.separator)
        return kSeparator;
    if (!state.enabled)
        return state.selected ? kSeparator : kDisabled;
    return (state.selected ? kSelectedOffset : 0) + (state.altLook ? kAltOffset : 0) + MouseState(state);
}

}  // namespace TQ::ListBoxItemLook
