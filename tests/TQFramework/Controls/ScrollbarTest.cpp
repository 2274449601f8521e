/*
 * Unit tests of the scrollbar control, built from skin markup. A 400 by 400 screen holds two 200
 * px bars inside holder parts, plus several bare bars with other track lengths. Each test finds a
 * bar by name and drives it through its setters, its line and page steps, its channel hit test or
 * offered sibling keys. It then checks the value, the thumb's geometry and the value-change
 * notifications. The helpers read the thumb's place and length from the "thumb" child of "channel"
 * along the bar's throw dimension, so they work for vertical and horizontal bars alike.
 */
#include <limits>

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/Controls/Scrollbar.h"
#include "TQFramework/System/KeyParams.h"
#include "TQFramework/System/ValueParam.h"
#include "tests/TQFramework/ControlBase/RefusedRanges.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"
#include "tests/TQFramework/Controls/ScrollSkins.h"
#include "tests/support/SpyNotificationClient.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LScrollbar;
using TQ::RCPtr;
namespace Result = TQ::Result;

// NaN is fed to SetValue and to the step setters to show that each leaves the current value as it
// was.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The part class names passed to every ScrollBarSkin call below.
ScrollPartClasses const kParts;

// A screen with the bars given.
std::string Screen(std::string const& bars)
{
    // Wraps the bars' markup in a fixed 400 by 400 screen control whose position is set relative
    // to the screen.
    return R"(<SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                          XSizeToControl="Self" XSizeAbs="400" YSizeToControl="Self" YSizeAbs="400">
                <Skin Name="screen" LookList="one"/>)" +
           bars + "</SubControl>";
}

// A key-down code of a virtual key without modifiers.
TQ::KeyCode Key(TQ::VirtualKey key, TQ::KeyboardModifiers modifiers = 0)
{
    // The modifiers default to none, so Key(0x28) is a bare key.
    return TQ::KeyCode(key, modifiers);
}

// A test control that holds one bar, so that keys its parent offers reach that bar alone.
std::string Holder(std::string const& name, int x, int y, std::string const& bar)
{
    // The holder is 250 by 250 at the given position and gets kClip's attributes. The bar's markup
    // is nested inside it as its only child.
    return "<SubControl Class=\"Test.Part\" Name=\"" + name + "\" XPositionAbs=\"" + std::to_string(x) +
           "\" YPositionAbs=\"" + std::to_string(y) +
           "\" XSizeToControl=\"Self\" XSizeAbs=\"250\" YSizeToControl=\"Self\" YSizeAbs=\"250\"" + kClip +
           "><Skin Name=\"holder\" LookList=\"one\"/>" + bar + "</SubControl>";
}

// Builds the whole screen once per test; the tests then look up the bars they need by name.
class ScrollbarTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // The test classes must be registered before LoadSkin, because the skin names them.
        TestControl::Register(*mFactory, {"Test.Screen", "Test.Part"});
        // Bars with tracks of 200 px in both orientations, short vertical ones, one without
        // buttons and one without parts.
        LoadSkin(Screen(
            Holder("vertical", 0, 0, ScrollBarSkin("v200", true, FixedBarLayout(true, 200, 10, 10), kParts)) +
            Holder("horizontal", 0, 300, ScrollBarSkin("h200", false, FixedBarLayout(false, 200, 10, 10), kParts)) +
            ScrollBarSkin("v10", true, FixedBarLayout(true, 10, 300, 0), kParts) +
            ScrollBarSkin("v15", true, FixedBarLayout(true, 15, 320, 0), kParts) +
            ScrollBarSkin("v100", true, FixedBarLayout(true, 100, 340, 0), kParts) +
            ScrollBarSkin("noButtons", false, FixedBarLayout(false, 100, 260, 100), kParts, false) +
            R"(<SubControl Class="Framework.ScrollBar" Name="noParts" XPositionAbs="260" YPositionAbs="200"
                           XSizeToControl="Self" XSizeAbs="15" YSizeToControl="Self" YSizeAbs="100">
                 <Skin Name="bar" LookList="one"/></SubControl>)"));
        // If the tree can't be built, the ASSERT ends SetUp with a fatal failure and the test body
        // does not run.
        mScreen = CreateTop("screen");
        ASSERT_TRUE(!!mScreen);
    }

    // Looks directly under the screen first, then under "vertical" and then "horizontal". A name
    // found early stops the later lookups, because the loop only searches while control is still
    // empty.
    RCPtr<LScrollbar> Bar(char const* name)
    {
        RCPtr<LControl> control = mScreen->GetChild(name);
        for (char const* const holder : {"vertical", "horizontal"}) {
            if (!control)
                control = mScreen->GetChild(holder)->GetChild(name);
        }
        return As<LScrollbar>(control);
    }
    RCPtr<LScrollbar> MakeBar(int track = 200, bool vertical = true)
    {
        // The name is the orientation letter plus the track length, e.g. (200, false) gives
        // "h200". Only v10, v15, v100, v200 and h200 exist in the skin.
        std::string const name = (vertical ? "v" : "h") + std::to_string(track);
        return Bar(name.c_str());
    }

    static RCPtr<LControl> Thumb(RCPtr<LScrollbar> const& bar) { return bar->GetChild("channel")->GetChild("thumb"); }
    // The throw dimension indexes the point: 1 (y) for a vertical bar and 0 (x) for a horizontal
    // one, as the first test checks.
    static double ThumbStart(RCPtr<LScrollbar> const& bar) { return Thumb(bar)->GetPosition()[bar->GetThrowDimension()]; }
    static double ThumbLength(RCPtr<LScrollbar> const& bar) { return Thumb(bar)->GetSize()[bar->GetThrowDimension()]; }

    // Offers a key to the bar as its parent does; whether the bar took it.
    bool OfferKey(RCPtr<LScrollbar> const& bar, TQ::KeyCode const& key)
    {
        // Every client of the bar's parent gets the record; the bar marks the record handled only
        // if it took the key, and the result is read back after delivery.
        RCPtr<TQ::LSiblingKeyParam> const record = TQ::LSiblingKeyParam::Create(key, mScreen);
        bar->GetParent()->DeliverNotificationAllClients(TQ::LNotification::Create(
            TQ::ControlNotifications::kSiblingKey, RCPtr<TQ::LRefCountedObject>(record.Get())));
        return record->GetResult() == TQ::kKeyHandled;
    }

    RCPtr<LControl> mScreen;
};

