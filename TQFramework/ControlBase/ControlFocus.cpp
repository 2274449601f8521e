// The keyboard focus along the control tree: which controls may take or contain it, how it
// moves (SetFocus, SetContainsFocus, RemoveFocus) and the tab-order walks that find the next
// control for it.
#include "TQFramework/ControlBase/Control.h"

namespace TQ {

// ---- Who may take the focus ----

bool LControl::IsNotFocusable(int scope) const
{
    if (mNotFocusable)
        return true;
    if (scope == kScopeSelf)
        return false;
    // An independently focusable control does not look above itself.
    for (LControl const* control = this; !!control->mParent && !control->mIndependentlyFocusable;) {
        control = control->mParent.Get();
        if (control->mNotFocusable)
            return true;
    }
    return false;
}

bool LControl::CanFocus() const
{
    return CanAcceptInput() && !CanContainFocus() && !IsNotFocusable(kScopeWithAncestors);
}

bool LControl::CanContainFocus() const
{
    if (!CanAcceptInput() || IsNotFocusable(kScopeSelf))
        return false;
    for (unsigned long i = GetChildCount(); i > 0; --i) {
        if (GetChildAt(i - 1)->CanFocusOrContainFocus())
            return true;
    }
    return false;
}

bool LControl::CanFocusOrContainFocus() const
{
    return CanFocus() || CanContainFocus();
}

void LControl::SetIsIndependentlyFocusable(bool independent)
{
    mIndependentlyFocusable = independent;
}

TQResult LControl::SetNotFocusable(bool notFocusable)
{
    int* const tabStop = !!mLayout ? &mLayout->tabStop : nullptr;
    bool const signDisagrees = tabStop && (*tabStop < 0) != notFocusable;
    if (mNotFocusable == notFocusable && !signDisagrees)
        return 1;
    RCPtr<LControl> const self = GetReferenceCount() > 0 ? Self() : RCPtr<LControl>();
    mNotFocusable = notFocusable;
    if (signDisagrees)
        *tabStop = *tabStop == 0 ? -1 : -*tabStop;
    if (!!mParent)
        mParent->InvalidateSort();
    if (CanFocusOrContainFocus() && !!mParent && mParent->HasFocus())
        return SetFocus(true);
    // A container made unfocusable gives the focus away as a focused control does: what it
    // holds below it could otherwise keep taking keys that tab order no longer reaches.
    if (notFocusable && HasOrContainsFocus() && !!mParent)
        return mParent->SetFocus(true);
    return Result::OK;
}

// ---- Moving the focus ----

TQResult LControl::SetFocus(bool forward)
{
    if (!mHasFocus) {
        RCPtr<LRootWindow> const window = GetRootWindow();
        if (!!window && !window->CanChangeFocus())
            return Result::Fail;
    }
    if (mHasFocus && CanFocus())
        return Result::OK;
    RCPtr<LControl> const self = GetReferenceCount() > 0 ? Self() : RCPtr<LControl>();
    if (CanContainFocus()) {
        if (mContainsFocus) {
            RCPtr<LControl> const focused = GetFocusedChild();
            if (!!focused && focused->CanFocusOrContainFocus())
                return focused->SetFocus(forward);
        }
        RCPtr<LControl> const child = forward ? GetFirstFocusableChild() : GetLastFocusableChild();
        return !!child ? child->SetFocus(forward) : Result::Fail;
    }
    if (CanFocus())
        return TakeFocus();
    return PassFocusToRootControl();
}

TQResult LControl::TakeFocus()
{
    mHasFocus = true;
    TQResult result = Result::OK;
    if (mContainsFocus) {
        mContainsFocus = false;
        RCPtr<LControl> const focused = GetFocusedChild();
        result = !!focused && Result::Succeeded(focused->RemoveFocus()) ? Result::OK : Result::Fail;
    } else if (!!mParent) {
        result = mParent->SetContainsFocus(ConstRCPtr<LControl>(this)) ? Result::OK : Result::Fail;
    }
    if (RCPtr<LRootWindow> const window = GetRootWindow(); !!window)
        window->OnControlFocused(Self());
    UpdateConditionChange();
    return result;
}

// A control that can neither take nor contain the focus hands the question to the top of its
// tree, which finds a new home for a focus still held below it.
TQResult LControl::PassFocusToRootControl()
{
    if (mHasFocus)
        return Result::Fail;
    RCPtr<LControl> const root = GetRootControl();
    if (!root->HasOrContainsFocus())
        return 1;
    // A top control that can do neither would ask itself again, without end: the chain of
    // flags below it is stale, and it is cleared instead.
    if (!root->CanFocusOrContainFocus()) {
        root->RemoveFocus();
        return Result::Fail;
    }
    return root->SetFocus(true);
}

bool LControl::SetContainsFocus(ConstRCPtr<LControl> const& child)
{
    if (!mContainsFocus) {
        mContainsFocus = true;
        bool climbed = true;
        if (mHasFocus)
            mHasFocus = false;  // the window hears of the new focused control from it
        else if (!!mParent)
            climbed = mParent->SetContainsFocus(ConstRCPtr<LControl>(this));
        UpdateConditionChange();
        return climbed;
    }
    for (unsigned long i = GetChildCount(); i > 0; --i) {
        RCPtr<LControl> const other = GetChildAt(i - 1);
        if (other.Get() != child.Get() && other->HasOrContainsFocus())
            return Result::Succeeded(other->RemoveFocus());
    }
    return false;
}

TQResult LControl::RemoveFocus()
{
    RCPtr<LControl> const self = GetReferenceCount() > 0 ? Self() : RCPtr<LControl>();
    if (mHasFocus) {
        mHasFocus = false;
        UpdateConditionChange();
        if (RCPtr<LRootWindow> const window = GetRootWindow(); !!window)
            window->OnControlUnfocused(Self());
        if (!!mParent)
            mParent->DropEmptiedFocusChain();
        return Result::OK;
    }
    RCPtr<LControl> const focused = GetFocusedChild();
    if (!mContainsFocus && !focused)
        return 1;
    mContainsFocus = false;
    TQResult const childResult = !!focused ? focused->RemoveFocus() : Result::Fail;
    UpdateConditionChange();
    return Result::Failed(childResult) ? childResult : Result::OK;
}

// The focused control can lose the focus on its own, not through its parents: the ancestors
// that contained it now contain nothing and say so, or the next move of the focus would find a
// chain that leads nowhere and report a failure.
void LControl::DropEmptiedFocusChain()
{
    if (!mContainsFocus || !!GetFocusedChild())
        return;
    RCPtr<LControl> const self = GetReferenceCount() > 0 ? Self() : RCPtr<LControl>();
    mContainsFocus = false;
    UpdateConditionChange();
    if (!!mParent)
        mParent->DropEmptiedFocusChain();
}

// ---- Finding the next control ----

RCPtr<LControl> LControl::GetFocusedChild()
{
    for (unsigned long i = GetChildCount(); i > 0; --i) {
        RCPtr<LControl> const& child = GetChildAt(i - 1);
        if (child->HasOrContainsFocus())
            return child;
    }
    return RCPtr<LControl>();
}

RCPtr<LControl> LControl::GetNextActiveSiblingOf(RCPtr<LControl> const& child, bool backwards)
{
    if (!child || child->mParent.Get() != this)
        return RCPtr<LControl>();
    long const count = static_cast<long>(GetChildCount());
    long const start = GetIndexOf(ConstRCPtr<LControl>(child), kTabStopOrder);
    auto const step = [count, backwards](long position) {
        return backwards ? (position + count - 1) % count : (position + 1) % count;
    };
    if (step(start) == start)
        return child->CanAcceptInput() ? child : RCPtr<LControl>();
    for (long position = step(start); position != start; position = step(position)) {
        RCPtr<LControl> const& candidate = GetChildAt(static_cast<unsigned long>(position), kTabStopOrder);
        if (candidate->CanAcceptInput())
            return candidate;
    }
    return RCPtr<LControl>();
}

RCPtr<LControl> LControl::GetFirstFocusableChild()
{
    return GetEndFocusableChild(false);
}

RCPtr<LControl> LControl::GetLastFocusableChild()
{
    return GetEndFocusableChild(true);
}

// From the first (or last) child in tab order through the children that accept input. The walk
// ends after as many steps as there are children: children that accept input but cannot take
// the focus would otherwise pass it round among themselves for ever when the end child itself
// does not accept input.
RCPtr<LControl> LControl::GetEndFocusableChild(bool last)
{
    unsigned long const count = GetChildCount();
    if (count == 0)
        return RCPtr<LControl>();
    RCPtr<LControl> const end = GetChildAt(last ? count - 1 : 0, kTabStopOrder);
    RCPtr<LControl> current = end;
    for (unsigned long steps = 0; steps < count; ++steps) {
        if (current->CanFocusOrContainFocus())
            return current;
        current = GetNextActiveSiblingOf(current, last);
        if (!current || current.Get() == end.Get())
            break;
    }
    return RCPtr<LControl>();
}

}  // namespace TQ
