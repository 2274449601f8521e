/*
 * Tests how LControl turns layout rules into a control's rectangle and how it applies minimum and
 * maximum sizes. Position, Size and Limit fill the layout structs. ControlLayout's Calculate
 * passes one dimension's rules to the static CalculateControlRect against a framed parent, and the
 * root cases pass a null parent with a desktop rectangle, a window size and a mouse point.
 * ControlLimits builds a control with limit rules and calls CheckControlRectMin and
 * CheckControlRectMax. These adjust a position and size in place and return 1 when they changed
 * them and 0 when the rules already hold; a minimum it cannot reach gives Fail and leaves both
 * untouched.
 */
#include <cmath>
#include <limits>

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

LayoutPosition Position(int reference, float relative, double absolute, float anchor = 0.0f, char const* name = "")
{
    LayoutPosition position;
    position.reference = reference;
    position.relative = relative;
    position.absolute = absolute;
    position.anchor = anchor;
    position.referenceName = name;
    return position;
}

LayoutSize Size(int reference, float relative, double absolute, char const* name = "")
{
    LayoutSize size;
    size.reference = reference;
    size.relative = relative;
    size.absolute = absolute;
    size.referenceName = name;
    return size;
}

// otherControl is set only when a name is given. A null name leaves a plain absolute limit with an
// empty referenceName.
LayoutMinMaxSize Limit(double absolute, char const* name = nullptr, float relative = 0.0f)
{
    LayoutMinMaxSize limit;
    limit.otherControl = name != nullptr;
    limit.referenceName = name ? name : "";
    limit.relative = relative;
    limit.absolute = absolute;
    return limit;
}

// A parent 200 by 100 whose client area is inset 4, 2, 6, 3, with a sibling "s" at x 30, 40
// wide, as the reference of the cases.
class ControlLayout : public ControlFixture {
protected:
    // The sibling s is placed at client x 30 with width 40. The parent's rectangle is set
    // directly, so its client area is fixed before any case runs.
    void SetUp() override
    {
        ControlFixture::SetUp();
        RCPtr<TQ::LControlDescriptor> const sibling = Descriptor("s");
        sibling->GetLayoutDescriptor()->position[0] = Position(LayoutPosition::kClient, 0, 30);
        sibling->GetLayoutDescriptor()->size[0] = Size(LayoutSize::kSelf, 0, 40);
        mParent = Create(WithLooks(Descriptor("parent", {sibling}), {FramedLook(4, 2, 6, 3)}));
        mParent->SetRectInternal(PointT<double>(0, 0), SizeT<double>(200, 100));
    }

    // Dimension 1 gets fixed rules, so only dimension 0 varies. The desktop, window size and mouse
    // are left empty because a parent is given.
    RectT<double> Calculate(LayoutPosition const& position, LayoutSize const& size) const
    {
        RCPtr<TQ::LLayoutDescriptor> const layout = TQ::LLayoutDescriptor::Create();
        layout->position[0] = position;
        layout->size[0] = size;
        layout->position[1] = Position(LayoutPosition::kClient, 0, 0);
        layout->size[1] = Size(LayoutSize::kSelf, 0, 10);
        RectT<double> result;
        EXPECT_EQ(
            LControl::CalculateControlRect(layout, mParent, RectT<double>(), SizeT<double>(), PointT<double>(), result),
            Result::OK);
        return result;
    }

    RCPtr<LControl> mParent;
};

