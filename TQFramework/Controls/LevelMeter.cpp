/*
 * Drives a level display from what the owner passes in: a level, a peak and a clip counter.
 * Initialize finds the overlay, the peak marker and the clip light among the children, and
 * InitializeSkin picks the axis from the meter's shape and records the marker's end places. Each
 * SetMeterValue updates the clip light, stores the level as the control value, then resizes the
 * overlay and moves the marker along the axis. Latching adds a click handler on the light that
 * puts it out and tells the meter's clients.
 */
#include "TQFramework/Controls/LevelMeter.h"

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/Notification/NotificationHandler.h"
#include "TQFramework/Utilities/Computation/MathUtils.h"

namespace TQ {

namespace {

constexpr double kLit = 1.0;
constexpr double kOut = 0.0;
// A clip light with at least this value is lit.
constexpr double kLitThreshold = 0.5;

}  // namespace

LLevelMeter::~LLevelMeter() = default;

TQResult LLevelMeter::Initialize()
{
    TQResult const baseResult = LControl::Initialize();
    // The handler exists from here on; SetLatchClip uses it without a check, so latching needs
    // Initialize to have run.
    mHandler = LNotificationHandler<LLevelMeter>::Create(this);
    mPeakMarker = RCPtr<LPanel>::Downcast(GetChild("peakLo"));
    if (!!mPeakMarker)
        mPeakMarker->SetUseParentTooltip(true);
    mActiveOverlay = RCPtr<LPanel>::Downcast(GetChild("activeOverlay"));
    if (!!mActiveOverlay)
        mActiveOverlay->SetUseParentTooltip(true);
    mClipLight = GetChild("clipButton");
    // The children are looked up before the base's result is checked, so they are in place even
    // after the base failed.
    if (Result::Failed(baseResult))
        return baseResult;
    return !mActiveOverlay || !mClipLight ? Result::Fail : Result::OK;
}

TQResult LLevelMeter::InitializeSkin()
{
    SizeT<double> const size = GetSize();
    // A square meter counts as horizontal; a 20 by 200 meter gets axis 1.
    mAxis = size.height > size.width ? 1 : 0;
    PreparePeakMarker();
    if (!!mActiveOverlay) {
        mActiveOverlay->SetVisible(false);
        mActiveOverlay->SetNotFocusable(true);
    }
    if (!!mClipLight)
        mClipLight->SetNotFocusable(true);
    SetNotFocusable(true);
    ProcessValueChange();
    return Result::OK;
}

void LLevelMeter::PreparePeakMarker()
{
    if (!mPeakMarker)
        return;
    mPeakMarker->SetVisible(false);
    mPeakMarker->SetNotFocusable(true);
    // The low place is taken before "peakHi" is looked up; without it the marker stays hidden and
    // is dropped, so UpdatePeakMarker skips it.
    mPeakLowPosition = mPeakMarker->GetPosition();
    RCPtr<LControl> const high = GetChild("peakHi");
    if (!high) {
        mPeakMarker.SetNull();
        return;
    }
    high->SetVisible(false);
    high->SetNotFocusable(true);
    mPeakHighPosition = high->GetPosition();
}

NotificationHandlerResultCode LLevelMeter::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                              ConstRCPtr<LNotification> const& notification)
{
    // The meter's own handler gets the notification first; the base sees it only when that reports
    // it as not handled.
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LControl::HandleNotification(distributor, notification);
}

TQResult LLevelMeter::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                  NotificationIDText id)
{
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LControl::ForceUnregisterNotification(distributor, id);
}

// ---- Updates ----

void LLevelMeter::ProcessValueChange()
{
    // While SetMeterValue stores the level, mUpdating makes this skip, so the caller's peak is not
    // overwritten by a second update with peak 0.
    if (!mUpdating)
        SetMeterValue(GetValue(), 0.0, mLastClipCount);
}

TQResult LLevelMeter::SetMeterValue(double level, double peak)
{
    return SetMeterValue(level, peak, mLastClipCount);
}

