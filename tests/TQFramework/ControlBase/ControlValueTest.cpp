/*
 * Tests how a control clamps and maps its value, rounds and announces scroll offsets, runs
 * auto-scroll and flings, counts idle requests and resolves its tooltip source. The fixture owns a
 * fake host whose 400 by 300 root window takes controls, and a spy registered on a control records
 * each notification it sends. Auto-scroll and unparenting work happens only on a Tick, which
 * advances both clocks and then broadcasts one idle notification. Each case clears the spy before
 * it acts, so counts cover only that step.
 */
#include <cfloat>
#include <cmath>
#include <vector>

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/System/ValueParam.h"
#include "tests/TQFramework/ControlBase/ControlFixture.h"
#include "tests/TQFramework/ControlBase/RefusedRanges.h"
#include "tests/support/FakeWindowServices.h"
#include "tests/support/SpyNotificationClient.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::PointT;
using TQ::RCPtr;
using TQ::RectT;
using TQ::Testing::SpyNotificationClient;
namespace Result = TQ::Result;
namespace Ids = TQ::ControlNotifications;

// Adds a live window to ControlFixture. mHost must stay declared before mWindow, because members
// initialise in declaration order and mWindow is read from the host.
class ControlValue : public ControlFixture {
protected:
    RCPtr<LControl> CreateInWindow(RCPtr<TQ::LControlDescriptor> const& descriptor)
    {
        // Every control built this way shares this fixture's one root window.
        return ControlFixture::CreateInWindow(descriptor, mWindow);
    }

    bool IdleRegistered(RCPtr<LControl> const& control) const
    {
        // True means the window will deliver idle ticks to this control.
        return mWindow->IsClientRegistered(RCPtr<TQ::LNotificationClient>(control.Get()));
    }

    // One idle tick of the window, after the clock moved on.
    void Tick(std::uint32_t milliseconds)
    {
        // Both clocks advance before the broadcast, so a handler reading either one sees the
        // elapsed time. The broadcast reaches every registered client, not one control.
        mApp->AdvanceClock(milliseconds);
        mApp->timeMSecs += milliseconds;  // the rendering application's own millisecond clock
        mWindow->DeliverNotificationAllClients(TQ::LNotification::Create(Ids::kIdle));
    }

    FakeWindowServices mHost{RectT<long>(0, 0, 400, 300)};
    // Built from mHost, which is already constructed because it is declared first.
    RCPtr<TQ::LRootWindow> const mWindow = mHost.GetRootWindow();
};

// SetValue clamps to 0..1, returns the stored value and announces only a real change: 1.5 stores
// 1.0 and notifies, then 2.0 still stores 1.0 and stays silent.
TEST_F(ControlValue, SetValueClampsAndNotifiesOncePerChange)
{
    RCPtr<LControl> const control = Create(Descriptor("bar"));
    // Linear 0..200, so the ranged value is 200 times the value, e.g. 0.25 gives 50.
    control->SetRange(0, 200, LControl::kRangeLinear);
    RCPtr<SpyNotificationClient> const spy = SpyNotificationClient::Create();
    spy->RegisterForNotification(control, Ids::kValueChange);
    struct Case {
        double given, stored;
        std::size_t notifications;
    } const cases[] = {{1.5, 1.0, 1}, {2.0, 1.0, 0}, {0.25, 0.25, 1}, {0.25, 0.25, 0}, {-3.0, 0.0, 1}};
    for (Case const& c : cases) {
        spy->received.clear();
        EXPECT_EQ(control->SetValue(c.given), c.stored) << c.given;
        EXPECT_EQ(control->GetValue(), c.stored);
        ASSERT_EQ(spy->received.size(), c.notifications) << c.given;
        if (c.notifications == 1) {
            // The notification carries an LValueParam with both the unit value and the ranged
            // value.
            auto const* param = dynamic_cast<TQ::LValueParam const*>(spy->received[0].data.Get());
            ASSERT_NE(param, nullptr);
            EXPECT_EQ(param->GetValue(), c.stored);
            EXPECT_EQ(param->GetRangedValue(), 200 * c.stored);
        }
    }
}

