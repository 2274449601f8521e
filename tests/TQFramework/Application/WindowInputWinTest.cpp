/*
 * Checks how modifier masks are built from a key-state function and message flags, and how wheel
 * deltas add up into notch events. A fake key-state function over a set of pressed keys stands in
 * for the keyboard.
 */
#include <gtest/gtest.h>
#include <initializer_list>
#include <set>

#include "TQFramework/Application/WindowInputWin.h"

namespace TQ {
namespace {

// The keys the fake reports as down; each case replaces the whole set before its call.
std::set<int> gDown;
bool FakeKeyIsDown(int virtualKey)
{
    return gDown.count(virtualKey) != 0;
}

struct MaskCase {
    std::initializer_list<int> down;
    UINT flags;
    KeyboardModifiers expected;
};

TEST(WindowInput, KeyMessageMask)
{
    // Shift counts as 0x8 only while the general key is down, and its left and right sides add
    // 0x10 and 0x20. Control with both sides gives 0x7. Either Windows key gives 0x200 plus its
    // side's 0x400 or 0x800. Alt comes only from KF_ALTDOWN as 0x40, plus 0x80 or 0x100 for its
    // side.
    MaskCase const cases[] = {
        {{}, 0, 0},
        {{VK_SHIFT}, 0, 0x8},
        {{VK_SHIFT, VK_LSHIFT}, 0, 0x18},
        {{VK_SHIFT, VK_RSHIFT}, 0, 0x28},
        {{VK_LSHIFT}, 0, 0},  // a side without the general key counts for nothing
        {{VK_CONTROL, VK_LCONTROL, VK_RCONTROL}, 0, 0x7},
        {{VK_LWIN}, 0, 0x600},
        {{VK_RWIN}, 0, 0xA00},
        {{VK_MENU, VK_LMENU}, 0, 0},  // Alt only from the key flags
        {{VK_LMENU}, KF_ALTDOWN, 0xC0},
        {{VK_RMENU}, KF_ALTDOWN, 0x140},
        {{}, KF_ALTDOWN, 0x40},
    };
    for (MaskCase const& c : cases) {
        gDown = c.down;
        EXPECT_EQ(KeyMessageModifiers(&FakeKeyIsDown, c.flags), c.expected) << c.expected;
    }
}

TEST(WindowInput, CharacterAndMouseMasks)
{
    // Character masks keep Shift as 0x8 and Control as 0x1 but drop the side bits, even with
    // VK_LSHIFT down. Mouse masks take Shift and Control from the MK flags and Alt from the key
    // state.
    gDown = {VK_SHIFT, VK_LSHIFT, VK_CONTROL};
    EXPECT_EQ(CharacterModifiers(&FakeKeyIsDown, 0), 0x9u);
    EXPECT_EQ(CharacterModifiers(&FakeKeyIsDown, KF_ALTDOWN), 0x49u);
    gDown = {VK_SHIFT, VK_CONTROL};
    EXPECT_EQ(MouseModifiers(&FakeKeyIsDown, 0), 0u);  // mouse messages carry their own flags
    EXPECT_EQ(MouseModifiers(&FakeKeyIsDown, MK_CONTROL | MK_SHIFT), 0x9u);
    gDown = {VK_MENU};
    EXPECT_EQ(MouseModifiers(&FakeKeyIsDown, MK_LBUTTON), 0x40u);
}

TEST(WindowInput, WheelRemainders)
{
    struct Step {
        long delta;
        bool horizontal;
        std::optional<MouseWheelDirection> event;
        long remainder;
    } const steps[] = {
        {240, false, WheelUp, 0},                                       // two notches, one event
        {60, false, std::nullopt, 60},                                  //
        {60, false, WheelUp, 0},                                        //
        {-130, false, WheelDown, -10},                                  //
        {-100, false, std::nullopt, -110}, {120, true, WheelRight, 0},  // the horizontal axis keeps its own remainder
        {-120, true, WheelLeft, 0},                                     //
        {-10, false, WheelDown, 0},                                     // -120 exactly
    };
    // Each axis keeps a running sum below one notch of 120, sign included. 60 + 60 reaches 120 for
    // one event; -130 fires once and keeps -10; -110 - 10 reaches exactly -120. 240 still gives a
    // single event and keeps nothing.
    WheelRemainders wheel;
    int index = 0;
    for (Step const& step : steps) {
        EXPECT_EQ(wheel.Add(step.delta, step.horizontal), step.event) << "step " << index;
        EXPECT_EQ(wheel.Remainder(step.horizontal), step.remainder) << "step " << index;
        ++index;
    }
}

}  // namespace
}  // namespace TQ
