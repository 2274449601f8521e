#include <string>

#include "TQFramework/Controls/Splitter.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"

namespace TQTest {
namespace {

using TQ::LayoutPosition;
using TQ::LayoutSize;
using TQ::LControl;
using TQ::LSplitterBase;
using TQ::PointT;
using TQ::RCPtr;

constexpr unsigned long kSizeWECursor = 11;
constexpr unsigned long kSizeNSCursor = 12;

// A container with the children given; as the window's root control it fills the window's 640
// by 480.
std::string Top(char const* name, std::string const& children)
{
    return std::string("<SubControl Class=\"Test.Screen\" Name=\"") + name +
           R"(" XPositionToControl="Screen" YPositionToControl="Screen" XSizeToControl="Self" XSizeAbs="640"
              YSizeToControl="Self" YSizeAbs="480"><Skin Name="screen" LookList="one"/>)" +
           children + "</SubControl>";
}

// A child whose layout attributes are given; 100 high at the top for a vertical split.
std::string Child(char const* className, char const* name, std::string const& layout,
                  std::string const& other = R"(YSizeToControl="Self" YSizeAbs="100")")
{
    return std::string("<SubControl Class=\"") + className + "\" Name=\"" + name + "\" " + layout + " " + other +
           R"(><Skin Name="c" LookList="fourteen"/></SubControl>)";
}

// "left" laid out by `leftLayout`, the splitter at its right edge (6 wide), "right" from the
// splitter to 10 short of the container's right edge, with `rightLimits`.
std::string LeftSplitterRight(char const* name, std::string const& leftLayout, std::string const& rightLimits)
{
    return Top(name, Child("Test.Part", "left", leftLayout) +
                         Child("Framework.SplitterV", "splitter",
                               R"(XPositionToControl="left" XPositionRel="1" XSizeToControl="Self" XSizeAbs="6")") +
                         Child("Test.Part", "right",
                               R"(XPositionToControl="splitter" XPositionRel="1" XSizeToControl="Client" XSizeRel="1"
                                  XSizeAbs="-10" )" + rightLimits));
}

// "left" 200 wide from 10 (at least 50), the splitter at its right edge (210, 6 wide), "right"
// from the splitter to 10 short of the container's right edge (414 wide, at least 100).
std::string const kVertical = LeftSplitterRight(
    "vertical", R"(XPositionAbs="10" XSizeToControl="Self" XSizeAbs="200" XMinSizeAbs="50")", R"(XMinSizeAbs="100")");

// The same without a sibling before the splitter, which stands at 100 of the container.
std::string const kFree =
    Top("free", Child("Framework.SplitterV", "splitter", R"(XPositionAbs="100" XSizeToControl="Self" XSizeAbs="6")") +
                    Child("Test.Part", "right",
                          R"(XPositionToControl="splitter" XPositionRel="1" XSizeToControl="Client" XSizeRel="1"
                             XSizeAbs="-10" XMinSizeAbs="50")"));

// Both sides are held at their minimums (300 and 330), more than the container allows: "left"
// asks for 100 and gets 300, "right" gets 330 where 324 are left.
std::string const kCrossed = LeftSplitterRight(
    "crossed", R"(XSizeToControl="Self" XSizeAbs="100" XMinSizeAbs="300")", R"(XMinSizeAbs="330")");

// As "vertical", with "right" at most 450 wide.
std::string const kCapped =
    LeftSplitterRight("capped", R"(XPositionAbs="10" XSizeToControl="Self" XSizeAbs="200" XMinSizeAbs="50")",
                      R"(XMinSizeAbs="100" XMaxSizeAbs="450")");

// As "vertical", with "left" 30 % of the client area wide instead of 200.
std::string const kRelative = LeftSplitterRight(
    "relative", R"(XPositionAbs="10" XSizeToControl="Client" XSizeRel="0.3" XMinSizeAbs="50")", R"(XMinSizeAbs="100")");

// "top" 100 high from 10 (at least 40), the bar at its bottom edge (110, 4 high), "bottom" below
// it to the container's bottom edge.
std::string const kHorizontal =
    Top("horizontal",
        Child("Test.Part", "top", R"(YPositionAbs="10" YSizeToControl="Self" YSizeAbs="100" YMinSizeAbs="40")",
              R"(XSizeToControl="Self" XSizeAbs="300")") +
            Child("Framework.SplitterH", "splitter",
                  R"(YPositionToControl="top" YPositionRel="1" YSizeToControl="Self" YSizeAbs="4")",
                  R"(XSizeToControl="Self" XSizeAbs="300")") +
            Child("Test.Part", "bottom",
                  R"(YPositionToControl="splitter" YPositionRel="1" YSizeToControl="Client" YSizeRel="1"
                     YSizeAbs="0" YMinSizeAbs="20")",
                  R"(XSizeToControl="Self" XSizeAbs="300")"));

class SplitterTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        TestControl::Register(*mFactory, {"Test.Screen", "Test.Part"});
        mApp->cursorHandles["UI_CURSOR_SIZE_WE"] = kSizeWECursor;
        mApp->cursorHandles["UI_CURSOR_SIZE_NS"] = kSizeNSCursor;
        LoadSkin(kVertical + kFree + kCrossed + kCapped + kRelative + kHorizontal);
    }

