/*
 * Checks how controls compute and apply their rectangles: the order of the steps in a rectangle
 * change, when repeated or unchanged layouts do nothing, how siblings placed after one another are
 * recomputed in a chain, and how docking, scrolling, coordinate conversion and top-control windows
 * behave. The helpers build and read only the X axis: Placed gives a descriptor an offset and
 * width, optionally after a named sibling, Relayout rewrites those two numbers on a live control,
 * and ChildSpans reads the results back. Count filters the log that all test controls share.
 * ActingControl runs one client callback as its rectangle is about to change, so the SiblingWalk
 * cases can alter the sibling list partway through a recompute.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "tests/TQFramework/ControlBase/ControlFixture.h"

namespace TQTest {
namespace {

using TQ::LayoutMinMaxSize;
using TQ::LayoutPosition;
using TQ::LayoutSize;
using TQ::LControl;
using TQ::PointT;
using TQ::RCPtr;
using TQ::RectT;
using TQ::SizeT;
namespace Result = TQ::Result;

using ControlGeometry = ControlFixture;

// Counts the log entries that begin with prefix. rfind with start 0 can only match at position 0,
// so "a:SetFocus" counts for "a:" but "ba:SetFocus" does not.
long Count(std::vector<std::string> const& events, std::string const& prefix)
{
    return std::count_if(events.begin(), events.end(),
                         [&](std::string const& event) { return event.rfind(prefix, 0) == 0; });
}

// Only the X rules, position[0] and size[0], are touched. The Y rules keep the defaults from
// ControlFixture::Descriptor.
RCPtr<TQ::LControlDescriptor> Placed(char const* name, double x, double width, char const* after = nullptr)
{
    RCPtr<TQ::LControlDescriptor> const descriptor = ControlFixture::Descriptor(name);
    LayoutPosition& position = descriptor->GetLayoutDescriptor()->position[0];
    if (after) {
        // A sibling reference with relative 1.0 measures from the sibling's far edge. For example,
        // a at 20 with width 10 puts a control placed 5 after it at 20 + 10 + 5 = 35.
        position.reference = LayoutPosition::kSibling;
        position.referenceName = after;
        position.relative = 1.0f;
    }
    position.absolute = x;
    descriptor->GetLayoutDescriptor()->size[0].absolute = width;
    return descriptor;
}

TEST_F(ControlGeometry, ARectangleChangeRunsItsStepsInOrder)
{
    RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("a"), Descriptor("b")}));
    root->SetRectInternal(PointT<double>(0, 0), SizeT<double>(100, 100));
    TestControl::SharedLog().clear();

    // The expected order is: the old rectangle is invalidated, each child hears of the resize, the
    // new rectangle is invalidated, and the control processes its own change last.
    EXPECT_EQ(root->SetRectInternal(PointT<double>(5, 5), SizeT<double>(120, 80)), Result::OK);
    std::vector<std::string> const& log = TestControl::SharedLog();
    std::vector<std::string> const expected = {"root:Invalidate(0,0,100,100)", "a:OnParentResized", "b:OnParentResized",
                                               "root:Invalidate(5,5,120,80)", "root:ProcessRectChange"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(root->GetRect(), RectT<double>(5, 5, 120, 80));

    // The same rectangle again: nothing happens.
    TestControl::SharedLog().clear();
    // A rectangle equal to the current one returns 1 and logs nothing, so callers can tell an
    // unchanged rectangle from a change.
    EXPECT_EQ(root->SetRectInternal(PointT<double>(5, 5), SizeT<double>(120, 80)), 1);
    EXPECT_TRUE(TestControl::SharedLog().empty());
}

TEST_F(ControlGeometry, SettingTheSameLayoutRecomputesNothingVisible)
{
    RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("a")}));
    root->SetRectInternal(PointT<double>(0, 0), SizeT<double>(100, 100));
    RCPtr<LControl> const a = root->GetChild("a");
    TestControl::SharedLog().clear();
    LayoutPosition position;
    LayoutSize size;
    a->GetLayout(0, position, size);
    // Writing back the layout just read answers 0, and the recompute that follows answers 1
    // without logging anything, because the rectangle it finds is the one already held.
    EXPECT_EQ(a->SetLayout(0, position, size), 0);
    EXPECT_EQ(a->CalculateControlRect(), 1);
    EXPECT_TRUE(TestControl::SharedLog().empty());
}

TEST_F(ControlGeometry, ResizingTellsEachChildOnceAndRecomputesItselfOnce)
{
    // The parent's minimum follows its children, so it recomputes itself after them.
    RCPtr<TQ::LControlDescriptor> const wide = Descriptor("wide");
    wide->GetLayoutDescriptor()->size[0] = LayoutSize{LayoutSize::kClient, "", 1.0f, 0};
    RCPtr<LControl> const root = Create(Descriptor("root", {wide, Descriptor("fixed")}));
    root->SetRectInternal(PointT<double>(0, 0), SizeT<double>(100, 50));
    TestControl::SharedLog().clear();
    root->SetRectInternal(PointT<double>(0, 0), SizeT<double>(200, 50));
    // The resize reaches each child once, and root processes its own change once, after the
    // children.
    EXPECT_EQ(Count(TestControl::SharedLog(), "wide:OnParentResized"), 1);
    EXPECT_EQ(Count(TestControl::SharedLog(), "fixed:OnParentResized"), 1);
    EXPECT_EQ(Count(TestControl::SharedLog(), "root:ProcessRectChange"), 1);
    EXPECT_EQ(root->GetChild("wide")->GetSize().width, 200);
}

TEST_F(ControlGeometry, FollowingSiblingsAreRecomputedAlongTheChain)
{
    RCPtr<LControl> const root = Create(Descriptor(
        "root", {Placed("first", 0, 10), Placed("second", 5, 10, "first"), Placed("third", 5, 10, "first")}));
    root->SetRectInternal(PointT<double>(0, 0), SizeT<double>(200, 50));
    RCPtr<LControl> const first = root->GetChild("first");
    TestControl::SharedLog().clear();

    LayoutPosition position;
    LayoutSize size;
    first->GetLayout(0, position, size);
    position.absolute = 20;
    first->SetLayout(0, position, size);
    // second and third both hang on first's far edge: 20 + 10 + 5 = 35.
    EXPECT_EQ(root->GetChild("second")->GetPosition().x, 35);
    EXPECT_EQ(root->GetChild("third")->GetPosition().x, 35);
    // The second changed and carried the chain on: the third moved once.
    EXPECT_EQ(Count(TestControl::SharedLog(), "third:ProcessRectChange"), 1);

    // A second that does not depend on the first stays put; the third is reached directly.
    RCPtr<LControl> const other = Create(
        Descriptor("other", {Placed("first", 0, 10), Placed("second", 50, 10), Placed("third", 5, 10, "first")}));
    other->SetRectInternal(PointT<double>(0, 0), SizeT<double>(200, 50));
    RCPtr<LControl> const otherFirst = other->GetChild("first");
    otherFirst->GetLayout(0, position, size);
    position.absolute = 20;
    otherFirst->SetLayout(0, position, size);
    // A second placed at a fixed 50 is not in first's chain, so moving first leaves it there.
    EXPECT_EQ(other->GetChild("second")->GetPosition().x, 50);
    EXPECT_EQ(other->GetChild("third")->GetPosition().x, 35);
}

// Gives a child's X rules new absolute parts: its offset and its width.
void Relayout(LControl& control, double x, double width)
{
    LayoutPosition position;
    LayoutSize size;
    // The current rules are read first, so the reference, name and relative part survive and a
    // chained child stays chained; only the absolute offset and width change.
    control.GetLayout(0, position, size);
    position.absolute = x;
    size.absolute = width;
    control.SetLayout(0, position, size);
}

// The children's X extents, in insertion order, as (left, width) pairs.
std::vector<std::pair<double, double>> ChildSpans(LControl& parent)
{
    std::vector<std::pair<double, double>> spans;
    // Index order through GetChildAt is insertion order, which the expected spans in the cases
    // follow.
    for (unsigned long i = 0; i < parent.GetChildCount(); ++i)
        spans.emplace_back(parent.GetChildAt(i)->GetRect().GetLeft(), parent.GetChildAt(i)->GetRect().width);
    return spans;
}

TEST_F(ControlGeometry, SiblingChainsEndWhereTheirRulesPutThem)
{
    using Spans = std::vector<std::pair<double, double>>;
    // a at 0, then b, c and d each 5 px after the far edge of the one before, all 10 wide.
    auto const chain = [] {
        return Descriptor("root", {Placed("a", 0, 10), Placed("b", 5, 10, "a"), Placed("c", 5, 10, "b"),
                                   Placed("d", 5, 10, "c")});
    };
    // b reaches 30 px past a's far edge.
    auto const sizedByPrevious = [] {
        RCPtr<TQ::LControlDescriptor> const b = Placed("b", 5, 0, "a");
        // The size refers to a's edge, not its width. With a at 0 and width 20, b starts at 25 and
        // ends at 20 + 30 = 50, so its width is 25 and c lands at 55.
        b->GetLayoutDescriptor()->size[0] = LayoutSize{LayoutSize::kSibling, "a", 1.0f, 30};
        return Descriptor("root", {Placed("a", 0, 10), b, Placed("c", 5, 10, "b")});
    };
    auto const dockedChain = [&] {
        RCPtr<TQ::LControlDescriptor> const root = chain();
        for (unsigned long i = 0; i < root->GetChildren().GetCount(); ++i)
            root->GetChildren()[i]->GetLayoutDescriptor()->position[0].docked = true;
        return root;
    };
    struct Case {
        char const* name;
        std::function<RCPtr<TQ::LControlDescriptor>()> tree;
        std::function<void(LControl&)> change;
        Spans expected;
        double rootWidth;
    } const cases[] = {
        {"fixed places", [] { return Descriptor("root", {Placed("a", 0, 10), Placed("b", 20, 10), Placed("c", 40, 10)}); },
         [](LControl& root) { Relayout(*root.GetChild("a"), 5, 10); }, {{5, 10}, {20, 10}, {40, 10}}, 20},
        {"each after the previous", chain, [](LControl& root) { Relayout(*root.GetChild("a"), 20, 10); },
         {{20, 10}, {35, 10}, {50, 10}, {65, 10}}, 20},
        {"hidden siblings in the chain", chain,
         [](LControl& root) {
             root.GetChild("b")->SetVisible(false);
             root.GetChild("d")->SetVisible(false);
             // b and d are hidden, yet the expected spans still give them places in the chain, and
             // c is still measured from b.
             Relayout(*root.GetChild("a"), 20, 10);
         },
         {{20, 10}, {35, 10}, {50, 10}, {65, 10}}, 20},
        {"a change in the middle", chain, [](LControl& root) { Relayout(*root.GetChild("c"), 10, 10); },
         {{0, 10}, {15, 10}, {35, 10}, {50, 10}}, 20},
        {"a size after the previous sibling", sizedByPrevious,
         [](LControl& root) { Relayout(*root.GetChild("a"), 0, 20); }, {{0, 20}, {25, 25}, {55, 10}}, 20},
        {"the parent's minimum follows the chain",
         [&] {
             RCPtr<TQ::LControlDescriptor> const root = chain();
             // With a minimum taken from the children, root's width becomes the children's span,
             // from 100 to 155, which is 55 rather than the 20 it is given.
             root->GetLayoutDescriptor()->minSize[0] = LayoutMinMaxSize{true, "Children", 1.0f, 0};
             return root;
         },
         [](LControl& root) { Relayout(*root.GetChild("a"), 100, 10); }, {{100, 10}, {115, 10}, {130, 10}, {145, 10}}, 55},
        {"docked in a scrolled parent", dockedChain,
         [](LControl& root) {
             // A scroll of 7 shifts every docked child by 7, so a at 20 lands at 27 and the chain
             // follows from there.
             root.SetClientScrollOffset(PointT<double>(7, 0));
             Relayout(*root.GetChild("a"), 20, 10);
         },
         {{27, 10}, {42, 10}, {57, 10}, {72, 10}}, 20},
    };
    RCPtr<LControl> const holder = Create(Descriptor("holder"));
    // The holder is wide enough, at 400, for every case's children; each case's root hangs under
    // it.
    holder->SetRectInternal(PointT<double>(0, 0), SizeT<double>(400, 50));
    for (Case const& c : cases) {
        RCPtr<TQ::LControlDescriptor> const tree = c.tree();
        // Every root is asked for width 20, so a root width other than 20 can only come from a
        // minimum rule.
        tree->GetLayoutDescriptor()->size[0].absolute = 20;  // as narrow as its own rules allow
        RCPtr<LControl> const root = Create(tree, holder);
        c.change(*root);
        EXPECT_EQ(ChildSpans(*root), c.expected) << c.name;
        EXPECT_EQ(root->GetRect().width, c.rootWidth) << c.name;
        // Detaching the root keeps the holder empty for the next case.
        root->SetParent(RCPtr<LControl>());
    }
}

char const* const kActingClass = "Test.Acting";

// Runs client code, once, as its rectangle is about to change.
class ActingControl : public TestControl {
public:
    using TestControl::TestControl;
    // dynamic_cast gives null for any control that is not an ActingControl.
    static ActingControl* Of(RCPtr<LControl> const& control) { return dynamic_cast<ActingControl*>(control.Get()); }

    // The callback is one-shot; ProcessPreRectChange empties it before running it.
    std::function<void()> beforeRectChange;

    void ProcessPreRectChange() override
    {
        TestControl::ProcessPreRectChange();
        // std::exchange empties the member before the call, so rectangle changes started by the
        // action reach this control again without running the action a second time.
        if (std::function<void()> const action = std::exchange(beforeRectChange, nullptr))
            action();
    }
};

class SiblingWalk : public ControlFixture {
protected:
    // Registering the class lets descriptors named kActingClass produce ActingControl instances
    // from this fixture's factory.
    SiblingWalk() { mFactory->RegisterControlClass(TQ::StringT<>(kActingClass), &LControl::Create<ActingControl>); }

    // A control of the acting class, placed as Placed places it.
    static RCPtr<TQ::LControlDescriptor> ActingPlaced(char const* name, double x, double width,
                                                      char const* after = nullptr)
    {
        RCPtr<TQ::LControlDescriptor> const descriptor =
            TQ::LControlDescriptor::Create(kActingClass, name, RCPtr<TQ::LControlDescriptor>());
        // Copies the layout Placed would give, so acting controls are placed exactly like plain
        // ones.
        descriptor->SetLayout(Placed(name, x, width, after)->GetLayoutDescriptor());
        return descriptor;
    }
};

// A change of "a" makes its parent recompute the later siblings in one walk; a sibling's client
// code changes the list on the way. Each remaining sibling still gets the place its rules give
// it: none is skipped, so none overlaps the one it follows.
TEST_F(SiblingWalk, TheWalkOverLaterSiblingsKeepsToItsSiblingWhenClientsChangeTheList)
{
    using Spans = std::vector<std::pair<double, double>>;
    struct Case {
        char const* what;
        char const* acting;  // whose client code runs as it is recomputed
        std::function<void(RCPtr<LControl> const& root)> client;
        std::vector<std::string> names;
        Spans expected;
    } const cases[] = {
        {"a sibling before the walk's place removed",
         "b",
         [](RCPtr<LControl> const& root) { root->GetChild("z")->SetParent(RCPtr<LControl>()); },
         {"a", "b", "c", "d"},
         {{20, 10}, {35, 10}, {50, 10}, {65, 10}}},
        {"a sibling after the walk's place removed",
         "b",
         [](RCPtr<LControl> const& root) { root->GetChild("d")->SetParent(RCPtr<LControl>()); },
         {"z", "a", "b", "c"},
         {{300, 10}, {20, 10}, {35, 10}, {50, 10}}},
        {"a sibling added",
         "b",
         [this](RCPtr<LControl> const& root) { Create(ActingPlaced("e", 5, 10, "d"), root); },
         {"z", "a", "b", "c", "d", "e"},
         {{300, 10}, {20, 10}, {35, 10}, {50, 10}, {65, 10}, {80, 10}}},
        {"an earlier sibling moved: the walk goes back to the one after it",
         "b",
         [](RCPtr<LControl> const& root) { Relayout(*root->GetChild("a"), 40, 10); },
         {"z", "a", "b", "c", "d"},
         {{300, 10}, {40, 10}, {55, 10}, {70, 10}, {85, 10}}},
        {"the sibling being recomputed removed",
         "c",
         [](RCPtr<LControl> const& root) { root->GetChild("c")->SetParent(RCPtr<LControl>()); },
         {"z", "a", "b", "d"},
         {{300, 10}, {20, 10}, {35, 10}, {65, 10}}},
    };
    for (Case const& row : cases) {
        // Labels any failure in the loop with the case's description.
        SCOPED_TRACE(row.what);
        // "c" follows "b" 5 px after it, "d" 20 px after it: 30 and 45 at first.
        RCPtr<LControl> const root = Create(
            Descriptor("root", {ActingPlaced("z", 300, 10), ActingPlaced("a", 0, 10), ActingPlaced("b", 5, 10, "a"),
                                ActingPlaced("c", 5, 10, "b"), ActingPlaced("d", 20, 10, "b")}));
        root->SetRectInternal(PointT<double>(0, 0), SizeT<double>(400, 50));
        LControl* const parent = root.Get();
        // The client code runs inside the recompute of the control named in acting, while its
        // parent is walking the siblings after a.
        ActingControl::Of(root->GetChild(row.acting))->beforeRectChange = [&row, parent] {
            row.client(RCPtr<LControl>(parent));
        };

        // Moving a to 20 starts the walk. Without interference b goes to 35, c to 50, and d to 25
        // + 20 + 20 = 65.
        Relayout(*root->GetChild("a"), 20, 10);
        EXPECT_EQ(Names(root, LControl::kInsertionOrder), row.names);
        EXPECT_EQ(ChildSpans(*root), row.expected);
    }
}

TEST_F(ControlGeometry, ShrinkingToNothingHandsTheFocusToTheParent)
{
    RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("a")}));
    root->SetRectInternal(PointT<double>(0, 0), SizeT<double>(100, 100));
    RCPtr<LControl> const a = root->GetChild("a");
    a->SetFocus(true);
    LayoutPosition position;
    LayoutSize size;
    a->GetLayout(0, position, size);
    size.absolute = 0;
    // A width of 0 leaves a unable to hold the focus, so the last event root records is taking the
    // focus.
    a->SetLayout(0, position, size);
    EXPECT_EQ(TestControl::Of(root)->events.back(), "SetFocus");
}

// Measuring the minimum size passes through size 0 without taking the focus away.
TEST_F(ControlGeometry, MeasuringTheMinimumKeepsTheFocusAndTheRectangle)
{
    RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("a", {Descriptor("inner")})}));
    root->SetRectInternal(PointT<double>(0, 0), SizeT<double>(100, 100));
    RCPtr<LControl> const a = root->GetChild("a");
    // Only Y gets a minimum, a fixed 12, so the minimum reads (0, 12): X has no minimum rule.
    a->GetLayoutDescriptor()->minSize[1] = LayoutMinMaxSize{false, "", 0, 12};
    a->GetChild("inner")->SetFocus(true);
    RectT<double> const before = a->GetRect();
    TestControl::SharedLog().clear();

    // The measurement must restore everything it touched. The checks below confirm the rectangle
    // is unchanged, no SetFocus was logged, and inner still has the focus.
    SizeT<double> const minimum = a->GetCurrentMinSize();
    EXPECT_EQ(minimum, SizeT<double>(0, 12));
    EXPECT_EQ(a->GetRect(), before);
    EXPECT_EQ(Count(TestControl::SharedLog(), "root:SetFocus"), 0);
    EXPECT_EQ(Count(TestControl::SharedLog(), "a:SetFocus"), 0);
    EXPECT_TRUE(a->GetChild("inner")->HasFocus());
}

TEST_F(ControlGeometry, LayoutSettersReportWhetherTheLayoutHoldsWhatWasGiven)
{
    RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("a")}));
    RCPtr<LControl> const a = root->GetChild("a");
    LayoutPosition position;
    LayoutSize size;
    a->GetLayout(1, position, size);
    // The four-argument form sets both axes and answers 0 when the layout now holds exactly what
    // was given.
    EXPECT_EQ(a->SetLayout(position, size, position, size), 0);
    LayoutSize notANumber = size;
    notANumber.relative = std::numeric_limits<float>::quiet_NaN();
    // A NaN is stored but never compares equal on reading back, so the setter answers 1.
    EXPECT_EQ(a->SetLayout(1, position, notANumber), 1);  // NaN never reads back equal
    // Only axes 0 and 1 exist.
    EXPECT_EQ(a->SetLayout(2, position, size), Result::InvalidArgument);

    LayoutMinMaxSize min{false, "", 0, 5}, max{true, "a", 0.5f, 0};
    EXPECT_EQ(a->SetMinMaxSize(0, min, max), 0);
    LayoutMinMaxSize readMin, readMax;
    EXPECT_EQ(a->GetMinMaxSize(0, readMin, readMax), Result::OK);
    EXPECT_TRUE(readMin == min && readMax == max);
    // Names count only where they refer.
    LayoutMinMaxSize const renamedSelf{false, "ignored", 0, 5};
    // min does not refer to anything, so its name takes no part in the comparison, and "ignored"
    // still compares equal.
    EXPECT_TRUE(renamedSelf == min);
}

TEST_F(ControlGeometry, DockTypes)
{
    struct Case {
        bool x, y;
        bool answers[6];  // DockType 0 .. 5
    };
    // Read across the rows: type 0 answers for X, 1 for Y, 2 for exactly one axis, 3 for both, and
    // 4 for either. Type 5 is false in all four cases.
    Case const cases[] = {
        {false, false, {false, false, false, false, false, false}},
        {true, false, {true, false, true, false, true, false}},
        {false, true, {false, true, true, false, true, false}},
        {true, true, {true, true, false, true, true, false}},
    };
    for (Case const& c : cases) {
        RCPtr<TQ::LControlDescriptor> const descriptor = Descriptor("d");
        descriptor->GetLayoutDescriptor()->position[0].docked = c.x;
        descriptor->GetLayoutDescriptor()->position[1].docked = c.y;
        RCPtr<LControl> const control = Create(descriptor);
        for (int type = 0; type < 6; ++type)
            EXPECT_EQ(control->IsDocked(type), c.answers[type]) << c.x << c.y << type;
    }
    // A control without a layout descriptor answers not docked.
    EXPECT_FALSE(Bare(RCPtr<LControl>(), "layoutless")->IsDocked(LControl::kDockedAny));
}

TEST_F(ControlGeometry, OnlyDockedChildrenFollowTheParentsScrolling)
{
    RCPtr<TQ::LControlDescriptor> const docked = Descriptor("docked");
    docked->GetLayoutDescriptor()->position[1].docked = true;
    RCPtr<LControl> const root = Create(Descriptor("root", {docked, Descriptor("loose")}));
    root->SetRectInternal(PointT<double>(0, 0), SizeT<double>(100, 100));
    TestControl::SharedLog().clear();
    // A vertical scroll recomputes only the child docked on Y; loose keeps its rectangle.
    root->SetClientScrollOffset(PointT<double>(0, 30));
    EXPECT_EQ(Count(TestControl::SharedLog(), "docked:ProcessRectChange"), 1);
    EXPECT_EQ(Count(TestControl::SharedLog(), "loose:ProcessRectChange"), 0);
}

TEST_F(ControlGeometry, CoordinatesConvertBothWays)
{
    // The frame's first two values put the client area 4 in from the left and 2 down from the top.
    // So inner sits at 10 + 4 + 3 = 17 across and 7 + 2 = 9 down.
    RCPtr<TQ::LControlDescriptor> const panel = WithLooks(Placed("panel", 10, 80), {FramedLook(4, 2, 6, 3)});
    panel->GetLayoutDescriptor()->position[1].absolute = 7;
    panel->AddChild(Placed("inner", 3, 20));
    RCPtr<LControl> const root = Create(Descriptor("root", {panel, Placed("side", 50, 10)}));
    root->SetRectInternal(PointT<double>(0, 0), SizeT<double>(100, 100));
    RCPtr<LControl> const inner = root->GetChild("panel")->GetChild("inner");
    RCPtr<LControl> const side = root->GetChild("side");

    // inner sits at 3 in the panel's client area, which starts 4 from the panel's edge at 10.
    EXPECT_EQ(inner->GetPositionRootCoordinates(), PointT<double>(17, 9));
    PointT<double> point(5, 6);
    side->ConvertCoordinates(inner, point);  // from inner's coordinates into side's
    // From inner to side: 5 + 17 - 50 = -28 across, and 6 + 9 - 0 = 15 down.
    EXPECT_EQ(point, PointT<double>(5 + 17 - 50, 6 + 9 - 0));
    inner->ConvertCoordinates(side, point);
    EXPECT_EQ(point, PointT<double>(5, 6));

    PointT<double> offset;
    inner->GetClientToWindowOffset(offset);
    EXPECT_EQ(offset, PointT<double>(17, 9));
    RectT<double> window, back;
    inner->ClientRectToWindowRect(RectT<double>(1, 1, 2, 2), window);
    EXPECT_EQ(window, RectT<double>(18, 10, 2, 2));
    inner->WindowRectToClientRect(window, back);
    EXPECT_EQ(back, RectT<double>(1, 1, 2, 2));
    // The panel's rectangle seen from inner's origin: 10 - 17 = -7 and 7 - 9 = -2.
    EXPECT_EQ(inner->GetParentRectSelfOuterCoordinates(), RectT<double>(-7, -2, 80, 40));
}

TEST_F(ControlGeometry, NotDockedChildrenBoundsAndTheirSentinel)
{
    RCPtr<TQ::LControlDescriptor> const docked = Placed("docked", 0, 500);
    docked->GetLayoutDescriptor()->position[0].docked = true;
    RCPtr<LControl> const onlyDocked = Create(Descriptor("onlyDocked", {docked}));
    // With only docked children nothing is gathered, so the result is an inverted rectangle. Left
    // and top sit at the 32-bit integer maximum, and right and bottom at its minimum.
    RectT<double> const sentinel = onlyDocked->CalcNotDockedChildrenRect();
    EXPECT_EQ(sentinel.GetLeft(), 2147483647.0);
    EXPECT_EQ(sentinel.GetTop(), 2147483647.0);
    EXPECT_EQ(sentinel.GetRight(), -2147483648.0);
    EXPECT_EQ(sentinel.GetBottom(), -2147483648.0);

    RCPtr<LControl> const mixed = Create(Descriptor("mixed", {Placed("a", 10, 20), Placed("b", 50, 5), docked}));
    mixed->SetRectInternal(PointT<double>(0, 0), SizeT<double>(100, 100));
    // The docked child is left out. a covers 10 to 30 and b covers 50 to 55, giving left 10 and
    // width 45.
    EXPECT_EQ(mixed->CalcNotDockedChildrenRect(), RectT<double>(10, 0, 45, 40));
}

TEST_F(ControlGeometry, TopControlResizesItsWindow)
{
    RCPtr<TQ::LControlDescriptor> const descriptor = Descriptor("top");
    descriptor->GetLayoutDescriptor()->size[0].absolute = 300;
    descriptor->GetLayoutDescriptor()->size[1].absolute = 200;
    RCPtr<LControl> const top = Create(descriptor);
    FakeWindowServices host(RectT<long>(40, 30, 10, 10));
    top->SetRootWindow(host.GetRootWindow());
    EXPECT_EQ(top->CalculateControlRect(), Result::OK);
    // The window keeps its corner at (40, 30) and takes the control's size of 300 by 200. The
    // control itself then sits at the origin of that window.
    EXPECT_EQ(host.GetScreenRect(), RectT<long>(40, 30, 300, 200));
    EXPECT_EQ(top->GetParentRectSelfOuterCoordinates(), RectT<double>(0, 0, 300, 200));

    // Without a window of its own an initialised top control keeps its rectangle.
    RCPtr<LControl> const orphan = Create(Descriptor("orphan"));
    // Both the control without a window and the control without a layout fail, and neither
    // rectangle is recomputed.
    EXPECT_EQ(orphan->CalculateControlRect(), Result::Fail);
    EXPECT_EQ(Bare(RCPtr<LControl>(), "layoutless")->CalculateControlRect(), Result::Fail);
}

TEST_F(ControlGeometry, ATopControlBeingBuiltIsMeasuredInTheApplicationsWindowTheActiveOneFirst)
{
    RCPtr<TQ::LControlDescriptor> const descriptor = Descriptor("popup");
    for (LayoutSize& size : descriptor->GetLayoutDescriptor()->size) {
        size.reference = LayoutSize::kClient;
        size.relative = 0.5f;
        size.absolute = 0;
    }
    // Half the client size in each direction; with no window to measure, the rectangle stays
    // empty.
    EXPECT_EQ(Create(descriptor)->GetRect(), RectT<double>()) << "no window at all";
    FakeWindowServices first(RectT<long>(0, 0, 400, 300));
    FakeWindowServices second(RectT<long>(0, 0, 200, 100));
    first.active = false;
    // With first inactive, the active second window of 200 by 100 gives 100 by 50.
    EXPECT_EQ(Create(descriptor)->GetSize(), SizeT<double>(100, 50)) << "the active window";
    second.active = false;
    // With neither active, the first window created, 400 by 300, gives 200 by 150.
    EXPECT_EQ(Create(descriptor)->GetSize(), SizeT<double>(200, 150)) << "none active: window 0";
}

}  // namespace
}  // namespace TQTest
