/*
 * Implements the list-box row. Its look index is recomputed from its own flags and control
 * conditions through ListBoxItemLook::Choose. Every flag, value or condition change ends in
 * UpdateLook, which applies that look and repaints. When the parent handles the mouse, a capture
 * request is redirected to the parent with the point moved into the parent's coordinates.
 */
#include "TQFramework/Controls/ListBoxItem.h"

#include <cmath>

#include "TQFramework/Controls/ListBoxItemLook.h"

namespace TQ {

LListBoxItem::~LListBoxItem() = default;

TQResult LListBoxItem::SetMouseCapture(MouseButton button, PointT<long> point)
{
    RCPtr<LControl> const parent = GetParent();
    // Without a parent the row captures for itself even in menu mode.
    if (!mParentHandlesMouse || !parent)
        return LControl::SetMouseCapture(button, point);
    PointT<double> const offset = GetParentToChildOuterCoordOffset();
    // The offset is rounded to whole units, e.g. offset (0, 40.6) turns row point (5, 3) into (5,
    // 44) in the parent.
    PointT<long> const inParent(point.x + std::lround(offset.x), point.y + std::lround(offset.y));
    return parent->SetMouseCapture(button, inParent);
}

TQResult LListBoxItem::InitializeSkin()
{
    SetNotFocusable(true);
    return Result::OK;
}

StringT<> LListBoxItem::GetToolTipText() const
{
    return IsControlTextCropped() ? GetControlText() : LControl::GetToolTipText();
}

unsigned long LListBoxItem::GetLookIndexForCurrentConditions() const
{
    ControlConditions const conditions = GetConditions();
    ListBoxItemLook::State state;
    state.separator = mSeparator;
    state.enabled = IsEnabled(kScopeWithAncestors);
    // The same 0.5 threshold the list box uses for its selected count.
    state.selected = GetValue() >= 0.5;
    state.altLook = mUseAltLook;
    state.captured = (conditions & Condition::Capture) != 0;
    // From the press on: while the button is held before the drag starts, and during the drag.
    state.leftDrag = (conditions & (Condition::LeftDragable | Condition::LeftDragging)) != 0;
    state.hovered = IsHovered();
    return ListBoxItemLook::Choose(state);
}

TQResult LListBoxItem::UpdateLook()
{
    SetActiveLook(GetLookIndexForCurrentConditions(), true);
    Invalidate();
    return Result::OK;
}

void LListBoxItem::UseAltLook(bool use)
{
    // Returning early keeps a repeated call from repainting.
    if (use == mUseAltLook)
        return;
    mUseAltLook = use;
    UpdateLook();
}

void LListBoxItem::SetIsSeparator(bool separator)
{
    if (separator == mSeparator)
        return;
    mSeparator = separator;
    if (separator)
        SetControlText(StringT<>());
    UpdateLook();
}

void LListBoxItem::ProcessValueChange()
{
    UpdateLook();
}

void LListBoxItem::ProcessConditionChange(RCPtr<LConditionsParam> const&)
{
    UpdateLook();
}

}  // namespace TQ
