/*
 * Tests the numeric up-down control through a fixture that loads one skin holding a plain screen,
 * a two-decimal screen and three top-level controls, each missing one child. MakeScreen builds a
 * fresh screen and keeps the control and its text field. SetUp leaves the fake window unfocused,
 * so FocusField must run before any typed key. Keys go through the root window as a user's would,
 * so Enter and Press test the field's validation and the control's key handling together.
 * AdvanceSeconds and Tick drive the button timing.
 */
#include <limits>
#include <string>
#include <vector>

#include "TQFramework/Controls/Button.h"
#include "TQFramework/Controls/NumericUpDown.h"
#include "TQFramework/Controls/TextBox.h"
#include "TQFramework/System/KeyParams.h"
#include "TQFramework/System/VirtualKeyCodes.h"
#include "tests/TQFramework/ControlBase/RefusedRanges.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"
#include "tests/support/SpyNotificationClient.h"

namespace TQTest {
namespace {

using TQ::KeyCode;
using TQ::LButton;
using TQ::LControl;
using TQ::LNumericUpDown;
using TQ::LTextBox;
using TQ::RCPtr;
using TQ::StringT;
namespace Keys = TQ::VirtualKeys;
namespace Result = TQ::Result;

// A numeric up-down with two decimal places and a step of 0.25, the way a derived control
// would set them.
class TwoPlacesUpDown : public LNumericUpDown {
public:
    // SetUp registers this as Test.TwoPlacesUpDown, so the skin's twoPlaces screen creates it
    // instead of the plain class.
    TwoPlacesUpDown(RCPtr<LControl> const& parent, StringT<> const& name) : LNumericUpDown(parent, name, 2, 0.25) {}
};

// A number control of `className` at (20, 20), 200 x 30: the field, and the buttons beside it;
// `omit` names a child the skin leaves out.
std::string NumberControl(char const* name, char const* className, std::string const& omit = std::string())
{
    // Builds one child SubControl positioned inside the number control, with TabStop 1 and a skin
    // named after it. For the omitted child it returns an empty string, so the outer markup simply
    // lacks that child.
    auto const child = [&](char const* childName, char const* childClass, int x, int y, int width, int height) {
        if (omit == childName)
            return std::string();
        return std::string("<SubControl Class=\"") + childClass + "\" Name=\"" + childName + "\" XPositionAbs=\"" +
               std::to_string(x) + "\" YPositionAbs=\"" + std::to_string(y) +
               "\" XSizeToControl=\"Self\" XSizeAbs=\"" + std::to_string(width) +
               "\" YSizeToControl=\"Self\" YSizeAbs=\"" + std::to_string(height) +
               "\" TabStop=\"1\"><Skin Name=\"" + childName + "\" LookList=\"fourteen\"/></SubControl>";
    };
    // Layout: the text box spans x 0 to 150, the up button x 160 to 200 and y 0 to 15, and the
    // down button y 15 to 30. With the control at (20, 20), the up button covers window x 180 to
    // 220 and y 20 to 35.
    return std::string("<SubControl Class=\"") + className + "\" Name=\"" + name +
           R"(" XPositionAbs="20" YPositionAbs="20" XSizeToControl="Self" XSizeAbs="200" YSizeToControl="Self"
              YSizeAbs="30" TabStop="1"><Skin Name="number" LookList="one"/>)" +
           child("textBox", "Framework.TextBox", 0, 0, 150, 30) + child("buttonUp", "Framework.Button", 160, 0, 40, 15) +
           child("buttonDown", "Framework.Button", 160, 15, 40, 15) + "</SubControl>";
}

// Wraps the children in a 400 by 200 Test.Screen placed relative to the screen; CreateTop later
// finds it by `name`.
std::string Screen(std::string const& name, std::string const& children)
{
    return R"(<SubControl Class="Test.Screen" Name=")" + name + R"(" XPositionToControl="Screen" YPositionToControl="Screen"
                          XSizeToControl="Self" XSizeAbs="400" YSizeToControl="Self" YSizeAbs="200">
                <Skin Name="screen" LookList="one"/>)" +
           children + "</SubControl>";
}

