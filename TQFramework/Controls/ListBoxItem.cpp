#include "TQFramework/Controls/ListBoxItem.h"

#include "TQFramework/Controls/ListBoxItemLook.h"

namespace TQ {

LListBoxItem::~LListBoxItem() = default;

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
    state.selected = GetValue() >= 0.5;
    state.altLook = mUseAltLook;
    state.captured = (conditions & Condition::Capture) != 0;
    state.leftDrag = (conditions & Condition::LeftDragable) != 0;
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