// A bar is horizontal only when inc lies to the right of dec. The non-throw dimension is always
// the other index, 1 minus the throw one.
TEST_F(ScrollbarTest, TheOrientationComesFromWhereIncLiesBesideDec)
{
    struct Case {
        char const* bar;
        LScrollbar::ScrollBarOrientation orientation;
        int throwDimension;
    };
    Case const cases[] = {
        {"v200", LScrollbar::kVertical, 1},    // inc below dec
        {"h200", LScrollbar::kHorizontal, 0},  // inc right of dec
        {"noButtons", LScrollbar::kVertical, 1},     // without both buttons it stays vertical
    };
    for (Case const& c : cases) {
        RCPtr<LScrollbar> const bar = Bar(c.bar);
        ASSERT_TRUE(!!bar) << c.bar;
        EXPECT_EQ(bar->GetOrientation(), c.orientation) << c.bar;
        EXPECT_EQ(bar->GetThrowDimension(), c.throwDimension) << c.bar;
        EXPECT_EQ(bar->GetNonThrowDimension(), 1 - c.throwDimension) << c.bar;
    }
}

// Checks the defaults: nothing in the bar can take focus, all sibling keys are handled, and the
// range is linear with a maximum of 100. The minimum thumb length matches the 15 px thickness.
TEST_F(ScrollbarTest, TheBarAndItsPartsAreNotFocusableAndTheThumbsThicknessIsItsMinimumLength)
{
    RCPtr<LScrollbar> const bar = MakeBar();
    ASSERT_TRUE(!!bar);
    for (RCPtr<LControl> const& control :
         {RCPtr<LControl>(bar), bar->GetChild("dec"), bar->GetChild("inc"), bar->GetChild("channel"), Thumb(bar)})
        EXPECT_TRUE(control->IsNotFocusable()) << control->GetName().Narrow();
    EXPECT_EQ(bar->GetMinimumThumbLength(), 15.0);
    EXPECT_EQ(bar->GetHandleScrollBarSiblingKeys(), LScrollbar::kAllSiblingKeys);
    // The starting values differ from the expected ones, so the checks prove that GetRange wrote
    // both the maximum and the type.
    double minimum = 0, maximum = 0;
    LControl::RangeType type = LControl::kRangeLogarithmic;
    bar->GetRange(minimum, maximum, type);
    EXPECT_EQ(maximum, 100.0);
    EXPECT_EQ(type, LControl::kRangeLinear);
}

