// The shell's input translation: click counting, held buttons, keys by their place, modifier
// changes, repeats and committed text, fed with GDK's numbers.
#include <gdk/gdk.h>
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TQFramework/Application/ShellInputUnix.h"

namespace {

using TQ::KeyCode;
using TQ::PointT;
using TQ::ShellInputUnix;

// The cases below show that presses 401 ms apart ("slow") or 6 pixels apart ("far") start a new
// click, while 200 ms and 2 pixels make a double click.
constexpr ShellInputUnix::ClickSettings kClicks{400, 5};

// X11 key codes of a PC keyboard (evdev + 8).
constexpr unsigned int kKeyA = 38, kKeyReturn = 36, kKeyKeypadEnter = 104, kKeyF1 = 67, kKeyUp = 111, kKeyLeft = 113,
                       kKeyRight = 114, kKeyDown = 116, kKeyIsoSection = 94, kKeyShiftL = 50, kKeyControlL = 37,
                       kKeyAltL = 64, kKeySuperL = 133;

// What the target got, one line per call.
class RecordingTarget : public TQ::IShellInputTarget {
public:
    // Each call to the target appends one line here, so the order of mouse and key calls can be
    // compared as one list.
    std::vector<std::string> calls;
    // Key calls are also kept as whole KeyCode values, so they can be compared field by field.
    std::vector<KeyCode> keys;

