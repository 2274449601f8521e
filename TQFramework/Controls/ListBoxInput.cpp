/*
 * Turns key presses into list-box actions and keeps the list's look in step with enable and focus
 * changes. ProcessKey moves the current item with Up and Down through SelectActivatable, hands
 * horizontal, paging and Home/End keys to the scroll bars, and activates the current item on
 * Return. Any other key returns 1 instead of OK.
 */
#include <algorithm>

#include "TQFramework/Controls/ListBox.h"
#include "TQFramework/System/KeyParams.h"
#include "TQFramework/System/VirtualKeyCodes.h"

namespace TQ {

namespace {

bool IsPlainOrShift(KeyCode const& key, VirtualKey virtualKey)
{
    return VirtualKeys::IsPressed(key, virtualKey) || VirtualKeys::IsPressed(key, virtualKey, Modifier::Shift);
}

void PassToBar(RCPtr<LScrollbar> const& bar, RCPtr<LKeyParam> const& key)
{
    if (!!bar)
        bar->OnKey(key);
}

}  // namespace

TQResult LListBox::ProcessKey(RCPtr<LKeyParam> const& param)
{
    KeyCode const& key = param->GetKey();
    if (IsPlainOrShift(key, VirtualKeys::kUp)) {
        // Up from item 3 tries 2, 1, then 0 and stops at the first that can activate. From item 0
        // or with nothing selected, the start is -1 or -2 and nothing changes.
        SelectActivatable(mSelectedIndex - 1, -1);
    } else if (IsPlainOrShift(key, VirtualKeys::kDown)) {
        // With nothing selected (-1) the walk starts at 0, so Down picks the first item that can
        // activate.
        SelectActivatable(mSelectedIndex + 1, +1);
    } else if (VirtualKeys::IsPressed(key, VirtualKeys::kLeft) || VirtualKeys::IsPressed(key, VirtualKeys::kRight)) {
        PassToBar(GetHBar(), param);
    } else if (VirtualKeys::IsPressed(key, VirtualKeys::kPageUp) || VirtualKeys::IsPressed(key, VirtualKeys::kPageDown)) {
        PassToBar(GetVBar(), param);
    } else if (VirtualKeys::IsPressed(key, VirtualKeys::kHome) || VirtualKeys::IsPressed(key, VirtualKeys::kEnd)) {
        // Home and End go to both bars, so each bar can move to its own start or end.
        PassToBar(GetHBar(), param);
        PassToBar(GetVBar(), param);
    } else if (VirtualKeys::IsPressed(key, VirtualKeys::kReturn)) {
        if (mSelectedIndex >= 0)
            OnItemActivate(static_cast<unsigned long>(mSelectedIndex));
    } else {
        return 1;
    }
    return Result::OK;
}

void LListBox::SelectActivatable(long from, long step)
{
    // The loop starts at from clamped to 0 and steps while i names an item. A negative from with a
    // backward step never enters the loop.
    for (long i = std::max(from, 0L); IsItem(i) && (step > 0 || from >= 0); i += step) {
        if (CanItemActivate(static_cast<unsigned long>(i))) {
            // A last index of -1 means the single item i, selected exclusively.
            SetSelected(i, -1, true);
            return;
        }
    }
}

void LListBox::ProcessConditionChange(RCPtr<LConditionsParam> const& conditions)
{
    LScrollView::ProcessConditionChange(conditions);
    if (!conditions->IsEnabledChanged() && !conditions->IsKeyboardFocusChanged())
        return;
    // Disabled, counting ancestors, wins over focus. A skin with fewer looks than the chosen index
    // falls back to the normal look.
    unsigned long look = !IsEnabled(kScopeWithAncestors) ? kLookDisabled : HasFocus() ? kLookFocused : kLookNormal;
    if (look >= GetLookCount())
        look = kLookNormal;
    SetActiveLook(look, true);
}

}  // namespace TQ
