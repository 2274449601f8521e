#include <cmath>
#include <string>
#include <vector>

#include "TQFramework/Controls/Knob.h"
#include "tests/TQFramework/Controls/KnobSliderFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LKnob;
using TQ::PointT;
using TQ::RCPtr;
namespace Notes = TQ::ValueAdjustNotifications;

constexpr TQ::VirtualKey kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

// The looks of a knob: `frames` frame looks, the empty slot, then the focus and the disabled
// look when asked for.
struct KnobLooks {
    int frames;
    bool focusLook;
    bool disabledLook;
};

std::string LookList(std::string const& name, KnobLooks const& looks)
{
    std::string list = "<LookList Name=\"" + name + "\" NumLooks=\"" + std::to_string(looks.frames + 3) + "\">";
    auto const look = [&list](int index) { list += "<Look Name=\"plain\" Index=\"" + std::to_string(index) + "\"/>"; };
    for (int i = 0; i < looks.frames; ++i)
        look(i);
    if (looks.focusLook)
        look(looks.frames + 1);
    if (looks.disabledLook)
        look(looks.frames + 2);
    return list + "</LookList>";
}

std::string Parameter(char const* id, std::string const& text)
{
    return std::string("<CreateParam ID=\"") + id + "\">" + text + "</CreateParam>";
}

// A knob 100 x 100 at (x, 0) of the screen; its look list is named after it.
std::string Knob(std::string const& name, int x, KnobLooks const& looks, std::string const& parameters = std::string())
{
    std::string const parameterList =
        parameters.empty() ? std::string() : "<CreateParamList>" + parameters + "</CreateParamList>";
    return "<SubControl Class=\"Framework.Knob\" Name=\"" + name + "\" XPositionAbs=\"" + std::to_string(x) +
           "\" YPositionAbs=\"0\" XSizeToControl=\"Self\" XSizeAbs=\"100\" YSizeToControl=\"Self\" YSizeAbs=\"100\">"
           "<Skin Name=\"k\"/>" +
           LookList(name + "Frames", looks) + parameterList + "</SubControl>";
}

std::string Screen(std::string const& name, std::string const& children)
{
    return "<SubControl Class=\"Test.Screen\" Name=\"" + name +
           R"(" XPositionToControl="Screen" YPositionToControl="Screen"
                          XSizeToControl="Self" XSizeAbs="640" YSizeToControl="Self" YSizeAbs="480">
                <Skin Name="screen" LookList="one"/>)" +
           children + "</SubControl>";
}

class KnobTest : public KnobSliderFixture {
protected:
    void SetUp() override
    {
        KnobSliderFixture::SetUp();
        TestControl::Register(*mFactory, {"Test.Screen"});
        mWindow->focused = false;
    }

    // Each knob of a test gets a skin of its own, made the active one, with a screen and look
    // lists of their own names: the factory keeps what the skins loaded before defined.
    RCPtr<LKnob> MakeKnob(KnobLooks const& looks, std::string const& parameters = std::string())
    {
        std::string const suffix = std::to_string(++mKnobs);
        LoadSkin(Screen("screen" + suffix, Knob("knob" + suffix, 0, looks, parameters)));
        mFactory->SetActiveApplicationSkin(mFactory->GetApplicationSkinCount() - 1);
        mScreen = CreateTop(("screen" + suffix).c_str());
        return !mScreen ? RCPtr<LKnob>() : As<LKnob>(mScreen->GetChild(("knob" + suffix).c_str()));
    }

    // A left drag from the press point through the moves, released at the last point.
    void Drag(PointT<long> const& from, std::vector<PointT<long>> const& moves)
    {
        Press(from);
        for (PointT<long> const& point : moves)
            Move(point);
        Release(moves.empty() ? from : moves.back());
    }

    RCPtr<LControl> mScreen;
    int mKnobs = 0;
};

TEST_F(KnobTest, FramesAreCountedUpToTheFirstMissingLookAndTheOverlayLooksFollowTheEmptySlot)
{
    struct Case {
        KnobLooks looks;
        unsigned frames;
        long focus, disabled;
    } const cases[] = {
        {{5, true, true}, 5, 6, 7},
        {{3, false, false}, 3, -1, -1},
        {{3, false, true}, 3, -1, 5},
        {{0, true, false}, 0, 1, -1},
    };
    for (Case const& c : cases) {
        RCPtr<LKnob> const knob = MakeKnob(c.looks);
        ASSERT_TRUE(!!knob) << c.looks.frames;
        EXPECT_EQ(knob->GetFrameCount(), c.frames) << c.looks.frames;
        EXPECT_EQ(knob->GetFocusLookIndex(), c.focus) << c.looks.frames;
        EXPECT_EQ(knob->GetDisabledLookIndex(), c.disabled) << c.looks.frames;
    }
}