// The length is the proportion times the 200 px track, rounded, but at least 15. So 0.1 gives 20,
// 0.01 gives 2 (raised to 15), and 0.0 also gives 15.
TEST_F(ScrollbarTest, TheThumbLengthIsTheProportionOfTheTrackButNeverShorterThanTheThumbIsThick)
{
    RCPtr<LScrollbar> const bar = MakeBar(200);
    ASSERT_TRUE(!!bar);
    struct Case {
        double proportion;
        double length;
    };
    Case const cases[] = {
        {0.1, 20}, {0.01, 15}, {0.5, 100}, {0.6875, 138} /* 137.5 rounds up */, {1.0, 200}, {0.0, 15},
    };
    for (Case const& c : cases) {
        bar->SetThumbProportion(c.proportion);
        EXPECT_EQ(bar->GetThumbLength(), c.length) << c.proportion;
        EXPECT_EQ(ThumbLength(bar), c.length) << c.proportion;
    }
}

// The start is value × (200 − 20), rounded. So 0.25 gives 45, 0.0025 gives 0.45 and so 0, and
// 0.0028 gives 0.504 and so 1.
TEST_F(ScrollbarTest, TheThumbSitsAtTheValuesShareOfItsTravel)
{
    for (bool const vertical : {true, false}) {
        RCPtr<LScrollbar> const bar = MakeBar(200, vertical);
        ASSERT_TRUE(!!bar);
        struct Case {
            double value;
            double start;
        };
        // A 20 px thumb travels 180 px; halves round away from zero.
        Case const cases[] = {{0.0, 0}, {1.0, 180}, {0.5, 90}, {0.25, 45}, {0.0025, 0}, {0.0028, 1}, {0.75, 135}};
        for (Case const& c : cases) {
            bar->SetValue(c.value);
            EXPECT_EQ(ThumbStart(bar), c.start) << c.value << (vertical ? " vertical" : " horizontal");
        }
    }
}

// 1.7 is clamped to 1 and announced, and setting 1.0 again is silent. −3 is clamped to 0 and
// announced, −0.5 stays at 0 and is silent, 0.3 is announced, and NaN is ignored, so SetValue
// returns 0.3.
TEST_F(ScrollbarTest, AValueSetFromOutsideIsClampedAndAnnouncedOnlyWhenItChanges)
{
    RCPtr<LScrollbar> const bar = MakeBar();
    ASSERT_TRUE(!!bar);
    auto const spy = TQ::Testing::SpyNotificationClient::Create();
    spy->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(bar), TQ::ControlNotifications::kValueChange);
    struct Case {
        double set;
        double value;
        std::size_t announced;
    };
    Case const cases[] = {{1.7, 1.0, 1}, {1.0, 1.0, 1}, {-3, 0.0, 2}, {-0.5, 0.0, 2}, {0.3, 0.3, 3}, {kNaN, 0.3, 3}};
    for (Case const& c : cases) {
        EXPECT_EQ(bar->SetValue(c.set), c.value) << c.set;
        EXPECT_EQ(spy->received.size(), c.announced) << c.set;
    }
    // The last notification carries the value as a param, and its ranged value uses the default
    // 0..100 range: 0.3 gives 30.
    RCPtr<TQ::LValueParam> const last = RCPtr<TQ::LValueParam>::Downcast(spy->received.back().data);
    ASSERT_TRUE(!!last);
    EXPECT_DOUBLE_EQ(last->GetRangedValue(), 30.0);
    spy->UnregisterNotification(RCPtr<TQ::LNotificationDistributor>(bar), TQ::ControlNotifications::kValueChange);
}

// The ranged value of 25 is kept when the range becomes 0..50. The normalized value therefore
// becomes 25 / 50 = 0.5, which puts the thumb at 0.5 × 180 = 90.
TEST_F(ScrollbarTest, SetRangeKeepsTheRangedValue)
{
    RCPtr<LScrollbar> const bar = MakeBar(200);
    ASSERT_TRUE(!!bar);
    bar->SetValue(0.25);
    EXPECT_DOUBLE_EQ(bar->GetRangedValue(), 25.0);
    EXPECT_EQ(bar->SetRange(0.0, 50.0, LControl::kRangeLinear), Result::OK);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.5);
    EXPECT_DOUBLE_EQ(bar->GetRangedValue(), 25.0);
    EXPECT_EQ(ThumbStart(bar), 90);  // the middle of the track
    // A refused range changes nothing and announces nothing.
    auto const spy = TQ::Testing::SpyNotificationClient::Create();
    spy->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(bar), TQ::ControlNotifications::kValueChange);
    // This logarithmic range that starts at 0 is refused, and the normalized value stays at 0.5.
    EXPECT_EQ(bar->SetRange(0.0, 10.0, LControl::kRangeLogarithmic), Result::InvalidArgument);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.5);
    // For each range in the shared refused list, the result is InvalidArgument, and the value, the
    // ranged value and the thumb all stay put.
    for (RangeCase const& c : kRefusedRanges) {
        EXPECT_EQ(bar->SetRange(c.minimum, c.maximum, c.type), Result::InvalidArgument) << c.what;
        EXPECT_EQ(bar->GetValue(), 0.5) << c.what;
        EXPECT_EQ(bar->GetRangedValue(), 25.0) << c.what;
        EXPECT_EQ(ThumbStart(bar), 90) << c.what;
    }
    EXPECT_TRUE(spy->received.empty());
    spy->UnregisterNotification(RCPtr<TQ::LNotificationDistributor>(bar), TQ::ControlNotifications::kValueChange);
}