    void OnShellKey(KeyCode const& key) override
    {
        keys.push_back(key);
        calls.push_back("key");
    }
    void OnShellMouseButton(TQ::MouseType type, TQ::MouseButton button, TQ::KeyboardModifiers modifiers,
                            PointT<long> const& point) override
    {
        // A button line holds the MouseType and MouseButton numbers, the modifiers and the point.
        // In the cases, type 0 is a press, 1 a release and 2 the second press of a double click.
        calls.push_back("button " + std::to_string(type) + " " + std::to_string(button) + " " +
                        std::to_string(modifiers) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    void OnShellMouseMove(PointT<long> const& point, TQ::KeyboardModifiers modifiers) override
    {
        // The point comes before the modifiers, so Shift with Control shows up as "move 300,200
        // 9".
        calls.push_back("move " + std::to_string(point.x) + "," + std::to_string(point.y) + " " +
                        std::to_string(modifiers));
    }
    void OnShellMouseWheel(PointT<long> const& point, TQ::KeyboardModifiers, TQ::MouseWheelDirection direction) override
    {
        // The modifiers are left out of the line; the scroll test shows up as 1, down as 0, left
        // as 2 and right as 3.
        calls.push_back("wheel " + std::to_string(direction) + " " + std::to_string(point.x) + "," +
                        std::to_string(point.y));
    }
};

// One press of a GDK button number at an event time in milliseconds and an x position; y is always
// 20 in the click test.
struct Press {
    unsigned int button;
    std::uint32_t time;
    long x;
};

struct ClickCase {
    char const* name;
    // Each case also names itself, and that name becomes the gtest case name after the cleaning in
    // the name lambda.
    std::vector<Press> presses;  // each followed by its release
    std::vector<std::string> expected;
};

class ShellInputClicks : public testing::TestWithParam<ClickCase> {};

TEST_P(ShellInputClicks, CountsPressesAsTheFrameworkExpects)
{
    ShellInputUnix input(kClicks);
    RecordingTarget target;
    for (Press const& press : GetParam().presses) {
        // The state is 0 at each press, so every expected button line carries modifiers 0.
        input.ButtonPress(&target, press.button, press.time, PointT<long>(press.x, 20), 0);
        // X shows the released button still held in its release event.
        input.ButtonRelease(&target, press.button, PointT<long>(press.x, 20), GDK_BUTTON1_MASK);
    }
    EXPECT_EQ(target.calls, GetParam().expected);
    // Each release state holds Button1 even for buttons 2 and 3, yet no button is left held at the
    // end. So the held buttons follow the presses and releases the shell has seen, not the event
    // state.
    EXPECT_EQ(input.GetHeldButtons(), TQ::MouseButtons::None);
}

// In "clock wrap" the 32-bit time goes from 0xFFFFFF00 to 0x10; unsigned subtraction gives 0x110,
// which is 272 ms and under 400, so it is a double click. In "triple" the third press at 1300 is
// type 0 again, so the count never goes past two. The right button twice, only 100 ms apart, stays
// two single clicks, as does a left press after a right one. GDK button 3 becomes MouseButton 4
// and button 2 stays 2; button 8 gives no call at all.
INSTANTIATE_TEST_SUITE_P(
    Table, ShellInputClicks,
    testing::Values(ClickCase{"single", {{1, 1000, 10}}, {"button 0 1 0 10,20", "button 1 1 0 10,20"}},
                    ClickCase{"double",
                              {{1, 1000, 10}, {1, 1200, 12}},
                              {"button 0 1 0 10,20", "button 1 1 0 10,20", "button 2 1 0 12,20", "button 1 1 0 12,20"}},
                    ClickCase{"triple",
                              {{1, 1000, 10}, {1, 1200, 10}, {1, 1300, 10}},
                              {"button 0 1 0 10,20", "button 1 1 0 10,20", "button 2 1 0 10,20", "button 1 1 0 10,20",
                               "button 0 1 0 10,20", "button 1 1 0 10,20"}},
                    ClickCase{"slow",
                              {{1, 1000, 10}, {1, 1401, 10}},
                              {"button 0 1 0 10,20", "button 1 1 0 10,20", "button 0 1 0 10,20", "button 1 1 0 10,20"}},
                    ClickCase{"far",
                              {{1, 1000, 10}, {1, 1100, 16}},
                              {"button 0 1 0 10,20", "button 1 1 0 10,20", "button 0 1 0 16,20", "button 1 1 0 16,20"}},
                    ClickCase{"clock wrap",
                              {{1, 0xFFFFFF00u, 10}, {1, 0x10, 10}},
                              {"button 0 1 0 10,20", "button 1 1 0 10,20", "button 2 1 0 10,20", "button 1 1 0 10,20"}},
                    ClickCase{"right twice",
                              {{3, 1000, 10}, {3, 1100, 10}},
                              {"button 0 4 0 10,20", "button 1 4 0 10,20", "button 0 4 0 10,20", "button 1 4 0 10,20"}},
                    ClickCase{"middle", {{2, 1000, 10}}, {"button 0 2 0 10,20", "button 1 2 0 10,20"}},
                    ClickCase{"left after right",
                              {{3, 1000, 10}, {1, 1100, 10}},
                              {"button 0 4 0 10,20", "button 1 4 0 10,20", "button 0 1 0 10,20", "button 1 1 0 10,20"}},
                    ClickCase{"back button dropped", {{8, 1000, 10}}, {}}),
    [](testing::TestParamInfo<ClickCase> const& info) {
        // gtest accepts only letters, digits and underscores in a parameter name, so the blank in
        // names such as "clock wrap" becomes an underscore.
        std::string name = info.param.name;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(ShellInput, HeldButtonsAreTheShellsOwn)
{
    ShellInputUnix input(kClicks);
    RecordingTarget target;
    // The right press already carries Button1 in its state. Both buttons then count as held, and
    // releasing the left leaves only the right.
    input.ButtonPress(&target, 1, 1000, PointT<long>(1, 1), 0);
    input.ButtonPress(&target, 3, 1001, PointT<long>(1, 1), GDK_BUTTON1_MASK);
    EXPECT_EQ(input.GetHeldButtons(), TQ::MouseButtons::Left | TQ::MouseButtons::Right);
    input.ButtonRelease(&target, 1, PointT<long>(1, 1), GDK_BUTTON1_MASK | GDK_BUTTON3_MASK);
    EXPECT_EQ(input.GetHeldButtons(), TQ::MouseButtons::Right);
    // Button events also update the last mouse position.
    EXPECT_EQ(input.GetLastMousePosition(), PointT<long>(1, 1));
}

TEST(ShellInput, MotionAndWheelCarryScreenPointsAndModifiers)
{
    ShellInputUnix input(kClicks);
    RecordingTarget target;
    // The modifiers are translated the same way as for keys, so the motion state Shift with
    // Control gives 9 in the move line.
    input.Motion(&target, PointT<long>(300, 200), GDK_SHIFT_MASK | GDK_CONTROL_MASK);
    input.Scroll(&target, GDK_SCROLL_UP, 0, PointT<long>(5, 6), 0);
    input.Scroll(&target, GDK_SCROLL_DOWN, 0, PointT<long>(5, 6), 0);
    input.Scroll(&target, GDK_SCROLL_LEFT, 0, PointT<long>(5, 6), 0);
    input.Scroll(&target, GDK_SCROLL_RIGHT, 0, PointT<long>(5, 6), 0);
    // Smooth scrolling goes by the sign of the delta: -1.5 gives the same direction number as
    // GDK_SCROLL_UP, and 1.5 the same as GDK_SCROLL_DOWN.
    input.Scroll(&target, GDK_SCROLL_SMOOTH, -1.5, PointT<long>(5, 6), 0);
    input.Scroll(&target, GDK_SCROLL_SMOOTH, 1.5, PointT<long>(5, 6), 0);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"move 300,200 9", "wheel 1 5,6", "wheel 0 5,6", "wheel 2 5,6",
                                                      "wheel 3 5,6", "wheel 1 5,6", "wheel 0 5,6"}));
    // Scrolls move the last mouse position to the point of the latest scroll, past the earlier
    // motion to 300,200.
    EXPECT_EQ(input.GetLastMousePosition(), PointT<long>(5, 6));
}

TEST(ShellInput, ModifierStatesOfGdk)
{
    EXPECT_EQ(ShellInputUnix::ModifiersOf(0), 0u);
    EXPECT_EQ(ShellInputUnix::ModifiersOf(GDK_CONTROL_MASK), TQ::Modifier::Ctrl);
    EXPECT_EQ(ShellInputUnix::ModifiersOf(GDK_SHIFT_MASK), TQ::Modifier::Shift);
    EXPECT_EQ(ShellInputUnix::ModifiersOf(GDK_MOD1_MASK), TQ::Modifier::Alt);
    // Both Mod4 and Super map to Cmd. Caps Lock and button bits, tested below, map to nothing and
    // leave 0.
    EXPECT_EQ(ShellInputUnix::ModifiersOf(GDK_MOD4_MASK), TQ::Modifier::Cmd);
    EXPECT_EQ(ShellInputUnix::ModifiersOf(GDK_SUPER_MASK), TQ::Modifier::Cmd);
    EXPECT_EQ(ShellInputUnix::ModifiersOf(GDK_LOCK_MASK | GDK_BUTTON1_MASK), 0u);
}

struct KeyCase {
    char const* name;
    unsigned int x11KeyCode;
    TQ::VirtualKey expected;  // 0: no key
};

class ShellInputKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(ShellInputKeys, GoByPlaceThroughTheMacTable)
{
    ShellInputUnix input(kClicks);
    RecordingTarget target;
    // GDK_KEY_VoidSymbol is given as the key symbol, so the virtual key can come only from the
    // hardware key code, that is, from the key's place.
    input.KeyPress(&target, GetParam().x11KeyCode, GDK_KEY_VoidSymbol, 0);
    input.KeyRelease(&target, GetParam().x11KeyCode, GDK_KEY_VoidSymbol, 0);
    if (GetParam().expected == 0) {
        EXPECT_TRUE(target.keys.empty());
        return;
    }
    ASSERT_EQ(target.keys.size(), 2u);
    // A press gives down true and a release gives down false, neither marked as a repeat, with no
    // modifiers since the state is 0.
    EXPECT_EQ(target.keys[0], KeyCode(GetParam().expected, true, false, 0));
    EXPECT_EQ(target.keys[1], KeyCode(GetParam().expected, false, false, 0));
}

// Return and keypad Enter give the same key; the ISO section key and the unused code 255 give
// none, so nothing reaches the target.
INSTANTIATE_TEST_SUITE_P(Table, ShellInputKeys,
                         testing::Values(KeyCase{"A", kKeyA, 0x41}, KeyCase{"Return", kKeyReturn, 0x0D},
                                         KeyCase{"KeypadEnter", kKeyKeypadEnter, 0x0D}, KeyCase{"F1", kKeyF1, 0x70},
                                         KeyCase{"Up", kKeyUp, 0x26}, KeyCase{"Down", kKeyDown, 0x28},
                                         KeyCase{"Left", kKeyLeft, 0x25}, KeyCase{"Right", kKeyRight, 0x27},
                                         KeyCase{"IsoSection", kKeyIsoSection, 0}, KeyCase{"Unknown", 255, 0}),
                         [](testing::TestParamInfo<KeyCase> const& info) { return std::string(info.param.name); });

TEST(ShellInput, HeldKeyRepeatsUntilReleased)
{
    ShellInputUnix input(kClicks);
    RecordingTarget target;
    // Presses of the same key with no release between count as repeats, so the second and third
    // are marked repeated while the first is not.
    input.KeyPress(&target, kKeyA, GDK_KEY_a, GDK_SHIFT_MASK);
    input.KeyPress(&target, kKeyA, GDK_KEY_a, GDK_SHIFT_MASK);
    input.KeyPress(&target, kKeyA, GDK_KEY_a, GDK_SHIFT_MASK);
    input.KeyRelease(&target, kKeyA, GDK_KEY_a, GDK_SHIFT_MASK);
    // After the release, a press is fresh again, and its state 0 means Shift is gone from its
    // modifiers.
    input.KeyPress(&target, kKeyA, GDK_KEY_a, 0);
    std::vector<KeyCode> const expected{
        KeyCode(0x41, true, false, TQ::Modifier::Shift), KeyCode(0x41, true, true, TQ::Modifier::Shift),
        KeyCode(0x41, true, true, TQ::Modifier::Shift), KeyCode(0x41, false, false, TQ::Modifier::Shift),
        KeyCode(0x41, true, false, 0)};
    EXPECT_EQ(target.keys, expected);
}

TEST(ShellInput, ModifierKeysArriveOnlyAsChanges)
{
    ShellInputUnix input(kClicks);
    RecordingTarget target;
    using namespace TQ::Modifier;
    // A modifier key's KeyCode carries the state after its change, not the event's state: the
    // Shift press with state 0 already shows Shift.
    input.KeyPress(&target, kKeyShiftL, GDK_KEY_Shift_L, 0);
    input.KeyPress(&target, kKeyShiftL, GDK_KEY_Shift_L, GDK_SHIFT_MASK);  // held: no change
    input.KeyPress(&target, kKeyControlL, GDK_KEY_Control_L, GDK_SHIFT_MASK);
    input.KeyPress(&target, kKeyAltL, GDK_KEY_Alt_L, GDK_SHIFT_MASK | GDK_CONTROL_MASK);
    input.KeyPress(&target, kKeySuperL, GDK_KEY_Super_L, GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK);
    // The event state still holds Shift at its release, but the KeyCode's modifiers already leave
    // it out.
    input.KeyRelease(&target, kKeyShiftL, GDK_KEY_Shift_L,
                     GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_MOD4_MASK);
    std::vector<KeyCode> const expected{KeyCode(0x10, true, false, Shift), KeyCode(0x11, true, false, Shift | Ctrl),
                                        KeyCode(0x12, true, false, Shift | Ctrl | Alt),
                                        KeyCode(0x5B, true, false, Shift | Ctrl | Alt | Cmd),
                                        KeyCode(0x10, false, true, Ctrl | Alt | Cmd)};
    EXPECT_EQ(target.keys, expected);
    // The last modifiers follow the state after the latest change: Shift released, the other three
    // still held.
    EXPECT_EQ(input.GetLastModifiers(), Ctrl | Alt | Cmd);
}

TEST(ShellInput, CommittedTextGivesOneKeyPerUtf16Unit)
{
    ShellInputUnix input(kClicks);
    RecordingTarget target;
    // The press has no target, but it still sets the Shift state that the committed text then
    // carries.
    input.KeyPress(nullptr, kKeyA, GDK_KEY_a, GDK_SHIFT_MASK);
    input.Text(&target, "A\xC3\xA9\xF0\x9F\x98\x80");  // A, e acute, a face outside the BMP
    // Each text KeyCode takes one UTF-16 unit and the last key press's modifiers. The character
    // outside the BMP arrives as two KeyCodes, 0xD83D then 0xDE00.
    std::vector<KeyCode> const expected{KeyCode(static_cast<unsigned short>('A'), TQ::Modifier::Shift),
                                        KeyCode(static_cast<unsigned short>(0xE9), TQ::Modifier::Shift),
                                        KeyCode(static_cast<unsigned short>(0xD83D), TQ::Modifier::Shift),
                                        KeyCode(static_cast<unsigned short>(0xDE00), TQ::Modifier::Shift)};
    EXPECT_EQ(target.keys, expected);
}

TEST(ShellInput, NoTextWhileSuperIsHeld)
{
    ShellInputUnix input(kClicks);
    RecordingTarget target;
    // Mod4 in this press's state is what later keeps the committed text from giving any keys.
    input.KeyPress(&target, kKeyA, GDK_KEY_a, GDK_MOD4_MASK);
    // The key press of A itself is cleared, so only what Text adds is checked.
    target.keys.clear();
    input.Text(&target, "a");
    EXPECT_TRUE(target.keys.empty());
}

TEST(ShellInput, WithoutTargetStateIsStillFollowed)
{
    ShellInputUnix input(kClicks);
    // A null target gets no calls, yet the held buttons and the modifiers are still updated, so
    // later events start from the right state.
    input.ButtonPress(nullptr, 1, 1000, PointT<long>(4, 4), 0);
    input.KeyPress(nullptr, kKeyShiftL, GDK_KEY_Shift_L, 0);
    EXPECT_EQ(input.GetHeldButtons(), TQ::MouseButtons::Left);
    EXPECT_EQ(input.GetLastModifiers(), TQ::Modifier::Shift);
}

}  // namespace