    RCPtr<LSplitterBase> Open(char const* top)
    {
        mTop = CreateTop(top);
        return !mTop ? RCPtr<LSplitterBase>() : As<LSplitterBase>(mTop->GetChild("splitter"));
    }

    double X(char const* child) const { return mTop->GetChild(child)->GetPosition().x; }
    double Width(char const* child) const { return mTop->GetChild(child)->GetSize().width; }


    static LayoutPosition PositionOf(RCPtr<LControl> const& control, int dimension)
    {
        LayoutPosition position;
        LayoutSize size;
        control->GetLayout(dimension, position, size);
        return position;
    }

    RCPtr<LControl> mTop;
};

TEST_F(SplitterTest, TheResizedSiblingsMinimumAndTheLinkedSiblingsMinimumLimitTheDrag)
{
    RCPtr<LSplitterBase> const splitter = Open("vertical");
    ASSERT_TRUE(!!splitter);
    ASSERT_EQ(X("splitter"), 210);
    ASSERT_EQ(Width("right"), 414);
    PointT<long> const grab(213, 50);  // 3 px into the bar
    PressLeft(grab);
    MoveMouse(grab - PointT<long>(300, 0));
    EXPECT_EQ(splitter->GetMinimumPosition(), 60);
    EXPECT_EQ(splitter->GetMaximumPosition(), 524);
    EXPECT_EQ(X("splitter"), 60);  // not below: "left" keeps its 50
    EXPECT_EQ(Width("left"), 50);
    EXPECT_EQ(X("right"), 66);
    EXPECT_EQ(Width("right"), 564);

    MoveMouse(grab + PointT<long>(500, 0));
    EXPECT_EQ(X("splitter"), 524);  // "right" keeps its 100
    EXPECT_EQ(Width("left"), 514);
    EXPECT_EQ(X("right"), 530);
    EXPECT_EQ(Width("right"), 100);

    MoveMouse(grab + PointT<long>(20, 0));
    EXPECT_EQ(X("splitter"), 230);
    EXPECT_EQ(Width("left"), 220);
    ReleaseLeft(grab + PointT<long>(20, 0));
    EXPECT_EQ(X("splitter"), 230);
}

