// What a shell window's messages deliver through its root window: key codes with their masks
// and repeat flags to the focused control, mouse buttons and wheel turns to the control under
// the pointer.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "TQFramework/System/KeyParams.h"
#include "tests/TQFramework/Application/WindowFixtureWin.h"

namespace TQTest {
namespace {

using TQ::OSWindow;
using TQ::RCPtr;

// Records, under its name, the keys, mouse buttons and wheel turns the control base hands it,
// and handles the keys and the wheel.
class InputRecorder : public TQ::LControl {
public:
    // Each instance is named by the skin: "screen" for the window's root control and "pad" for its
    // child.
    InputRecorder(RCPtr<TQ::LControl> const& parent, TQ::StringT<> const& name) : LControl(parent, name) {}

    // One log for every recorder in the process; OpenWindow and each case clear it before sending
    // input.
    static std::vector<std::string>& Events()
    {
        static std::vector<std::string> events;
        return events;
    }

protected:
    // Character keys log their code point; other keys log the virtual key, down or up, and "
    // again" for a repeat. Returning 0 marks the key as handled.
    TQ::TQResult ProcessKey(RCPtr<TQ::LKeyParam> const& key) override
    {
        TQ::KeyCode const& code = key->GetKey();
        char text[96];
        if (code.IsUnicodeKey()) {
            std::snprintf(text, sizeof text, "character %u mask %X", code.GetUnicodeKey(), Mask(code));
        } else {
            std::snprintf(text, sizeof text, "key %u %s%s mask %X", code.GetVirtualKey(),
                          code.IsVirtualKeyDown() ? "down" : "up", code.IsRepeat() ? " again" : "", Mask(code));
        }
        Events().push_back(text);
        return 0;
    }

    // Logs the button, then lets LControl's own handling run as well.
    TQ::TQResult OnMouseDown(RCPtr<TQ::LMouseButtonParam> const& record) override
    {
        Button("down", *record);
        return LControl::OnMouseDown(record);
    }
    TQ::TQResult OnMouseUp(RCPtr<TQ::LMouseButtonParam> const& record) override
    {
        Button("up", *record);
        return LControl::OnMouseUp(record);
    }
    // Both wheel axes share one formatter; the direction tells them apart.
    TQ::TQResult OnMouseWheel(RCPtr<TQ::LMouseWheelParam> const& record) override { return Wheel(*record); }
    TQ::TQResult OnMouseHWheel(RCPtr<TQ::LMouseWheelParam> const& record) override { return Wheel(*record); }

private:
    // Points are relative to the control: the pad sits at (50, 40), so a click at client (60, 50)
    // logs 10,10. Buttons log 1 for left, 2 for middle and 4 for right.
    void Button(char const* what, TQ::LMouseButtonParam const& record)
    {
        char text[96];
        std::snprintf(text, sizeof text, "%s %s %u%s at %ld,%ld mask %X", GetName().Narrow().c_str(), what,
                      static_cast<unsigned>(record.GetEventButton()), record.IsDoubleClick() ? " double" : "",
                      record.GetPoint().x, record.GetPoint().y, static_cast<unsigned>(record.GetModifiers()));
        Events().push_back(text);
    }
    TQ::TQResult Wheel(TQ::LMouseWheelParam const& record)
    {
        // Indexed by GetDirection: 0 down, 1 up, 2 left, 3 right.
        static char const* const kDirections[] = {"down", "up", "left", "right"};
        char text[96];
        std::snprintf(text, sizeof text, "%s wheel %s at %ld,%ld mask %X", GetName().Narrow().c_str(),
                      kDirections[record.GetDirection()], record.GetPoint().x, record.GetPoint().y,
                      static_cast<unsigned>(record.GetModifiers()));
        Events().push_back(text);
        return 0;
    }