// Logarithmic 10..1000 maps 0.5 to 10 times 100 to the power 0.5, which is 100. Ranged values past
// either end clamp to 0 or 1. A reversed linear range maps 0.25 to 5 and -20 to 1.0. A single
// bound gives 3 for every value, and 3 maps back to 0.
TEST_F(ControlValue, RangesMapValuesBothWays)
{
    RCPtr<LControl> const control = Create(Descriptor("knob"));
    struct Case {
        double minimum, maximum;
        LControl::RangeType type;
        double value, ranged;       // the ranged value of the value
        double rangedIn, valueOut;  // a ranged value and the value it maps to
    } const cases[] = {
        {10, 1000, LControl::kRangeLogarithmic, 0.5, 100, 5, 0.0},
        {10, 1000, LControl::kRangeLogarithmic, 1.0, 1000, 5000, 1.0},
        {-10, 10, LControl::kRangeLinear, 0.25, -5, 5, 0.75},
        {10, -10, LControl::kRangeLinear, 0.25, 5, -20, 1.0},
        {3, 3, LControl::kRangeLinear, 0.5, 3, 3, 0.0},
    };
    for (Case const& c : cases) {
        // The same control is reused, so each SetRange replaces the previous case's range.
        ASSERT_EQ(control->SetRange(c.minimum, c.maximum, c.type), Result::OK);
        EXPECT_NEAR(control->GetRangedValueForValue(c.value), c.ranged, 1e-9) << c.minimum << ".." << c.maximum;
        EXPECT_NEAR(control->GetValueForRangedValue(c.rangedIn), c.valueOut, 1e-9) << c.minimum << ".." << c.maximum;
    }
    // Logarithmic: SetRangedValue below the range stores 0.
    control->SetRange(10, 1000, LControl::kRangeLogarithmic);
    control->SetValue(0.5);
    // Ranged 5 lies below 10, so the returned ranged value is clamped to the minimum, 10, while
    // the stored value becomes 0.
    EXPECT_NEAR(control->SetRangedValue(5), 10, 1e-9);
    EXPECT_EQ(control->GetValue(), 0.0);

    // An unknown type is refused and the range kept (the refused bounds have their own test).
    EXPECT_EQ(control->SetRange(0, 1, static_cast<LControl::RangeType>(2)), Result::InvalidArgument);
    // The starting values differ from the expected ones, so the test shows whether GetRange wrote
    // all three out-parameters.
    double minimum = 0, maximum = 0;
    LControl::RangeType type = LControl::kRangeLinear;
    EXPECT_EQ(control->GetRange(minimum, maximum, type), Result::OK);
    EXPECT_EQ(minimum, 10);
    EXPECT_EQ(maximum, 1000);
    EXPECT_EQ(type, LControl::kRangeLogarithmic);
}

