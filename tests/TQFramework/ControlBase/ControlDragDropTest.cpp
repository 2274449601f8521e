// A control's drag of itself, driven through the root window's mouse entry points: moving it
// in its parent, resizing it by its edges, the parent's auto-scroll near its edges, dropping
// it on other controls (the cursors and the target's hooks in order), scrolling its content.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TQFramework/Application/Cursors.h"
#include "TQFramework/ControlBase/Control.h"
#include "tests/TQFramework/ControlBase/ControlFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::PointT;
using TQ::RCPtr;
using TQ::RectT;
using TQ::StringT;
namespace Result = TQ::Result;

// Class names that SetUp registers for the two test control types; Of() puts them into
// descriptors, so the factory builds a DraggedControl or a DropTargetControl.
char const* const kDraggedClass = "Test.Dragged";
char const* const kTargetClass = "Test.DropTarget";

// Handles that SetUp gives to the application's arrow, drop-move and no-drop cursor names, so the
// fake host's numeric cursor can be compared with them and labelled by CursorName.
constexpr unsigned long kArrowCursor = 10, kDropMoveCursor = 11, kNoDropCursor = 12;

// Turns a handle into the label that the drop hooks append; any other value, such as the 0
// recorded when no fixture is up, prints as its number.
std::string CursorName(unsigned long cursor)
{
    switch (cursor) {
    case kArrowCursor: return "DEFAULT";
    case kDropMoveCursor: return "DROP_MOVE";
    case kNoDropCursor: return "NO_DROP";
    default: return std::to_string(cursor);
    }
}

// The cursor the platform window shows now, for the hooks to record.
unsigned long* sShownCursor = nullptr;

// Takes up a drag type and direction when its left button becomes dragable, as the control
// library's draggable controls do.
class DraggedControl : public TestControl {
public:
    using TestControl::TestControl;

    // Read only in ProcessConditionChange; the default kDragNone makes even a dragable press move
    // nothing, and Dragged() overwrites both fields right after creation.
    LControl::DragType dragType = kDragNone;
    LControl::DragDirection dragDirection = 0;

    // Applies the stored drag type only when the new conditions include LeftDragable; any other
    // condition change leaves the drag setup as it is.
    void ProcessConditionChange(RCPtr<TQ::LConditionsParam> const& conditions) override
    {
        if (conditions->GetConditions() & TQ::Condition::LeftDragable)
            SetDragType(dragType, dragDirection);
    }
    // Each call adds one entry to the control's events, which lets a test count drag moves, for
    // example one per idle pass of the parent's auto-scroll.
    void ProcessDragMove(RCPtr<TQ::LPointWithModifiersParam> const&) override { Record("ProcessDragMove"); }
};

// A control that may take drops; it records the hooks with the cursor shown at the time.
class DropTargetControl : public TestControl {
public:
    using TestControl::TestControl;

    // With takesDrops false a drop passes on to an ancestor; scrollDirections holds drag edge
    // flags such as kDragRightEdge, and with 0 the target never auto-scrolls.
    bool takesDrops = true;
    unsigned long scrollDirections = 0;

    bool IsDropTarget(RCPtr<LControl> const&) const override { return takesDrops; }
    unsigned long GetDropTargetScrollableDirections(RCPtr<LControl> const&) const override
    {
        return scrollDirections;
    }
    void OnDropIn(RCPtr<LControl> const& dragged) override { Hook("OnDropIn", dragged); }
    void OnDropOver(RCPtr<LControl> const& dragged, PointT<double> const&) override { Hook("OnDropOver", dragged); }
    void OnDropOut(RCPtr<LControl> const& dragged) override { Hook("OnDropOut", dragged); }
    // Records the hook first and then always accepts, so the log shows the cursor in force when
    // the drop was taken.
    TQ::TQResult AcceptDrop(RCPtr<LControl> const& dragged) override
    {
        Hook("AcceptDrop", dragged);
        return Result::OK;
    }

private:
    // Builds an entry from the hook name, the dragged control's name and the shown cursor; the
    // tests expect it in the shared log as, for example, "area:OnDropIn(item) DROP_MOVE".
    void Hook(std::string const& name, RCPtr<LControl> const& dragged)
    {
        // Reads the host's cursor at the moment of the call, so the entry shows whether the
        // framework changed the cursor before or after the hook.
        Record(name + "(" + dragged->GetName().Narrow() + ") " + CursorName(sShownCursor ? *sShownCursor : 0));
    }
};