// The limits start from the sibling's size, not from its absolute size part (0 here), which
// held the bar 50 px right of where it was grabbed and never let it back.
TEST_F(SplitterTest, ASiblingSizedRelativelyIsResizedFromTheSizeItHas)
{
    RCPtr<LSplitterBase> const splitter = Open("relative");
    ASSERT_TRUE(!!splitter);
    double const start = X("splitter");
    double const width = Width("left");
    ASSERT_EQ(start, 10 + width);
    PointT<long> const grab(static_cast<long>(start) + 3, 50);
    PressLeft(grab);
    MoveMouse(grab - PointT<long>(20, 0));
    EXPECT_EQ(splitter->GetMinimumPosition(), 60);
    EXPECT_EQ(X("splitter"), start - 20);
    EXPECT_EQ(Width("left"), width - 20);
    MoveMouse(grab + PointT<long>(30, 0));
    EXPECT_EQ(X("splitter"), start + 30);
    EXPECT_EQ(Width("left"), width + 30);
    ReleaseLeft(grab + PointT<long>(30, 0));
    EXPECT_EQ(X("splitter"), start + 30);
    EXPECT_EQ(X("right"), start + 36);
}

TEST_F(SplitterTest, ThePositionIsAbsoluteDuringTheDragAndRefersToTheSiblingAfterIt)
{
    RCPtr<LSplitterBase> const splitter = Open("vertical");
    ASSERT_TRUE(!!splitter);
    PointT<long> const grab(212, 50);
    PressLeft(grab);
    MoveMouse(grab - PointT<long>(40, 0));
    LayoutPosition during = PositionOf(splitter, 0);
    EXPECT_EQ(during.reference, LayoutPosition::kClient);
    EXPECT_EQ(during.relative, 0.0f);
    EXPECT_EQ(during.absolute, 170);
    ReleaseLeft(grab - PointT<long>(40, 0));

    LayoutPosition const after = PositionOf(splitter, 0);
    EXPECT_EQ(after.reference, LayoutPosition::kSibling);
    EXPECT_EQ(after.referenceName.Narrow(), "left");
    EXPECT_EQ(after.relative, 1.0f);
    EXPECT_EQ(after.absolute, 0);

    // A later change of the sibling carries the splitter and what follows it along.
    RCPtr<LControl> const left = mTop->GetChild("left");
    LayoutPosition position;
    LayoutSize size;
    left->GetLayout(0, position, size);
    EXPECT_EQ(size.absolute, 160);
    size.absolute = 120;
    left->SetLayout(0, position, size);
    EXPECT_EQ(X("splitter"), 130);
    EXPECT_EQ(X("right"), 136);
}

TEST_F(SplitterTest, ASplitterWithoutASiblingIsLimitedByTheLinkedSiblingsAndTheContainer)
{
    RCPtr<LSplitterBase> const splitter = Open("free");
    ASSERT_TRUE(!!splitter);
    PointT<long> const grab(103, 50);
    PressLeft(grab);
    MoveMouse(grab + PointT<long>(700, 0));
    EXPECT_EQ(X("splitter"), 574);  // "right": 524 wide, at least 50
    EXPECT_EQ(Width("right"), 50);
    MoveMouse(grab - PointT<long>(500, 0));
    EXPECT_EQ(X("splitter"), 0);  // the container's edge
    EXPECT_EQ(Width("right"), 624);
    ReleaseLeft(grab - PointT<long>(500, 0));
    EXPECT_EQ(PositionOf(splitter, 0).reference, LayoutPosition::kClient);
    EXPECT_EQ(X("splitter"), 0);
}

// Both sides at their minimums: the limits meet (or cross), and the splitter may go neither left
// nor right of where it is.
TEST_F(SplitterTest, CrossedLimitsKeepTheSplitterWhereItIs)
{
    RCPtr<LSplitterBase> const splitter = Open("crossed");
    ASSERT_TRUE(!!splitter);
    ASSERT_EQ(X("splitter"), 300);
    ASSERT_EQ(Width("right"), 330);
    PointT<long> const grab(302, 50);
    PressLeft(grab);
    for (long const dx : {1, -30, 45, -200, 250}) {
        MoveMouse(grab + PointT<long>(dx, 0));
        EXPECT_EQ(X("splitter"), 300) << dx;
        EXPECT_EQ(Width("left"), 300) << dx;
        EXPECT_EQ(splitter->GetLastDragOffset().x, 0) << dx;
    }
    EXPECT_GE(splitter->GetMinimumPosition(), splitter->GetMaximumPosition());
    ReleaseLeft(grab);
    EXPECT_EQ(X("splitter"), 300);
}