    // The general modifier bits of the key code (Ctrl 1, Shift 8, Alt 0x40).
    static unsigned Mask(TQ::KeyCode const& code)
    {
        // For example, Ctrl with Shift gives 0x9, and Alt alone 0x40.
        return (code.HasCtrlModifier() ? 0x1 : 0) | (code.HasShiftModifier() ? 0x8 : 0) |
               (code.HasAltModifier() ? 0x40 : 0);
    }
};

// The main window's screen control: at (40, 30) on the screen, 300 by 200.
constexpr char kScreen[] =
    R"(XPositionToControl="Screen" XPositionAbs="40" YPositionToControl="Screen" YPositionAbs="30"
       XSizeToControl="Self" XSizeAbs="300" YSizeToControl="Self" YSizeAbs="200")";
// A pad inside the screen at (50, 40), 100 x 60 pixels.
constexpr char kPad[] =
    R"(XPositionToControl="Client" XPositionAbs="50" YPositionToControl="Client" YPositionAbs="40"
       XSizeToControl="Self" XSizeAbs="100" YSizeToControl="Self" YSizeAbs="60")";

class OSWindowInputTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Registered before the skin loads so its elements can name the class.
        mFactory->RegisterControlClass("Test.Recorder", &TQ::LControl::Create<InputRecorder>);
        LoadSkin({{"screen", kScreen, "Test.Recorder", "grey", Element({"pad", kPad, "Test.Recorder"})}});
        OpenWindow();
    }

    // A new main window of the screen, shown, active and focused, its screen control focused.
    void OpenWindow()
    {
        // Shown, activated and focused, with the root control focused, so key messages reach the
        // screen recorder.
        mWindow = MakeMainWindow("screen");
        ASSERT_NE(mWindow, nullptr);
        ShowWindow(mWindow->GetSafeHwnd(), SW_SHOW);
        SetActiveWindow(mWindow->GetSafeHwnd());
        SetFocus(mWindow->GetSafeHwnd());
        mApp->GetRootWindow(0)->GetRootControl()->SetFocus(true);
        // Drops anything logged while the window opened.
        InputRecorder::Events().clear();
    }

    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam)
    {
        // SendMessageW runs the window procedure before returning, so the log is complete right
        // after each Send.
        return SendMessageW(mWindow->GetSafeHwnd(), message, wParam, lParam);
    }

    OSWindow* mWindow = nullptr;
};

// Key lParam: a repeat count of 1 in the low word, and the KF_ flags shifted into the high word,
// for example KF_UP becomes bit 31.
LPARAM KeyFlags(UINT flags)
{
    return static_cast<LPARAM>(flags) << 16 | 1;
}

TEST_F(OSWindowInputTest, KeysReachTheFocusedControlWithTheirRepeatFlags)
{
    Send(WM_KEYDOWN, 'A', KeyFlags(0));
    Send(WM_KEYDOWN, 'A', KeyFlags(KF_REPEAT));
    Send(WM_KEYUP, 'A', KeyFlags(KF_REPEAT | KF_UP));
    // Alt+F4 arrives as a system key and the window stays open.
    Send(WM_SYSKEYDOWN, VK_F4, KeyFlags(KF_ALTDOWN));
    Send(WM_SYSKEYUP, VK_F4, KeyFlags(KF_ALTDOWN | KF_REPEAT | KF_UP));
    // Runs any messages that these sends queued.
    Pump();
    EXPECT_TRUE(IsWindow(mWindow->GetSafeHwnd()));
    // The repeat flag is passed through as " again", including on the releases.
    EXPECT_EQ(InputRecorder::Events(),
              (std::vector<std::string>{"key 65 down mask 0", "key 65 down again mask 0", "key 65 up again mask 0",
                                        "key 115 down mask 40", "key 115 up again mask 40"}));
}

