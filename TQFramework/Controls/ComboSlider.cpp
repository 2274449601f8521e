/*
 * Implements the combo slider's drop-down panel and keeps its value, its slider and its text in
 * step. Initialize finds the panel once, hides it and listens to the slider's value changes. The
 * drop-down base decides when ShowSlider runs, and each show first moves the panel by PlacePanel.
 * A value set from outside goes to the slider and is then stored, while a value the user drags on
 * the slider is stored through the base LControl::SetValue. ProcessValueChange then copies the
 * stored value back to the slider and formats the text.
 */
#include "TQFramework/Controls/ComboSlider.h"

#include <algorithm>

#include "TQFramework/ControlBase/ControlNotifications.h"

namespace TQ {

LComboSlider::~LComboSlider() = default;

TQResult LComboSlider::Initialize()
{
    if (Result::Failed(LDropDownControl::Initialize()))
        return Result::Fail;
    // The panel is looked up only here; when it is missing, mPanel stays null and every later
    // method checks for that before touching it.
    mPanel = RCPtr<LPanel>::Downcast(GetChild("dropDownPanel"));
    if (!mPanel)
        return Result::OK;
    // The panel starts closed, whatever visibility the skin gave it.
    ShowSlider(false);
    mHandler = LNotificationHandler<LComboSlider>::Create(this);
    // Without a "slider" child nothing is registered, but the handler still exists for
    // HandleNotification and ForceUnregisterNotification.
    if (RCPtr<LControl> const slider = Slider(); !!slider)
        mHandler->RegisterForNotification(&LComboSlider::OnSliderValueChanged, RCPtr<LNotificationDistributor>(slider),
                                          ControlNotifications::kValueChange, 0);
    return Result::OK;
}

NotificationHandlerResultCode LComboSlider::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                               ConstRCPtr<LNotification> const& notification)
{
    // The own handler answers first; only what it leaves unhandled reaches the drop-down base,
    // which holds the press and focus handling.
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LDropDownControl::HandleNotification(distributor, notification);
}

TQResult LComboSlider::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                   NotificationIDText id)
{
    // mHandler is null when Initialize returned early for lack of a panel, hence the check.
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LDropDownControl::ForceUnregisterNotification(distributor, id);
}

RCPtr<LControl> LComboSlider::Slider() const
{
    return !mPanel ? RCPtr<LControl>() : mPanel->GetChild("slider");
}

bool LComboSlider::IsSliderVisible() const
{
    return !!mPanel && mPanel->IsVisible(kScopeSelf);
}

TQResult LComboSlider::ShowSlider(bool show)
{
    if (!mPanel)
        return Result::Fail;
    // The panel is moved while still hidden, so it appears at its final place.
    if (show)
        PlacePanel();
    mPanel->SetVisible(show);
    return Result::OK;
}

void LComboSlider::PlacePanel()
{
    ConstRCPtr<LControlDescriptor> const& descriptor = mPanel->GetControlDescriptor();
    RCPtr<LControl> const root = GetRootControl();
    if (!descriptor || !descriptor->GetLayoutDescriptor() || !root)
        return;
    // Example: the skin's x converts to 700 in root coordinates, the panel is 200 wide and the
    // root 800: 700 + 200 > 800, so x becomes max(0, 600) = 600 and is converted back into this
    // control's coordinates. With a root 150 wide, max(0, -50) = 0 pins the panel to the left
    // edge.
    double x = descriptor->GetLayoutDescriptor()->position[0].absolute;
    PointT<double> point(x, 0.0);
    root->ConvertCoordinates(ConstRCPtr<LControl>(this), point);
    double const panelWidth = mPanel->GetSize().width;
    double const rootWidth = root->GetSize().width;
    if (point.x + panelWidth > rootWidth) {
        point.x = std::max(0.0, rootWidth - panelWidth);
        ConvertCoordinates(ConstRCPtr<LControl>(root), point);
        x = point.x;
    }
    LayoutPosition position;
    LayoutSize size;
    mPanel->GetLayout(0, position, size);
    // An open at the same place as before leaves the layout untouched.
    if (position.absolute == x)
        return;
    position.absolute = x;
    mPanel->SetLayout(0, position, size);
}

double LComboSlider::SetValue(double value)
{
    if (RCPtr<LControl> const slider = Slider(); !!slider)
        slider->SetValue(value);
    return LControl::SetValue(value);
}

NotificationHandlerResultCode LComboSlider::OnSliderValueChanged(RCPtr<LNotificationDistributor> const&,
                                                                 ConstRCPtr<LNotification> const&)
{
    if (RCPtr<LControl> const slider = Slider(); !!slider)
        LControl::SetValue(slider->GetValue());
    return kNotificationHandled;
}

void LComboSlider::ProcessValueChange()
{
    // The slider gets the plain value, while the text shows the ranged value with kDecimalPlaces
    // digits.
    if (RCPtr<LControl> const slider = Slider(); !!slider)
        slider->SetValue(GetValue());
    SetControlText(StringT<>::FormatNumber(GetRangedValue(), kDecimalPlaces));
}

void LComboSlider::ProcessConditionChange(RCPtr<LConditionsParam> const& conditions)
{
    LDropDownControl::ProcessConditionChange(conditions);
    // Runs after the base step, which may just have opened the panel, so the look shows the new
    // state.
    SetActiveLook(StateLook(), true);
}

}  // namespace TQ
