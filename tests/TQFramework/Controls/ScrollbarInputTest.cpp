#include <cmath>

#include "TQFramework/Controls/Button.h"
#include "TQFramework/Controls/Scrollbar.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"
#include "tests/TQFramework/Controls/ScrollSkins.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LScrollbar;
using TQ::PointT;
using TQ::RCPtr;

ScrollPartClasses const kParts;

// The bars' window positions: "v200" at (10, 10), its channel's client area from (10, 25),
// 15 by 200; "v10" at (300, 10), a 10 px track under a 15 px thumb.
PointT<long> const kChannel200(10, 25);
PointT<long> const kChannel10(300, 25);

class ScrollbarInputTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        TestControl::Register(*mFactory, {"Test.Screen", "Test.Part"});
        LoadSkin(R"(<SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                                XSizeToControl="Self" XSizeAbs="400" YSizeToControl="Self" YSizeAbs="400">
                      <Skin Name="screen" LookList="one"/>)" +
                 ScrollBarSkin("v200", true, FixedBarLayout(true, 200, 10, 10), kParts) +
                 ScrollBarSkin("v10", true, FixedBarLayout(true, 10, 300, 10), kParts) + "</SubControl>");
        mScreen = CreateTop("screen");
        ASSERT_TRUE(!!mScreen);
        mBar = As<LScrollbar>(mScreen->GetChild("v200"));
        ASSERT_TRUE(!!mBar);
    }

    // Time passes and the window's idle tick runs.
    void Wait(double seconds)
    {
        AdvanceSeconds(seconds);
        Tick();
    }

    static RCPtr<LControl> Thumb(RCPtr<LScrollbar> const& bar) { return bar->GetChild("channel")->GetChild("thumb"); }
    static double ThumbTop(RCPtr<LScrollbar> const& bar) { return Thumb(bar)->GetPosition().y; }

    RCPtr<LControl> mScreen;
    RCPtr<LScrollbar> mBar;
};

TEST_F(ScrollbarInputTest, TheButtonsStepByALineAtThePressAndWhileHeld)
{
    mBar->SetValue(0.5);
    PointT<long> const dec(17, 17), inc(17, 232);
    PressLeft(dec);
    EXPECT_DOUBLE_EQ(mBar->GetValue(), 0.48);
    Wait(TQ::LButton::kAutoRepeatInitialDelay);
    EXPECT_DOUBLE_EQ(mBar->GetValue(), 0.46);
    ReleaseLeft(dec);
    PressLeft(inc);
    ReleaseLeft(inc);
    EXPECT_DOUBLE_EQ(mBar->GetValue(), 0.48);
}

TEST_F(ScrollbarInputTest, DraggingTheThumbSetsTheValueAndAValueSetMeanwhileWaitsForTheEnd)
{
    mBar->SetValue(0.0);
    PointT<long> const grab = kChannel200 + PointT<long>(7, 5);
    PressLeft(grab);
    MoveMouse(grab + PointT<long>(0, 1));
    ASSERT_TRUE(mBar->IsDragging());
    MoveMouse(grab + PointT<long>(3, 90));  // across the track does not count
    EXPECT_EQ(ThumbTop(mBar), 90);
    EXPECT_DOUBLE_EQ(mBar->GetValue(), 0.5);
    mBar->SetValue(0.9);
    EXPECT_DOUBLE_EQ(mBar->GetValue(), 0.5);
    EXPECT_EQ(ThumbTop(mBar), 90);
    MoveMouse(grab + PointT<long>(0, 500));  // past the end
    EXPECT_EQ(ThumbTop(mBar), 180);
    EXPECT_DOUBLE_EQ(mBar->GetValue(), 1.0);
    MoveMouse(grab + PointT<long>(0, 45));
    ReleaseLeft(grab + PointT<long>(0, 45));
    EXPECT_FALSE(mBar->IsDragging());
    EXPECT_DOUBLE_EQ(mBar->GetValue(), 0.9);
    EXPECT_EQ(ThumbTop(mBar), 162);

    // A value outside 0..1 set during a drag is dropped at its end.
    PointT<long> const regrab = kChannel200 + PointT<long>(7, 170);
    PressLeft(regrab);
    MoveMouse(regrab - PointT<long>(0, 72));
    EXPECT_DOUBLE_EQ(mBar->GetValue(), 0.5);
    mBar->SetValue(1.5);
    ReleaseLeft(regrab - PointT<long>(0, 72));
    EXPECT_DOUBLE_EQ(mBar->GetValue(), 0.5);
    EXPECT_EQ(ThumbTop(mBar), 90);
}