// Holds the keys in the thread's key state while it lives.
class HeldKeys {
public:
    // Marks each key as pressed (high bit 0x80) in a copy of the saved state; the destructor puts
    // the saved state back.
    explicit HeldKeys(std::vector<int> const& keys)
    {
        GetKeyboardState(mSaved);
        BYTE state[256];
        std::copy(std::begin(mSaved), std::end(mSaved), state);
        for (int const key : keys)
            state[key] = 0x80;
        SetKeyboardState(state);
    }
    ~HeldKeys() { SetKeyboardState(mSaved); }

private:
    BYTE mSaved[256] = {};
};

TEST_F(OSWindowInputTest, CharactersCarryShiftAndNoneComesWhileAWindowsKeyIsHeld)
{
    {
        // Both the generic and the left Shift key are set, so either check sees Shift held.
        HeldKeys const shift({VK_SHIFT, VK_LSHIFT});
        Send(WM_CHAR, 'A', KeyFlags(0));
    }
    {
        HeldKeys const windowsKey({VK_LWIN});
        // While a Windows key is held, the character is dropped and no event is logged.
        Send(WM_CHAR, 'a', KeyFlags(0));
    }
    // KF_ALTDOWN gives the character the Alt mask 0x40, with no key held.
    Send(WM_CHAR, 'b', KeyFlags(KF_ALTDOWN));
    EXPECT_EQ(InputRecorder::Events(), (std::vector<std::string>{"character 65 mask 8", "character 98 mask 40"}));
}

// One mouse message: what it is, its key-state flags and its client point.
struct MouseMessage {
    UINT message;
    WPARAM flags;
    int x, y;
};

TEST_F(OSWindowInputTest, MouseButtonsReachTheControlUnderThePointerThroughTheQueue)
{
    // Together they give mask 9 (Ctrl 1 plus Shift 8).
    constexpr WPARAM kCtrlShift = MK_CONTROL | MK_SHIFT;
    struct Case {
        char const* name;
        std::vector<MouseMessage> messages;
        std::vector<std::string> events;
    } const cases[] = {
        {"left on the pad",
         {{WM_LBUTTONDOWN, MK_LBUTTON, 60, 50}, {WM_LBUTTONUP, 0, 60, 50}},
         {"pad down 1 at 10,10 mask 0", "pad up 1 at 10,10 mask 0"}},
        {"middle on the screen",
         {{WM_MBUTTONDOWN, MK_MBUTTON, 10, 20}, {WM_MBUTTONUP, 0, 10, 20}},
         {"screen down 2 at 10,20 mask 0", "screen up 2 at 10,20 mask 0"}},
        {"right with Ctrl and Shift on the pad",
         {{WM_RBUTTONDOWN, MK_RBUTTON | kCtrlShift, 149, 99}, {WM_RBUTTONUP, kCtrlShift, 149, 99}},
         {"pad down 4 at 99,59 mask 9", "pad up 4 at 99,59 mask 9"}},
        {"left double click",
         {{WM_LBUTTONDOWN, MK_LBUTTON, 60, 50},
          {WM_LBUTTONUP, 0, 60, 50},
          {WM_LBUTTONDBLCLK, MK_LBUTTON, 60, 50},
          {WM_LBUTTONUP, 0, 60, 50}},
         {"pad down 1 at 10,10 mask 0", "pad up 1 at 10,10 mask 0", "pad down 1 double at 10,10 mask 0",
          "pad up 1 double at 10,10 mask 0"}},
        {"middle double click",
         {{WM_MBUTTONDOWN, MK_MBUTTON, 200, 150},
          {WM_MBUTTONUP, 0, 200, 150},
          {WM_MBUTTONDBLCLK, MK_MBUTTON, 200, 150},
          {WM_MBUTTONUP, 0, 200, 150}},
         {"screen down 2 at 200,150 mask 0", "screen up 2 at 200,150 mask 0", "screen down 2 double at 200,150 mask 0",
          "screen up 2 double at 200,150 mask 0"}},
        {"right double click",
         {{WM_RBUTTONDOWN, MK_RBUTTON, 70, 45},
          {WM_RBUTTONUP, 0, 70, 45},
          {WM_RBUTTONDBLCLK, MK_RBUTTON, 70, 45},
          {WM_RBUTTONUP, 0, 70, 45}},
         {"pad down 4 at 20,5 mask 0", "pad up 4 at 20,5 mask 0", "pad down 4 double at 20,5 mask 0",
          "pad up 4 double at 20,5 mask 0"}},
    };
    HWND const handle = mWindow->GetSafeHwnd();
    for (Case const& c : cases) {
        InputRecorder::Events().clear();
        // Posted, not sent: each message goes through the thread's queue and is delivered only by
        // the Pump below. Points are client coordinates; (149, 99) is the pad's last pixel, logged
        // as 99,59, while (200, 150) lies outside the pad and reaches the screen.
        for (MouseMessage const& m : c.messages)
            PostMessageW(handle, m.message, m.flags, MAKELPARAM(m.x, m.y));
        Pump();
        EXPECT_EQ(InputRecorder::Events(), c.events) << c.name;
        // The window answers from the messages: no button held after the last release.
        EXPECT_EQ(mWindow->Services().OS_GetMouseButtonsState(), 0u) << c.name;
    }
}

