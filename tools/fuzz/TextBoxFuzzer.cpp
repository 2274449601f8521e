// A text box and two numeric up-downs (whole numbers, and two decimal places) driven through
// their window with arbitrary input: character keys of any UTF-16 unit (surrogates and control
// characters included), virtual keys with modifiers, pastes of arbitrary text into the focused
// field, presses, drags and releases at arbitrary points, and clock ticks. After every step, in
// every field, the caret lies in 0..length, a selection lies inside the text and the text is
// well-formed UTF-8; every number's value is finite and inside its range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Controls/Button.h"
#include "TQFramework/Controls/ControlLibrary.h"
#include "TQFramework/Controls/NumericUpDown.h"
#include "TQFramework/Controls/TextBox.h"
#include "TQFramework/System/Clipboard.h"
#include "TQFramework/System/KeyParams.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "tests/TQFramework/Controls/ControlSkinDocument.h"
#include "tests/support/FakeWindowServices.h"
#include "tests/support/MeasuringFake.h"
#include "tests/support/RenderingTestApplication.h"
#include "tests/support/TestControl.h"
#include "tools/fuzz/MemoryFile.h"

namespace {

using namespace TQ;

// The field, and below it the numbers: each a field with its two step buttons beside it.
char const kScreen[] = R"(
  <SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
              XSizeToControl="Self" XSizeAbs="400" YSizeToControl="Self" YSizeAbs="140"><Skin Name="s" LookList="one"/>
    <SubControl Class="Framework.TextBox" Name="field" XPositionAbs="20" YPositionAbs="20" XSizeToControl="Self"
                XSizeAbs="200" YSizeToControl="Self" YSizeAbs="30" TabStop="1"><Skin Name="f" LookList="fourteen"/></SubControl>
    <SubControl Class="Framework.NumericUpDown" Name="whole" XPositionAbs="20" YPositionAbs="60" XSizeToControl="Self"
                XSizeAbs="200" YSizeToControl="Self" YSizeAbs="30" TabStop="2"><Skin Name="number" LookList="one"/>
      NUMBER_CHILDREN</SubControl>
    <SubControl Class="Fuzz.TwoPlacesUpDown" Name="fraction" XPositionAbs="20" YPositionAbs="100" XSizeToControl="Self"
                XSizeAbs="200" YSizeToControl="Self" YSizeAbs="30" TabStop="3"><Skin Name="number" LookList="one"/>
      NUMBER_CHILDREN</SubControl>
  </SubControl>)";

// These are the three children each number is given. The field is named "textBox", which is the
// name looked up in the environment, and the two buttons are stacked at x 160, splitting the
// 30-pixel height into two 15-pixel halves.
char const kNumberChildren[] = R"(
      <SubControl Class="Framework.TextBox" Name="textBox" XPositionAbs="0" YPositionAbs="0" XSizeToControl="Self"
                  XSizeAbs="150" YSizeToControl="Self" YSizeAbs="30" TabStop="1"><Skin Name="numberField" LookList="fourteen"/></SubControl>
      <SubControl Class="Framework.Button" Name="buttonUp" XPositionAbs="160" YPositionAbs="0" XSizeToControl="Self"
                  XSizeAbs="40" YSizeToControl="Self" YSizeAbs="15" TabStop="2"><Skin Name="numberUp" LookList="fourteen"/></SubControl>
      <SubControl Class="Framework.Button" Name="buttonDown" XPositionAbs="160" YPositionAbs="15" XSizeToControl="Self"
                  XSizeAbs="40" YSizeToControl="Self" YSizeAbs="15" TabStop="3"><Skin Name="numberDown" LookList="fourteen"/></SubControl>)";

// A number with two decimal places stepping by a quarter, as a derived control makes it.
class TwoPlacesUpDown : public LNumericUpDown {
public:
    // The factory registers this class as "Fuzz.TwoPlacesUpDown", so the skin's "fraction" control
    // is built through this constructor.
    TwoPlacesUpDown(RCPtr<LControl> const& parent, StringT<> const& name) : LNumericUpDown(parent, name, 2, 0.25) {}
};

std::string ScreenDocument()
{
    std::string screen = kScreen;
    std::string const placeholder = "NUMBER_CHILDREN";
    // Every occurrence is replaced, so both numbers receive the same children; the search restarts
    // from the beginning, which ends because the inserted text does not contain the placeholder.
    for (std::size_t at; (at = screen.find(placeholder)) != std::string::npos;)
        screen.replace(at, placeholder.size(), kNumberChildren);
    return TQTest::ControlSkinDocument(screen);
}