// The 15 px thumb is longer than the 10 px track: no division by a length of zero or less,
// and the drag's bounds never cross.
TEST_F(ScrollbarInputTest, DraggingAThumbThatFillsTheTrackKeepsItAtTheStartWithValueZero)
{
    RCPtr<LScrollbar> const bar = As<LScrollbar>(mScreen->GetChild("v10"));
    ASSERT_TRUE(!!bar);
    ASSERT_EQ(bar->GetThumbLength(), 15);
    PointT<long> const grab = kChannel10 + PointT<long>(7, 5);
    PressLeft(grab);
    for (long const dy : {1, 4, -3, 8}) {
        MoveMouse(grab + PointT<long>(0, dy));
        EXPECT_TRUE(bar->IsDragging()) << dy;
        EXPECT_EQ(ThumbTop(bar), 0) << dy;
        EXPECT_FALSE(std::isnan(bar->GetValue())) << dy;
        EXPECT_EQ(bar->GetValue(), 0.0) << dy;
    }
    ReleaseLeft(grab);
}

TEST_F(ScrollbarInputTest, HoldingTheTrackPagesAtOnceAfterAPauseThenRegularlyWhileOnThePagedSide)
{
    mBar->SetValue(0.0);
    PointT<long> const held = kChannel200 + PointT<long>(7, 150);
    PressLeft(held);
    EXPECT_DOUBLE_EQ(mBar->GetValue(), 0.2);  // at the press
    EXPECT_EQ(mBar->GetChannelPagingState(), LScrollbar::kAfterThumb);
    EXPECT_EQ(mBar->GetIdleRequestCount(), 1);
    struct Step {
        double wait;
        double value;
    };
    // A millisecond beyond each due time: the seconds are sums of fractions.
    Step const steps[] = {
        {0.39, 0.2},  {0.011, 0.4},  // the first repeat after 0.4 s
        {0.19, 0.4},  {0.011, 0.6},  // then every 0.2 s
        {0.201, 0.8},                // the thumb (144..164) now lies under the pointer
        {0.201, 0.8}, {0.5, 0.8},    // paused there
    };
    for (Step const& step : steps) {
        Wait(step.wait);
        EXPECT_NEAR(mBar->GetValue(), step.value, 1e-12) << step.wait;
    }
    // The pointer moves on past the thumb: the time spent on the thumb did not count.
    MoveMouse(kChannel200 + PointT<long>(7, 190));
    Wait(0.1);
    EXPECT_NEAR(mBar->GetValue(), 0.8, 1e-12);
    Wait(0.101);
    EXPECT_NEAR(mBar->GetValue(), 1.0, 1e-12);
    ReleaseLeft(kChannel200 + PointT<long>(7, 190));
    EXPECT_EQ(mBar->GetChannelPagingState(), LScrollbar::kNotInTrack);
    EXPECT_EQ(mBar->GetIdleRequestCount(), 0);
    Wait(1.0);
    EXPECT_NEAR(mBar->GetValue(), 1.0, 1e-12);
}

TEST_F(ScrollbarInputTest, APressBeforeTheThumbPagesBackAndAPressOutsideTheTrackHoldsNoIdleRequest)
{
    mBar->SetValue(1.0);  // thumb at 180..200
    PointT<long> const held = kChannel200 + PointT<long>(7, 20);
    PressLeft(held);
    EXPECT_DOUBLE_EQ(mBar->GetValue(), 0.8);
    EXPECT_EQ(mBar->GetChannelPagingState(), LScrollbar::kBeforeThumb);
    ReleaseLeft(held);
    EXPECT_EQ(mBar->GetIdleRequestCount(), 0);
}

TEST_F(ScrollbarInputTest, WhilePagingLookOneCoversThePagedPartAndLookZeroTheRest)
{
    RCPtr<LControl> const channel = mBar->GetChild("channel");
    mBar->SetValue(0.0);
    PointT<long> const held = kChannel200 + PointT<long>(7, 150);
    PressLeft(held);  // thumb now at 36..56
    ASSERT_EQ(ThumbTop(mBar), 36);
    TQ::LTRB_Rect box;
    ASSERT_TRUE(channel->GetLook(1)->GetClippingRegion().GetBox(box));
    EXPECT_EQ(TQ::RectT<long>(box), TQ::RectT<long>(0, 56, 15, 144));
    ASSERT_TRUE(channel->GetLook(0)->GetClippingRegion().GetBox(box));
    EXPECT_EQ(TQ::RectT<long>(box), TQ::RectT<long>(0, 0, 15, 56));
    EXPECT_EQ(channel->GetLookAlpha(1), 1.0f);
    EXPECT_EQ(channel->GetLookAlpha(0), 1.0f);
    ReleaseLeft(held);
    EXPECT_TRUE(channel->GetLook(0)->GetClippingRegion().IsEmpty());
    EXPECT_EQ(channel->GetLookAlpha(0), 1.0f);
    EXPECT_EQ(channel->GetLookAlpha(1), 0.0f);
}

}  // namespace
}  // namespace TQTest
