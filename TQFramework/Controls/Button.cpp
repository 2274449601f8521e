/*
 * Implements a push, toggle or radio button on top of LControl. Initialize registers a
 * simulated-click notification and reads AUTO_VALUE_SET and IS_RADIO from the descriptor's create
 * parameters; UpdateLook maps enabled, check, focus, capture and hover state to a look. With
 * auto-value on, a left click sets or toggles the value, and a checked radio clears its radio
 * siblings. Auto-repeat and simulated clicks both run from idle processing, which is requested
 * only while either is active.
 */
#include "TQFramework/Controls/Button.h"

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/Controls/ButtonLook.h"
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/System/VirtualKeyCodes.h"

namespace TQ {

LButton::~LButton() = default;

double LButton::Now()
{
    LFrameworkApp* const app = GetTheApp();
    // With no application the time is 0.0, so every timer difference comes out as zero.
    return app ? app->GetSystemTime() : 0.0;
}

// ---- Creation and notifications ----

TQResult LButton::Initialize()
{
    TQResult const baseResult = LControl::Initialize();
    if (Result::Failed(baseResult))
        return baseResult;
    mHandler = LNotificationHandler<LButton>::Create(this);
    TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LButton::OnSimulateClick, ButtonNotifications::kSimulateClick));
    // A flag keeps its current value when its parameter is absent.
    ReadFlagParameter("AUTO_VALUE_SET", mAutoValueSet);
    ReadFlagParameter("IS_RADIO", mRadio);
    return Result::OK;
}

// The button's own flags are lower-cased but not trimmed, unlike the common ones of the base.
void LButton::ReadFlagParameter(char const* id, bool& flag) const
{
    ConstRCPtr<LControlDescriptor> const& descriptor = GetControlDescriptor();
    RCPtr<LStringTable> const parameters = !!descriptor ? descriptor->GetCreateParams() : RCPtr<LStringTable>();
    StringT<> text;
    if (!!parameters && parameters->GetString(id, text))
        flag = text.ToLower() == "true";
}

NotificationHandlerResultCode LButton::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                          ConstRCPtr<LNotification> const& notification)
{
    // The button's own handler is asked first; the base class sees only notifications it leaves
    // unhandled.
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LControl::HandleNotification(distributor, notification);
}

TQResult LButton::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                              NotificationIDText id)
{
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LControl::ForceUnregisterNotification(distributor, id);
}

NotificationHandlerResultCode LButton::OnSimulateClick(RCPtr<LNotificationDistributor> const&,
                                                       ConstRCPtr<LNotification> const&)
{
    // A disabled button still reports the notification as handled, so it never reaches the base
    // class.
    if (IsEnabled(kScopeWithAncestors))
        SimulateClick();
    return kNotificationHandled;
}

// ---- Flags ----

TQResult LButton::SetIsAutoValueSet(bool autoValueSet)
{
    mAutoValueSet = autoValueSet;
    return Result::OK;
}

TQResult LButton::SetIsRadio(bool radio)
{
    mRadio = radio;
    return Result::OK;
}

void LButton::EnableAutoRepeat(bool enable)
{
    mAutoRepeatEnabled = enable;
    // Switching the setting ends any active run, and the idle request is released unless a
    // simulated click still needs it.
    mAutoRepeatActive = false;
    UpdateIdleRequest();
}

// ---- Looks ----

TQResult LButton::UpdateLook()
{
    // While a click is simulated, its pressed look is kept; FinishSimulatedClick clears the flag
    // before calling UpdateLook.
    if (mTransparentToMouse || mSimulatingClick)
        return Result::OK;
    ButtonLook::State state;
    state.enabled = IsEnabled(kScopeWithAncestors);
    state.on = GetCheck();
    state.focused = HasFocus();
    state.captured = IsMouseCaptured();
    state.leftHeld = IsLeftMouseDragable() || IsLeftMouseDragging();
    state.pointerOver = IsMouseOver();
    state.alwaysPressedLook = mAlwaysUsePressedLook;
    SetActiveLook(ButtonLook::Choose(state), true);
    return Result::OK;
}

TQResult LButton::SetEnabled(bool enabled)
{
    TQResult const result = LControl::SetEnabled(enabled);
    UpdateLook();
    return result;
}

bool LButton::HitTest(PointT<long> const& point) const
{
    return !mTransparentToMouse && LControl::HitTest(point);
}

// ---- Clicks, value and radio group ----

void LButton::ProcessLeftClick(RCPtr<LMouseButtonParam> const&)
{
    if (!mAutoValueSet)
        return;
    // A radio button always sets 1, so clicking a checked one keeps it on; a toggle flips, checked
    // to 0 and unchecked to 1.
    SetValue(mRadio || !GetCheck() ? 1.0 : 0.0);
}