class DragDrop : public ControlFixture {
protected:
    // The control classes are registered before any control is created, and the cursor map is set
    // before the window exists.
    void SetUp() override
    {
        // The base fixture supplies mFactory and mApp, which the lines below use.
        ControlFixture::SetUp();
        mFactory->RegisterControlClass(StringT<>(kDraggedClass), &LControl::Create<DraggedControl>);
        mFactory->RegisterControlClass(StringT<>(kTargetClass), &LControl::Create<DropTargetControl>);
        mApp->cursorHandles = {{TQ::Cursors::ARROW.Narrow(), kArrowCursor},
                               {TQ::Cursors::DROP_MOVE.Narrow(), kDropMoveCursor},
                               {TQ::Cursors::NO_DROP.Narrow(), kNoDropCursor}};
        // A 400 by 300 window; the root control spans it, so 400 is the right edge that the drag
        // clamp and the auto-scroll zone refer to.
        mHost = std::make_unique<FakeWindowServices>(RectT<long>(0, 0, 400, 300));
        // Set only after mHost exists; the hooks dereference it at call time.
        sShownCursor = &mHost->cursor;
        mWindow = mHost->GetRootWindow();
        mWindow->SetRootControl(Create(Looking(Descriptor("root"))));
    }
    // Clears the global pointer so that no later hook reads the cursor of a host that is about to
    // be destroyed.
    void TearDown() override { sShownCursor = nullptr; }

    // Gives a descriptor one FramedLook built with all-zero arguments; every control in these
    // tests is made with it, and the tests' numbers treat a control's rect in the root as window
    // coordinates.
    static RCPtr<TQ::LControlDescriptor> Looking(RCPtr<TQ::LControlDescriptor> const& descriptor)
    {
        return WithLooks(descriptor, {FramedLook(0, 0, 0, 0)});
    }
    // A descriptor of the given class and name, with no parent descriptor and a fresh layout that
    // Place fills in later.
    static RCPtr<TQ::LControlDescriptor> Of(char const* className, char const* name)
    {
        RCPtr<TQ::LControlDescriptor> const descriptor =
            TQ::LControlDescriptor::Create(className, name, RCPtr<TQ::LControlDescriptor>());
        descriptor->SetLayout(TQ::LLayoutDescriptor::Create());
        return Looking(descriptor);
    }

    // A control with looks at a place of its parent's client area.
    RCPtr<LControl> Add(RCPtr<LControl> const& parent, char const* className, char const* name,
                        RectT<double> const& rect)
    {
        // Create attaches the control under parent, and Place then overrides its layout.
        RCPtr<LControl> const control = Create(Of(className, name), parent);
        Place(control, rect);
        return control;
    }
    // For dimension 0 (x) and 1 (y), sets an absolute position and an absolute size referred to
    // the control itself, keeping the other fields read back by GetLayout; a rect (100, 100, 40,
    // 40) gives position 100 and size 40 in both.
    static void Place(RCPtr<LControl> const& control, RectT<double> const& rect)
    {
        for (int dimension = 0; dimension < 2; ++dimension) {
            TQ::LayoutPosition position;
            TQ::LayoutSize size;
            control->GetLayout(dimension, position, size);
            position.absolute = dimension == 0 ? rect.x : rect.y;
            size.reference = TQ::LayoutSize::kSelf;
            size.absolute = dimension == 0 ? rect.width : rect.height;
            control->SetLayout(dimension, position, size);
        }
    }
    // A child of the root whose drag type and direction take effect through
    // ProcessConditionChange, so storing them after creation is early enough for the press that
    // follows.
    RCPtr<LControl> Dragged(char const* name, RectT<double> const& rect, LControl::DragType type,
                            LControl::DragDirection direction)
    {
        RCPtr<LControl> const control = Add(Root(), kDraggedClass, name, rect);
        // A dynamic_cast to a reference throws std::bad_cast if the factory built another class.
        auto& dragged = dynamic_cast<DraggedControl&>(*control);
        dragged.dragType = type;
        dragged.dragDirection = direction;
        return control;
    }
    RCPtr<LControl> Root() { return mWindow->GetRootControl(); }

