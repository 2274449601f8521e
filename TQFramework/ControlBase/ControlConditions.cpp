/*
 * Builds a control's condition bits (focus, hover, capture, per-button drag, and enabled and
 * visible including ancestors) from its own flags, and compares them with the stored conditions
 * record. When they differ, UpdateConditionChange updates the record and cursor, ends or begins
 * drags, runs the control's hook and sends notifications. It then repeats the check down the child
 * tree when Enabled or Visible changed. The setters and mouse handlers change a flag first and
 * then call UpdateConditionChange.
 */
#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/ControlNotifications.h"

namespace TQ {

namespace {

// Indexed by mouse button, 0 to 2, matching the loop in GetConditions.
constexpr ControlConditions kDragableBits[3] = {Condition::LeftDragable, Condition::MiddleDragable,
                                                Condition::RightDragable};
constexpr ControlConditions kDraggingBits[3] = {Condition::LeftDragging, Condition::MiddleDragging,
                                                Condition::RightDragging};

// After the general notification, one per group of bits, in this order.
struct BitNotification {
    // One or more condition bits; any change among them triggers this notification.
    ControlConditions bits;
    char const* id;
};
// A change of both Left bits still sends kLeftDragConditionChange only once.
constexpr BitNotification kBitNotifications[] = {
    {Condition::HasFocus, ControlNotifications::kHasFocusConditionChange},
    {Condition::ContainsFocus, ControlNotifications::kContainsFocusConditionChange},
    {Condition::Hover, ControlNotifications::kHoverConditionChange},
    {Condition::Capture, ControlNotifications::kCaptureConditionChange},
    {Condition::LeftDragable | Condition::LeftDragging, ControlNotifications::kLeftDragConditionChange},
    {Condition::MiddleDragable | Condition::MiddleDragging, ControlNotifications::kMiddleDragConditionChange},
    {Condition::RightDragable | Condition::RightDragging, ControlNotifications::kRightDragConditionChange},
    {Condition::Enabled, ControlNotifications::kEnabledConditionChange},
    {Condition::Visible, ControlNotifications::kVisibilityConditionChange},
};

// The bit is set in `to` and clear in `from`.
bool Turned(ControlConditions from, ControlConditions to, ControlConditions bit)
{
    // Turned(former, now, b) means b was just set; Turned(now, former, b) means it was just
    // cleared.
    return (to & bit) != 0 && (from & bit) == 0;
}

}  // namespace

ControlConditions LControl::GetConditions() const
{
    ControlConditions conditions = 0;
    auto const set = [&conditions](bool flag, ControlConditions bit) {
        if (flag)
            conditions |= bit;
    };
    set(mHasFocus, Condition::HasFocus);
    set(mContainsFocus, Condition::ContainsFocus);
    set(mMouseOver, Condition::MouseIn);
    set(mMouseCaptured, Condition::Capture);
    for (int button = 0; button < 3; ++button) {
        set(mMouseDragable[button], kDragableBits[button]);
        set(mMouseDragging[button], kDraggingBits[button]);
    }
    set(IsEnabled(kScopeWithAncestors), Condition::Enabled);
    set(IsVisible(kScopeWithAncestors), Condition::Visible);
    set(IsHovered(), Condition::Hover);
    return conditions;
}

void LControl::UpdateConditionChange()
{
    ControlConditions const now = GetConditions();
    // Only a real difference from the recorded bits does any work or notifies anyone.
    if (now == mConditions->GetConditions())
        return;
    // Clients may drop their last reference to the control while they are told.
    RCPtr<LControl> const self = GetReferenceCount() > 0 ? Self() : RCPtr<LControl>();
    // A local reference keeps the record alive while the notifications are delivered.
    RCPtr<LConditionsParam> const record = mConditions;
    record->UpdateConditions(now, mLastMousePoint);
    ControlConditions const former = record->GetFormerConditions();

    UpdateMouseCursorForConditions(former, now);
    // A left drag that just stopped ends before the hook and the notifications run, and one that
    // just started begins only after them, so clients never see a drag that is still open after
    // its bit has cleared.
    if (Turned(now, former, Condition::LeftDragging) && mDragType != 0)
        OnDragEnd();
    ProcessConditionChange(record);
    SendConditionNotifications(former ^ now);
    if (Turned(former, now, Condition::LeftDragging) && mDragType != 0)
        OnDragBegin();
    ReevaluateMouseInControl(former, now);

    // A child's Enabled and Visible bits depend on its ancestors, so only these two bits make the
    // children recompute.
    if ((former ^ now) & (Condition::Enabled | Condition::Visible)) {
        // The children's scope-1 state follows their ancestors'.
        for (unsigned long i = GetChildCount(); i > 0; --i) {
            // A child's update may remove siblings, so the index is checked against the current
            // count each time.
            if (i <= GetChildCount())
                GetChildAt(i - 1)->UpdateConditionChange();
        }
    }
}

void LControl::SendConditionNotifications(ControlConditions changed)
{
    // Every notification carries the same conditions record as its data.
    RCPtr<LRefCountedObject> const data(mConditions.Get());
    DeliverNotificationAllClients(LNotification::Create(ControlNotifications::kConditionChange, data));
    for (BitNotification const& entry : kBitNotifications) {
        if (changed & entry.bits)
            DeliverNotificationAllClients(LNotification::Create(entry.id, data));
    }
}

bool LControl::IsVisible(int scope) const
{
    for (LControl const* control = this; control; control = control->mParent.Get()) {
        RCPtr<LLayoutDescriptor> const& layout = control->mLayout;
        SizeT<double> const size = control->GetSize();
        // A missing layout, a hidden flag, or a zero or negative width or height each counts as
        // invisible.
        if (!layout || !layout->visible || size.width <= 0 || size.height <= 0)
            return false;
        // Any scope other than kScopeWithAncestors checks this control alone.
        if (scope != kScopeWithAncestors)
            break;
    }
    return true;
}

bool LControl::IsEnabled(int scope) const
{
    for (LControl const* control = this; control; control = control->mParent.Get()) {
        if (!control->mLayout || !control->mLayout->enabled)
            return false;
        // Only kScopeSelf stops here; every other scope walks up through all the ancestors.
        if (scope == kScopeSelf)
            break;
    }
    return true;
}

bool LControl::SetVisible(bool visible)
{
    // When there is no change, returns the current effective visibility.
    if (!mLayout || mLayout->visible == visible)
        return IsVisible(kScopeWithAncestors);
    RCPtr<LControl> const self = GetReferenceCount() > 0 ? Self() : RCPtr<LControl>();
    if (visible) {
        // Set before focusing, so the control can take focus from a parent that has it.
        mLayout->visible = true;
        if (CanFocusOrContainFocus() && !!mParent && mParent->HasFocus())
            SetFocus(true);
        InvalidateWithTopmost();
    } else {
        // Drawn away while still visible.
        InvalidateWithTopmost();
        mLayout->visible = false;
        // Focus moves to the parent so that it does not stay inside a hidden subtree.
        if (HasOrContainsFocus() && !!mParent)
            mParent->SetFocus(true);
    }
    UpdateConditionChange();
    return IsVisible(kScopeWithAncestors);
}

TQResult LControl::SetEnabled(bool enabled)
{
    // Returns 1 when there is no layout or when the state is already as asked.
    if (!mLayout || mLayout->enabled == enabled)
        return 1;
    RCPtr<LControl> const self = GetReferenceCount() > 0 ? Self() : RCPtr<LControl>();
    mLayout->enabled = enabled;
    // Disabling hands focus up to the parent; enabling lets the control take focus back from a
    // focused parent.
    if (!enabled && HasOrContainsFocus() && !!mParent)
        mParent->SetFocus(true);
    if (CanFocusOrContainFocus() && !!mParent && mParent->HasFocus())
        SetFocus(true);
    UpdateConditionChange();
    InvalidateWithTopmost();
    return Result::OK;
}

TQResult LControl::OnMouseIn()
{
    // The condition update then sends any hover change to clients.
    mMouseOver = true;
    UpdateConditionChange();
    return Result::OK;
}

TQResult LControl::OnMouseOut()
{
    mMouseOver = false;
    UpdateConditionChange();
    return Result::OK;
}

void LControl::SetHasLogicalHover(bool hover)
{
    // A repeated value changes nothing and sends nothing.
    if (mLogicalHover == hover)
        return;
    mLogicalHover = hover;
    UpdateConditionChange();
}

}  // namespace TQ