// The application, the window and the field, made once for every run.
struct Environment {
    // The environment is built once, as a static in the entry point, so every run shares this
    // factory, application, window and these controls; the entry point resets what each run
    // depends on.
    Environment()
    {
        factory = LControlFactory::Create("TestApp");
        ControlLibrary::RegisterClasses(*factory);
        // The root class maps to the recording TestControl.
        TQTest::TestControl::Register(*factory, {"Test.Screen"});
        factory->RegisterControlClass("Fuzz.TwoPlacesUpDown", &LControl::Create<TwoPlacesUpDown>);
        TestApplication::Setup setup;
        setup.controlFactory = factory;
        app = RCPtr<TQTest::RenderingTestApplication>(new TQTest::RenderingTestApplication(
            RCPtr<TQTest::MeasuringFake>(new TQTest::MeasuringFake(7.0f)), setup));
        app->SetApplicationFont(LFont::Create("DejaVu Sans", 10.0f, 0));
        window = std::make_unique<TQTest::FakeWindowServices>(RectT<long>(0, 0, 400, 140));
        std::string const document = ScreenDocument();
        // The skin loader takes a path, so the document is first written to the in-memory file.
        skins.Write(reinterpret_cast<std::uint8_t const*>(document.data()), document.size());
        factory->LoadSkins(skins.Path().c_str());
        RCPtr<LControl> const screen = factory->CreateControl("screen", window->GetRootWindow());
        window->GetRootWindow()->SetRootControl(screen);
        // The layout is computed before any input, so mouse points fall on the laid-out fields.
        screen->CalculateControlRect();
        field = RCPtr<LTextBox>::Downcast(screen->GetChild("field"));
        for (char const* name : {"whole", "fraction"}) {
            RCPtr<LNumericUpDown> const number = RCPtr<LNumericUpDown>::Downcast(screen->GetChild(name));
            // Guards against downcasting a child of a null number.
            RCPtr<LTextBox> const inner = !number ? RCPtr<LTextBox>() : RCPtr<LTextBox>::Downcast(number->GetChild("textBox"));
            // A skin that does not give the expected structure aborts at setup, so a broken
            // environment is not mistaken for runs that pass.
            if (!inner || !number->IsInitialized())
                std::abort();
            numbers.push_back({number, inner});
        }
        if (!field)
            std::abort();
    }

    // The field that has the focus, the text box when none has.
    RCPtr<LTextBox> FocusedField() const
    {
        // The number fields are checked first; when neither has focus, including when focus is on
        // a button, the main field is returned.
        for (Number const& number : numbers) {
            if (number.field->HasFocus())
                return number.field;
        }
        return field;
    }

    MemoryFile skins{"skins"};
    RCPtr<LControlFactory> factory;
    RCPtr<TQTest::RenderingTestApplication> app;
    std::unique_ptr<TQTest::FakeWindowServices> window;
    RCPtr<LTextBox> field;
    struct Number {
        RCPtr<LNumericUpDown> control;
        RCPtr<LTextBox> field;
    };
    std::vector<Number> numbers;
};