// A refused range keeps the old one, and the value and every ranged value stay finite numbers.
TEST_F(ControlValue, ARangeWithARangedValueThatIsNotFiniteIsRefused)
{
    RCPtr<LControl> const control = Create(Descriptor("knob"));
    RCPtr<SpyNotificationClient> const spy = SpyNotificationClient::Create();
    spy->RegisterForNotification(control, Ids::kValueChange);
    // Each refused case starts from linear -10..10 holding 0.25, so the checks compare against a
    // known state.
    for (RangeCase const& c : kRefusedRanges) {
        ASSERT_EQ(control->SetRange(-10, 10, LControl::kRangeLinear), Result::OK);
        control->SetValue(0.25);
        // Cleared after the set-up SetValue, so only what the refused SetRange sends is counted.
        spy->received.clear();
        EXPECT_EQ(control->SetRange(c.minimum, c.maximum, c.type), Result::InvalidArgument) << c.what;
        double minimum = 0, maximum = 0;
        // Starts as logarithmic, so an unwritten type would fail the linear check below.
        LControl::RangeType type = LControl::kRangeLogarithmic;
        control->GetRange(minimum, maximum, type);
        EXPECT_EQ(minimum, -10) << c.what;
        EXPECT_EQ(maximum, 10) << c.what;
        EXPECT_EQ(type, LControl::kRangeLinear) << c.what;
        EXPECT_EQ(control->GetValue(), 0.25) << c.what;
        EXPECT_TRUE(spy->received.empty()) << c.what;
        // Under the kept -10..10 range, ranged 5 is value 0.75 and comes back unclamped, which
        // shows the old range is still in force.
        EXPECT_EQ(control->SetRangedValue(5), 5) << c.what;
        ASSERT_EQ(spy->received.size(), 1u) << c.what;
        auto const* param = dynamic_cast<TQ::LValueParam const*>(spy->received[0].data.Get());
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->GetRangedValue(), 5) << c.what;
    }
}

// Ranges at the edge of what doubles hold are taken: all their ranged values are numbers, and
// the ends map to the bounds and back.
TEST_F(ControlValue, ARangeWithFiniteRangedValuesAtTheEdgeOfTheDoublesIsTaken)
{
    RCPtr<LControl> const control = Create(Descriptor("knob"));
    // The linear spans and the logarithmic ratios stay within what a double holds, so no mapping
    // should overflow to infinity.
    RangeCase const cases[] = {
        {-DBL_MAX / 2.0, DBL_MAX / 2.0, LControl::kRangeLinear, "half span each side"},
        {0.0, DBL_MAX, LControl::kRangeLinear, "0 to the largest"},
        {DBL_MAX / 2.0, -DBL_MAX / 2.0, LControl::kRangeLinear, "reversed, the largest span"},
        {-DBL_MAX, -DBL_MAX, LControl::kRangeLinear, "one bound"},
        {1e-150, 1e150, LControl::kRangeLogarithmic, "ratio 1e300"},
        {1e300, 1e-7, LControl::kRangeLogarithmic, "ratio near the smallest normal double"},
    };
    for (RangeCase const& c : cases) {
        ASSERT_EQ(control->SetRange(c.minimum, c.maximum, c.type), Result::OK) << c.what;
        for (double const value : {0.0, 0.25, 0.5, 1.0}) {
            EXPECT_TRUE(std::isfinite(control->GetRangedValueForValue(value))) << c.what << " " << value;
        }
        // EXPECT_DOUBLE_EQ allows a few units of rounding at these magnitudes.
        EXPECT_DOUBLE_EQ(control->GetRangedValueForValue(0.0), c.minimum) << c.what;
        EXPECT_DOUBLE_EQ(control->GetRangedValueForValue(1.0), c.maximum) << c.what;
        EXPECT_EQ(control->GetValueForRangedValue(c.minimum), 0.0) << c.what;
        // When both bounds are equal, the top bound maps back to 0 rather than 1, as in the 3..3
        // case above.
        EXPECT_NEAR(control->GetValueForRangedValue(c.maximum), c.minimum == c.maximum ? 0.0 : 1.0, 1e-12) << c.what;
    }
}