TEST_F(ControlLayout, ChildRectanglesFromTheirRules)
{
    // The inset framed look gives a client area 200 - 4 - 6 = 190 wide and 100 - 2 - 3 = 95 high,
    // at (4, 2).
    ASSERT_EQ(mParent->GetClientRect(-1), RectT<double>(4, 2, 190, 95));
    struct Case {
        char const* what;
        LayoutPosition position;
        LayoutSize size;
        double x, width;
    };
    // Results are in client coordinates. Parent-relative: 0.5 * 200 - 10 = 90, less the inset 4,
    // gives x 86. The far edge at 200 - 10 - 4 = 186 gives width 100. Centred: position 50 at
    // anchor 0.5 with the far edge at 110 is 60 from the centre, so width 120 and x -10. After s:
    // 30 + 40 + 5 = 75, and the far edge 30 + 40 + 100 = 170 gives width 95. Rounding: 10.4
    // becomes 10 and the far edge 20.6 becomes 21, so the width is 11.
    Case const cases[] = {
        {"parent-relative, client inset 4", Position(0, 0.5f, -10), Size(0, 1.0f, -10), 86, 100},
        {"centred on the position", Position(1, 0, 50, 0.5f), Size(1, 0, 110), -10, 120},
        {"far edge before the position", Position(1, 0, 50), Size(1, 0, 20), 50, 0},
        {"far edge before, anchored far", Position(1, 0, 50, 1.0f), Size(1, 0, 20), 20, 30},
        {"self size below zero", Position(1, 0, 50), Size(2, 0.5f, -5), 50, 0},
        {"self size anchored far", Position(1, 0, 50, 1.0f), Size(2, 0, 30), 20, 30},
        {"client-relative", Position(1, 0.5f, 0), Size(2, 0, 10), 95, 10},
        {"missing sibling measures from the client origin", Position(1, 0, 10), Size(3, 1.0f, 50, "nobody"), 10, 40},
        {"after a sibling, to beyond it", Position(2, 1.0f, 5, 0, "s"), Size(3, 1.0f, 100, "s"), 75, 95},
        {"missing sibling position", Position(2, 1.0f, 5, 0, "nobody"), Size(2, 0, 10), 5, 10},
        {"halves away from zero", Position(1, 0, 10.5), Size(2, 0, 10), 11, 10},
        {"edges rounded, size follows", Position(1, 0, 10.4), Size(2, 0, 10.2), 10, 11},
        {"negative half", Position(1, 0, -10.5), Size(2, 0, 10), -11, 10},
        {"anchor factor in single precision", Position(1, 0, 0, 0.1f), Size(1, 0, 9000000.2), -1000000, 10000001},
    };
    for (Case const& c : cases) {
        RectT<double> const rect = Calculate(c.position, c.size);
        EXPECT_EQ(rect.x, c.x) << c.what;
        EXPECT_EQ(rect.width, c.width) << c.what;
    }
}

TEST_F(ControlLayout, RootRectanglesFromTheScreenTheWindowAndTheMouse)
{
    // Root rules measure from this desktop rectangle, a 300 by 200 window and the mouse at (40,
    // 30).
    RectT<double> const desktop(-100, -50, 1280, 1024);  // the screen seen from the window
    struct Case {
        char const* what;
        LayoutPosition position;
        LayoutSize size;
        double x, width;
    };
    // Screen-relative: 0.5 * 1280, offset by the desktop's x of -100, gives 540. At the mouse: 1.0
    // * 40 + 5 = 45. To beyond the mouse: the far edge 40 + 20 = 60, from x 10, gives width 50.
    // Whole window: the far edge at 300 gives width 300.
    Case const cases[] = {
        {"screen-relative", Position(0, 0.5f, 0), Size(2, 0, 10), 540, 10},
        {"window-relative", Position(1, 0.5f, 0), Size(1, 0.5f, 0), 150, 0},
        {"at the mouse", Position(2, 1.0f, 5, 0, "x"), Size(2, 0, 10), 45, 10},
        {"to beyond the mouse", Position(1, 0, 10), Size(3, 1.0f, 20, "x"), 10, 50},
        {"whole window", Position(1, 0, 0), Size(1, 1.0f, 0), 0, 300},
    };
    for (Case const& c : cases) {
        RCPtr<TQ::LLayoutDescriptor> const layout = TQ::LLayoutDescriptor::Create();
        layout->position[0] = c.position;
        layout->size[0] = c.size;
        RectT<double> rect;
        EXPECT_EQ(LControl::CalculateControlRect(layout, RCPtr<LControl>(), desktop, SizeT<double>(300, 200),
                                                 PointT<double>(40, 30), rect),
                  Result::OK);
        EXPECT_EQ(rect.x, c.x) << c.what;
        EXPECT_EQ(rect.width, c.width) << c.what;
    }
    // With no layout descriptor the call returns InvalidArgument and leaves the result rectangle
    // as it was.
    RectT<double> untouched(1, 2, 3, 4);
    EXPECT_EQ(LControl::CalculateControlRect(TQ::ConstRCPtr<TQ::LLayoutDescriptor>(), RCPtr<LControl>(), desktop,
                                             SizeT<double>(), PointT<double>(), untouched),
              Result::InvalidArgument);
    EXPECT_EQ(untouched, RectT<double>(1, 2, 3, 4));
}