// Rejects stray continuation bytes, truncated sequences, overlong forms, surrogate code points and
// values above 0x10FFFF.
bool IsWellFormedUTF8(StringT<> const& text)
{
    unsigned char const* units = reinterpret_cast<unsigned char const*>(text.CStr());
    unsigned long const length = text.GetLength();
    for (unsigned long i = 0; i < length;) {
        unsigned const lead = units[i];
        // The lead byte gives the length; for example, 0xE2 shifted right by four is 0xE, giving
        // three bytes, while continuation bytes 0x80 to 0xBF and leads of 0xF8 and above give 0.
        unsigned const count = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (count == 0 || i + count > length)
            return false;
        // The mask keeps the lead's payload bits: 0x7F shifted by 2 is 0x1F, five bits, and
        // shifted by 3 is 0x0F, four bits.
        char32_t value = count == 1 ? lead : lead & (0x7F >> count);
        for (unsigned k = 1; k < count; ++k) {
            if ((units[i + k] & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (units[i + k] & 0x3F);
        }
        // For example, C0 80 decodes to 0 from two bytes, which is below 0x80, so it is overlong.
        bool const overlong = (count == 2 && value < 0x80) || (count == 3 && value < 0x800) || (count == 4 && value < 0x10000);
        if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += count;
    }
    return true;
}

void CheckField(LTextBox const& field)
{
    int const length = field.GetControlTextLength();
    // A caret equal to the length is allowed, because it stands after the last character.
    bool const caretInside = field.GetCaretPosition() >= 0 && field.GetCaretPosition() <= length;
    // The selection bounds are checked only when a selection exists.
    bool const selectionInside = !field.IsTextSelected() ||
                                 (field.GetSelectionStart() >= 0 &&
                                  field.GetSelectionStart() + field.GetSelectionLength() <= length);
    if (!caretInside || !selectionInside || !IsWellFormedUTF8(field.GetControlText()))
        std::abort();
}

void CheckNumber(Environment::Number const& number)
{
    double minimum = 0.0;
    double maximum = 0.0;
    LControl::RangeType type = LControl::kRangeLinear;
    number.control->GetRange(minimum, maximum, type);
    double const value = number.control->GetRangedValue();
    // NaN fails the isfinite test, so it aborts as well as any value outside the range.
    if (!std::isfinite(value) || value < minimum || value > maximum)
        std::abort();
    CheckField(*number.field);
}

void CheckInvariants(Environment const& env)
{
    CheckField(*env.field);
    for (Environment::Number const& number : env.numbers)
        CheckNumber(number);
}

// Reads the input a byte or two at a time; zeros once it is used up.
class Reader {
public:
    Reader(std::uint8_t const* data, std::size_t size) : mData(data), mSize(size) {}
    bool Done() const { return mNext >= mSize; }
    // Past the end it returns 0, so a step that needs more bytes than remain still runs the same
    // way every time.
    std::uint8_t Byte() { return mNext < mSize ? mData[mNext++] : 0; }
    // Two bytes form one UTF-16 unit; past the end both are zero, so the unit is 0.
    std::uint16_t Unit() { return static_cast<std::uint16_t>(Byte() | (Byte() << 8)); }

private:
    std::uint8_t const* mData;
    std::size_t mSize;
    std::size_t mNext = 0;
};

void Step(Environment& env, Reader& in)
{
    LRootWindow& window = *env.window->GetRootWindow();
    // The point is read before the action, so every step uses at least three bytes; x below 240
    // reaches all controls, which end at 220, and y stays inside the 140-pixel window.
    PointT<long> const point(in.Byte() % 240, in.Byte() % 140);
    // There are seven choices; 6 falls to the clock tick.
    switch (in.Byte() % 7) {
    case 0:
        window.OnKey(LKeyParam::Create(KeyCode(static_cast<unsigned short>(in.Unit()), KeyboardModifiers(0)), true));
        break;
    case 1: {
        VirtualKey const key = in.Byte();
        // Only Ctrl, Shift and Alt survive the mask.
        KeyboardModifiers const modifiers = static_cast<KeyboardModifiers>(in.Byte()) & (Modifier::Ctrl | Modifier::Shift | Modifier::Alt);
        window.OnKey(LKeyParam::Create(KeyCode(key, (in.Byte() & 1) == 0, false, modifiers), true));
        break;
    }
    case 2: {
        std::u16string pasted;
        // Up to 11 units, any of which may be an unpaired surrogate or a control character.
        for (unsigned n = in.Byte() % 12; n > 0; --n)
            pasted += static_cast<char16_t>(in.Unit());
        env.app->GetTheClipboard()->SetObject(LStringWrapper::Create(StringT<>(reinterpret_cast<unsigned short const*>(pasted.c_str()))));
        // An even byte pastes; otherwise one of the first three EditOperation values is performed.
        env.FocusedField()->PerformEdit(in.Byte() % 2 == 0 ? EditPaste : static_cast<EditOperation>(in.Byte() % 3));
        break;
    }
    case 3:
        // The fake's button and mouse state are kept in step with the events sent, so a later move
        // happens with the button down.
        env.window->buttons |= MouseButtons::Left;
        window.OnMouseButton(in.Byte() % 3 == 0 ? MouseTypeDoubleClickPress : MouseTypePress, MouseButtons::Left,
                             in.Byte() & Modifier::Shift, point);
        env.window->mouse = point;
        break;
    case 4:
        env.window->mouse = point;
        window.OnMouseMove(point, 0);
        break;
    case 5:
        env.window->buttons &= ~MouseButtons::Left;
        window.OnMouseButton(MouseTypeRelease, MouseButtons::Left, 0, point);
        env.window->mouse = point;
        break;
    default:
        // Advances the clock by 0 to 255 before the periodic pass, so timed behaviour runs between
        // inputs.
        env.app->AdvanceClock(in.Byte());
        window.PerformPeriodicOperations(true);
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // Built on the first input and kept for the whole fuzzing process.
    static Environment env;
    Reader in(data, size);
    // The fake window logs every call; a long run would otherwise keep them all.
    env.window->calls.clear();
    // The field is emptied so that runs do not build on each other's text; the numbers are reset
    // by the loop below.
    env.field->SetControlText("");
    std::uint8_t const mode = in.Byte();
    // For example, mode 3 gives the charset "0123456789.-" with true, mode 4 gives an empty
    // charset with true, and mode 5 gives an empty charset with false.
    env.field->SetCharSet(mode % 3 == 0 ? "0123456789.-" : "", mode % 3 != 2);
    // Ranges of whole bounds, below and above 0, sometimes a single value.
    for (Environment::Number const& number : env.numbers) {
        // For example, bytes 5, 10 and 20 give the range -5 to 5 and ask for 15, which is above
        // the maximum, so the first check tests how SetRangedValue treats it.
        double const minimum = -static_cast<double>(in.Byte() % 16);
        number.control->SetRange(minimum, minimum + in.Byte() % 64, LControl::kRangeLinear);
        number.control->SetRangedValue(minimum + in.Byte() % 64);
    }
    // Input starts in the main field, so typing before any click has a target.
    env.field->SetFocus(true);
    CheckInvariants(env);
    // At most 200 steps are run, which bounds the time of a single input.
    for (unsigned steps = 0; !in.Done() && steps < 200; ++steps) {
        Step(env, in);
        CheckInvariants(env);
    }
    // Releases the button so that the next input does not start in the middle of a drag.
    env.window->buttons = 0;
    env.window->GetRootWindow()->OnMouseButton(MouseTypeRelease, MouseButtons::Left, 0, PointT<long>(0, 0));
    return 0;
}