TEST_F(KnobTest, TheLinearFullRangeIsTheFramesTimesTheirRoundedShareOf128UnlessTheSkinGivesOne)
{
    struct Case {
        int frames;
        char const* given;  // null: no parameter
        int fullRange;
    } const cases[] = {
        {64, nullptr, 128},
        {100, nullptr, 100},  // 1.28 pixels a frame round to 1
        {3, nullptr, 129},    // 42.67 round to 43
        {1, nullptr, 128},
        {300, nullptr, 300},  // 0.43 would round to 0 pixels: one pixel a frame instead
        {64, "50", 50},
        {64, "2", 2},
        {64, "1", 128},  // below 2 counts as not given
        {64, "0", 128},
        {64, "-20", 128},
        {0, nullptr, 0},
    };
    for (Case const& c : cases) {
        RCPtr<LKnob> const knob =
            MakeKnob({c.frames, false, false}, c.given ? Parameter("LINEAR_GESTURE_FULL_RANGE", c.given) : "");
        ASSERT_TRUE(!!knob) << c.frames;
        EXPECT_FALSE(knob->IsRadialMode());
        EXPECT_EQ(knob->GetLinearFullRange(), c.fullRange) << c.frames << " " << (c.given ? c.given : "-");
    }
}

TEST_F(KnobTest, TheCreateParametersSetTheGestureAndTheRangeCountsSteps)
{
    RCPtr<LKnob> const knob = MakeKnob({8, false, false}, Parameter("RADIAL_GESTURE_START_ANGLE", "-135") +
                                                               Parameter("RADIAL_GESTURE_END_ANGLE", "495") +
                                                               Parameter("FINE_ADJUST_MULTIPLIER", "0"));
    ASSERT_TRUE(!!knob);
    EXPECT_TRUE(knob->IsRadialMode());
    EXPECT_DOUBLE_EQ(knob->GetRadialStartAngle(), 225.0);
    EXPECT_DOUBLE_EQ(knob->GetRadialEndAngle(), 135.0);
    EXPECT_DOUBLE_EQ(knob->GetFineAdjustMultiplier(), 0.25);
    EXPECT_EQ(knob->GetCentre(), PointT<long>(50, 50));
    double minimum = 0, maximum = 0;
    LControl::RangeType type = LControl::kRangeLogarithmic;
    knob->GetRange(minimum, maximum, type);
    EXPECT_EQ(minimum, 0.0);
    EXPECT_EQ(maximum, 127.0);
    EXPECT_EQ(type, LControl::kRangeLinear);

    RCPtr<LKnob> const linear = MakeKnob({8, false, false}, Parameter("FINE_ADJUST_MULTIPLIER", "0.5"));
    ASSERT_TRUE(!!linear);
    EXPECT_FALSE(linear->IsRadialMode());
    EXPECT_DOUBLE_EQ(linear->GetFineAdjustMultiplier(), 0.5);
}

TEST_F(KnobTest, DegreesAreKeptInZeroTo360)
{
    struct Case {
        double in, out;
    } const cases[] = {{0, 0}, {360, 0}, {-90, 270}, {725, 5}, {359.5, 359.5}, {-720, 0}, {INFINITY, 0}, {NAN, 0}};
    for (Case const& c : cases)
        EXPECT_DOUBLE_EQ(LKnob::NormalizeDegrees(c.in), c.out) << c.in;
    EXPECT_DOUBLE_EQ(LKnob::CartesianToPolar(PointT<long>(0, -5)), 0.0);
    EXPECT_DOUBLE_EQ(LKnob::CartesianToPolar(PointT<long>(5, 0)), 90.0);
    EXPECT_DOUBLE_EQ(LKnob::CartesianToPolar(PointT<long>(0, 5)), 180.0);
    EXPECT_DOUBLE_EQ(LKnob::CartesianToPolar(PointT<long>(-5, 0)), 270.0);
}

