// Random input on knobs, sliders and combo sliders, the awkward skins among them: whatever the
// pointer, the keys, the wheels, the Ctrl key and the clock do, every value stays a finite number
// in 0..1, and a combo slider's caption shows its value. A step size that leaves no finite range
// is refused by knobs and sliders alike.
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "TQFramework/Controls/ComboSlider.h"
#include "TQFramework/Controls/Knob.h"
#include "TQFramework/Controls/Slider.h"
#include "tests/TQFramework/Controls/KnobSliderFixture.h"
#include "tests/TQFramework/Controls/SliderSkins.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::PointT;
using TQ::RCPtr;

// Builds a 100 by 100 knob at (x, 0). The look list declares frames + 3 looks but lists only the
// frames plain looks, indexed 0 to frames − 1. So frames 0 gives NumLooks 3 with no Look entries.
std::string KnobSkin(std::string const& name, int x, int frames, std::string const& parameters)
{
    std::string looks = "<LookList Name=\"" + name + "Frames\" NumLooks=\"" + std::to_string(frames + 3) + "\">";
    for (int i = 0; i < frames; ++i)
        looks += "<Look Name=\"plain\" Index=\"" + std::to_string(i) + "\"/>";
    looks += "</LookList>";
    return "<SubControl Class=\"Framework.Knob\" Name=\"" + name + "\" XPositionAbs=\"" + std::to_string(x) +
           "\" YPositionAbs=\"0\" XSizeToControl=\"Self\" XSizeAbs=\"100\" YSizeToControl=\"Self\" YSizeAbs=\"100\">"
           "<Skin Name=\"k\"/>" +
           looks + "<CreateParamList>" + parameters + "</CreateParamList></SubControl>";
}

// Builds one CreateParam element with the given ID and the raw text as its content.
std::string Parameter(char const* id, char const* text)
{
    return std::string("<CreateParam ID=\"") + id + "\">" + text + "</CreateParam>";
}

// Each instance runs with a seed from the list given at the end of the file, which makes each
// random sequence repeatable.
class SliderKnobPropertyTest : public KnobSliderFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        KnobSliderFixture::SetUp();
        TestControl::Register(*mFactory, {"Test.Screen", "Test.Part"});
        // The knobs include zero and 300 frames, equal start and end angles, a full range of 1,
        // and fine-adjust multipliers of 1e-300, −2 and 1e300. Three combo sliders come last.
        LoadSkin(
            R"(<SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                           XSizeToControl="Self" XSizeAbs="640" YSizeToControl="Self" YSizeAbs="480">
                 <Skin Name="screen" LookList="one"/>)" +
            KnobSkin("linear", 0, 64, "") +
            KnobSkin("radial", 100, 31,
                     Parameter("RADIAL_GESTURE_START_ANGLE", "225") + Parameter("RADIAL_GESTURE_END_ANGLE", "135")) +
            KnobSkin("rangeOne", 200, 16,
                     Parameter("LINEAR_GESTURE_FULL_RANGE", "1") + Parameter("FINE_ADJUST_MULTIPLIER", "1e-300")) +
            KnobSkin("frameless", 300, 0, Parameter("FINE_ADJUST_MULTIPLIER", "-2")) +
            KnobSkin("many", 400, 300, Parameter("FINE_ADJUST_MULTIPLIER", "1e300")) +
            KnobSkin("sameAngles", 500, 8,
                     Parameter("RADIAL_GESTURE_START_ANGLE", "90") + Parameter("RADIAL_GESTURE_END_ANGLE", "90")) +
            SliderSkin("h", {0, 110}, {{10, 50}}, {{110, 50}}) + SliderSkin("v", {200, 110}, {{50, 200}}, {{50, 100}}) +
            SliderSkin("s", {400, 110}, {{110, 60}}, {{10, 10}}) + SliderSkin("p", {0, 360}, {{10, 10}}, {{10, 10}}) +
            SliderSkin("noEnd", {200, 360}, {{10, 10}}, std::nullopt) +
            // Its panel opens shifted left, over the slanted slider.
            ComboSliderSkin("combo", {590, 300}, 200, true) + ComboSliderSkin("emptyPanel", {420, 440}, 200, false) +
            ComboSliderSkin("bare", {300, 440}, 0, false) + "</SubControl>");
        mScreen = CreateTop("screen");
        ASSERT_TRUE(!!mScreen);
        // This order fixes which control each random index selects; a missing child stops SetUp.
        for (char const* name : {"linear", "radial", "rangeOne", "frameless", "many", "sameAngles", "h", "v", "s", "p",
                                 "noEnd", "combo", "emptyPanel", "bare"}) {
            RCPtr<LControl> const control = mScreen->GetChild(name);
            ASSERT_TRUE(!!control) << name;
            mControls.push_back(control);
        }
        mCombos = {As<TQ::LComboSlider>(mScreen->GetChild("combo")),
                   As<TQ::LComboSlider>(mScreen->GetChild("emptyPanel")),
                   As<TQ::LComboSlider>(mScreen->GetChild("bare"))};
        // The slider inside the combo's drop-down panel joins mControls, so the random input and
        // the range checks cover it as well.
        mComboSlider = mScreen->GetChild("combo")->GetChild("dropDownPanel")->GetChild("slider");
        ASSERT_TRUE(!!mComboSlider);
        mControls.push_back(mComboSlider);
        // The caption follows value changes, not range changes: the ranges are set first.
        for (int i = 0; i < 3; ++i) {
            // Combo 0 gets 0..10 linear, combo 1 gets 1..20 logarithmic, and combo 2 gets 0..30
            // linear; each is then set to 0.25.
            mCombos[i]->SetRange(i == 1 ? 1.0 : 0.0, 10.0 * (i + 1),
                                 i == 1 ? LControl::kRangeLogarithmic : LControl::kRangeLinear);
            mCombos[i]->SetValue(0.25);
        }
    }

    // A point anywhere on the screen or beyond it, or, as often, on one of the controls.
    PointT<long> AnyPoint(std::mt19937& random) const
    {
        // Both bounds are inclusive, so pick(0, 1) returns 0 or 1 with equal odds.
        auto const pick = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        // Half the points fall anywhere in a 20 px margin around the 640 by 480 screen.
        if (pick(0, 1) == 0)
            return PointT<long>(pick(-20, 660), pick(-20, 500));
        // The other half land within 5 px around the root-coordinate rectangle of a control chosen
        // at random.
        RCPtr<LControl> const& control = mControls[pick(0, static_cast<int>(mControls.size()) - 1)];
        TQ::PointT<double> const at = control->GetPositionRootCoordinates();
        TQ::SizeT<double> const size = control->GetSize();
        return PointT<long>(static_cast<long>(at.x) + pick(-5, static_cast<int>(size.width) + 5),
                            static_cast<long>(at.y) + pick(-5, static_cast<int>(size.height) + 5));
    }

    RCPtr<LControl> mScreen;
    std::vector<RCPtr<LControl>> mControls;
    std::vector<RCPtr<TQ::LComboSlider>> mCombos;
    RCPtr<LControl> mComboSlider;
};

