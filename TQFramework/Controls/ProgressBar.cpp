/*
 * Drives the progress display from the control's value. Each value change resizes the overlay to
 * the matching share of the bar's width and writes the rounded percentage. While the estimate is
 * on, it also works out the time left from the average rate since the estimate was switched on.
 * Initialize fetches the three children and the unit texts, and every later step skips a child it
 * did not find.
 */
#include "TQFramework/Controls/ProgressBar.h"

#include <algorithm>
#include <climits>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/Controls/Label.h"
#include "TQFramework/Utilities/Computation/MathUtils.h"

namespace TQ {

namespace {

// Empty when there is no application or it has no framework string table.
StringT<> FrameworkString(char const* id)
{
    StringT<> text;
    LFrameworkApp* const app = GetTheApp();
    if (app && !!app->GetFrameworkStringTable())
        app->GetFrameworkStringTable()->GetString(id, text);
    return text;
}

// Slow progress gives estimates beyond int; they are shown as the largest int instead of
// being converted with undefined behaviour.
int SecondsFromEstimate(double seconds)
{
    return MathUtils::ToIntNearest(std::clamp(seconds, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

LProgressBar::~LProgressBar() = default;

TQResult LProgressBar::Initialize()
{
    TQResult const baseResult = LControl::Initialize();
    mActiveOverlay = GetChild("activeOverlay");
    mTimeLabel = RCPtr<LLabel>::Downcast(GetChild("timeRemainingLabel"));
    mPercentLabel = RCPtr<LLabel>::Downcast(GetChild("percentCompleteLabel"));
    if (!!mTimeLabel)
        mTimeLabel->SetVisible(false);
    mTexts = {FrameworkString("HOURS_SINGULAR"),   FrameworkString("HOURS_PLURAL"),
              FrameworkString("MINUTES_SINGULAR"), FrameworkString("MINUTES_PLURAL"),
              FrameworkString("SECONDS_SINGULAR"), FrameworkString("SECONDS_PLURAL"),
              FrameworkString("REMAINING")};
    SetValue(0.0);
    SetRange(0.0, 100.0, kRangeLinear);
    // The set-up above runs even when the base failed; that failure is reported before a missing
    // child.
    if (Result::Failed(baseResult))
        return baseResult;
    return !mActiveOverlay || !mTimeLabel || !mPercentLabel ? Result::Fail : Result::OK;
}

TQResult LProgressBar::InitializeSkin()
{
    SetNotFocusable(true);
    ProcessValueChange();
    return Result::OK;
}

void LProgressBar::ProcessValueChange()
{
    // The value is taken as a fraction of the whole, 1.0 being complete: 0.42 gives 42.
    double const percent = GetValue() * 100.0;
    UpdateOverlay(percent);
    if (!!mPercentLabel)
        mPercentLabel->SetControlText(StringT<>::FormatNumber(percent, 0));
    if (mUseAutoEstimate)
        UpdateEstimate();
}

void LProgressBar::UpdateOverlay(double percent)
{
    if (!mActiveOverlay)
        return;
    // The bar's own width, not the overlay's slot, is the full length.
    int const width = MathUtils::ToIntNearest(GetSize().width * percent / 100.0);
    // A bar 200 wide at 0.2 percent rounds to 0 pixels, so the overlay is hidden rather than given
    // an empty size.
    if (width <= 0) {
        mActiveOverlay->SetVisible(false);
        return;
    }
    mActiveOverlay->SetVisible(true);
    LayoutPosition position;
    LayoutSize size;
    mActiveOverlay->GetLayout(0, position, size);
    size.reference = LayoutSize::kSelf;
    size.absolute = width;
    mActiveOverlay->SetLayout(0, position, size);
}

// The rate is the average since the estimate was switched on; the kept sample only moves
// after more than a second, so every rise within that second gives a fresh estimate.
void LProgressBar::UpdateEstimate()
{
    double const now = GetTheApp()->GetSystemTime();
    double const value = GetValue();
    // Both tests keep the rate positive and its divisor above zero, since the kept sample never
    // lies before the start. Example: started at 0.2 at second 10, the value 0.5 at second 40
    // gives a rate of 0.01 per second and 50 seconds left.
    if (value > mLastSampleValue && now > mLastSampleTime) {
        double const rate = (value - mEstimateStartValue) / (now - mEstimateStartTime);
        if (now - mLastSampleTime > 1.0) {
            mLastSampleTime = now;
            mLastSampleValue = value;
        }
        SetSecondsRemaining(SecondsFromEstimate((1.0 - value) / rate));
    }
    // Once complete the estimate switches off; the time text keeps its last value.
    if (value >= 1.0)
        mUseAutoEstimate = false;
}

void LProgressBar::SetUseAutoSecondsRemaining(bool on)
{
    if (on == mUseAutoEstimate)
        return;
    mUseAutoEstimate = on;
    if (!on)
        return;
    // Start and kept sample begin equal, so the first estimate needs a rise in value and some time
    // after this point.
    mEstimateStartTime = mLastSampleTime = GetTheApp()->GetSystemTime();
    mEstimateStartValue = mLastSampleValue = GetValue();
}

void LProgressBar::SetSecondsRemaining(int seconds)
{
    if (!mTimeLabel)
        return;
    mTimeLabel->SetVisible(true);
    mTimeLabel->SetControlText(TimeRemainingText(seconds, mTexts));
}

StringT<> LProgressBar::TimeRemainingText(int seconds, TimeTexts const& texts)
{
    // Example: 3725 gives 1 hour, 2 minutes, 5 seconds; a negative count gives only 0 seconds.
    int const hours = seconds >= 3600 ? seconds / 3600 : 0;
    int const minutes = seconds >= 60 ? seconds % 3600 / 60 : 0;
    int const secs = seconds > 0 ? seconds % 60 : 0;
    StringT<> text;
    auto const append = [&text](int number, StringT<> const& unit) {
        text += StringT<>().Format("%d ", number);
        text += unit;
        text += " ";
    };
    if (hours > 0)
        append(hours, hours == 1 ? texts.hour : texts.hours);
    // Whole hours still show the minutes, as 0: 3605 reads 1 hour, 0 minutes, 5 seconds.
    if (hours > 0 && minutes == 0)
        append(0, texts.minutes);
    if (minutes > 0)
        append(minutes, minutes == 1 ? texts.minute : texts.minutes);
    // The seconds always appear, with the plural unit text for 0.
    append(secs, secs == 1 ? texts.second : texts.seconds);
    text += texts.remaining;
    return text;
}

}  // namespace TQ
