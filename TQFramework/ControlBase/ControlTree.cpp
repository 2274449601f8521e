#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/Controls/MenuDescriptor.h"
#include "TQFramework/ControlBase/ControlFactory.h"

namespace TQ {

namespace {

// Create parameters and "DEFER_CREATE" are tested lower-cased, then trimmed, against "true".
bool IsTrueText(StringT<> const& value)
{
    return value.ToLower().Trim() == "true";
}

}  // namespace

LControl::LControl(RCPtr<LControl> const& parent, StringT<> const& name)
    : mName(name), mConditions(LConditionsParam::Create(0, 0, PointT<double>(0, 0))),
      mChildren(std::make_unique<ChildControlList>(this))
{
    if (!!parent)
        SetParent(parent);
    LFrameworkApp* const app = GetTheApp();
    if (app && !!app->GetControlFactory())
        mStringTable = app->GetControlFactory()->GetStringTable(parent, name);
}

LControl::~LControl() = default;

// ---- Creation and initialisation ----

TQResult LControl::Initialize()
{
    if (LFrameworkApp* const app = GetTheApp())
        mNotificationCenter = app->GetDefaultNotificationCenter();
    mNotificationHandler = LNotificationHandler<LControl>::Create(this);
    ParseCreateParameters();
    if (!mStringTable)
        return Result::OK;
    mStringTable->GetString("TOOLTIP", mToolTipText);
    mLocalHotKeys.ParseStringTableHotKeys(mStringTable, StringT<>("LHK"));
    RegisterForSiblingKeys();
    return Result::OK;
}

bool LControl::CreateParameterIsTrue(char const* id, bool& value) const
{
    StringT<> text;
    if (!mDescriptor || !mDescriptor->GetCreateParams() || !mDescriptor->GetCreateParams()->GetString(id, text))
        return false;
    value = IsTrueText(text);
    return true;
}

void LControl::ApplyNotFocusableParameter()
{
    bool notFocusable = false;
    if (!CreateParameterIsTrue("NOT_FOCUSABLE", notFocusable))
        notFocusable = !!mLayout && mLayout->tabStop < 0;
    SetNotFocusable(notFocusable);
}

TQResult LControl::ParseCreateParameters()
{
    RCPtr<LStringTable> const parameters = !!mDescriptor ? mDescriptor->GetCreateParams() : RCPtr<LStringTable>();
    if (!!parameters) {
        StringT<> initialValue;
        if (parameters->GetString("INITIAL_VALUE", initialValue))
            SetValue(initialValue.ToDouble());
    }
    ApplyNotFocusableParameter();
    CreateParameterIsTrue("USE_PARENT_TOOLTIP", mUseParentToolTip);
    CreateParameterIsTrue("WANTS_TAB", mWantsTab);
    return Result::OK;
}

bool LControl::IsDeferedCreate(ConstRCPtr<LControlDescriptor> const& descriptor)
{
    StringT<> text;
    return !!descriptor && !!descriptor->GetCreateParams() &&
           descriptor->GetCreateParams()->GetString("DEFER_CREATE", text) && IsTrueText(text);
}

// ---- Tree ----

TQResult LControl::SetParent(RCPtr<LControl> const& parent)
{
    if (mParent.Get() == parent.Get())
        return 1;
    // A tree has no cycle: the walks to the top would never end.
    if (!!parent && parent->IsWithin(*this))
        return Result::InvalidArgument;
    // Held for the call, unless the constructor runs: nothing counts the control yet, and a
    // refused attachment must not release it there.
    RCPtr<LControl> const self = GetReferenceCount() > 0 ? Self() : RCPtr<LControl>();
    RCPtr<LControl> const oldParent = mParent;
    RCPtr<LRootWindow> const oldWindow = GetRootWindow();
    bool const heldFocus = HasOrContainsFocus();
    // Let go while the subtree is still in the window's tree: a capture released there still
    // reaches the window, and a drag it ends still has its parent.
    if (!!oldWindow) {
        // A root control that joins a tree is its window's no longer.
        if (!oldParent)
            oldWindow->LetGoOfRootControl(*this);
        LeaveWindow(oldWindow, oldParent.Get());
    }
    if (!oldParent) {
        // Unless a client gave the control a window of its own while it let go of this one.
        if (mRootWindow.Get() == oldWindow.Get())
            mRootWindow.SetNull();
    } else {
        Invalidate();
        oldParent->mChildren->RemoveChild(this);
        // As from a control hidden with the focus, the focus goes to the parent.
        if (heldFocus && !!oldWindow)
            oldParent->SetFocus(true);
    }
    if (!parent)
        return Result::OK;
    parent->ProcessChildrenMarkedForUnparenting();
    return AttachTo(*parent);
}

// The steps before run client code (capture and focus notifications, the new parent's children
// unparented at last), which may have changed the tree since SetParent checked it: the control
// may have been placed elsewhere, or the new parent moved below it.
TQResult LControl::AttachTo(LControl& parent)
{
    if (mParent.Get() == &parent)
        return 1;
    if (!!mParent || !!mRootWindow)
        return Result::Fail;
    if (parent.IsWithin(*this))
        return Result::InvalidArgument;
    // A refused attachment (a sibling of the same name) is reported: the control is then in
    // no tree, and a caller that went on as if attached would act on a detached control.
    TQResult const attached = parent.mChildren->AddChild(this);
    if (Result::Succeeded(attached)) {
        if (RCPtr<LRootWindow> const window = GetRootWindow(); !!window)
            RegisterIdleInSubtree(window, true);
    }
    return attached;
}

void LControl::LeaveWindow(RCPtr<LRootWindow> const& window, LControl* formerParent)
{
    window->OnControlsLeaving(*this);
    // A client told of the leaving may have moved the control on, out of this window, which
    // let go of it then.
    if (GetRootWindow().Get() != window.Get())
        return;
    // Flags the window did not know of (a focus chain without a focused control) go too: a
    // subtree that keeps them refuses the focus when it joins a tree again.
    if (HasOrContainsFocus())
        RemoveFocus();
    if (formerParent)
        formerParent->DropEmptiedFocusChain();
    RegisterIdleInSubtree(window, false);
}

TQResult LControl::UnParent()
{
    SetVisible(false);
    SetClipsToParent(true);
    ReleaseMouseCapture();
    while (mIdleRequestCount > 0)
        ReleaseIdle();
    if (!!mParent)
        return SetParent(RCPtr<LControl>());
    return SetRootWindow(RCPtr<LRootWindow>());
}

RCPtr<LControl> LControl::GetRootControl()
{
    LControl* control = this;
    while (!!control->mParent)
        control = control->mParent.Get();
    return RCPtr<LControl>(control);
}

bool LControl::IsWithin(LControl const& top) const
{
    for (LControl const* control = this; control; control = control->mParent.Get()) {
        if (control == &top)
            return true;
    }
    return false;
}

RCPtr<LRootWindow> LControl::GetRootWindow() const
{
    LControl const* control = this;
    while (!!control->mParent)
        control = control->mParent.Get();
    return control->mRootWindow;
}

TQResult LControl::SetRootWindow(RCPtr<LRootWindow> const& window)
{
    if (!!mParent)
        return Result::Fail;
    if (!!mRootWindow && mRootWindow.Get() != window.Get()) {
        RCPtr<LRootWindow> const old = mRootWindow;
        old->LetGoOfRootControl(*this);
        LeaveWindow(old, nullptr);
    }
    mRootWindow = window;
    if (!!window) {
        window->SetWindowText(mControlText, true);
        ProcessRootWindowAquired();
    }
    return Result::OK;
}

void LControl::ProcessRootWindowAquired()
{
    // Idle work requested before the control had a window starts now.
    if (mIdleRequestCount > 0)
        RegisterIdle(true);
    for (unsigned long i = GetChildCount(); i > 0; --i)
        GetChildAt(i - 1)->ProcessRootWindowAquired();
}

void LControl::ProcessChildRemoved(RCPtr<LControl> const&, unsigned long)
{}

unsigned long LControl::GetChildCount() const
{
    return mChildren->GetCount();
}

RCPtr<LControl> const& LControl::GetChildAt(unsigned long index, SortType sort)
{
    return mChildren->GetAt(index, sort, ChildControlList::kAccessLines);
}

ConstRCPtr<LControl> LControl::GetChildAt(unsigned long index, SortType sort) const
{
    return mChildren->GetAt(index, sort, ChildControlList::kConstAccessLines);
}

long LControl::GetIndexOf(ConstRCPtr<LControl> const& child, SortType sort) const
{
    return mChildren->GetIndexOf(child.Get(), sort);
}

RCPtr<LControl> const& LControl::GetChild(StringT<> const& name)
{
    return mChildren->Find(name);
}

ConstRCPtr<LControl> LControl::GetChild(StringT<> const& name) const
{
    return mChildren->Find(name);
}

void LControl::InvalidateSort()
{
    mChildren->InvalidateSort();
}

TQResult LControl::SetName(StringT<> const& name)
{
    if (!mParent) {
        mName = name;
        return Result::OK;
    }
    return mParent->mChildren->Rename(this, name);
}

TQResult LControl::MarkChildForUnparenting(RCPtr<LControl> const& child)
{
    if (!child || child->mParent.Get() != this)
        return Result::InvalidArgument;
    // The child goes out of sight now: a capture held anywhere below it would take the
    // window's clicks until the next idle step.
    child->ReleaseMouseCapture();
    if (RCPtr<LRootWindow> const window = GetRootWindow(); !!window)
        window->ReleaseMouseCaptureWithin(*child);
    child->SetVisible(false);
    bool const firstOfBatch = mChildrenMarkedForUnparenting.GetCount() == 0;
    if (Result::Failed(mChildrenMarkedForUnparenting.AppendItem(child)))
        return Result::InvalidArgument;
    // One idle request per batch: processing the batch releases one.
    if (firstOfBatch)
        RequestIdle();
    return Result::OK;
}

TQResult LControl::ProcessChildrenMarkedForUnparenting()
{
    unsigned long const count = mChildrenMarkedForUnparenting.GetCount();
    if (count == 0)
        return Result::OK;
    for (unsigned long i = 0; i < count && mChildrenMarkedForUnparenting.GetCount() > 0; ++i) {
        RCPtr<LControl> const child = mChildrenMarkedForUnparenting[0];
        mChildrenMarkedForUnparenting.Remove(0, 1);
        child->UnParent();
    }
    if (mChildrenMarkedForUnparenting.GetCount() == 0)
        ReleaseIdle();
    return Result::OK;
}

void LControl::IncTopmostChildCount()
{
    for (LControl* control = this; control; control = control->mParent.Get())
        ++control->mTopmostChildCount;
}

void LControl::DecTopmostChildCount()
{
    for (LControl* control = this; control; control = control->mParent.Get())
        --control->mTopmostChildCount;
}

bool LControl::SetClipsToParent(bool clips)
{
    if (!mLayout || mLayout->clipToParent == clips)
        return ClipsToParent();
    if (clips)
        Invalidate();
    mLayout->clipToParent = clips;
    if (!!mParent) {
        mParent->InvalidateSort();
        if (clips)
            mParent->DecTopmostChildCount();
        else
            mParent->IncTopmostChildCount();
    }
    if (!clips)
        Invalidate();
    return clips;
}

ConstRCPtr<LStringTable> LControl::GetStringTable() const
{
    return mStringTable;
}

StringT<> LControl::GetStringTableEntry(char const* id) const
{
    StringT<> text;
    ConstRCPtr<LStringTable> const table = GetStringTable();
    if (!!table)
        table->GetString(id, text);
    return text;
}

RCPtr<LControl> LControl::GetEditTarget()
{
    if (IsEditTarget())
        return Self();
    return !!mParent ? mParent->GetEditTarget() : RCPtr<LControl>();
}

TQResult LControl::PerformEdit(EditOperation)
{
    // Reached only for a control that claims to be an edit target without editing.
    throw Detail::MakeException<ExceptionKind::LogicError>(std::string("LControl::PerformEdit must be overridden"),
                                                           TQ_THROW_SITE_FUNCTION, __FILE__, 575);
}

// ---- State kept along the tree ----

void LControl::InvalidateWithTopmost()
{
    Invalidate();
    if (HasTopmostChildren())
        InvalidateTopmost();
}

// ---- Notifications and teardown ----

NotificationHandlerResultCode LControl::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                           ConstRCPtr<LNotification> const& notification)
{
    NotificationHandlerResultCode const result =
        AskOwnHandler(mNotificationHandler, mInitialized, distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LNotificationClient::HandleNotification(distributor, notification);
}

TQResult LControl::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                               NotificationIDText id)
{
    if (!!mNotificationHandler)
        mNotificationHandler->UnmapNotification(distributor, id);
    return LNotificationClient::ForceUnregisterNotification(distributor, id);
}

TQResult LControl::RemoveContainedReferences()
{
    ForceAllRegisteredClientsToUnregister();
    if (!!mMenuItemUpdater) {
        RCPtr<LMenuItemUpdater> const updater = mMenuItemUpdater;
        mMenuItemUpdater.SetNull();
        ModifyNumContainedReferences(-1);
        updater->ReleaseControl();
    }
    mChildren->RemoveAll();
    return LNotificationClient::RemoveContainedReferences();
}

}  // namespace TQ