TEST_P(SliderKnobPropertyTest, ValuesStayFiniteWithinZeroToOneUnderRandomInput)
{
    std::mt19937 random(GetParam());
    auto const pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto const anywhere = [this, &random]() { return AnyPoint(random); };
    // The modifiers offered are none, Shift and Ctrl, one of them chosen per key.
    TQ::KeyboardModifiers const modifiers[] = {0, TQ::Modifier::Shift, TQ::Modifier::Ctrl};
    // The flag tracks whether a button is down, so presses and releases alternate and never stack
    // up.
    bool pressed = false;
    bool panelOpened = false;
    std::map<std::string, std::set<double>> seen;
    // There are 6000 steps, each with one of nine actions picked uniformly; what labels every
    // failure with the step and the action.
    for (int step = 0; step < 6000; ++step) {
        int const action = pick(0, 8);
        std::string what = std::to_string(step) + ": action " + std::to_string(action);
        switch (action) {
        case 0:
            if (!pressed) {
                Press(anywhere());
                pressed = true;
            }
            break;
        case 1:
            Move(anywhere());
            break;
        case 2:
            if (pressed) {
                Release(anywhere());
                pressed = false;
            }
            break;
        case 3:
            // The key is one of virtual keys 37 to 40. The second argument is true three times in
            // four.
            Key(static_cast<TQ::VirtualKey>(pick(37, 40)), pick(0, 3) != 0, modifiers[pick(0, 2)]);
            break;
        case 4:
            // The four wheel directions are picked by casting 0..3.
            Wheel(anywhere(), static_cast<TQ::MouseWheelDirection>(pick(0, 3)));
            break;
        case 5:
            // Waits 0 to 0.5 s in millisecond steps, letting clock-driven repeats and drags run.
            Wait(pick(0, 500) / 1000.0);
            break;
        case 6:
            // Sets values from −0.5 to 1.5 directly. The invariants below require that the stored
            // value end up within 0..1 anyway.
            mControls[pick(0, static_cast<int>(mControls.size()) - 1)]->SetValue(pick(-500, 1500) / 1000.0);
            break;
        case 7:
            // Toggles the application's held state of key 0x11.
            mApp->SetKeyState(0x11, pick(0, 1) == 1);
            break;
        default:
            // Moves focus to a random control, so that key actions reach different controls.
            mControls[pick(0, static_cast<int>(mControls.size()) - 1)]->SetFocus(true);
            break;
        }
        // After every action, each control's value must be finite and within 0..1, and its ranged
        // value finite. The first failure stops the test.
        for (RCPtr<LControl> const& control : mControls) {
            double const value = control->GetValue();
            ASSERT_TRUE(std::isfinite(value) && value >= 0.0 && value <= 1.0)
                << what << " " << control->GetName().Narrow() << " " << value;
            ASSERT_TRUE(std::isfinite(control->GetRangedValue())) << what << " " << control->GetName().Narrow();
            seen[control->GetName().Narrow()].insert(value);
        }
        for (RCPtr<TQ::LComboSlider> const& combo : mCombos) {
            // The caption must equal the ranged value formatted with no decimals, even for the
            // empty-panel and bare combos.
            ASSERT_EQ(combo->GetControlText(), TQ::StringT<>::FormatNumber(combo->GetRangedValue(), 0))
                << what << " " << combo->GetName().Narrow();
        }
        // Records whether the first combo's slider has ever been visible, so the final check
        // proves the panel opened.
        panelOpened = panelOpened || mCombos[0]->IsSliderVisible();
        // Outside a drag the panel's slider and its combo slider agree.
        if (!pressed) {
            ASSERT_EQ(mComboSlider->GetValue(), mCombos[0]->GetValue()) << what;
        }
    }
    // A drag left open at the end is ended before the coverage checks.
    if (pressed)
        Release(anywhere());
    // The input reached them: each value control went through many values.
    for (RCPtr<LControl> const& control : mControls)
        EXPECT_GT(seen[control->GetName().Narrow()].size(), 10u) << control->GetName().Narrow();
    EXPECT_TRUE(panelOpened);
}

