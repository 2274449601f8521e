// The progress display: an overlay panel whose width follows the value, a percentage text
// and a time-remaining text, given by the owner or estimated from the rate at which the
// value grows.
//
// The skin gives the bar three children: the overlay "activeOverlay" and the labels
// "timeRemainingLabel" and "percentCompleteLabel". A skin that lacks one of them still makes
// a bar: Initialize reports Result::Fail and every operation skips the missing part.
//
// User-interface thread only; the worker's progress reaches the bar through notifications
// delivered there.
#pragma once

#include "TQFramework/ControlBase/Control.h"

namespace TQ {

class LLabel;

class LProgressBar : public LControl {
public:
    LProgressBar(RCPtr<LControl> const& parent, StringT<> const& name) : LControl(parent, name) {}

    void ProcessValueChange() override;
    ~LProgressBar() override;
    // Looks up the children, hides the time text, reads the texts of the time display and
    // starts at 0 with a reporting range of 0 to 100. The base's failure, else Result::Fail
    // when a child is missing, else 0.
    TQResult Initialize() override;
    // Not focusable; the overlay and the percentage follow the (new) size. 0.
    TQResult InitializeSkin() override;

    // Shows the time text for that many seconds (0 for a negative number).
    virtual void SetSecondsRemaining(int seconds);
    // Switching on (from off) starts a new average from now and the current value; switching
    // to the state already in force changes nothing.
    virtual void SetUseAutoSecondsRemaining(bool on);

    bool IsUsingAutoSecondsRemaining() const { return mUseAutoEstimate; }

private:
    struct TimeTexts {
        StringT<> hour, hours, minute, minutes, second, seconds, remaining;
    };

    void UpdateOverlay(double percent);
    void UpdateEstimate();
    static StringT<> TimeRemainingText(int seconds, TimeTexts const& texts);

    RCPtr<LControl> mActiveOverlay;
    RCPtr<LLabel> mTimeLabel;
    RCPtr<LLabel> mPercentLabel;
    TimeTexts mTexts;
    double mEstimateStartTime = 0;
    double mEstimateStartValue = 0;
    double mLastSampleTime = 0;
    double mLastSampleValue = 0;
    bool mUseAutoEstimate = false;
};

}  // namespace TQ
