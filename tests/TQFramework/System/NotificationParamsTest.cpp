/*
 * Checks the parameter records that travel with notifications: mouse buttons and wheel, values,
 * keys, sibling keys, menu activations and control conditions. Each record is made through its
 * Create function and held by RCPtr, and its getters give back what Create or a later setter
 * stored. LValueParam comes from RecordPool, so a released record's memory goes to the next
 * Create, while a subclass of another size comes from the heap instead. LConditionsParam keeps a
 * former and a current conditions word, and its predicates compare one bit across the two.
 */
#include <gtest/gtest.h>

#include "TQFramework/System/ConditionsParam.h"
#include "TQFramework/System/KeyParams.h"
#include "TQFramework/System/MenuActivationParam.h"
#include "TQFramework/System/MouseParams.h"
#include "TQFramework/System/ValueParam.h"

namespace TQ {
namespace {

// Stand-ins for the control and menu classes of the layers above.
class FakeControl : public virtual LRefCountedObject {};
class FakeMenu : public virtual LRefCountedObject {};

TEST(NotificationParams, MouseButtonRecordKeepsWhatItWasMadeWith)
{
    // A release carries the double-click flag of its press.
    RCPtr<LMouseButtonParam> const release =
        LMouseButtonParam::Create(MouseButtons::Left, PointT<long>(3, -4), Modifier::Shift, true, MouseButtons::Right);
    EXPECT_EQ(release->GetEventButton(), MouseButtons::Left);
    EXPECT_TRUE(release->IsDoubleClick());
    EXPECT_EQ(release->GetButtonState(), MouseButtons::Right);
    EXPECT_EQ(release->GetPoint().x, 3);
    EXPECT_EQ(release->GetPoint().y, -4);
    EXPECT_TRUE(release->HasShiftModifier());
    EXPECT_FALSE(release->HasCtrlModifier());

    release->SetPoint(PointT<long>(7, 8));
    EXPECT_EQ(release->GetPoint().x, 7);

    RCPtr<LMouseWheelParam> const wheel = LMouseWheelParam::Create(PointT<long>(1, 2), Modifier::Ctrl, WheelLeft);
    EXPECT_EQ(wheel->GetDirection(), WheelLeft);
    EXPECT_TRUE(wheel->HasCtrlModifier());

    // The plain value and the ranged value are stored separately, and neither is derived from the
    // other.
    RCPtr<LValueParam> const value = LValueParam::Create(0.25, 50.0);
    EXPECT_EQ(value->GetValue(), 0.25);
    EXPECT_EQ(value->GetRangedValue(), 50.0);
}

TEST(NotificationParams, KeyRecordListsTheControlsItPassed)
{
    RCPtr<LKeyParam> const key = LKeyParam::Create(KeyCode(VirtualKey(9), KeyboardModifiers(0)), true);
    EXPECT_TRUE(key->ShouldFocusWrap());
    EXPECT_EQ(key->GetKey().GetVirtualKey(), 9u);
    // With nothing pushed, PeekLastControl gives an empty pointer.
    EXPECT_TRUE(!key->PeekLastControl<FakeControl>());

    RCPtr<FakeControl> const first(new FakeControl), second(new FakeControl);
    // PushLastControl returns the index the control took: 0 for the first, 1 for the second.
    EXPECT_EQ(key->PushLastControl(first), 0);
    EXPECT_EQ(key->PushLastControl(second), 1);
    EXPECT_EQ(key->PeekLastControl<FakeControl>().Get(), second.Get());
    // PeekLastControl gives the last control as the type asked for, and gives an empty pointer
    // when it is not of that type. Here a FakeControl is asked for as a FakeMenu.
    EXPECT_TRUE(!key->PeekLastControl<FakeMenu>());
}

TEST(NotificationParams, UnansweredSiblingKeyStaysNotHandled)
{
    RCPtr<FakeControl> const source(new FakeControl);
    RCPtr<LSiblingKeyParam> const key = LSiblingKeyParam::Create(KeyCode(VirtualKey(13), KeyboardModifiers(0)), source);
    // A new sibling key record starts at -1, meaning not handled, until a result is set;
    // kKeyHandled is 0.
    EXPECT_EQ(key->GetResult(), -1);
    key->SetResult(kKeyHandled);
    EXPECT_EQ(key->GetResult(), 0);
}

TEST(NotificationParams, MenuActivationRecord)
{
    RCPtr<FakeMenu> const menu(new FakeMenu);
    // The menu goes in as a const pointer and comes back through the typed GetMenu.
    RCPtr<LMenuActivationParam> const chosen = LMenuActivationParam::Create(ConstRCPtr<FakeMenu>(menu), 2);
    EXPECT_EQ(chosen->GetMenu<FakeMenu>().Get(), menu.Get());
    EXPECT_EQ(chosen->GetItemIndex(), 2u);
}

TEST(NotificationParams, UpdateConditionsMovesTheCurrentIntoTheFormer)
{
    RCPtr<LConditionsParam> const record = LConditionsParam::Create(0, 0x1000, PointT<double>());
    // 0x1000 becomes the former word and 0x1001 the current one. Bit 0x1 went on, so focus was
    // received and changed. 0x1000 is set on both sides, so hover neither came in nor changed.
    record->UpdateConditions(0x1001, PointT<double>(1.5, 2.5));
    EXPECT_EQ(record->GetFormerConditions(), 0x1000u);
    EXPECT_EQ(record->GetConditions(), 0x1001u);
    EXPECT_EQ(record->GetDragStartPoint().x, 1.5);
    EXPECT_TRUE(record->RecievedKeyboardFocus());
    EXPECT_TRUE(record->IsKeyboardFocusChanged());
    EXPECT_FALSE(record->IsHoverIn());
    EXPECT_FALSE(record->IsHoverChanged());
}

// Every predicate against the four former/current states of its bit, with every other bit
// set on both sides so that no predicate reads a neighbour.
TEST(NotificationParams, ConditionPredicates)
{
    enum Kind { Changed, Gained, Lost };
    struct Case {
        char const* name;
        bool (LConditionsParam::*predicate)() const;
        ControlConditions bit;
        Kind kind;
    };
    using P = LConditionsParam;
    Case const cases[] = {
        {"IsKeyboardFocusChanged", &P::IsKeyboardFocusChanged, 0x1, Changed},
        {"ContainsKeyboardFocusChanged", &P::ContainsKeyboardFocusChanged, 0x2, Changed},
        {"MouseOverChanged", &P::MouseOverChanged, 0x4, Changed},
        {"IsCaptureChanged", &P::IsCaptureChanged, 0x8, Changed},
        {"IsLeftDragableChanged", &P::IsLeftDragableChanged, 0x10, Changed},
        {"IsMiddleDragableChanged", &P::IsMiddleDragableChanged, 0x20, Changed},
        {"IsRightDragableChanged", &P::IsRightDragableChanged, 0x40, Changed},
        {"IsLeftDraggingChanged", &P::IsLeftDraggingChanged, 0x80, Changed},
        {"IsMiddleDraggingChanged", &P::IsMiddleDraggingChanged, 0x100, Changed},
        {"IsRightDraggingChanged", &P::IsRightDraggingChanged, 0x200, Changed},
        {"IsEnabledChanged", &P::IsEnabledChanged, 0x400, Changed},
        {"IsVisibilityChanged", &P::IsVisibilityChanged, 0x800, Changed},
        {"IsHoverChanged", &P::IsHoverChanged, 0x1000, Changed},
        {"RecievedKeyboardFocus", &P::RecievedKeyboardFocus, 0x1, Gained},
        {"LostKeyboardFocus", &P::LostKeyboardFocus, 0x1, Lost},
        {"RecievedContainsKeyboardFocus", &P::RecievedContainsKeyboardFocus, 0x2, Gained},
        {"LostContainsKeyboardFocus", &P::LostContainsKeyboardFocus, 0x2, Lost},
        {"IsMouseIn", &P::IsMouseIn, 0x4, Gained},
        {"IsMouseOut", &P::IsMouseOut, 0x4, Lost},
        {"IsReleaseCapture", &P::IsReleaseCapture, 0x8, Lost},
        {"IsLeftDragableStart", &P::IsLeftDragableStart, 0x10, Gained},
        {"IsLeftDraggingStart", &P::IsLeftDraggingStart, 0x80, Gained},
        {"IsLeftDraggingEnd", &P::IsLeftDraggingEnd, 0x80, Lost},
        {"WasEnabled", &P::WasEnabled, 0x400, Gained},
        {"IsBecomingVisible", &P::IsBecomingVisible, 0x800, Gained},
        {"IsBecomingInvisible", &P::IsBecomingInvisible, 0x800, Lost},
        {"IsHoverIn", &P::IsHoverIn, 0x1000, Gained},
        {"IsHoverOut", &P::IsHoverOut, 0x1000, Lost},
    };
    // Guards against a row being dropped from the table.
    ASSERT_EQ(std::size(cases), 28u);
    // Covers all thirteen bits, 0x1 to 0x1000, that the predicates read.
    ControlConditions const all = 0x1FFF;
    for (Case const& c : cases) {
        for (int state = 0; state < 4; ++state) {
            // Bit 0 of state is the former value and bit 1 the current one, so states 0 to 3 are
            // off-off, on-off, off-on and on-on.
            bool const before = (state & 1) != 0, after = (state & 2) != 0;
            ControlConditions const others = all & ~c.bit;
            RCPtr<LConditionsParam> const record =
                LConditionsParam::Create(others | (before ? c.bit : 0), others | (after ? c.bit : 0), PointT<double>());
            // Changed means the bit differs between the two words, Gained means off before and on
            // after, and Lost is the reverse.
            bool const expected = c.kind == Changed  ? before != after
                                  : c.kind == Gained ? after && !before
                                                     : before && !after;
            EXPECT_EQ(((*record).*c.predicate)(), expected) << c.name << " before " << before << " after " << after;
        }
    }
}

TEST(NotificationParams, ReleasedPooledRecordIsReused)
{
    void* freed = nullptr;
    {
        RCPtr<LValueParam> const first = LValueParam::Create(0, 0);
        // dynamic_cast to void* gives the address of the whole object, which can differ from a
        // base pointer when bases are virtual.
        freed = dynamic_cast<void*>(first.Get());
    }
    unsigned long const blocks = RecordPool<LValueParam>::GetBlockCount();
    RCPtr<LValueParam> const second = LValueParam::Create(1, 1);
    // The second record reuses the first one's released memory, and the unchanged block count
    // shows no new block was taken.
    EXPECT_EQ(dynamic_cast<void*>(second.Get()), freed);
    EXPECT_EQ(RecordPool<LValueParam>::GetBlockCount(), blocks);
}

// A subclass that does not declare its own operator new inherits the pooled one with another
// size: it must come from the heap and go back there (ASan reports any other route).
class LargerValueParam : public LValueParam {
public:
    LargerValueParam() : LValueParam(0.5, 5.0) {}
    double extra[4] = {};
};

TEST(NotificationParams, SubclassOfAnotherSizeUsesTheHeap)
{
    unsigned long const blocks = RecordPool<LValueParam>::GetBlockCount();
    for (int i = 0; i < 3; ++i) {
        RCPtr<LValueParam> const larger(new LargerValueParam);
        EXPECT_EQ(larger->GetRangedValue(), 5.0);
    }
    // Three heap creations and releases leave the pool's block count unchanged.
    EXPECT_EQ(RecordPool<LValueParam>::GetBlockCount(), blocks);
}

}  // namespace
}  // namespace TQ