// A client that refuses every text it is asked to validate.
class RefusingClient : public TQ::LNotificationClient {
public:
    // The constructor is private, so Create is the way to get one, already held by an RCPtr.
    static RCPtr<RefusingClient> Create() { return RCPtr<RefusingClient>(new RefusingClient); }
    TQ::NotificationHandlerResultCode HandleNotification(RCPtr<TQ::LNotificationDistributor> const&,
                                                         TQ::ConstRCPtr<TQ::LNotification> const& notification) override
    {
        // Downcast gives null when the data is not text validation params; such notifications are
        // left untouched but still reported handled.
        RCPtr<TQ::LTextValidationParams> const record =
            RCPtr<TQ::LTextValidationParams>::Downcast(notification->GetData());
        if (!!record)
            record->SetIsValid(false);
        return TQ::kNotificationHandled;
    }

private:
    RefusingClient() = default;
};

// Used both by SetUp, which builds one control without each child, and by
// AMissingChildFailsInitializeAndIsNeverUsed, which looks the controls up by the same without_
// names.
char const* const kChildNames[] = {"textBox", "buttonUp", "buttonDown"};

class NumericUpDownTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        TestControl::Register(*mFactory, {"Test.Screen"});
        mFactory->RegisterControlClass("Test.TwoPlacesUpDown", &LControl::Create<TwoPlacesUpDown>);
        // The fake window starts unfocused; FocusField turns it on before giving the field focus.
        mWindow->focused = false;
        // One skin for the whole test: a skin control is looked up by its name.
        std::string tops = Screen("plain", NumberControl("number", "Framework.NumericUpDown")) +
                           Screen("twoPlaces", NumberControl("number", "Test.TwoPlacesUpDown"));
        // Adds without_textBox, without_buttonUp and without_buttonDown as top-level controls,
        // each lacking that child.
        for (char const* omitted : kChildNames)
            tops += NumberControl((std::string("without_") + omitted).c_str(), "Framework.NumericUpDown", omitted);
        LoadSkin(tops);
    }

    // A screen with the number control of that class: made afresh on every call.
    void MakeScreen(char const* className = "Framework.NumericUpDown")
    {
        // Any class other than the framework's picks the twoPlaces screen, so Test.TwoPlacesUpDown
        // is the other class meant to be passed.
        mScreen = CreateTop(className == std::string("Framework.NumericUpDown") ? "plain" : "twoPlaces");
        ASSERT_TRUE(!!mScreen);
        // The assertions stop the test if a lookup comes back null, so later steps never touch a
        // missing control or field.
        mNumber = As<LNumericUpDown>(mScreen->GetChild("number"));
        ASSERT_TRUE(!!mNumber);
        mField = As<LTextBox>(mNumber->GetChild("textBox"));
        ASSERT_TRUE(!!mField);
    }

    void FocusField()
    {
        // Marks the fake window focused first, then asserts the field really holds focus, so the
        // key tests start from a known state.
        mWindow->focused = true;
        ASSERT_EQ(mField->SetFocus(true), Result::OK);
        ASSERT_TRUE(mField->HasFocus());
    }

    TQ::TQResult Key(KeyCode const& key)
    {
        // Sends a key-down through the root window so it starts at the focused control. The result
        // tells whether the key was handled; these tests expect 1 where nobody took it.
        return mWindow->GetRootWindow()->OnKey(TQ::LKeyParam::Create(key, true));
    }
    TQ::TQResult Press(TQ::VirtualKey key, TQ::KeyboardModifiers modifiers = 0) { return Key(KeyCode(key, modifiers)); }
    void Type(std::string const& ascii)
    {
        // Each character goes out as a key code with no modifiers; the char is cast to unsigned
        // short, so only ASCII text is meant here.
        for (char const c : ascii)
            Key(KeyCode(static_cast<unsigned short>(c), TQ::KeyboardModifiers(0)));
    }
    // Replaces the field's text by typing, then confirms it with Return.
    void Enter(std::string const& ascii)
    {
        // Selecting from 0 to -1 takes the whole text, so the typed characters replace it; Return
        // then makes the field validate.
        mField->SetSelection(0, -1, false);
        Type(ascii);
        Press(Keys::kReturn);
    }

    // Reads the field's text, not the control's own, which
    // SettingTheTextSetsTheValueWithoutKeepingTheText shows stays empty.
    std::string Shown() const { return mField->GetControlText().Narrow(); }

    void ClickLeftAt(TQ::PointT<long> const& point, bool press)
    {
        // Updates the fake window's pointer and button state before dispatching, so the control
        // sees state that matches the event; a release clears only the left button.
        mWindow->mouse = point;
        if (press)
            mWindow->buttons |= TQ::MouseButtons::Left;
        else
            mWindow->buttons &= ~TQ::MouseButtons::Left;
        mWindow->GetRootWindow()->OnMouseButton(press ? TQ::MouseTypePress : TQ::MouseTypeRelease,
                                                TQ::MouseButtons::Left, 0, point);
    }

    RCPtr<LControl> mScreen;
    RCPtr<LNumericUpDown> mNumber;
    RCPtr<LTextBox> mField;
};