TEST_F(ControlValue, ScrollOffsetsAreRoundedAndAnnouncedOnce)
{
    RCPtr<LControl> const top = CreateInWindow(Descriptor("top", {Descriptor("a")}));
    RCPtr<SpyNotificationClient> const spy = SpyNotificationClient::Create();
    spy->RegisterForNotification(top, Ids::kScrollOffsetChange);

    // Each coordinate is rounded to the nearest whole number: 10.4 becomes 10 and 20.6 becomes 21.
    EXPECT_EQ(top->SetClientScrollOffset(PointT<double>(10.4, 20.6)), Result::OK);
    EXPECT_EQ(top->GetClientScrollOffset(), PointT<double>(10, 21));
    EXPECT_EQ(spy->received.size(), 1u);
    // The change finishes inside the call, so nothing is in progress afterwards.
    EXPECT_FALSE(top->IsScrollChangeInProgress());
    // 10.2 and 20.9 round to the current 10 and 21. The call returns 1 instead of OK and sends no
    // notification.
    EXPECT_EQ(top->SetClientScrollOffset(PointT<double>(10.2, 20.9)), 1);
    EXPECT_EQ(spy->received.size(), 1u);
    // This overload called with 1 changes only y. -4.6 rounds to -5, and x stays 10.
    EXPECT_EQ(top->SetClientScrollOffset(1, -4.6), Result::OK);
    EXPECT_EQ(top->GetClientScrollOffset(), PointT<double>(10, -5));
    EXPECT_EQ(spy->received.size(), 2u);
}

TEST_F(ControlValue, AutoScrollIsClampedToItsLimitsAndKeepsRunning)
{
    RCPtr<LControl> const top = CreateInWindow(Descriptor("top"));
    // Scrolls y at 250 per second up to 100. At 100 ms per tick, that is 25 per tick.
    EXPECT_EQ(top->EnableAutoScroll(1, 250, 100, 0, RCPtr<LControl>()), Result::OK);
    EXPECT_TRUE(IdleRegistered(top));
    std::vector<double> offsets;
    for (int i = 0; i < 6; ++i) {
        Tick(100);
        offsets.push_back(top->GetClientScrollOffset().y);
    }
    // The offset reaches the limit after four ticks and holds there, while the auto-scroll stays
    // in progress.
    EXPECT_EQ(offsets, (std::vector<double>{25, 50, 75, 100, 100, 100}));
    EXPECT_TRUE(top->IsAutoScrollInProgress(1));
    EXPECT_FALSE(top->IsAutoScrollInProgress(0));

    // Steering a running auto-scroll takes no second request.
    top->EnableAutoScroll(1, -500, 100, 0, RCPtr<LControl>());
    // Changing the speed reuses the idle request already held, so the count stays 1.
    EXPECT_EQ(top->GetIdleRequestCount(), 1);
    Tick(100);
    // -500 per second for 100 ms is -50, which takes 100 to 50.
    EXPECT_EQ(top->GetClientScrollOffset().y, 50);

    EXPECT_EQ(top->DisableAutoScroll(1), Result::OK);
    // Nothing is running any more, so a second disable returns 1.
    EXPECT_EQ(top->DisableAutoScroll(1), 1);
    EXPECT_EQ(top->GetIdleRequestCount(), 0);
    EXPECT_FALSE(IdleRegistered(top));
}

TEST_F(ControlValue, AFlingKeepsItsSpeedForASecondThenSlowsDownUntilItStops)
{
    RCPtr<LControl> const top = CreateInWindow(Descriptor("top"));
    // x at 2000 per second, with a limit of 1e6 that the fling never reaches.
    top->EnableAutoScroll(0, 2000, 1e6, 0, RCPtr<LControl>());
    // The release is stamped at the current time, so the slowdown is timed from here.
    top->SetAutoScrollDragRelease(0, mApp->GetSystemTimeMSecs());
    std::vector<double> steps;
    double last = 0;
    // The loop stops once the fling ends, so no zero steps are recorded. The cap of 40 only bounds
    // a fling that never stops.
    for (int i = 0; i < 40 && top->IsAutoScrollInProgress(0); ++i) {
        Tick(250);
        steps.push_back(top->GetClientScrollOffset().x - last);
        last = top->GetClientScrollOffset().x;
    }
    // 2000 px/s until a second has passed, then 250 px/s less after every step of 250 ms; each
    // step's distance is rounded.
    EXPECT_EQ(steps, (std::vector<double>{500, 500, 500, 500, 500, 438, 375, 313, 250, 188, 125, 63}))
        << ::testing::PrintToString(steps);
    EXPECT_FALSE(top->IsAutoScrollInProgress(0));
    EXPECT_EQ(top->GetIdleRequestCount(), 0);
}