TEST_F(KnobTest, TheValueShowsTheNearestFrame)
{
    RCPtr<LKnob> const knob = MakeKnob({31, true, true});
    ASSERT_TRUE(!!knob);
    struct Case {
        double value;
        long frame;
    } const cases[] = {{1.0, 30}, {0.5, 15}, {0.0, 0}, {0.51, 15}, {0.52, 16}};
    for (Case const& c : cases) {
        knob->SetValue(c.value);
        EXPECT_EQ(knob->GetActiveLookIndex(), c.frame) << c.value;
    }
}

// Start 225, end 135: a 270 degree arc through the top; the dead zone from 135 to 225 is split
// at 180.
TEST_F(KnobTest, TheRadialGestureFollowsThePointersAngleAndSplitsTheDeadZone)
{
    RCPtr<LKnob> const knob = MakeKnob({64, false, false}, Parameter("RADIAL_GESTURE_START_ANGLE", "225") +
                                                                Parameter("RADIAL_GESTURE_END_ANGLE", "135"));
    ASSERT_TRUE(!!knob);
    auto const pointAt = [](double degrees) {
        double const radians = degrees / 57.29577951308232;
        return PointT<long>(50 + std::lround(40 * std::sin(radians)), 50 - std::lround(40 * std::cos(radians)));
    };
    struct Case {
        double degrees;
        double value;
    } const cases[] = {
        {0, 0.5}, {90, 225.0 / 270.0}, {225, 0.0}, {135, 1.0}, {170, 1.0}, {190, 0.0}, {270, 45.0 / 270.0},
    };
    for (Case const& c : cases) {
        knob->SetValue(0.3);
        knob->UpdateRadialModeValue(pointAt(c.degrees));
        EXPECT_NEAR(knob->GetValue(), c.value, 0.01) << c.degrees;
    }
    knob->SetValue(0.3);
    knob->UpdateRadialModeValue(PointT<long>(50, 50));  // the centre itself changes nothing
    EXPECT_DOUBLE_EQ(knob->GetValue(), 0.3);

    // A drag jumps to the press point's angle and then follows the pointer.
    auto const spy = Spy(knob, {Notes::kValueChangeCapture});
    Press(PointT<long>(50, 5));
    Move(PointT<long>(50, 4));
    EXPECT_DOUBLE_EQ(knob->GetValue(), 0.5);
    Move(PointT<long>(95, 50));
    EXPECT_NEAR(knob->GetValue(), 225.0 / 270.0, 1e-9);
    Release(PointT<long>(95, 50));
    EXPECT_EQ(Received(*spy), (std::vector<std::string>{"NID_VALUE_CHANGE_CAPTURE(true)",
                                                         "NID_VALUE_CHANGE_CAPTURE(false)"}));
}

// 64 frames: a full range of 128 pixels, 127 steps.
TEST_F(KnobTest, ALinearDragRaisesTheValueToTheRightAndUpwardsInWholeSteps)
{
    RCPtr<LKnob> const knob = MakeKnob({64, false, false});
    ASSERT_TRUE(!!knob);
    auto const spy = Spy(knob, {Notes::kValueChangeCapture});
    Press(PointT<long>(50, 50));
    Move(PointT<long>(60, 50));
    EXPECT_NEAR(knob->GetValue(), 10.0 / 127.0, 1e-12);
    Move(PointT<long>(60, 45));
    EXPECT_NEAR(knob->GetValue(), 15.0 / 127.0, 1e-12);
    Move(PointT<long>(55, 45));
    EXPECT_NEAR(knob->GetValue(), 10.0 / 127.0, 1e-12);
    Move(PointT<long>(55, 48));  // down
    EXPECT_NEAR(knob->GetValue(), 7.0 / 127.0, 1e-12);
    Move(PointT<long>(0, 200));  // far past 0
    EXPECT_EQ(knob->GetValue(), 0.0);
    Release(PointT<long>(0, 200));
    EXPECT_EQ(Received(*spy), (std::vector<std::string>{"NID_VALUE_CHANGE_CAPTURE(true)",
                                                         "NID_VALUE_CHANGE_CAPTURE(false)"}));
}