TQResult LLevelMeter::SetMeterValue(double level, double peak, int clipCount)
{
    // The light runs before the count is stored, so it compares the new count with the previous
    // one.
    UpdateClipLight(clipCount);
    mUpdating = true;
    SetValue(level);
    mUpdating = false;
    // The overlay follows the value read back from the control after SetValue, not the level as
    // passed in.
    UpdateOverlay(GetValue());
    UpdatePeakMarker(peak);
    return Result::OK;
}

void LLevelMeter::UpdateClipLight(int clipCount)
{
    if (!!mClipLight) {
        // Counts 3 then 4 light it; a following 4 puts it out again unless latching is on, when it
        // stays lit until clicked.
        if (clipCount != mLastClipCount)
            mClipLight->SetValue(kLit);
        else if (!mLatchClip)
            mClipLight->SetValue(kOut);
    }
    mLastClipCount = clipCount;
}

// The overlay covers what lies above the level on a vertical meter and up to it on a
// horizontal one.
void LLevelMeter::UpdateOverlay(double level)
{
    if (!mActiveOverlay)
        return;
    double const length = GetSize()[mAxis];
    // On a 200-pixel vertical meter a level of 0.3 covers round(200 x 0.7) = 140 pixels; on a
    // 200-pixel horizontal one it covers 60. Under one pixel hides the overlay, as at level 1
    // vertically or 0 horizontally.
    std::int32_t const covered = MathUtils::ToIntNearest(length * (mAxis == 1 ? 1.0 - level : level));
    if (covered < 1) {
        mActiveOverlay->SetVisible(false);
        return;
    }
    mActiveOverlay->SetVisible(true);
    LayoutPosition position;
    LayoutSize size;
    mActiveOverlay->GetLayout(mAxis, position, size);
    // Only the size along the axis changes, to an absolute pixel count of its own; the skin's
    // position is kept.
    size.reference = LayoutSize::kSelf;
    size.absolute = covered;
    mActiveOverlay->SetLayout(mAxis, position, size);
}

void LLevelMeter::UpdatePeakMarker(double peak)
{
    if (!mPeakMarker)
        return;
    double const range = mPeakHighPosition[mAxis] - mPeakLowPosition[mAxis];
    // With the low place at y 180 and the high at y 20 the range is -160, so peak 0.5 sets an
    // absolute position of -80; a peak that rounds to 0 hides the marker.
    std::int32_t const offset = MathUtils::ToIntNearest(range * peak);
    if (offset == 0) {
        mPeakMarker->SetVisible(false);
        return;
    }
    mPeakMarker->SetVisible(true);
    LayoutPosition position;
    LayoutSize size;
    mPeakMarker->GetLayout(mAxis, position, size);
    position.absolute = offset;
    mPeakMarker->SetLayout(mAxis, position, size);
}

// ---- Clip light ----

TQResult LLevelMeter::SetLatchClip(bool latch)
{
    if (!mClipLight)
        return Result::Fail;
    // The light goes out on every call, even when latching stays as it is.
    mClipLight->SetValue(kOut);
    if (latch == mLatchClip)
        return Result::OK;
    mLatchClip = latch;
    RCPtr<LNotificationDistributor> const light(mClipLight.Get());
    // Latching listens for left clicks on the light and unlatching stops listening, so only a
    // latched light is put out by a click.
    if (latch)
        mHandler->RegisterForNotification(&LLevelMeter::OnClipLightClicked, light, ControlNotifications::kLeftClick,
                                          0);
    else
        mHandler->UnregisterNotification(light, ControlNotifications::kLeftClick);
    return Result::OK;
}

bool LLevelMeter::IsClipSet() const
{
    return !!mClipLight && mClipLight->GetValue() >= kLitThreshold;
}

NotificationHandlerResultCode LLevelMeter::OnClipLightClicked(RCPtr<LNotificationDistributor> const&,
                                                              ConstRCPtr<LNotification> const&)
{
    // A click on a light that is out changes nothing and notifies no one, yet counts as handled.
    if (IsClipSet()) {
        mClipLight->SetValue(kOut);
        DeliverNotificationAllClients(LNotification::Create(LevelMeterNotifications::kClipLightUnlatched));
    }
    return kNotificationHandled;
}

}  // namespace TQ
