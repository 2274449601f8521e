// The push button of the control library: it shows one of fourteen looks for its state
// (ButtonLook.h), reports clicks, can act as a check box (on while its value is at least 0.5)
// or as a radio button (the radio buttons sharing a parent form one group), can repeat while
// held, and can be clicked from the keyboard (Return) or by "NID_SIMULATE_CLICK".
//
// Timed behaviour (auto-repeat, the simulated click's pressed look) runs from the window's idle
// tick on the application clock in seconds. The button holds one idle request exactly while a
// repeat run or a simulated click needs it.
//
// User-interface thread only.
#pragma once

#include "TQFramework/ControlBase/Control.h"

namespace TQ {

namespace ButtonNotifications {
// Sent straight to the button (no distributor): a simulated click, when it is enabled.
inline constexpr char const kSimulateClick[] = "NID_SIMULATE_CLICK";
// To the clients, at each auto-repeat step; no data.
inline constexpr char const kAutoRepeat[] = "NID_BUTTON_AUTOREPEAT";
}  // namespace ButtonNotifications

class LButton : public LControl {
public:
    // Seconds.
    static constexpr double kAutoRepeatInitialDelay = 0.3;
    static constexpr double kAutoRepeatInterval = 0.1;
    static constexpr double kSimulatedClickDuration = 0.15;

    LButton(RCPtr<LControl> const& parent, StringT<> const& name) : LControl(parent, name) {}

    // A radio button that turns on turns the other radio buttons of its parent off.
    void ProcessValueChange() override;
    TQResult SetEnabled(bool enabled) override;
    // Never hit while transparent to the mouse.
    bool HitTest(PointT<long> const& point) const override;
    // Return without a modifier clicks (simulated) and is handled (0); every other key 1.
    TQResult ProcessKey(RCPtr<LKeyParam> const& key) override;
    void ProcessIdle() override;
    ~LButton() override;
    // The base's failure at once; else the handler for "NID_SIMULATE_CLICK" (a failed
    // registration throws the failed-result exception) and the create parameters
    // "AUTO_VALUE_SET" and "IS_RADIO". 0.
    TQResult Initialize() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;

    TQResult SetIsAutoValueSet(bool autoValueSet);
    TQResult SetIsRadio(bool radio);
    bool IsRadio() const { return mRadio; }
    bool GetCheck() const { return GetValue() >= 0.5; }
    // Also ends a repeat run in progress.
    void EnableAutoRepeat(bool enable);
    void SetAlwaysUsePressedLookForButtonDown(bool always) { mAlwaysUsePressedLook = always; }
    void SetIsTransparentToMouse(bool transparent) { mTransparentToMouse = transparent; }
    // Shows the pressed look for 0.15 s, then clicks; a second one meanwhile clicks at once.
    void SimulateClick();
    // Activates the look for the current state; nothing while transparent to the mouse or
    // while a simulated click shows. 0.
    TQResult UpdateLook();

    bool IsAutoValueSet() const { return mAutoValueSet; }
    bool IsAutoRepeatActive() const { return mAutoRepeatActive; }
    bool IsSimulatingClick() const { return mSimulatingClick; }

protected:
    void ProcessConditionChange(RCPtr<LConditionsParam> const& conditions) override;
    // With auto-value-set: a radio button turns on, any other button toggles.
    void ProcessLeftClick(RCPtr<LMouseButtonParam> const& record) override;

private:
    NotificationHandlerResultCode OnSimulateClick(RCPtr<LNotificationDistributor> const& distributor,
                                                  ConstRCPtr<LNotification> const& notification);
    static double Now();
    void ReadFlagParameter(char const* id, bool& flag) const;
    void StartRepeatRun();
    void RepeatStep();
    void FinishSimulatedClick();
    void DeliverAutoRepeat();
    // The click of a simulated click: the left button at (0, 0).
    void DeliverSimulatedLeftClick();
    // Holds one idle request while a repeat run or a simulated click needs the ticks.
    void UpdateIdleRequest();

    RCPtr<LNotificationHandler<LButton>> mHandler;
    bool mAutoValueSet = false;
    bool mRadio = false;
    bool mAutoRepeatEnabled = false;
    bool mTransparentToMouse = false;
    bool mAutoRepeatActive = false;
    bool mAlwaysUsePressedLook = false;
    double mLastRepeatTime = 0.0;
    double mRepeatTimeLeft = 0.0;
    double mSimulatedClickStart = 0.0;
    bool mSimulatingClick = false;
    bool mHoldsIdle = false;
};

}  // namespace TQ