// Each case starts from 64/127 with one step and follows with a diagonal step: when the second
// step runs more along the drag so far, its other component is dropped.
TEST_F(KnobTest, ADiagonalStepIsDampedTowardsTheDirectionOfTheDrag)
{
    RCPtr<LKnob> const knob = MakeKnob({64, false, false});
    ASSERT_TRUE(!!knob);
    struct Case {
        PointT<long> first, second;
        double steps;  // of 1/127
    } const cases[] = {
        {{60, 50}, {62, 53}, 76},  // right, then (2, 3): dy dropped (undamped 73)
        {{50, 60}, {53, 62}, 52},  // down, then (3, 2): dx dropped (undamped 55)
        {{50, 40}, {47, 38}, 76},  // up, then (-3, -2): dx dropped (undamped 73)
        {{40, 50}, {38, 47}, 52},  // left, then (-2, -3): dy dropped (undamped 55)
        {{70, 50}, {72, 51}, 85},  // right, then (2, 1): along the drag, nothing dropped
    };
    for (Case const& c : cases) {
        knob->SetValue(64.0 / 127.0);
        Press(PointT<long>(50, 50));
        Move(c.first);
        Move(c.second);
        EXPECT_NEAR(knob->GetValue(), c.steps / 127.0, 1e-12) << c.second.x << "," << c.second.y;
        Release(c.second);
    }
}

struct FineCase {
    bool ctrlHeld;
    bool applicationReportsKeys;
    double value;
};

class KnobFineAdjustTest : public KnobTest, public ::testing::WithParamInterface<FineCase> {};

// Ctrl: a quarter of the movement in steps of 1/511. An application that cannot report keys
// (the macOS body, and so the Linux build) never makes the drag fine.
TEST_P(KnobFineAdjustTest, CtrlMakesTheDragAQuarterAsFastInFinerStepsWhereTheApplicationReportsIt)
{
    FineCase const c = GetParam();
    RCPtr<LKnob> const knob = MakeKnob({64, false, false});
    ASSERT_TRUE(!!knob);
    mApp->keyStateLeavesOutputs = !c.applicationReportsKeys;
    mApp->SetKeyState(0x11, c.ctrlHeld);
    Press(PointT<long>(50, 50));
    Move(PointT<long>(60, 50));
    EXPECT_NEAR(knob->GetValue(), c.value, 1e-12);
    Release(PointT<long>(60, 50));
}

INSTANTIATE_TEST_SUITE_P(Keys, KnobFineAdjustTest,
                         ::testing::Values(FineCase{true, true, 10.0 / 511.0}, FineCase{false, true, 10.0 / 127.0},
                                           FineCase{true, false, 10.0 / 127.0}));

TEST_F(KnobTest, AValueSetDuringADragIsAppliedAtItsEnd)
{
    RCPtr<LKnob> const knob = MakeKnob({64, false, false});
    ASSERT_TRUE(!!knob);
    Press(PointT<long>(50, 50));
    Move(PointT<long>(60, 50));
    EXPECT_EQ(knob->SetValue(0.9), 10.0 / 127.0);
    EXPECT_NEAR(knob->GetValue(), 10.0 / 127.0, 1e-12);
    Move(PointT<long>(61, 50));
    EXPECT_NEAR(knob->GetValue(), 11.0 / 127.0, 1e-12);
    Release(PointT<long>(61, 50));
    EXPECT_DOUBLE_EQ(knob->GetValue(), 0.9);

    // Outside 0..1 it is dropped.
    Press(PointT<long>(50, 50));
    Move(PointT<long>(40, 50));
    double const dragged = knob->GetValue();
    knob->SetValue(1.5);
    Release(PointT<long>(40, 50));
    EXPECT_DOUBLE_EQ(knob->GetValue(), dragged);
    // Without a drag it is set at once.
    EXPECT_DOUBLE_EQ(knob->SetValue(0.25), 0.25);
}

