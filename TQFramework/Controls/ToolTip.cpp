/*
 * Runs each tip as a small state machine driven by idle calls. Show stamps mStateMSecs and enters
 * kWaiting, or goes straight to kShown when another visible tip was dismissed moments before.
 * ProcessIdle then moves a waiting tip to shown, and a shown tip to Dismiss, by the time spent in
 * its state. Dismiss ends the idle calls and asks the parent to unparent the tip. The two statics
 * hold the last dismissal for every tip, and BecomeShown places the tip by turning a spot near the
 * pointer into layout offsets from the parent.
 */
#include "TQFramework/Controls/ToolTip.h"

#include <algorithm>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/Utilities/Computation/MathUtils.h"

namespace TQ {

// Start as "never dismissed", so the first tip of the process always waits the full delay.
std::uint32_t LToolTip::sLastTooltipHideMSecs = 0;
bool LToolTip::sTooltipWasHidden = false;

namespace {

// One coordinate of the tip: at the pointer (plus the gap), pushed back inside the window, never
// before its start.
long PlaceInside(long pointer, long tipExtent, long windowExtent)
{
    long place = pointer;
    if (place + tipExtent > windowExtent)
        place = windowExtent - tipExtent;
    return std::max(place, 0L);
}

}  // namespace

LToolTip::~LToolTip() = default;

// Without an application the clock reads 0. Truncating to 32 bits is harmless because every
// elapsed time is an unsigned difference.
std::uint32_t LToolTip::NowMSecs()
{
    LFrameworkApp* const app = GetTheApp();
    return app ? static_cast<std::uint32_t>(app->GetSystemTimeMSecs()) : 0;
}

void LToolTip::UpdateLastTooltipHideMSecs()
{
    sLastTooltipHideMSecs = NowMSecs();
    sTooltipWasHidden = true;
}

void LToolTip::ResetLastTooltipHideMSecs()
{
    sLastTooltipHideMSecs = 0;
    sTooltipWasHidden = false;
}

bool LToolTip::WasTipDismissedJustNow() const
{
    // The unsigned difference survives a wrap: a tip hidden at 0xFFFFFFF0 and asked for at 0x10
    // gives 0x20, which is 32 ms and under 50, so the new tip shows at once.
    return sTooltipWasHidden && static_cast<std::uint32_t>(NowMSecs() - sLastTooltipHideMSecs) < kShowAtOnceMSecs;
}

TQResult LToolTip::ParseCreateParameters()
{
    SetNotFocusable(true);
    return Result::OK;
}

TQResult LToolTip::InitializeSkin()
{
    SetVisible(false);
    return Result::OK;
}

TQResult LToolTip::Show()
{
    LimitWidthToWindow();
    // Stamped before the check, so a tip shown at once still times its 5000 ms display from here.
    mStateMSecs = NowMSecs();
    if (WasTipDismissedJustNow())
        BecomeShown();
    else
        mState = kWaiting;
    // Idle calls are needed in both states: to end the wait, or to end the display.
    RequestIdle();
    return Result::OK;
}

void LToolTip::ProcessIdle()
{
    if (mState == kWaiting && MSecsInState() > kShowDelayMSecs) {
        // Restarting the clock makes the display time count from the showing, not from Show.
        mStateMSecs = NowMSecs();
        BecomeShown();
    } else if (mState == kShown && MSecsInState() > kShowDurationMSecs) {
        Dismiss();
    }
}

TQResult LToolTip::Dismiss()
{
    // Holding a reference keeps the tip alive while the parent marks it for unparenting.
    RCPtr<LControl> const self(this);
    if (mState != kHidden) {
        mState = kHidden;
        ReleaseIdle();
    }
    // Only a tip that was visible counts as dismissed, so a tip dropped while still waiting never
    // lets the next one skip its delay.
    if (IsVisible(kScopeSelf))
        UpdateLastTooltipHideMSecs();
    RCPtr<LControl> const parent = GetParent();
    if (!!parent)
        parent->MarkChildForUnparenting(self);
    return Result::OK;
}

void LToolTip::BecomeShown()
{
    mState = kShown;
    SetPosition();
    SetVisible(true);
}

void LToolTip::LimitWidthToWindow()
{
    RCPtr<LRootWindow> const window = GetRootWindow();
    if (!window)
        return;
    LayoutMinMaxSize minimum;
    LayoutMinMaxSize maximum;
    GetMinMaxSize(0, minimum, maximum);
    // The maximum width becomes absolute: the window's width less the margin. For example, a 1024
    // wide window gives 1016.
    maximum.otherControl = false;
    maximum.referenceName = StringT<>();
    maximum.relative = 0.0f;
    maximum.absolute = static_cast<double>(window->GetSize().width - kWindowWidthMargin);
    SetMinMaxSize(0, minimum, maximum);
}

void LToolTip::SetPosition()
{
    RCPtr<LRootWindow> const window = GetRootWindow();
    RCPtr<LControl> const parent = GetParent();
    if (!window || !parent)
        return;
    PointT<long> const pointer = window->GetMousePosition();
    // The parent's root position minus its scroll offset is where its content starts, and the
    // layout offsets below are measured from there.
    PointT<double> const parentOrigin = parent->GetPositionRootCoordinates() - parent->GetClientScrollOffset();
    SizeT<long> const windowSize = window->GetSize();
    SizeT<double> const size = GetSize();
    long const place[2] = {
        PlaceInside(pointer.x, MathUtils::ToIntNearest(size.width), windowSize.width),
        PlaceInside(pointer.y + kPointerGap, MathUtils::ToIntNearest(size.height), windowSize.height)};
    double const origin[2] = {parentOrigin.x, parentOrigin.y};
    for (int dimension = 0; dimension < 2; ++dimension) {
        LayoutPosition position;
        LayoutSize layoutSize;
        GetLayout(dimension, position, layoutSize);
        position.reference = LayoutPosition::kParent;
        position.referenceName = StringT<>();
        position.relative = 0.0f;
        // The window position becomes an offset from the parent: a place of 300 with a parent
        // origin of 120 gives 180.
        position.absolute = static_cast<double>(place[dimension]) - origin[dimension];
        SetLayout(dimension, position, layoutSize);
    }
}

}  // namespace TQ