    // Both clocks of the application move on.
    void Tick(std::uint32_t milliseconds)
    {
        mApp->AdvanceClock(milliseconds);
        mApp->timeMSecs += milliseconds;
    }
    // The mouse in window coordinates; each event comes 10 ms after the one before.
    void Press(PointT<long> const& point)
    {
        Tick(10);
        mHost->mouse = point;
        mHost->buttons = TQ::MouseButtons::Left;
        mWindow->OnMouseButton(TQ::MouseTypePress, TQ::MouseButtons::Left, 0, point);
    }
    // With milliseconds 0 the move falls in the same millisecond as the event before it, and
    // content scrolling ignores such a move.
    void Move(PointT<long> const& point, std::uint32_t milliseconds = 10)
    {
        Tick(milliseconds);
        mHost->mouse = point;
        mWindow->OnMouseMove(point, 0);
    }
    void Release(PointT<long> const& point)
    {
        Tick(10);
        mHost->mouse = point;
        // The buttons go to None before the event, as with the press, so the host already shows
        // them released while the release is handled.
        mHost->buttons = TQ::MouseButtons::None;
        mWindow->OnMouseButton(TQ::MouseTypeRelease, TQ::MouseButtons::Left, 0, point);
    }
    // The idle calls of one second.
    void RunIdleForOneSecond()
    {
        Tick(1000);
        mApp->PerformPeriodicOperations(true);
    }

    std::unique_ptr<FakeWindowServices> mHost;
    RCPtr<TQ::LRootWindow> mWindow;
};

TEST_F(DragDrop, AMoveInXOnlyKeepsTheGrabbedPointInTheParent)
{
    // The item spans 100..140 in x; the press at 110 grabs it 10 pixels in from its left edge.
    RCPtr<LControl> const item = Dragged("item", RectT<double>(100, 100, 40, 40), LControl::kDragMove, LControl::kDragX);
    Press(PointT<long>(110, 110));
    // The mouse moves 40 right and 60 down; only x follows, so x = 100 + 40 = 140, while the drag
    // offset keeps both components.
    Move(PointT<long>(150, 170));
    EXPECT_EQ(item->GetRect(), RectT<double>(140, 100, 40, 40));
    EXPECT_EQ(item->GetLastDragOffset(), PointT<double>(40, 60));

    // The grabbed point stops at the parent's right edge (400) and left edge (0).
    Move(PointT<long>(1000, 120));
    // The grabbed point is held at 400, so x = 400 - 10 = 390.
    EXPECT_EQ(item->GetRect(), RectT<double>(390, 100, 40, 40));
    Move(PointT<long>(-50, 120));
    // Here the grabbed point is held at 0, so x = 0 - 10 = -10, and the offset runs from the press
    // (110, 110) to the held point (0, 120): (-110, 10).
    EXPECT_EQ(item->GetRect(), RectT<double>(-10, 100, 40, 40));
    EXPECT_EQ(item->GetLastDragOffset(), PointT<double>(-110, 10));
    Release(PointT<long>(-50, 120));
    // The release neither moves the control back nor pulls it into the parent.
    EXPECT_EQ(item->GetRect(), RectT<double>(-10, 100, 40, 40));
}

TEST_F(DragDrop, ADragOfTypeNoneLeavesTheControlWhereItIs)
{
    // ProcessConditionChange sets a drag type of none, so the moves below leave the rect
    // unchanged.
    RCPtr<LControl> const item = Dragged("item", RectT<double>(100, 100, 40, 40), LControl::kDragNone, LControl::kDragX);
    Press(PointT<long>(110, 110));
    Move(PointT<long>(150, 170));
    Release(PointT<long>(150, 170));
    EXPECT_EQ(item->GetRect(), RectT<double>(100, 100, 40, 40));
}