TEST_F(ControlValue, IdleIsRegisteredOnlyWhileRequestsAreHeldAndAWindowExists)
{
    // Created without a window, so requests can only be counted, not registered.
    RCPtr<LControl> const top = Create(Descriptor("top"));
    EXPECT_EQ(top->RequestIdle(), Result::OK);
    EXPECT_EQ(top->RequestIdle(), Result::OK);
    EXPECT_EQ(top->GetIdleRequestCount(), 2);
    EXPECT_FALSE(IdleRegistered(top));
    // The window arrives: the held requests register.
    top->SetRootWindow(mWindow);
    EXPECT_TRUE(IdleRegistered(top));
    EXPECT_EQ(top->ReleaseIdle(), Result::OK);
    EXPECT_TRUE(IdleRegistered(top));
    // Registration lasts until the count drops to zero, not just until the first release.
    EXPECT_EQ(top->ReleaseIdle(), Result::OK);
    EXPECT_FALSE(IdleRegistered(top));
    // Releasing with no request held still returns OK and leaves the count at 0.
    EXPECT_EQ(top->ReleaseIdle(), Result::OK);
    EXPECT_EQ(top->GetIdleRequestCount(), 0);

    // A control that cannot register (it has no handler before it is initialised) keeps no request.
    RCPtr<LControl> const bare = Bare(RCPtr<LControl>(), "bare");
    bare->SetRootWindow(mWindow);
    // A failed request is not counted, so it leaves nothing to release.
    EXPECT_TRUE(Result::Failed(bare->RequestIdle()));
    EXPECT_EQ(bare->GetIdleRequestCount(), 0);
}

TEST_F(ControlValue, AnUnparentingBatchHoldsOneIdleRequest)
{
    RCPtr<LControl> const top = CreateInWindow(Descriptor("top", {Descriptor("a"), Descriptor("b"), Descriptor("c")}));
    RCPtr<LControl> const a = top->GetChild("a");
    RCPtr<LControl> const b = top->GetChild("b");
    // Both marks share one idle request, as the count of 1 shows.
    top->MarkChildForUnparenting(a);
    top->MarkChildForUnparenting(b);
    EXPECT_EQ(top->GetIdleRequestCount(), 1);
    EXPECT_TRUE(IdleRegistered(top));

    // A single tick unparents every marked child and gives back the request.
    Tick(10);
    EXPECT_FALSE(a->HasParent());
    EXPECT_FALSE(b->HasParent());
    EXPECT_EQ(top->GetIdleRequestCount(), 0);
    EXPECT_FALSE(IdleRegistered(top));
    // Only marked children leave. "c" keeps its parent.
    EXPECT_TRUE(top->GetChild("c")->HasParent());
}

TEST_F(ControlValue, TheToolTipSourceFollowsAnEmptyTextUpToTheParent)
{
    // The child is built with USE_PARENT_TOOLTIP set, so its tooltip source is the parent.
    RCPtr<LControl> const parent =
        Create(Descriptor("parent", {WithParams(Descriptor("child"), {{"USE_PARENT_TOOLTIP", "true"}})}));
    RCPtr<LControl> const child = parent->GetChild("child");
    EXPECT_EQ(child->GetTooltipSource().Get(), parent.Get());
    child->SetUseParentTooltip(false);
    EXPECT_EQ(child->GetTooltipSource().Get(), child.Get());
    // The parent has no such flag, so it is its own source.
    EXPECT_EQ(parent->GetTooltipSource().Get(), parent.Get());
}

}  // namespace
}  // namespace TQTest