// The defaults are a line of 0.02 and a page of 0.2. From 0.5, a line forward gives 0.52 and a
// page back gives 0.32. A 0.5 page back from 0.32 clamps at 0.
TEST_F(ScrollbarTest, LineAndPageStepsMoveTheValueBothWays)
{
    RCPtr<LScrollbar> const bar = MakeBar();
    ASSERT_TRUE(!!bar);
    EXPECT_EQ(bar->GetLineSize(), 0.02);
    EXPECT_EQ(bar->GetPageSize(), 0.2);
    bar->SetValue(0.5);
    bar->ScrollByLine(LScrollbar::kTowardsEnd);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.52);
    bar->ScrollByPage(LScrollbar::kTowardsStart);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.32);
    bar->SetPageSize(0.5);
    bar->ScrollByPage(LScrollbar::kTowardsStart);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.0);
    // A step that is not a number leaves the value as it was.
    bar->SetValue(0.4);
    bar->SetLineSize(kNaN);
    bar->ScrollByLine(LScrollbar::kTowardsEnd);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.4);
    bar->SetPageSize(kNaN);
    bar->ScrollByPage(LScrollbar::kTowardsStart);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.4);
}

// Short tracks: the thumb is at least as long as it is thick, so it may fill the track or more.
TEST_F(ScrollbarTest, AThumbAsLongAsTheTrackOrLongerStaysAtTheTrackStart)
{
    // With a 15 px minimum, a 10 px track has the thumb longer than the track and a 15 px track
    // has them equal. With 100 px, proportion 1 fills the track and 1.5 would overrun it.
    struct Case {
        int track;
        double proportion;
    };
    Case const cases[] = {
        {10, 0.1},   // 15 px thumb in a 10 px track
        {15, 0.1},   // exactly as long
        {100, 1.0},  // proportion 1
        {100, 1.5},
    };
    // For every value, the thumb's start stays at 0, yet the value itself is kept unchanged.
    for (Case const& c : cases) {
        RCPtr<LScrollbar> const bar = MakeBar(c.track);
        ASSERT_TRUE(!!bar);
        bar->SetThumbProportion(c.proportion);
        for (double const value : {0.0, 0.5, 1.0}) {
            bar->SetValue(value);
            EXPECT_EQ(ThumbStart(bar), 0) << c.track << " " << c.proportion << " " << value;
            EXPECT_DOUBLE_EQ(bar->GetValue(), value);
        }
    }
}

// The thumb spans 90..110. Position 90 counts as before the thumb and 110 as after it, while
// 91..109 lie on the thumb and report not in track, as do −1 and 201. The x of 7 is inside the 15
// px thickness.
TEST_F(ScrollbarTest, ChannelPointsAtTheThumbsEdgesBelongToTheTrackOnEitherSide)
{
    RCPtr<LScrollbar> const bar = MakeBar(200);
    ASSERT_TRUE(!!bar);
    bar->SetValue(0.5);  // thumb at 90..110
    ASSERT_EQ(ThumbStart(bar), 90);
    struct Case {
        double along;
        LScrollbar::ChannelPointType type;
    };
    Case const cases[] = {
        {-1, LScrollbar::kNotInTrack}, {0, LScrollbar::kBeforeThumb},  {89, LScrollbar::kBeforeThumb},
        {90, LScrollbar::kBeforeThumb}, {91, LScrollbar::kNotInTrack}, {109, LScrollbar::kNotInTrack},
        {110, LScrollbar::kAfterThumb}, {200, LScrollbar::kAfterThumb}, {201, LScrollbar::kNotInTrack},
    };
    for (Case const& c : cases)
        EXPECT_EQ(bar->GetChannelPointType(TQ::PointT<double>(7, c.along)), c.type) << c.along;
}