TEST_F(DragDrop, ResizingMovesTheDraggedEdgeAndKeepsAtLeastOnePixel)
{
    struct Case {
        char const* name;
        LControl::DragDirection edges;
        PointT<long> moveBy;
        RectT<double> rect;
    };
    // Every case presses at (120, 120) on a 40 by 40 item at (100, 100); moved by 100, the left
    // edge would pass the right edge at 140, so it stops at 139 for a width of 1, and with both X
    // edges only the right one follows the mouse: 40 + 10 = 50.
    Case const cases[] = {
        {"left edge +10", LControl::kDragLeftEdge, {10, 0}, {110, 100, 30, 40}},
        {"left edge past the right one", LControl::kDragLeftEdge, {100, 0}, {139, 100, 1, 40}},
        {"right edge -10", LControl::kDragRightEdge, {-10, 0}, {100, 100, 30, 40}},
        {"right edge past the left one", LControl::kDragRightEdge, {-100, 0}, {100, 100, 1, 40}},
        {"both X edges: the right one", LControl::kDragLeftEdge | LControl::kDragRightEdge, {10, 0}, {100, 100, 50, 40}},
        {"top edge +10", LControl::kDragTopEdge, {0, 10}, {100, 110, 40, 30}},
        {"top edge past the bottom one", LControl::kDragTopEdge, {0, 100}, {100, 139, 40, 1}},
        {"bottom edge +10", LControl::kDragBottomEdge, {0, 10}, {100, 100, 40, 50}},
        {"left and top edges", LControl::kDragLeftEdge | LControl::kDragTopEdge, {5, 7}, {105, 107, 35, 33}},
    };
    // SCOPED_TRACE names the failing case; each case makes a fresh item, and UnParent removes it
    // so that the next item is the only one under the root.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RCPtr<LControl> const item = Dragged("item", RectT<double>(100, 100, 40, 40), LControl::kDragResize, c.edges);
        Press(PointT<long>(120, 120));
        Move(PointT<long>(120, 120) + c.moveBy);
        EXPECT_EQ(item->GetRect(), c.rect);
        Release(PointT<long>(120, 120) + c.moveBy);
        item->UnParent();
    }
}

TEST_F(DragDrop, NearTheParentsEdgeTheParentScrollsFasterTheDeeperThePoint)
{
    // kDragMoveScrollingParent in X only, so only dimension 0 of the root may auto-scroll.
    RCPtr<LControl> const item =
        Dragged("item", RectT<double>(100, 100, 40, 40), LControl::kDragMoveScrollingParent, LControl::kDragX);
    Press(PointT<long>(110, 110));
    // At x 200 the point is 200 pixels from either edge, well outside the 30-pixel zone.
    Move(PointT<long>(200, 110));  // the middle of the parent
    EXPECT_FALSE(Root()->IsAutoScrollInProgress(0));

    // 20 pixels from the right edge: 10 into the 30-pixel zone, (10 + 1) x 15 pixels a second.
    Move(PointT<long>(380, 110));
    ASSERT_TRUE(Root()->IsAutoScrollInProgress(0));
    // Dimension 1 stays still because Y is not a direction of this drag.
    EXPECT_FALSE(Root()->IsAutoScrollInProgress(1));
    RunIdleForOneSecond();
    EXPECT_EQ(Root()->GetClientScrollOffset().x, 165.0);

    // Beyond the edge the clamp holds the grabbed point: no scrolling.
    Move(PointT<long>(500, 110));
    EXPECT_FALSE(Root()->IsAutoScrollInProgress(0));
    Release(PointT<long>(500, 110));
    // After the release the root holds no idle requests, so the auto-scroll has given up its idle
    // registration.
    EXPECT_EQ(Root()->GetIdleRequestCount(), 0);
}

TEST_F(DragDrop, TheReleaseStopsTheParentsAutoScroll)
{
    Dragged("item", RectT<double>(100, 100, 40, 40), LControl::kDragMoveScrollingParent, LControl::kDragX);
    Press(PointT<long>(110, 110));
    Move(PointT<long>(380, 110));
    ASSERT_TRUE(Root()->IsAutoScrollInProgress(0));
    Release(PointT<long>(380, 110));
    // The release alone, without a move out of the zone, ends the auto-scroll.
    EXPECT_FALSE(Root()->IsAutoScrollInProgress(0));
}