// Reuses the parameterized fixture's SetUp and its skin through TEST_F, without the seeds.
class SliderKnobStepTest : public SliderKnobPropertyTest {};

// A step size whose range of steps is not finite is refused, and the range of 0 to 127 steps
// stays; a usable step still sets the range.
TEST_F(SliderKnobStepTest, AStepThatLeavesNoFiniteRangeIsRefused)
{
    // Formats the range as "minimum..maximum" with std::to_string's six decimals, adding " log"
    // unless the range is linear.
    auto const range = [](LControl const& control) {
        double minimum = 0, maximum = 0;
        LControl::RangeType type = LControl::kRangeLogarithmic;
        control.GetRange(minimum, maximum, type);
        return std::to_string(minimum) + ".." + std::to_string(maximum) + (type == LControl::kRangeLinear ? "" : " log");
    };
    RCPtr<TQ::LKnob> const knob = As<TQ::LKnob>(mScreen->GetChild("linear"));
    RCPtr<TQ::LSlider> const slider = As<TQ::LSlider>(mScreen->GetChild("h"));
    ASSERT_TRUE(!!knob && !!slider);
    knob->SetValue(0.5);
    slider->SetValue(0.5);
    // 1 / 1e-320 overflows.
    for (double const step : {0.0, -0.0, 1e-320, std::numeric_limits<double>::quiet_NaN()}) {
        // Each refused step leaves the default range of 0..127. With the value at 0.5, that gives
        // a ranged value of 63.5 for both controls.
        EXPECT_EQ(knob->SetIncrementSize(step), TQ::Result::InvalidArgument) << step;
        EXPECT_EQ(slider->SetIncrementSize(step), TQ::Result::InvalidArgument) << step;
        for (LControl const* control : {static_cast<LControl const*>(knob.Get()), static_cast<LControl const*>(slider.Get())}) {
            EXPECT_EQ(range(*control), "0.000000..127.000000") << step;
            EXPECT_EQ(control->GetRangedValue(), 63.5) << step;
        }
    }
    // A step of 0.25 gives 1 / 0.25 = 4 steps, which read back as the range 0..3.
    EXPECT_EQ(knob->SetIncrementSize(0.25), TQ::Result::OK);
    EXPECT_EQ(slider->SetIncrementSize(0.25), TQ::Result::OK);
    EXPECT_EQ(range(*knob), "0.000000..3.000000");
    EXPECT_EQ(range(*slider), "0.000000..3.000000");
}

// Four seeds each run the full random sequence, so every instance replays the same inputs on each
// run.
INSTANTIATE_TEST_SUITE_P(Seeds, SliderKnobPropertyTest, ::testing::Values(1u, 7u, 2026u, 31337u));

}  // namespace
}  // namespace TQTest