TEST_F(ControlLayout, DockedChildStaysInViewUnderScrolling)
{
    RCPtr<TQ::LControlDescriptor> const docked = Descriptor("docked");
    docked->GetLayoutDescriptor()->position[1] = Position(1, 0, 20);
    // Only docked differs between the two children; both are placed at client y 20.
    docked->GetLayoutDescriptor()->position[1].docked = true;
    RCPtr<TQ::LControlDescriptor> const loose = Descriptor("loose");
    loose->GetLayoutDescriptor()->position[1] = Position(1, 0, 20);
    RCPtr<LControl> const scroller = Create(Descriptor("scroller", {docked, loose}));
    scroller->SetRectInternal(PointT<double>(0, 0), SizeT<double>(100, 100));

    // After scrolling the content by 50, the docked child sits at 20 + 50 = 70 while the loose one
    // keeps its content position, 20.
    EXPECT_EQ(scroller->SetClientScrollOffset(PointT<double>(0, 50)), Result::OK);
    EXPECT_EQ(scroller->GetChild("docked")->GetPosition().y, 70);  // follows the scroll
    EXPECT_EQ(scroller->GetChild("loose")->GetPosition().y, 20);   // scrolls with the content
}

// The minimum and maximum rules on a control from x 0, 100 wide, 20 high.
class ControlLimits : public ControlFixture {
protected:
    // The limits and the anchor are written into the created control's own layout descriptor,
    // after Create.
    RCPtr<LControl> Limited(int dimension, LayoutMinMaxSize const& min, LayoutMinMaxSize const& max, float anchor,
                            std::initializer_list<RCPtr<TQ::LControlDescriptor>> children = {}, bool framed = false)
    {
        RCPtr<TQ::LControlDescriptor> const descriptor = Descriptor("limited", children);
        if (framed)
            WithLooks(descriptor, {FramedLook(4, 2, 6, 3)});
        RCPtr<LControl> const control = Create(descriptor);
        control->GetLayoutDescriptor()->minSize[dimension] = min;
        control->GetLayoutDescriptor()->maxSize[dimension] = max;
        control->GetLayoutDescriptor()->position[dimension].anchor = anchor;
        return control;
    }

    // Places a child at client x x with a fixed width, for limits that name it.
    static RCPtr<TQ::LControlDescriptor> Child(char const* name, double x, double width)
    {
        RCPtr<TQ::LControlDescriptor> const child = Descriptor(name);
        child->GetLayoutDescriptor()->position[0] = Position(LayoutPosition::kClient, 0, x);
        child->GetLayoutDescriptor()->size[0] = Size(LayoutSize::kSelf, 0, width);
        return child;
    }
};

