// What a shell window's key and character messages deliver to the focused control of its root
// window: key codes with their masks and repeat flags.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "TQFramework/System/KeyParams.h"
#include "tests/TQFramework/Application/WindowFixtureWin.h"

namespace TQTest {
namespace {

using TQ::OSWindow;
using TQ::RCPtr;

// Records the keys the control base hands it, and handles them.
class InputRecorder : public TQ::LControl {
public:
    InputRecorder(RCPtr<TQ::LControl> const& parent, TQ::StringT<> const& name) : LControl(parent, name) {}

    static std::vector<std::string>& Events()
    {
        static std::vector<std::string> events;
        return events;
    }

protected:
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

private:
    // The general modifier bits of the key code (Ctrl 1, Shift 8, Alt 0x40).
    static unsigned Mask(TQ::KeyCode const& code)
    {
        return (code.HasCtrlModifier() ? 0x1 : 0) | (code.HasShiftModifier() ? 0x8 : 0) |
               (code.HasAltModifier() ? 0x40 : 0);
    }
};

constexpr char kScreen[] =
    R"(XPositionToControl="Screen" XPositionAbs="40" YPositionToControl="Screen" YPositionAbs="30"
       XSizeToControl="Self" XSizeAbs="300" YSizeToControl="Self" YSizeAbs="200")";

class OSWindowInputTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        mFactory->RegisterControlClass("Test.Recorder", &TQ::LControl::Create<InputRecorder>);
        LoadSkin({{"screen", kScreen, "Test.Recorder"}});
        mWindow = MakeMainWindow("screen");
        ASSERT_NE(mWindow, nullptr);
        ShowWindow(mWindow->GetSafeHwnd(), SW_SHOW);
        SetFocus(mWindow->GetSafeHwnd());
        mApp->GetRootWindow(0)->GetRootControl()->SetFocus(true);
        InputRecorder::Events().clear();
    }

    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return SendMessageW(mWindow->GetSafeHwnd(), message, wParam, lParam);
    }

    OSWindow* mWindow = nullptr;
};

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
    Pump();
    EXPECT_TRUE(IsWindow(mWindow->GetSafeHwnd()));
    EXPECT_EQ(InputRecorder::Events(),
              (std::vector<std::string>{"key 65 down mask 0", "key 65 down again mask 0", "key 65 up again mask 0",
                                        "key 115 down mask 40", "key 115 up again mask 40"}));
}

// Holds the keys in the thread's key state while it lives.
class HeldKeys {
public:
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
        HeldKeys const shift({VK_SHIFT, VK_LSHIFT});
        Send(WM_CHAR, 'A', KeyFlags(0));
    }
    {
        HeldKeys const windowsKey({VK_LWIN});
        Send(WM_CHAR, 'a', KeyFlags(0));
    }
    Send(WM_CHAR, 'b', KeyFlags(KF_ALTDOWN));
    EXPECT_EQ(InputRecorder::Events(), (std::vector<std::string>{"character 65 mask 8", "character 98 mask 40"}));
}

}  // namespace
}  // namespace TQTest
