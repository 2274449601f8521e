// A compact value control: it shows its ranged value as text ("%0.0f") and, when pressed, drops
// down a panel holding a slider that sets the value.
//
// Children: the panel "dropDownPanel" (normally "Framework.ComboSlider.DropDownPanel") with the
// slider "slider" in it. Without the panel the control shows its value and opens nothing. The
// panel opens at its skin position below the control, shifted left where it would pass the root
// control's right edge, but never past its left edge.
//
// Looks: 0 closed; 1 focus in it; 2 pointer over it; 3 both; 4 open; 5 open with the pointer
// over it; 6 it or an ancestor disabled. User-interface thread only.
#pragma once

#include "TQFramework/Controls/DropDownControl.h"
#include "TQFramework/Controls/Panel.h"

namespace TQ {

class LComboSlider : public LDropDownControl {
public:
    LComboSlider(RCPtr<LControl> const& parent, StringT<> const& name) : LDropDownControl(parent, name) {}

    // The slider takes the value first, then the control stores it: "NID_VALUE_CHANGE" goes out
    // once. The value stored.
    double SetValue(double value) override;
    // The slider follows and the text shows the ranged value.
    void ProcessValueChange() override;
    ~LComboSlider() override;
    // The drop-down base's failure gives Result::Fail; without a panel 0 at once; otherwise the
    // panel is hidden and the slider's value changes taken. 0.
    TQResult Initialize() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;
    bool IsDropDownVisible() const override { return IsSliderVisible(); }
    TQResult ShowDropDown(bool show) override { return ShowSlider(show); }

    // Shows the panel (placed as above) or hides it; the focus stays. Result::Fail without a
    // panel, else 0.
    TQResult ShowSlider(bool show);
    // There is a panel and it is visible itself.
    bool IsSliderVisible() const;
    int GetDecimalPlaces() const { return kDecimalPlaces; }

protected:
    // The drop-down base's step, then the look for the state.
    void ProcessConditionChange(RCPtr<LConditionsParam> const& conditions) override;

private:
    static constexpr int kDecimalPlaces = 0;

    RCPtr<LControl> Slider() const;
    // The panel's horizontal position that keeps it inside the root control.
    void PlacePanel();
    // The user moved the slider: the control takes its value without setting the slider again.
    NotificationHandlerResultCode OnSliderValueChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                       ConstRCPtr<LNotification> const& notification);

    RCPtr<LNotificationHandler<LComboSlider>> mHandler;
    RCPtr<LPanel> mPanel;
};

}  // namespace TQ