// Entering 12 a second time, with the value already at 10, checks that the clamp shows 10 again
// even when the value does not change.
TEST_F(NumericUpDownTest, AnEntryAboveTheRangeShowsTheMaximumEveryTime)
{
    MakeScreen();
    ASSERT_EQ(mNumber->SetRange(0.0, 10.0, LControl::kRangeLinear), Result::OK);
    mNumber->SetRangedValue(5.0);
    EXPECT_EQ(Shown(), "5");
    FocusField();
    Enter("12");
    EXPECT_EQ(Shown(), "10");
    EXPECT_DOUBLE_EQ(mNumber->GetRangedValue(), 10.0);
    Enter("12");
    EXPECT_EQ(Shown(), "10");
    EXPECT_DOUBLE_EQ(mNumber->GetRangedValue(), 10.0);
}

// Entries inside the range are taken as typed; entries outside show the bound they reach. A
// reversed range clamps between the same two bounds (before, its clamp swung the value from
// one bound to the other through the validation of each new value until the stack ran out).
TEST_F(NumericUpDownTest, EntriesAreClampedToTheRange)
{
    struct Case {
        char const* typed;
        char const* shown;
        double value;
    } const cases[] = {
        {"3", "3", 3.0}, {"-2", "-2", -2.0}, {"-9", "-5", -5.0}, {"-9", "-5", -5.0},
        {"7", "5", 5.0}, {"04", "4", 4.0},  {"-0", "0", 0.0},
    };
    // Minimum -5 gives the range -5 to 5, and minimum 5 gives the reversed range 5 to -5. Both
    // must give the same result for each case: for example, 7 shows 5 and -9 shows -5. The
    // repeated -9 re-enters a value that already clamps to the current -5, and 04 and -0 show the
    // normalized 4 and 0.
    for (double const minimum : {-5.0, 5.0}) {
        MakeScreen();
        ASSERT_EQ(mNumber->SetRange(minimum, -minimum, LControl::kRangeLinear), Result::OK);
        mNumber->SetRangedValue(0.0);
        FocusField();
        for (Case const& c : cases) {
            Enter(c.typed);
            EXPECT_EQ(Shown(), c.shown) << minimum << " " << c.typed;
            EXPECT_DOUBLE_EQ(mNumber->GetRangedValue(), c.value) << minimum << " " << c.typed;
        }
    }
}

// A range with a ranged value that is not finite would show "nan" or "inf" and take no entry.
TEST_F(NumericUpDownTest, ARangeWithARangedValueThatIsNotFiniteIsRefused)
{
    // Each case from kRefusedRanges starts from a fresh screen with range 0 to 10 and value 4, so
    // any change left by the refused call would show.
    for (RangeCase const& c : kRefusedRanges) {
        MakeScreen();
        ASSERT_EQ(mNumber->SetRange(0.0, 10.0, LControl::kRangeLinear), Result::OK);
        mNumber->SetRangedValue(4.0);
        EXPECT_EQ(mNumber->SetRange(c.minimum, c.maximum, c.type), Result::InvalidArgument) << c.what;
        EXPECT_EQ(Shown(), "4") << c.what;
        // The out-parameters start at a maximum and type that differ from the expected ones, so
        // the checks prove GetRange wrote them.
        double minimum = 0.0, maximum = 0.0;
        LControl::RangeType type = LControl::kRangeLogarithmic;
        mNumber->GetRange(minimum, maximum, type);
        EXPECT_EQ(minimum, 0.0) << c.what;
        EXPECT_EQ(maximum, 10.0) << c.what;
        EXPECT_EQ(type, LControl::kRangeLinear) << c.what;
    }
}