TEST_F(ControlLimits, SelfMinimumAndMaximum)
{
    struct Case {
        char const* what;
        int dimension;
        LayoutMinMaxSize min, max;
        float anchor;
        double position, size;
        TQ::TQResult result;
        double newPosition, newSize;
    };
    // Minimum 30 with anchor 1: growing 20 to 30 keeps the far edge at 120, so the position moves
    // from 100 to 90. Maximum 100 with anchor 0.5: the width shrinks from 150 to 100 and the
    // centre stays at 75, so the position becomes 25.
    Case const cases[] = {
        {"minimum grows around the far anchor", 1, Limit(30), Limit(0), 1.0f, 100, 20, 1, 90, 30},
        {"minimum already met", 1, Limit(10), Limit(0), 1.0f, 100, 20, 0, 100, 20},
        {"maximum 0 never limits", 0, Limit(0), Limit(0), 0.0f, 0, 150, 0, 0, 150},
        {"maximum keeps the near edge", 0, Limit(0), Limit(100), 0.0f, 0, 150, 1, 0, 100},
        {"maximum keeps the centre", 0, Limit(0), Limit(100), 0.5f, 0, 150, 1, 25, 100},
    };
    for (Case const& c : cases) {
        RCPtr<LControl> const control = Limited(c.dimension, c.min, c.max, c.anchor);
        PointT<double> position;
        SizeT<double> size(10, 10);
        position[c.dimension] = c.position;
        size[c.dimension] = c.size;
        // Both checks run on the same position and size, the minimum first and then the maximum.
        TQ::TQResult const min = control->CheckControlRectMin(position, size);
        TQ::TQResult const max = control->CheckControlRectMax(position, size);
        // A case counts as changed when either check returns 1.
        EXPECT_EQ(min == 1 || max == 1 ? 1 : 0, c.result) << c.what;
        EXPECT_EQ(position[c.dimension], c.newPosition) << c.what;
        EXPECT_EQ(size[c.dimension], c.newSize) << c.what;
    }
}

TEST_F(ControlLimits, MaximumNamingAChild)
{
    struct Case {
        float anchor;
        double relative, absolute;
        double newPosition, newSize;
    };
    // The child "edge" ends at 0 + 80 = 80. With anchor 0.5 the position moves by 10, half the 20
    // by which the far edge overshoots 80, and the width is cut to 70 so the far edge reaches 80.
    // With anchor 0 the position stays and the width becomes 80.
    Case const cases[] = {
        {0.5f, 1.0, 0, 10, 70},  // the far edge lands on 80, the centre stays near
        {0.0f, 1.0, 0, 0, 80},
        // A maximum edge of 1 or less is applied like the others: the far edge lands on it.
        {0.0f, 0.0, 1, 0, 1},
        {0.0f, 0.0, 0.4, 0, 0},
    };
    for (Case const& c : cases) {
        RCPtr<LControl> const control = Limited(0, Limit(0), Limit(c.absolute, "edge", static_cast<float>(c.relative)),
                                                c.anchor, {Child("edge", 0, 80)});
        PointT<double> position(0, 0);
        SizeT<double> size(100, 20);
        EXPECT_EQ(control->CheckControlRectMax(position, size), 1);
        EXPECT_EQ(position.x, c.newPosition);
        EXPECT_EQ(size.width, c.newSize);
    }
    // A control that already ends before the edge is left alone.
    RCPtr<LControl> const control = Limited(0, Limit(0), Limit(0, "edge", 1.0f), 0.0f, {Child("edge", 0, 80)});
    PointT<double> position(0, 0);
    SizeT<double> size(50, 20);
    // A width of 50 ends before 80, so the check returns 0 and changes nothing.
    EXPECT_EQ(control->CheckControlRectMax(position, size), 0);
    EXPECT_EQ(size.width, 50);
    EXPECT_EQ(control->GetCurrentMaxSize().width, 0);  // a named maximum reports none
}