// A linked sibling's maximum limits the direction in which it grows.
TEST_F(SplitterTest, ALinkedSiblingsMaximumStopsItGrowing)
{
    RCPtr<LSplitterBase> const splitter = Open("capped");
    ASSERT_TRUE(!!splitter);
    PointT<long> const grab(213, 50);
    PressLeft(grab);
    ASSERT_EQ(Width("right"), 414);
    MoveMouse(grab - PointT<long>(300, 0));
    EXPECT_EQ(X("splitter"), 174);
    EXPECT_EQ(Width("right"), 450);
    MoveMouse(grab + PointT<long>(500, 0));
    EXPECT_EQ(X("splitter"), 524);
    EXPECT_EQ(Width("right"), 100);
    ReleaseLeft(grab + PointT<long>(500, 0));
}

TEST_F(SplitterTest, AHorizontalSplitterMovesAlongYOnly)
{
    RCPtr<LSplitterBase> const splitter = Open("horizontal");
    ASSERT_TRUE(!!splitter);
    EXPECT_EQ(splitter->GetOrientation(), LSplitterBase::kHorizontal);
    ASSERT_EQ(splitter->GetPosition().y, 110);
    PointT<long> const grab(150, 111);
    PressLeft(grab);
    MoveMouse(grab + PointT<long>(40, -200));
    EXPECT_EQ(splitter->GetPosition(), PointT<double>(0, 50));
    EXPECT_EQ(mTop->GetChild("top")->GetSize().height, 40);
    EXPECT_EQ(mTop->GetChild("bottom")->GetPosition().y, 54);
    MoveMouse(grab + PointT<long>(0, 500));
    EXPECT_EQ(splitter->GetPosition().y, 456);  // "bottom" keeps its 20
    ReleaseLeft(grab + PointT<long>(0, 500));
}

TEST_F(SplitterTest, EachOrientationShowsItsSizingCursor)
{
    struct Case {
        char const* top;
        PointT<long> over;
        unsigned long cursor;
    };
    Case const cases[] = {{"vertical", PointT<long>(212, 50), kSizeWECursor},
                          {"horizontal", PointT<long>(150, 111), kSizeNSCursor}};
    for (Case const& c : cases) {
        ASSERT_TRUE(!!Open(c.top)) << c.top;
        MoveMouse(PointT<long>(390, 290));
        MoveMouse(c.over);
        EXPECT_EQ(mWindow->cursor, c.cursor) << c.top;
    }
}

TEST_F(SplitterTest, TheLooksFollowHoverDragAndTheEnabledState)
{
    RCPtr<LSplitterBase> const splitter = Open("vertical");
    ASSERT_TRUE(!!splitter);
    PointT<long> const grab(212, 50);
    MoveMouse(PointT<long>(300, 250));
    EXPECT_EQ(splitter->GetActiveLookIndex(), 0);
    MoveMouse(grab);
    EXPECT_EQ(splitter->GetActiveLookIndex(), 1);
    PressLeft(grab);  // the press gives it the focus: 3 more
    ASSERT_TRUE(splitter->HasFocus());
    EXPECT_EQ(splitter->GetActiveLookIndex(), 3);  // held, not yet dragged
    MoveMouse(grab + PointT<long>(2, 0));
    EXPECT_EQ(splitter->GetActiveLookIndex(), 5);
    MoveMouse(grab + PointT<long>(2, 100));  // the bar follows in X only: the pointer left it
    EXPECT_EQ(splitter->GetActiveLookIndex(), 4);
    ReleaseLeft(grab + PointT<long>(2, 100));
    EXPECT_EQ(splitter->GetActiveLookIndex(), 3);
    splitter->SetEnabled(false);
    EXPECT_EQ(splitter->GetActiveLookIndex(), 6);
    splitter->SetEnabled(true);
    EXPECT_EQ(splitter->GetActiveLookIndex(), 0);
}

}  // namespace
}  // namespace TQTest