TEST_F(KnobTest, ArrowKeysStepTheValueAnnouncingTheFirstStepAndTheRelease)
{
    RCPtr<LKnob> const knob = MakeKnob({64, false, false});
    ASSERT_TRUE(!!knob);
    ASSERT_EQ(knob->SetFocus(true), TQ::Result::OK);
    knob->SetRangedValue(60);
    auto const spy = Spy(knob, {Notes::kValueChangeKeyDown, Notes::kValueChangeKeyUp});
    EXPECT_EQ(Key(kRight), TQ::Result::OK);
    EXPECT_EQ(Key(kRight), TQ::Result::OK);
    EXPECT_EQ(Key(kUp), TQ::Result::OK);
    EXPECT_DOUBLE_EQ(knob->GetRangedValue(), 63);
    EXPECT_EQ(Key(kRight, false), TQ::Result::OK);
    EXPECT_EQ(Received(*spy), (std::vector<std::string>{"NID_VALUE_CHANGE_KEY_DOWN", "NID_VALUE_CHANGE_KEY_UP"}));
    for (TQ::Testing::SpyNotificationClient::Received const& r : spy->received)
        EXPECT_TRUE(!!r.data);

    EXPECT_EQ(Key(kLeft), TQ::Result::OK);
    EXPECT_EQ(Key(kDown), TQ::Result::OK);
    EXPECT_DOUBLE_EQ(knob->GetRangedValue(), 61);
    // With a modifier the key is not the knob's.
    EXPECT_EQ(knob->ProcessKey(TQ::LKeyParam::Create(TQ::KeyCode(kRight, TQ::Modifier::Shift), true)), 1);
    EXPECT_EQ(knob->ProcessKey(TQ::LKeyParam::Create(TQ::KeyCode(TQ::VirtualKey{0x0D}, 0), true)), 1);
    EXPECT_DOUBLE_EQ(knob->GetRangedValue(), 61);
    // The focus leaves while Down is held: the held key ends without data.
    spy->received.clear();
    knob->RemoveFocus();
    ASSERT_EQ(Received(*spy), (std::vector<std::string>{"NID_VALUE_CHANGE_KEY_UP()"}));
    knob->RemoveFocus();
    EXPECT_EQ(spy->received.size(), 1u);
}

TEST_F(KnobTest, EachWheelTurnIsOneStep)
{
    RCPtr<LKnob> const knob = MakeKnob({64, false, false});
    ASSERT_TRUE(!!knob);
    knob->SetRangedValue(10);
    struct Case {
        TQ::MouseWheelDirection direction;
        double ranged;
    } const cases[] = {{TQ::WheelUp, 11}, {TQ::WheelDown, 10}, {TQ::WheelRight, 11}, {TQ::WheelLeft, 10}};
    for (Case const& c : cases) {
        EXPECT_EQ(Wheel(PointT<long>(50, 50), c.direction), TQ::Result::OK) << c.direction;
        EXPECT_DOUBLE_EQ(knob->GetRangedValue(), c.ranged) << c.direction;
    }
}

// A full range of 1 would divide the step by 0, and a knob without frames would compute 128 / 0:
// the first takes the range from its frames, the second ignores drags and shows no frame.
TEST_F(KnobTest, AFullRangeBelowTwoIsTakenFromTheFramesAndAKnobWithoutFramesIgnoresDrags)
{
    RCPtr<LKnob> const one = MakeKnob({64, false, false}, Parameter("LINEAR_GESTURE_FULL_RANGE", "1"));
    ASSERT_TRUE(!!one);
    Press(PointT<long>(50, 50));
    Move(PointT<long>(60, 50));
    EXPECT_TRUE(std::isfinite(one->GetValue()));
    EXPECT_NEAR(one->GetValue(), 10.0 / 127.0, 1e-12);
    Release(PointT<long>(60, 50));

    RCPtr<LKnob> const none = MakeKnob({0, false, false});
    ASSERT_TRUE(!!none);
    EXPECT_EQ(none->GetLinearFullRange(), 0);
    none->SetValue(0.5);
    Press(PointT<long>(50, 50));
    Move(PointT<long>(90, 10));
    Release(PointT<long>(90, 10));
    EXPECT_EQ(none->GetValue(), 0.5);
    EXPECT_EQ(none->GetActiveLookIndex(), -1);
    // Keys and wheels still step it.
    Wheel(PointT<long>(50, 50), TQ::WheelUp);
    EXPECT_DOUBLE_EQ(none->GetRangedValue(), 64.5);

    RCPtr<LKnob> const radial = MakeKnob({0, false, false}, Parameter("RADIAL_GESTURE_START_ANGLE", "225") +
                                                                 Parameter("RADIAL_GESTURE_END_ANGLE", "135"));
    ASSERT_TRUE(!!radial);
    Press(PointT<long>(50, 5));
    Move(PointT<long>(95, 50));
    Release(PointT<long>(95, 50));
    EXPECT_EQ(radial->GetValue(), 0.0);
}

}  // namespace
}  // namespace TQTest