TEST_F(ControlLimits, MinimumOfAllChildrenAddsTheFrame)
{
    struct Case {
        double secondEnd;
        double newSize;
    };
    // Framed look: 10 pixels of frame across.
    Case const cases[] = {{120, 130}, {80, 110}};
    for (Case const& c : cases) {
        // The minimum names "Children" with relative 1.0. Only the second child's end varies: it
        // ends at 120 in the first case and at 80 in the second.
        RCPtr<LControl> const control = Limited(0, Limit(0, "Children", 1.0f), Limit(0), 0.0f,
                                                {Child("a", 0, 60), Child("b", c.secondEnd - 40, 40)}, true);
        control->SetRectInternal(PointT<double>(0, 0), SizeT<double>(100, 20));
        PointT<double> position(0, 0);
        SizeT<double> size(100, 20);
        control->CheckControlRectMin(position, size);
        EXPECT_EQ(position.x, 0);
        // With anchor 0 the position stays at 0 while the width grows.
        EXPECT_EQ(size.width, c.newSize);
    }
}

TEST_F(ControlLimits, MinimumNamingAChildThatTheAnchorCannotReach)
{
    // The minimum edge lies 30 before the child's start, so before the control's own start;
    // with anchor 0 the control cannot grow backwards.
    RCPtr<LControl> const control = Limited(0, Limit(-30, "edge", 0.0f), Limit(0), 0.0f, {Child("edge", 10, 20)});
    PointT<double> position(50, 0);
    SizeT<double> size(100, 20);
    // An unreachable minimum fails and leaves both position and size as they were.
    EXPECT_EQ(control->CheckControlRectMin(position, size), Result::Fail);
    EXPECT_EQ(position.x, 50);
    EXPECT_EQ(size.width, 100);
}

TEST_F(ControlLimits, TextThatExpandsRaisesTheSelfMinimum)
{
    mMeasurer->SetFontHeight(15, -12, 3);
    struct Case {
        char const* what;
        int overflowX, overflowY;
        double maxWidth;
        double width, height;
    };
    // overflowX and overflowY choose how text beyond the control is treated. Only the non-zero
    // values make the label grow, and with 2 on x the width stays 20 while the height grows.
    Case const cases[] = {
        {"clipped text does not size", 0, 0, 0, 20, 10},
        {"expanding text", 1, 1, 0, 100, 15},
        {"expanding up to the maximum, then wrapped", 1, 1, 40, 40, 60},
        {"wrapped text grows in height", 2, 1, 0, 20, 60},
    };
    for (Case const& c : cases) {
        RCPtr<TQ::LControlDescriptor> const descriptor = WithLooks(Descriptor("label"), {FramedLook(0, 0, 0, 0)});
        descriptor->GetLayoutDescriptor()->textOverflowX = c.overflowX;
        descriptor->GetLayoutDescriptor()->textOverflowY = c.overflowY;
        RCPtr<LControl> const label = Create(descriptor);
        label->SetControlText("aa bb cc d");
        label->GetLayoutDescriptor()->maxSize[0] = Limit(c.maxWidth);
        // The label is given a 20 by 10 rectangle before measuring, so clipped text keeps exactly
        // that size.
        label->SetRectInternal(PointT<double>(0, 0), SizeT<double>(20, 10));
        PointT<double> position;
        SizeT<double> size(20, 10);
        label->CheckControlRectMin(position, size);
        label->CheckControlRectMax(position, size);
        EXPECT_EQ(size.width, c.width) << c.what;
        // When the width changed, the rectangle is set to the new width before the second pass, so
        // the height is measured at the width just chosen.
        if (c.overflowY != 0 && c.width != 20)
            label->SetRectInternal(position, SizeT<double>(size.width, 10));
        PointT<double> again;
        SizeT<double> height(size.width, 10);
        // A second minimum pass starting from height 10 gives the height the text needs at that
        // width.
        label->CheckControlRectMin(again, height);
        EXPECT_EQ(height.height, c.height) << c.what;
    }
}

}  // namespace
}  // namespace TQTest