void LButton::ProcessValueChange()
{
    RCPtr<LControl> const parent = GetParent();
    if (mRadio && GetCheck() && !!parent) {
        // Counts down from the child count, using i - 1 as the index so the unsigned counter stops
        // at zero; no children skips the loop.
        for (unsigned long i = parent->GetChildCount(); i > 0; --i) {
            auto* const sibling = dynamic_cast<LButton*>(parent->GetChildAt(i - 1).Get());
            if (sibling && sibling != this && sibling->IsRadio())
                sibling->SetValue(0.0);
        }
    }
    UpdateLook();
}

// ---- Auto-repeat ----

void LButton::ProcessConditionChange(RCPtr<LConditionsParam> const& conditions)
{
    // Hover-in is tested first, so it wins over the other conditions in the same change.
    if (mAutoRepeatEnabled && conditions->IsHoverIn()) {
        // Re-entering restarts the count-down clock: time outside does not count.
        mLastRepeatTime = Now();
    } else if (conditions->IsLeftDragableStart() && mAutoRepeatEnabled && IsEnabled(kScopeWithAncestors) &&
               !mAutoRepeatActive) {
        // A run starts only when none is active, so a repeated press start cannot restart the
        // delay.
        StartRepeatRun();
    } else if (conditions->IsReleaseCapture() && mAutoRepeatEnabled && mAutoRepeatActive) {
        mAutoRepeatActive = false;
        UpdateIdleRequest();
    }
    UpdateLook();
}

void LButton::StartRepeatRun()
{
    mAutoRepeatActive = true;
    UpdateIdleRequest();
    mLastRepeatTime = Now();
    // The first repeat is delivered at once; the next waits the initial delay, and each later one
    // waits the interval.
    mRepeatTimeLeft = kAutoRepeatInitialDelay;
    DeliverAutoRepeat();
}

void LButton::RepeatStep()
{
    double const now = Now();
    // If the delay were 0.5, idle steps 0.2 and 0.35 later leave 0.3 and then -0.05; that fires
    // once and resets to the full interval, dropping the 0.05 overshoot.
    mRepeatTimeLeft -= now - mLastRepeatTime;
    mLastRepeatTime = now;
    if (mRepeatTimeLeft <= 0.0) {
        mRepeatTimeLeft = kAutoRepeatInterval;
        DeliverAutoRepeat();
    }
}

void LButton::DeliverAutoRepeat()
{
    DeliverNotificationAllClients(LNotification::Create(ButtonNotifications::kAutoRepeat));
}

void LButton::ProcessIdle()
{
    // Holds a reference to the control while notifications delivered from here run.
    RCPtr<LControl> const self(this);
    if (mSimulatingClick && Now() - mSimulatedClickStart >= kSimulatedClickDuration)
        FinishSimulatedClick();
    // Repeating pauses while the pointer is outside; the hover-in reset of the clock keeps that
    // time from counting.
    if (mAutoRepeatActive && IsMouseOver() && IsEnabled(kScopeWithAncestors))
        RepeatStep();
}

void LButton::UpdateIdleRequest()
{
    bool const needed = mAutoRepeatActive || mSimulatingClick;
    // mHoldsIdle records whether idle is currently requested, so RequestIdle and ReleaseIdle stay
    // paired.
    if (needed == mHoldsIdle)
        return;
    mHoldsIdle = needed;
    if (needed)
        RequestIdle();
    else
        ReleaseIdle();
}

// ---- Keys and the simulated click ----

TQResult LButton::ProcessKey(RCPtr<LKeyParam> const& key)
{
    // Only the key code built from Return and 0 triggers a click; any other key, or a null key,
    // returns 1 instead of OK.
    if (!key || key->GetKey() != KeyCode(VirtualKeys::kReturn, 0))
        return 1;
    SimulateClick();
    return Result::OK;
}

void LButton::SimulateClick()
{
    RCPtr<LControl> const self(this);
    // A second simulated click during one delivers the pending click at once and restarts the
    // timer, so each call yields one click.
    if (mSimulatingClick) {
        if (mAutoRepeatEnabled)
            DeliverAutoRepeat();
        DeliverSimulatedLeftClick();
    }
    mSimulatingClick = true;
    SetFocus(true);
    UpdateIdleRequest();
    mSimulatedClickStart = Now();
    // The look is set directly here, because UpdateLook returns early while a click is simulated.
    SetActiveLook(ButtonLook::SimulatedClick(GetCheck()), true);
    Invalidate();
}

void LButton::FinishSimulatedClick()
{
    // Cleared before UpdateLook, which would otherwise return without changing the look.
    mSimulatingClick = false;
    UpdateIdleRequest();
    mSimulatedClickStart = 0.0;
    UpdateLook();
    if (mAutoRepeatEnabled)
        DeliverAutoRepeat();
    DeliverSimulatedLeftClick();
}

void LButton::DeliverSimulatedLeftClick()
{
    RCPtr<LRootWindow> const window = GetRootWindow();
    // The click reports the buttons the root window says are held, or none without a window, at
    // point (0, 0).
    MouseButton const held = !!window ? window->GetMouseButtonsState() : 0;
    OnLeftClick(LMouseButtonParam::Create(MouseButtons::Left, PointT<long>(0, 0), 0, false, held));
}

}  // namespace TQ