TEST_F(ScrollbarTest, SiblingKeysFollowTheTableAndTheOrientation)
{
    using TQ::KeyCode;
    struct Case {
        TQ::VirtualKey key;
        TQ::KeyboardModifiers modifiers;
        bool vertical;
        bool taken;
        double value;  // from 0.5, line 0.02, page 0.2
    };
    // Vertical bars take up, down, page up, page down, home and end; horizontal bars take left,
    // right, home and end. Shift or Ctrl makes a key refused. Page up from 0.5 gives 0.5 − 0.2 =
    // 0.3.
    Case const cases[] = {
        {0x26, 0, true, true, 0.48},      // up
        {0x28, 0, true, true, 0.52},      // down
        {0x25, 0, true, false, 0.5},      // left on a vertical bar
        {0x27, 0, true, false, 0.5},      // right on a vertical bar
        {0x21, 0, true, true, 0.3},       // page up
        {0x22, 0, true, true, 0.7},       // page down
        {0x24, 0, true, true, 0.0},       // home
        {0x23, 0, true, true, 1.0},       // end
        {0x28, TQ::Modifier::Shift, true, false, 0.5},
        {0x28, TQ::Modifier::Ctrl, true, false, 0.5},
        {0x25, 0, false, true, 0.48},     // left
        {0x27, 0, false, true, 0.52},     // right
        {0x26, 0, false, false, 0.5},     // up on a horizontal bar
        {0x21, 0, false, false, 0.5},     // page up on a horizontal bar
        {0x22, 0, false, false, 0.5},     // page down on a horizontal bar
        {0x24, 0, false, true, 0.0},      // home
        {0x23, 0, false, true, 1.0},      // end
        {0x41, 0, true, false, 0.5},      // a key not in the table
    };
    for (Case const& c : cases) {
        // The same control is reused from case to case, so the value is reset to 0.5 each time.
        RCPtr<LScrollbar> const bar = MakeBar(200, c.vertical);
        ASSERT_TRUE(!!bar);
        bar->SetValue(0.5);
        EXPECT_EQ(OfferKey(bar, Key(c.key, c.modifiers)), c.taken) << c.key << " " << c.vertical;
        EXPECT_DOUBLE_EQ(bar->GetValue(), c.value) << c.key << " " << c.vertical;
    }
}

// Each key is gated by its own bit in the mask.
TEST_F(ScrollbarTest, SiblingKeysNeedTheirMaskBitAndAVisibleBar)
{
    RCPtr<LScrollbar> const bar = MakeBar();
    ASSERT_TRUE(!!bar);
    bar->SetValue(0.5);
    // Without the down bit, down (0x28) is refused while up (0x26) is still taken, moving 0.5 to
    // 0.48.
    EXPECT_EQ(bar->SetHandleScrollBarSiblingKeys(LScrollbar::kAllSiblingKeys & ~LScrollbar::kSiblingKeyDown),
              Result::OK);
    EXPECT_FALSE(OfferKey(bar, Key(0x28)));
    EXPECT_TRUE(OfferKey(bar, Key(0x26)));
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.48);
    // A mask wider than a byte is refused; its low byte is kept.
    EXPECT_EQ(bar->SetHandleScrollBarSiblingKeys(0x100 | LScrollbar::kSiblingKeyEnd), Result::InvalidArgument);
    EXPECT_EQ(bar->GetHandleScrollBarSiblingKeys(), LScrollbar::kSiblingKeyEnd);
    EXPECT_FALSE(OfferKey(bar, Key(0x26)));
    EXPECT_TRUE(OfferKey(bar, Key(0x23)));
    EXPECT_DOUBLE_EQ(bar->GetValue(), 1.0);
    // Once the bar is hidden, even home (0x24), which the mask doesn't cover, is refused and the
    // value stays at 1.0.
    bar->SetVisible(false);
    EXPECT_FALSE(OfferKey(bar, Key(0x24)));
    EXPECT_DOUBLE_EQ(bar->GetValue(), 1.0);
}

TEST_F(ScrollbarTest, ABarWithoutChannelStillKeepsItsValue)
{
    // This bar has no channel, thumb or buttons, and its minimum thumb length reads 10. Setting
    // the proportion still works, the value is kept, and every point is outside the track.
    RCPtr<LScrollbar> const bar = Bar("noParts");
    ASSERT_TRUE(!!bar);
    EXPECT_EQ(bar->GetMinimumThumbLength(), 10.0);
    bar->SetThumbProportion(0.5);
    EXPECT_EQ(bar->SetValue(0.7), 0.7);
    EXPECT_EQ(bar->GetChannelPointType(TQ::PointT<double>(0, 0)), LScrollbar::kNotInTrack);
}

}  // namespace
}  // namespace TQTest