TEST_F(NumericUpDownTest, TheCharacterSetFollowsTheRangeAndTheDecimalPlaces)
{
    struct Case {
        char const* className;
        double minimum;
        char const* typed;
        char const* kept;
    } const cases[] = {
        {"Framework.NumericUpDown", -5.0, "-1.5x", "-15"},
        {"Framework.NumericUpDown", 0.0, "-1.5x", "15"},
        {"Test.TwoPlacesUpDown", -5.0, "-1.5x", "-1.5"},
        {"Test.TwoPlacesUpDown", 0.0, "-1.5x", "1.5"},
    };
    // With no decimal places the field drops '.' and 'x' from -1.5x, keeping -15, and a minimum of
    // 0 also drops '-', keeping 15. With two places the '.' stays, giving -1.5 and 1.5. No Return
    // is pressed, so only the filtered typing is checked.
    for (Case const& c : cases) {
        MakeScreen(c.className);
        ASSERT_EQ(mNumber->SetRange(c.minimum, 100.0, LControl::kRangeLinear), Result::OK);
        FocusField();
        mField->SetSelection(0, -1, false);
        Type(c.typed);
        EXPECT_EQ(Shown(), c.kept) << c.className << " " << c.minimum;
    }
}

TEST_F(NumericUpDownTest, TheValueIsShownRoundedToTheDecimalPlaces)
{
    struct Case {
        char const* className;
        double value;
        char const* shown;
    } const cases[] = {
        {"Framework.NumericUpDown", 2.6, "3"},
        {"Framework.NumericUpDown", -2.4, "-2"},
        {"Test.TwoPlacesUpDown", 2.6, "2.60"},
        {"Test.TwoPlacesUpDown", 2.004, "2.00"},
        {"Test.TwoPlacesUpDown", -0.5, "-0.50"},
    };
    // With no places, 2.6 rounds to 3 and -2.4 to -2. With two places, 2.6 is padded to 2.60 and
    // 2.004 is cut to 2.00. The formatted text and the field's text must agree.
    for (Case const& c : cases) {
        MakeScreen(c.className);
        ASSERT_EQ(mNumber->SetRange(-10.0, 10.0, LControl::kRangeLinear), Result::OK);
        mNumber->SetRangedValue(c.value);
        EXPECT_EQ(mNumber->GetFormattedValueText().Narrow(), c.shown) << c.value;
        EXPECT_EQ(Shown(), c.shown) << c.value;
    }
}

TEST_F(NumericUpDownTest, SettingTheTextSetsTheValueWithoutKeepingTheText)
{
    MakeScreen();
    ASSERT_EQ(mNumber->SetRange(0.0, 10.0, LControl::kRangeLinear), Result::OK);
    EXPECT_EQ(mNumber->SetControlText(StringT<>("7.4")), Result::OK);
    // The field validates the shown text, which sets the value it reads back.
    EXPECT_EQ(Shown(), "7");
    EXPECT_DOUBLE_EQ(mNumber->GetRangedValue(), 7.0);
    // The control keeps no text of its own; the value lives in the ranged value and the field.
    EXPECT_EQ(mNumber->GetControlText().Narrow(), "");
    // 40 is above the range, so the value clamps to 10.
    mNumber->SetControlText(StringT<>("40"));
    EXPECT_DOUBLE_EQ(mNumber->GetRangedValue(), 10.0);
}