TEST_F(DragDrop, TheParentsAutoScrollCarriesTheControlOnUnderAStillMouse)
{
    RCPtr<LControl> const item =
        Dragged("item", RectT<double>(100, 100, 40, 40), LControl::kDragMoveScrollingParent, LControl::kDragX);
    Press(PointT<long>(110, 110));
    Move(PointT<long>(380, 110));
    // The point at 380 is held 10 pixels in, so the item's left edge is at 370.
    EXPECT_EQ(item->GetRect(), RectT<double>(370, 100, 40, 40));
    // Cleared so that the count below covers only what the idle pass causes.
    std::vector<std::string>& events = dynamic_cast<TestControl&>(*item).events;
    events.clear();

    // The content scrolls 165 pixels under the mouse; the grabbed point stays under it.
    RunIdleForOneSecond();
    ASSERT_EQ(Root()->GetClientScrollOffset().x, 165.0);
    // In the parent's content the item moves with the offset, 370 + 165 = 535, while in root
    // coordinates it stays at 370 under the mouse, which has not moved.
    EXPECT_EQ(item->GetRect(), RectT<double>(535, 100, 40, 40));
    EXPECT_EQ(item->GetPositionRootCoordinates(), PointT<double>(370, 100));
    EXPECT_EQ(std::count(events.begin(), events.end(), "ProcessDragMove"), 1);
    Release(PointT<long>(380, 110));
}

