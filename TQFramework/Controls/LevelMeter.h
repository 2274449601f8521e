// A signal-level display: an overlay panel sized for the level, an optional peak marker and a
// clip light. The owner feeds it a level (the control value, 0 to 1), a peak and a clip
// counter; a changed counter lights the clip light, which goes out at the next update with an
// unchanged counter unless latching is on: then it stays lit until the user clicks it, and the
// meter's clients hear "NID_CLIPLIGHT_UNLATCHED".
//
// The overlay ("activeOverlay", a panel) covers the part above the level on a vertical meter
// (taller than wide) and the part up to the level on a horizontal one; where it sits is the
// skin's layout. The peak marker ("peakLo", a panel) moves from its skin position towards that
// of "peakHi", which only marks the full-scale place and stays hidden; without both there is
// no marker. The clip light is the child "clipButton".
//
// A skin without the overlay or the clip light still makes a meter: Initialize reports
// Result::Fail and the updates skip the missing part.
//
// Skins create it as "Framework.LevelMeter". User-interface thread only.
#pragma once

#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/Controls/Panel.h"

namespace TQ {

namespace LevelMeterNotifications {
// To the meter's clients when a click puts out the latched clip light; no data.
inline constexpr char const kClipLightUnlatched[] = "NID_CLIPLIGHT_UNLATCHED";
}  // namespace LevelMeterNotifications

class LLevelMeter : public LControl {
public:
    LLevelMeter(RCPtr<LControl> const& parent, StringT<> const& name) : LControl(parent, name) {}

    // A value set from outside updates the meter with peak 0 and the last clip count.
    void ProcessValueChange() override;
    ~LLevelMeter() override;
    // The handler and the children. The base's failure, else Result::Fail without the overlay
    // panel or the clip light, else 0.
    TQResult Initialize() override;
    // For each skin: the axis, the peak marker's places, nothing focusable, the display
    // brought up to date. 0.
    TQResult InitializeSkin() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;

    // The clip light (lit when the count differs from the last one, else out unless latched),
    // the level and the peak. 0.
    virtual TQResult SetMeterValue(double level, double peak, int clipCount);
    // The same with the last clip count.
    virtual TQResult SetMeterValue(double level, double peak);
    // Puts the clip light out and switches latching. 0; Result::Fail without a clip light.
    virtual TQResult SetLatchClip(bool latch);
    // The clip light exists and is lit.
    virtual bool IsClipSet() const;
    virtual int GetLastClipCount() const { return mLastClipCount; }
    // Without touching the light.
    virtual void SetLastClipCount(int count) { mLastClipCount = count; }

    bool IsLatchClip() const { return mLatchClip; }
    // 0 (X) for a horizontal meter, 1 (Y) for a vertical one.
    int GetAxis() const { return mAxis; }

private:
    NotificationHandlerResultCode OnClipLightClicked(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification);
    void UpdateClipLight(int clipCount);
    void UpdateOverlay(double level);
    void UpdatePeakMarker(double peak);
    // Looks up "peakHi" for the marker; without it there is no marker.
    void PreparePeakMarker();

    RCPtr<LNotificationHandler<LLevelMeter>> mHandler;
    int mLastClipCount = 0;
    bool mLatchClip = false;
    PointT<double> mPeakLowPosition;
    PointT<double> mPeakHighPosition;
    RCPtr<LPanel> mPeakMarker;
    RCPtr<LPanel> mActiveOverlay;
    RCPtr<LControl> mClipLight;
    bool mUpdating = false;
    int mAxis = 0;
};

}  // namespace TQ