TEST_F(OSWindowInputTest, WheelTurnsReachTheControlUnderThePointerOncePerNotchReached)
{
    // remainder is what the window keeps on that axis after the step; events is what the pad logs
    // for it.
    struct Step {
        short delta;
        bool horizontal;
        long remainder;
        std::vector<std::string> events;
    };
    struct Case {
        char const* name;
        WORD flags;
        std::vector<Step> steps;
    } const cases[] = {
        {"240", 0, {{240, false, 0, {"pad wheel up at 60,50 mask 0"}}}},
        {"60 then 60", 0, {{60, false, 60, {}}, {60, false, 0, {"pad wheel up at 60,50 mask 0"}}}},
        {"-130", 0, {{-130, false, -10, {"pad wheel down at 60,50 mask 0"}}}},
        {"-130 with Ctrl", MK_CONTROL, {{-130, false, -10, {"pad wheel down at 60,50 mask 1"}}}},
        {"horizontal 120", 0, {{120, true, 0, {"pad wheel right at 60,50 mask 0"}}}},
        {"horizontal -120", 0, {{-120, true, 0, {"pad wheel left at 60,50 mask 0"}}}},
        {"horizontal 90, vertical 60, horizontal 30: each axis keeps its own remainder",
         0,
         {{90, true, 90, {}}, {60, false, 60, {}}, {30, true, 0, {"pad wheel right at 60,50 mask 0"}}}},
    };
    // A 240 turn logs a single event and leaves 0. 60 then 60 reaches 120 on the second step. -130
    // logs down and keeps -10.
    for (Case const& c : cases) {
        // Remainders last as long as the window: each case on a new one.
        delete mWindow;
        OpenWindow();
        POINT point = {60, 50};
        // Wheel messages carry screen coordinates, so the pad's client point (60, 50) is converted
        // first.
        ClientToScreen(mWindow->GetSafeHwnd(), &point);
        for (Step const& step : c.steps) {
            InputRecorder::Events().clear();
            // High word: the signed delta; low word: the MK_ key flags.
            LRESULT const result = Send(step.horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL,
                                        MAKEWPARAM(c.flags, static_cast<WORD>(step.delta)),
                                        MAKELPARAM(point.x, point.y));
            EXPECT_EQ(InputRecorder::Events(), step.events) << c.name << ", " << step.delta;
            EXPECT_EQ(mWindow->GetWheelRemainder(step.horizontal), step.remainder) << c.name << ", " << step.delta;
            // The return value is checked only for horizontal turns, which must return 0.
            if (step.horizontal) {
                EXPECT_EQ(result, 0) << c.name;
            }
        }
    }
}

}  // namespace
}  // namespace TQTest