TEST_F(DragDrop, AQuickReleaseFlingsTheContentAndALateOneDoesNot)
{
    struct Case {
        char const* name;
        std::uint32_t pauseBeforeRelease;
        bool flings;
    };
    // Release always comes 10 ms after the event before it; the pause adds 100 ms to that in the
    // second case.
    Case const cases[] = {{"released 10 ms after the last move", 0, true}, {"released after a pause", 100, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RCPtr<LControl> const content =
            Dragged("content", RectT<double>(50, 50, 200, 200), LControl::kDragContentScroll, LControl::kDragX);
        content->SetClientScrollOffset(PointT<double>(500, 0));
        Press(PointT<long>(200, 100));
        // The one-pixel move starts the drag, as in the content-scroll test below, so the next
        // move is timed as a drag move.
        Move(PointT<long>(199, 100));
        Move(PointT<long>(169, 100));  // 30 pixels in 10 ms: 3000 pixels a second
        Tick(c.pauseBeforeRelease);
        Release(PointT<long>(169, 100));
        EXPECT_EQ(content->IsAutoScrollInProgress(0), c.flings);
        // The drag is in X only, so there is no fling in Y.
        EXPECT_FALSE(content->IsAutoScrollInProgress(1));
        // Removes the content so that each case starts with only the root's children from SetUp.
        content->UnParent();
    }
}

TEST_F(DragDrop, WithoutMinimumDeltaTheDragStartsAtThePress)
{
    RCPtr<LControl> const item = Dragged("item", RectT<double>(100, 100, 40, 40), LControl::kDragMove, LControl::kDragX);
    // With a minimum delta of 0 the press itself starts the drag.
    ASSERT_EQ(item->SetMinDragDelta(0), Result::OK);
    // TestControl::Of gives access to the events; they are cleared so that back() below is what
    // the press caused.
    TestControl::Of(item)->events.clear();
    Press(PointT<long>(110, 110));
    EXPECT_TRUE(item->IsLeftDragging());
    EXPECT_EQ(TestControl::Of(item)->events.back(), "ProcessDragMove");
    // The drag has begun but the mouse has not moved, so the rect stays.
    EXPECT_EQ(item->GetRect(), RectT<double>(100, 100, 40, 40));
    Release(PointT<long>(110, 110));
}

TEST_F(DragDrop, TheBaseClassAllowsScrollingFromZeroUpAndRefusesDrops)
{
    RCPtr<LControl> const item = Dragged("item", RectT<double>(100, 100, 40, 30), LControl::kDragMove, LControl::kDragX);
    // The limits start at the origin and have a very large width and height.
    EXPECT_EQ(Root()->GetDragOverScrollableLimits(item), RectT<double>(0, 0, 4503599627370496.0, 4503599627370496.0));
    // The scrollable rect is the control's own size at the origin, here 40 by 30.
    EXPECT_EQ(item->GetScrollableRect(), RectT<double>(0, 0, 40, 30));
    EXPECT_EQ(Root()->AcceptDrop(item), Result::Fail);
    EXPECT_FALSE(Root()->IsDropTarget(item));
    EXPECT_EQ(Root()->GetDropTargetScrollableDirections(item), 0u);
}

class DropOnTargets : public DragDrop {
protected:
    void SetUp() override
    {
        DragDrop::SetUp();
        // area covers x 200..400 and y 0..200 of the window; inner, at (20, 20) in area's client
        // space, covers 220..320 and 20..120.
        mArea = Add(Root(), kTargetClass, "area", RectT<double>(200, 0, 200, 200));
        mInner = Add(mArea, kTargetClass, "inner", RectT<double>(20, 20, 100, 100));
        // inner refuses drops, so a drop over it goes to area.
        Target(mInner).takesDrops = false;
        // kDragMoveWithDrop moves the item and looks for drop targets under it, in both X and Y.
        mItem = Dragged("item", RectT<double>(10, 250, 20, 20), LControl::kDragMoveWithDrop,
                        LControl::kDragX | LControl::kDragY);
        // Cleared so that each test sees only the hooks of its own drag.
        TestControl::SharedLog().clear();
    }
    static DropTargetControl& Target(RCPtr<LControl> const& control)
    {
        return dynamic_cast<DropTargetControl&>(*control);
    }
    // The drop hooks in order, without other events.
    static std::vector<std::string> DropHooks()
    {
        std::vector<std::string> hooks;
        for (std::string const& event : TestControl::SharedLog()) {
            if (event.find("Drop") != std::string::npos)
                hooks.push_back(event);
        }
        return hooks;
    }

    RCPtr<LControl> mArea, mInner, mItem;
};

TEST_F(DropOnTargets, OverANonTargetTheAncestorThatTakesDropsBecomesTheTarget)
{
    // The press grabs the item 5 pixels in from its top-left corner at (10, 250).
    Press(PointT<long>(15, 255));
    Move(PointT<long>(250, 50));  // over "inner", inside "area"
    // Both hooks already see DROP_MOVE, so the cursor changed before OnDropIn; a move into a
    // target gives OnDropIn and then OnDropOver.
    EXPECT_EQ(DropHooks(), (std::vector<std::string>{"area:OnDropIn(item) DROP_MOVE", "area:OnDropOver(item) DROP_MOVE"}));
    EXPECT_EQ(mHost->cursor, kDropMoveCursor);
    EXPECT_TRUE(mItem->IsTopmost());  // drawn and hit-tested above the others while it moves

    TestControl::SharedLog().clear();
    // Staying over the same target gives only OnDropOver.
    Move(PointT<long>(260, 60));
    EXPECT_EQ(DropHooks(), (std::vector<std::string>{"area:OnDropOver(item) DROP_MOVE"}));
}

TEST_F(DropOnTargets, LeavingEveryTargetStopsTheTargetsScrollAndShowsNoDrop)
{
    // Lets area auto-scroll when the drop point comes near its right edge.
    Target(mArea).scrollDirections = LControl::kDragRightEdge;
    Press(PointT<long>(15, 255));
    // 10 pixels short of area's right edge at 400.
    Move(PointT<long>(390, 100));  // within 30 pixels of the area's right edge
    ASSERT_TRUE(mArea->IsAutoScrollInProgress(0));

    TestControl::SharedLog().clear();
    Move(PointT<long>(100, 100));
    EXPECT_FALSE(mArea->IsAutoScrollInProgress(0));
    // OnDropOut still sees DROP_MOVE; NO_DROP is shown only after it.
    EXPECT_EQ(DropHooks(), (std::vector<std::string>{"area:OnDropOut(item) DROP_MOVE"}));
    EXPECT_EQ(mHost->cursor, kNoDropCursor);
}

TEST_F(DropOnTargets, AReleaseOverATargetShowsTheDefaultCursorThenAcceptsAndLeaves)
{
    Press(PointT<long>(15, 255));
    // Over area, below inner.
    Move(PointT<long>(250, 150));
    TestControl::SharedLog().clear();
    Release(PointT<long>(250, 150));

    // The cursor goes back to the arrow before AcceptDrop, and OnDropOut follows the accept.
    EXPECT_EQ(DropHooks(),
              (std::vector<std::string>{"area:AcceptDrop(item) DEFAULT", "area:OnDropOut(item) DEFAULT"}));
    EXPECT_FALSE(mItem->IsTopmost());  // it clipped to its parent before the drag, and does again
    // Left where the last move put it, in the parent's content.
    EXPECT_EQ(mItem->GetRect(), RectT<double>(245, 145, 20, 20));
    TQ::LayoutPosition position;
    TQ::LayoutSize size;
    mItem->GetLayout(0, position, size);
    // The dropped item stays undocked in X.
    EXPECT_FALSE(position.docked);
}

TEST_F(DropOnTargets, UnderATopmostControlThatTakesNoDropTheSearchGoesOnBeneathIt)
{
    // popup, a later child of the root covering 220..280 and 30..90, refuses drops and does not
    // clip to its parent.
    RCPtr<LControl> const popup = Add(Root(), kTargetClass, "popup", RectT<double>(220, 30, 60, 60));
    Target(popup).takesDrops = false;
    popup->SetClipsToParent(false);
    Press(PointT<long>(15, 255));
    Move(PointT<long>(250, 50));  // over the popup, which lies over "area"
    EXPECT_EQ(DropHooks(), (std::vector<std::string>{"area:OnDropIn(item) DROP_MOVE", "area:OnDropOver(item) DROP_MOVE"}));
    // Neither the popup nor the dragged item is left transparent to hit testing once the search is
    // over.
    EXPECT_FALSE(popup->IsTransparentToGetControlFromPoint());
    EXPECT_FALSE(mItem->IsTransparentToGetControlFromPoint());
}

TEST_F(DropOnTargets, AMoveOverNoTargetShowsNoDrop)
{
    Press(PointT<long>(15, 255));
    Move(PointT<long>(100, 100));
    // The point is over the root outside area, and the root takes no drops, so no hook runs.
    EXPECT_TRUE(DropHooks().empty());
    EXPECT_EQ(mHost->cursor, kNoDropCursor);
    Release(PointT<long>(100, 100));
    EXPECT_EQ(mHost->cursor, kArrowCursor);
    // 100 - 5 in both: without a target the item stays where the last move left it.
    EXPECT_EQ(mItem->GetRect(), RectT<double>(95, 95, 20, 20));
}

TEST_F(DragDrop, ContentScrollFollowsTheMouseButNotWithinOneMillisecond)
{
    RCPtr<LControl> const content =
        Dragged("content", RectT<double>(50, 50, 200, 200), LControl::kDragContentScroll, LControl::kDragX);
    // Offset 100, so the scroll has room to go down.
    content->SetClientScrollOffset(PointT<double>(100, 0));
    Press(PointT<long>(100, 100));
    // The press captures the mouse before any drag starts.
    ASSERT_TRUE(content->IsMouseCaptured());
    Move(PointT<long>(101, 100));  // the drag starts
    ASSERT_TRUE(content->IsLeftDragging());
    Move(PointT<long>(130, 100));
    // The mouse is 30 to the right of the press, so the offset is 100 - 30 = 70.
    EXPECT_EQ(content->GetClientScrollOffset().x, 70.0);  // the mouse to the right, the offset down
    PointT<double> const offset = content->GetLastDragOffset();

    // No time passes, so neither the offset nor the drag offset changes.
    Move(PointT<long>(150, 100), 0);  // in the same millisecond as the move before
    EXPECT_EQ(content->GetClientScrollOffset().x, 70.0);
    EXPECT_EQ(content->GetLastDragOffset(), offset);

    Move(PointT<long>(150, 130));  // Y is not a direction of this drag
    // The offset follows the 50-pixel X move since the press, 100 - 50 = 50, and its Y stays 0
    // despite the 30 pixels down.
    EXPECT_EQ(content->GetClientScrollOffset(), PointT<double>(50, 0));
    Release(PointT<long>(150, 130));
}

}  // namespace
}  // namespace TQTest