// The Up and Down keys in the field click the buttons: the step comes after the pressed look.
TEST_F(NumericUpDownTest, UpAndDownKeysStepTheValueAfterTheButtonsPressedLook)
{
    // With a step of 0.25 and range 0 to 1, Up goes from 0.5 to 0.75 to 1.0 and stays at 1.0; Down
    // returns to 0.75 and then 0.5.
    MakeScreen("Test.TwoPlacesUpDown");
    ASSERT_EQ(mNumber->SetRange(0.0, 1.0, LControl::kRangeLinear), Result::OK);
    mNumber->SetRangedValue(0.5);
    FocusField();
    struct Case {
        TQ::VirtualKey key;
        double after;
    } const cases[] = {
        {Keys::kUp, 0.75}, {Keys::kUp, 1.0}, {Keys::kUp, 1.0}, {Keys::kDown, 0.75}, {Keys::kDown, 0.5},
    };
    for (Case const& c : cases) {
        double const before = mNumber->GetRangedValue();
        EXPECT_EQ(Press(c.key), Result::OK);
        // 0.14 seconds after the press the value is unchanged; by 0.15 seconds it has stepped, so
        // the step lands between those two times, after the button's pressed look.
        AdvanceSeconds(0.14);
        Tick();
        EXPECT_DOUBLE_EQ(mNumber->GetRangedValue(), before) << c.after;
        AdvanceSeconds(0.01);
        Tick();
        EXPECT_DOUBLE_EQ(mNumber->GetRangedValue(), c.after);
        EXPECT_EQ(mNumber->GetFormattedValueText().Narrow(), Shown());
    }
    // Stepping through the buttons leaves focus in the field.
    EXPECT_TRUE(mField->HasFocus());
}

// Keys the field leaves alone end at the control: Up with a modifier steps nothing and the
// window's and application's hot keys never see them.
TEST_F(NumericUpDownTest, OtherKeysEndAtTheControl)
{
    MakeScreen();
    ASSERT_EQ(mNumber->SetRange(0.0, 10.0, LControl::kRangeLinear), Result::OK);
    mNumber->SetRangedValue(5.0);
    // F5 goes to the application's hot keys and Ctrl+K to the window's.
    KeyCode const f5(TQ::VirtualKey{0x74}, 0);
    KeyCode const ctrlK(TQ::VirtualKey{0x4B}, TQ::Modifier::Ctrl);
    ASSERT_EQ(mApp->GetTheGlobalHotKeyManager()->RegisterHotKey(f5, "NID_TEST_GLOBAL"), Result::OK);
    ASSERT_EQ(mWindow->GetRootWindow()->GetTheGlobalHotKeyManager()->RegisterHotKey(ctrlK, "NID_TEST_WINDOW"),
              Result::OK);
    // The same keys reach the hot keys from the screen itself.
    EXPECT_EQ(mScreen->OnUnhandledChildKey(TQ::LKeyParam::Create(f5, true)), Result::OK);
    FocusField();
    // Each key, the hot keys included, returns 1 from the field and leaves the value at 5, even
    // after 0.2 seconds of timers, which is longer than the 0.15-second step delay above.
    for (KeyCode const& key : {f5, ctrlK, KeyCode(Keys::kUp, TQ::Modifier::Shift),
                               KeyCode(Keys::kDown, TQ::Modifier::Ctrl), KeyCode(Keys::kPageUp, 0)}) {
        EXPECT_EQ(Key(key), 1) << key.GetCodeWord();
        AdvanceSeconds(0.2);
        Tick();
        EXPECT_DOUBLE_EQ(mNumber->GetRangedValue(), 5.0) << key.GetCodeWord();
    }
    EXPECT_TRUE(mField->HasFocus());
}

TEST_F(NumericUpDownTest, HoldingTheUpButtonRepeatsAndStopsAtTheMaximum)
{
    MakeScreen();
    ASSERT_EQ(mNumber->SetRange(0.0, 3.0, LControl::kRangeLinear), Result::OK);
    mNumber->SetRangedValue(1.0);
    RCPtr<LButton> const up = As<LButton>(mNumber->GetChild("buttonUp"));
    ASSERT_TRUE(!!up);
    // The up button must not be focusable.
    EXPECT_TRUE(up->IsNotFocusable());
    // Window point (200, 27): the control's x of 20, plus the button's x of 160, plus half its
    // 40-pixel width; and the control's y of 20 plus 7, inside the 15-pixel-high button.
    TQ::PointT<long> const onUp(20 + 160 + 20, 20 + 7);
    ClickLeftAt(onUp, true);
    // The press steps at once, from 1 to 2.
    EXPECT_DOUBLE_EQ(mNumber->GetRangedValue(), 2.0);
    // Twenty ticks of 0.1 seconds hold the button for 2 seconds; the repeat stops at the maximum
    // of 3.
    for (int i = 0; i < 20; ++i) {
        AdvanceSeconds(0.1);
        Tick();
    }
    ClickLeftAt(onUp, false);
    EXPECT_DOUBLE_EQ(mNumber->GetRangedValue(), 3.0);
    EXPECT_EQ(Shown(), "3");
}

