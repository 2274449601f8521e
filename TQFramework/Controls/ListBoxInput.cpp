#include <algorithm>

#include "TQFramework/Controls/ListBox.h"
#include "TQFramework/System/KeyParams.h"

namespace TQ {

namespace {

// Windows virtual-key numbers of the keys a list box handles.
constexpr VirtualKey kKeyReturn = 0x0D;
constexpr VirtualKey kKeyPageUp = 0x21;
constexpr VirtualKey kKeyPageDown = 0x22;
constexpr VirtualKey kKeyEnd = 0x23;
constexpr VirtualKey kKeyHome = 0x24;
constexpr VirtualKey kKeyLeft = 0x25;
constexpr VirtualKey kKeyUp = 0x26;
constexpr VirtualKey kKeyRight = 0x27;
constexpr VirtualKey kKeyDown = 0x28;

// The key pressed with exactly these modifiers (the sides do not count).
bool Is(KeyCode const& key, VirtualKey virtualKey, KeyboardModifiers modifiers = 0)
{
    return key == KeyCode(virtualKey, true, false, modifiers);
}

bool IsPlainOrShift(KeyCode const& key, VirtualKey virtualKey)
{
    return Is(key, virtualKey) || Is(key, virtualKey, Modifier::Shift);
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
    if (IsPlainOrShift(key, kKeyUp)) {
        SelectActivatable(mSelectedIndex - 1, -1);
    } else if (IsPlainOrShift(key, kKeyDown)) {
        SelectActivatable(mSelectedIndex + 1, +1);
    } else if (Is(key, kKeyLeft) || Is(key, kKeyRight)) {
        PassToBar(GetHBar(), param);
    } else if (Is(key, kKeyPageUp) || Is(key, kKeyPageDown)) {
        PassToBar(GetVBar(), param);
    } else if (Is(key, kKeyHome) || Is(key, kKeyEnd)) {
        PassToBar(GetHBar(), param);
        PassToBar(GetVBar(), param);
    } else if (Is(key, kKeyReturn)) {
        if (mSelectedIndex >= 0)
            OnItemActivate(static_cast<unsigned long>(mSelectedIndex));
    } else {
        return 1;
    }
    return Result::OK;
}

void LListBox::SelectActivatable(long from, long step)
{
    for (long i = std::max(from, 0L); IsItem(i) && (step > 0 || from >= 0); i += step) {
        if (CanItemActivate(static_cast<unsigned long>(i))) {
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
    unsigned long look = !IsEnabled(kScopeWithAncestors) ? kLookDisabled : HasFocus() ? kLookFocused : kLookNormal;
    if (look >= GetLookCount())
        look = kLookNormal;
    SetActiveLook(look, true);
}

}  // namespace TQ