// The control's clients take part in the validation: a refusal keeps the value.
TEST_F(NumericUpDownTest, ClientsSeeTheValidationAndMayRefuseIt)
{
    MakeScreen();
    ASSERT_EQ(mNumber->SetRange(0.0, 10.0, LControl::kRangeLinear), Result::OK);
    mNumber->SetRangedValue(5.0);
    // The spy listens on the control itself for both the validating and the validated
    // notification.
    RCPtr<TQ::Testing::SpyNotificationClient> const spy = TQ::Testing::SpyNotificationClient::Create();
    for (char const* id : {TQ::TextBoxNotifications::kValidating, TQ::TextBoxNotifications::kValidated})
        spy->RegisterForNotification(mNumber, id);
    FocusField();
    Enter("8");
    // The new value is shown and validated again inside the outer validation.
    ASSERT_EQ(spy->received.size(), 4u);
    std::vector<std::string> ids;
    for (auto const& received : spy->received)
        ids.push_back(StringT<>(received.id).Narrow());
    std::string const validating = TQ::TextBoxNotifications::kValidating;
    std::string const validated = TQ::TextBoxNotifications::kValidated;
    EXPECT_EQ(ids, (std::vector<std::string>{validating, validating, validated, validated}));
    // The first and last notifications share one data object and the middle two share another, so
    // the inner validation nests inside the outer one.
    EXPECT_EQ(spy->received[0].data.Get(), spy->received[3].data.Get());
    EXPECT_EQ(spy->received[1].data.Get(), spy->received[2].data.Get());
    EXPECT_DOUBLE_EQ(mNumber->GetRangedValue(), 8.0);

    // The refusing client marks the params invalid during validating, so the value stays 8 while
    // the field keeps the typed 3.
    RCPtr<RefusingClient> const refusing = RefusingClient::Create();
    refusing->RegisterForNotification(mNumber, TQ::TextBoxNotifications::kValidating);
    Enter("3");
    EXPECT_DOUBLE_EQ(mNumber->GetRangedValue(), 8.0);
    EXPECT_EQ(Shown(), "3");
}

// Without any one of its three children the control reports the general failure and every
// operation leaves the missing child alone.
TEST_F(NumericUpDownTest, AMissingChildFailsInitializeAndIsNeverUsed)
{
    // Each control comes from the skin without one child. SetRange, SetRangedValue and
    // SetControlText still work on the value, and the text 6 gives 6.
    for (char const* omitted : kChildNames) {
        std::string const name = std::string("without_") + omitted;
        RCPtr<LNumericUpDown> const number = As<LNumericUpDown>(CreateTop(name.c_str()));
        ASSERT_TRUE(!!number) << omitted;
        EXPECT_EQ(number->Initialize(), Result::Fail) << omitted;
        EXPECT_EQ(number->SetRange(0.0, 10.0, LControl::kRangeLinear), Result::OK);
        number->SetRangedValue(4.0);
        number->SetControlText(StringT<>("6"));
        EXPECT_DOUBLE_EQ(number->GetRangedValue(), 6.0) << omitted;
        // Up and Down come back unhandled as 1, and 0.2 seconds later no step has been made.
        for (TQ::VirtualKey const key : {Keys::kUp, Keys::kDown})
            EXPECT_EQ(number->OnUnhandledChildKey(TQ::LKeyParam::Create(KeyCode(key, 0), true)), 1) << omitted;
        EXPECT_EQ(number->UpdateFormattedValueText(), Result::Fail) << omitted;
        AdvanceSeconds(0.2);
        Tick();
        EXPECT_DOUBLE_EQ(number->GetRangedValue(), 6.0) << omitted;
    }
}

TEST_F(NumericUpDownTest, TheSkinClassNameCreatesIt)
{
    // The plain class built from the skin has no decimal places, a step of 1, and is focusable.
    MakeScreen();
    EXPECT_EQ(mNumber->GetDecimalPlaces(), 0);
    EXPECT_DOUBLE_EQ(mNumber->GetStep(), 1.0);
    EXPECT_FALSE(mNumber->IsNotFocusable());
}

}  // namespace
}  // namespace TQTest
