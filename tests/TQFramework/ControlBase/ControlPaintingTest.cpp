// Painting a control tree through a root window into a recording renderer: the order of the
// drawing steps, the clips they run under, the topmost controls drawn last, invalidation that
// climbs the tree and the offscreen surface of a scrolling control.
#include <algorithm>
#include <memory>

#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Renderer/AutoClip.h"
#include "tests/TQFramework/ControlBase/ControlFixture.h"
#include "tests/support/RecordingRenderer.h"

namespace TQTest {
namespace {

using TQ::CRgnLight;
using TQ::LControl;
using TQ::LControlDescriptor;
using TQ::LRootWindow;
using TQ::PointT;
using TQ::RCPtr;
using TQ::RectT;
using TQ::SizeT;
namespace Result = TQ::Result;

// Class name under which SetUp registers PaintProbe; every Probe descriptor uses it.
char const* const kProbeClass = "Test.PaintProbe";

// Marks its dynamic content in the renderer's record, with the control's name.
class PaintProbe : public TestControl {
public:
    using TestControl::TestControl;

    // Runs before the control's children are drawn.
    TQ::TQResult DrawDynamicContent(RCPtr<TQ::LRenderer> const& renderer) override
    {
        Mark(renderer, "dynamic");
        return Result::OK;
    }
    // Runs after the control's children are drawn, so its mark closes the control's span in the
    // record.
    TQ::TQResult DrawDynamicContentPostChildren(RCPtr<TQ::LRenderer> const& renderer) override
    {
        Mark(renderer, "post");
        return Result::OK;
    }

private:
    void Mark(RCPtr<TQ::LRenderer> const& renderer, char const* step)
    {
        // The cast holds because every renderer in these tests is the fixture's RecordingRenderer.
        static_cast<RecordingRenderer&>(*renderer).Mark(std::string(step) + ":" + GetName().Narrow());
    }
};

class ControlPainting : public ControlFixture {
protected:
    // The probe class is registered before any descriptor is built; host and context share
    // mRenderer over the same 200 by 100 window rectangle.
    void SetUp() override
    {
        ControlFixture::SetUp();
        mFactory->RegisterControlClass(TQ::StringT<>(kProbeClass), &LControl::Create<PaintProbe>);
        mHost = std::make_unique<FakeWindowServices>(RectT<long>(0, 0, 200, 100), RCPtr<TQ::LRenderer>(mRenderer));
        mWindow = mHost->GetRootWindow();
        mRenderer->InitRenderContextInfo(RectT<long>(0, 0, 200, 100), nullptr, false, mContext);
    }

    // A probe at (x, y) of its parent's client area, of that size.
    static RCPtr<LControlDescriptor> Probe(char const* name, double x, double y, double width, double height,
                                           std::initializer_list<RCPtr<LControlDescriptor>> children = {})
    {
        RCPtr<LControlDescriptor> const descriptor =
            LControlDescriptor::Create(kProbeClass, name, RCPtr<LControlDescriptor>());
        // The layout is created before the children are added, and its absolute fields are filled
        // once the children are in place; index 0 is x or width, index 1 is y or height.
        descriptor->SetLayout(TQ::LLayoutDescriptor::Create());
        for (RCPtr<LControlDescriptor> const& child : children)
            descriptor->AddChild(child);
        TQ::LLayoutDescriptor& layout = *descriptor->GetLayoutDescriptor();
        layout.position[0].absolute = x;
        layout.position[1].absolute = y;
        layout.size[0].absolute = width;
        layout.size[1].absolute = height;
        // A control draws its children through its looks: a look that draws nothing itself.
        return WithLooks(descriptor, {TQ::LLookDescriptor::Create("plain")});
    }
    // Lifts the control out of its parent's clip and gives it a z-order; such controls are drawn
    // after the rest of the tree.
    static RCPtr<LControlDescriptor> Topmost(RCPtr<LControlDescriptor> const& descriptor, int zOrder)
    {
        descriptor->GetLayoutDescriptor()->clipToParent = false;
        descriptor->GetLayoutDescriptor()->zOrder = zOrder;
        return descriptor;
    }

    // The tree becomes the window's content.
    RCPtr<LControl> Install(RCPtr<LControlDescriptor> const& descriptor)
    {
        RCPtr<LControl> const root = Create(descriptor);
        mWindow->SetRootControl(root);
        return root;
    }

    // A paint of the platform window over the area (window coordinates); the calls made.
    std::vector<std::string> Paint(RectT<long> const& area)
    {
        CRgnLight region;
        region.AddRect(area);
        return Paint(region);
    }
    // Both recorded lists are cleared first, so the calls returned, and the marks and states read
    // afterwards, belong to this paint alone.
    std::vector<std::string> Paint(CRgnLight const& region)
    {
        mRenderer->calls.clear();
        mRenderer->log.clear();
        mRenderer->RenderStart(mContext);
        mWindow->Draw(region);
        mRenderer->RenderFinish(mContext);
        return mRenderer->calls;
    }

    // The marks in the order drawn.
    std::vector<std::string> Marks() const
    {
        std::vector<std::string> marks;
        for (std::string const& call : mRenderer->calls) {
            // Keeps only marks and strips the wrapper: "Mark(dynamic:a)" becomes "dynamic:a",
            // dropping five leading characters and the closing parenthesis.
            if (call.rfind("Mark(", 0) == 0)
                marks.push_back(call.substr(5, call.size() - 6));
        }
        return marks;
    }
    // The state of the first mark of that text.
    RecordedState StateOf(std::string const& mark) const
    {
        // The first matching call wins; a missing mark fails the test and returns a default state.
        for (RecordedCall const& call : mRenderer->log) {
            if (call.text == "Mark(" + mark + ")")
                return call.state;
        }
        ADD_FAILURE() << mark << " not drawn";
        return RecordedState();
    }

    // The same renderer serves the host window and the render context set up in SetUp.
    RCPtr<RecordingRenderer> mRenderer = RCPtr<RecordingRenderer>(new RecordingRenderer);
    std::unique_ptr<FakeWindowServices> mHost;
    RCPtr<LRootWindow> mWindow;
    RCPtr<TQ::LRenderContextInfo> mContext;
};

// Each control's pre-children mark opens and its post-children mark closes around its children.
TEST_F(ControlPainting, AControlDrawsItsContentAroundItsChildrenUnderItsOwnOrigin)
{
    Install(Probe("root", 0, 0, 200, 100, {Probe("panel", 10, 20, 50, 30, {Probe("leaf", 5, 5, 10, 10)})}));
    Paint(RectT<long>(0, 0, 200, 100));
    EXPECT_EQ(Marks(), (std::vector<std::string>{"dynamic:root", "dynamic:panel", "dynamic:leaf", "post:leaf",
                                                 "post:panel", "post:root"}));
    RecordedState const leaf = StateOf("dynamic:leaf");
    // The leaf's origin adds up the offsets: panel (10, 20) plus leaf (5, 5) gives (15, 25), while
    // its clip is its own 10 by 10 area in its own coordinates.
    EXPECT_EQ(leaf.origin, PointT<double>(15, 25));
    EXPECT_EQ(leaf.clip, RectT<double>(0, 0, 10, 10));
}

TEST_F(ControlPainting, DynamicContentRunsOncePerDirtyRectangleClippedToIt)
{
    // The panel covers window x 10 to 110 and y 10 to 60.
    Install(Probe("root", 0, 0, 200, 100, {Probe("panel", 10, 10, 100, 50)}));
    CRgnLight region;
    region.AddRect(RectT<long>(20, 20, 10, 10));
    region.AddRect(RectT<long>(80, 30, 10, 10));
    region.AddRect(RectT<long>(150, 80, 10, 10));  // outside the panel
    Paint(region);

    std::vector<RectT<double>> clips;
    for (RecordedCall const& call : mRenderer->log) {
        if (call.text == "Mark(dynamic:panel)")
            clips.push_back(call.state.clip);
    }
    // Sorting by x makes the check independent of the order in which the rectangles are drawn.
    std::sort(clips.begin(), clips.end(), [](RectT<double> const& a, RectT<double> const& b) { return a.x < b.x; });
    // Each clip is its dirty rectangle in the panel's coordinates: (20, 20) becomes (10, 10), (80,
    // 30) becomes (70, 20); the third rectangle misses the panel and draws nothing.
    EXPECT_EQ(clips, (std::vector<RectT<double>>{RectT<double>(10, 10, 10, 10), RectT<double>(70, 20, 10, 10)}));
}

TEST_F(ControlPainting, ADirtyRegionAwayFromAControlSkipsItButNotItsTopmostChildren)
{
    Install(Probe(
        "root", 0, 0, 200, 100,
        {Probe("panel", 0, 0, 50, 50, {Topmost(Probe("popup", 100, 0, 40, 40), 0)}), Probe("other", 150, 60, 40, 30)}));
    // The popup lies at panel (0, 0) plus (100, 0), outside the panel, so only root and the popup
    // are drawn, the popup after root has finished.
    Paint(RectT<long>(110, 5, 5, 5));  // only the popup, which lies outside its parent
    EXPECT_EQ(Marks(), (std::vector<std::string>{"dynamic:root", "post:root", "dynamic:popup", "post:popup"}));
    EXPECT_EQ(StateOf("dynamic:popup").origin, PointT<double>(100, 0));
}

// Expected order: d (0), b (1), then a and c, both 5, in the order they were listed; the plain
// child is drawn inside root's span.
TEST_F(ControlPainting, TopmostControlsAreDrawnLastInAscendingZOrderEqualOnesInListOrder)
{
    Install(Probe("root", 0, 0, 200, 100,
                  {Topmost(Probe("a", 0, 0, 10, 10), 5), Topmost(Probe("b", 20, 0, 10, 10), 1),
                   Topmost(Probe("c", 40, 0, 10, 10), 5), Topmost(Probe("d", 60, 0, 10, 10), 0),
                   Probe("plain", 80, 0, 10, 10)}));
    Paint(RectT<long>(0, 0, 200, 100));
    EXPECT_EQ(Marks(), (std::vector<std::string>{"dynamic:root", "dynamic:plain", "post:plain", "post:root",
                                                 "dynamic:d", "post:d", "dynamic:b", "post:b", "dynamic:a", "post:a",
                                                 "dynamic:c", "post:c"}));
}

// One open popup is the only entry of the shared list while its own drawing fills the list
// again: the root window must not read the entry from the list it hands back to the tree.
TEST_F(ControlPainting, ASingleTopmostControlWithTopmostChildrenOfItsOwnIsDrawnWhole)
{
    // The submenu's origin adds popup (10, 10) and submenu (70, 0) to give (80, 10).
    Install(Probe("root", 0, 0, 200, 100,
                  {Topmost(Probe("popup", 10, 10, 80, 60, {Topmost(Probe("submenu", 70, 0, 60, 40), 0)}), 0)}));
    // A second pass must draw the same marks as the first.
    for (int pass = 0; pass < 2; ++pass) {
        Paint(RectT<long>(0, 0, 200, 100));
        EXPECT_EQ(Marks(), (std::vector<std::string>{"dynamic:root", "post:root", "dynamic:popup", "post:popup",
                                                     "dynamic:submenu", "post:submenu"}));
    }
    EXPECT_EQ(StateOf("dynamic:submenu").origin, PointT<double>(80, 10));
}

TEST_F(ControlPainting, DrawingAsTheWrongKindIsRefused)
{
    RCPtr<LControl> const root = Install(Probe("root", 0, 0, 200, 100, {Topmost(Probe("popup", 0, 0, 10, 10), 0)}));
    TQ::RCPtrArray<LControl> topmost;
    CRgnLight region;
    region.AddRect(RectT<long>(0, 0, 200, 100));
    mRenderer->RenderStart(mContext);
    // The flag must match the control: root, not topmost, is refused with true, and the topmost
    // popup is refused with false.
    EXPECT_EQ(root->Draw(RCPtr<TQ::LRenderer>(mRenderer), region, topmost, true), Result::InvalidArgument);
    EXPECT_EQ(root->GetChild("popup")->Draw(RCPtr<TQ::LRenderer>(mRenderer), region, topmost, false),
              Result::InvalidArgument);
    mRenderer->RenderFinish(mContext);
}

TEST_F(ControlPainting, ADrawInsideAPassOnlyAsksForALaterRepaint)
{
    Install(Probe("root", 0, 0, 200, 100));
    CRgnLight region;
    region.AddRect(RectT<long>(0, 0, 10, 10));
    mRenderer->RenderStart(mContext);
    {
        // With a clip already pushed, a window draw paints nothing, returns OK and asks the host
        // once for a later repaint.
        TQ::CAutoClip const running{RCPtr<TQ::LRenderer>(mRenderer)};
        mRenderer->calls.clear();
        mHost->calls.clear();
        EXPECT_EQ(mWindow->Draw(region), Result::OK);
        EXPECT_TRUE(Marks().empty());
        EXPECT_EQ(mHost->calls, std::vector<std::string>{"OS_Invalidate()"});
    }
    mRenderer->RenderFinish(mContext);
}

TEST_F(ControlPainting, LooksDrawTheirClientPartsBeforeAnyNonClientPart)
{
    RCPtr<TQ::LLookDescriptor> const first = FramedLook(2, 2, 2, 2);
    first->AddNonClientPart(Docked(ColourPart(0xFF0000FF, SizeT<long>(1, 1)), Docking(0xF)));
    RCPtr<TQ::LLookDescriptor> const second = FramedLook(4, 4, 4, 4);
    second->AddNonClientPart(Docked(ColourPart(0xFF00FF00, SizeT<long>(1, 1)), Docking(0xF)));
    RCPtr<LControl> const root = Install(WithLooks(Probe("root", 0, 0, 200, 100), {first, second}));
    // Look 1 gets an alpha of 1.0 before the paint.
    root->SetLookAlpha(1, 1.0f, false);
    Paint(RectT<long>(0, 0, 200, 100));

    std::vector<std::string> fills;
    for (std::string const& call : mRenderer->calls) {
        if (call.rfind("FillRect(", 0) == 0 || call.rfind("Mark(", 0) == 0)
            fills.push_back(call);
    }
    // Six calls: the two looks' client fills, then their two frames, then root's two marks, so
    // every client part precedes every non-client part.
    ASSERT_EQ(fills.size(), 6u);
    EXPECT_NE(fills[0].find("0.501961"), std::string::npos);  // grey client part of look 0
    EXPECT_NE(fills[1].find("0.501961"), std::string::npos);  // grey client part of look 1
    EXPECT_NE(fills[2].find("0,0,1,1"), std::string::npos);   // blue frame of look 0
    EXPECT_NE(fills[3].find("0,1,0,1"), std::string::npos);   // green frame of look 1
    EXPECT_EQ(fills[4], "Mark(dynamic:root)");
    EXPECT_EQ(fills[5], "Mark(post:root)");
}

TEST_F(ControlPainting, InvalidationIsClippedToTheParentsButNotForTopmostControls)
{
    RCPtr<LControl> const root =
        Install(Probe("root", 0, 0, 200, 100,
                      {Probe("panel", 10, 10, 50, 50,
                             {Probe("inner", 40, 40, 30, 30), Topmost(Probe("popup", 40, 40, 30, 30), 0)})}));
    CRgnLight dirty;
    // Clears the region dirtied by installing the tree, so each later read holds only one
    // invalidation.
    mWindow->GetAndClearDirtyRegion(dirty);

    root->GetChild("panel")->GetChild("inner")->Invalidate();
    mWindow->GetAndClearDirtyRegion(dirty);
    // Inner sits at panel (10, 10) plus (40, 40), that is (50, 50), 30 by 30, but the panel ends
    // at 60, so only 10 by 10 remains.
    EXPECT_TRUE(dirty == RectT<long>(50, 50, 10, 10));

    root->GetChild("panel")->GetChild("popup")->Invalidate();
    mWindow->GetAndClearDirtyRegion(dirty);
    // The topmost popup at the same place is not clipped and dirties its whole 30 by 30.
    EXPECT_TRUE(dirty == RectT<long>(50, 50, 30, 30));

    // An invisible control invalidates nothing.
    root->GetChild("panel")->SetVisible(false);
    mWindow->GetAndClearDirtyRegion(dirty);
    // Under a hidden parent the invalidation returns 1 instead of OK.
    EXPECT_EQ(root->GetChild("panel")->GetChild("inner")->InvalidateRect(RectT<double>(0, 0, 5, 5), true), 1);
    mWindow->GetAndClearDirtyRegion(dirty);
    EXPECT_TRUE(dirty.IsEmpty());
}

TEST_F(ControlPainting, ScrollingRepaintsATopmostChildAtItsOldAndItsNewPlace)
{
    RCPtr<LControl> const root = Install(
        Probe("root", 0, 0, 200, 100, {Probe("panel", 10, 10, 50, 50, {Topmost(Probe("popup", 40, 40, 30, 30), 0)})}));
    RCPtr<LControl> const panel = root->GetChild("panel");
    CRgnLight dirty;
    // Clears the region dirtied by the install before scrolling.
    mWindow->GetAndClearDirtyRegion(dirty);

    // The popup hangs out of the panel at (50, 50); scrolled 20 to the right it lies at (30, 50).
    panel->SetClientScrollOffset(PointT<double>(20, 0));
    mWindow->GetAndClearDirtyRegion(dirty);
    // Each place minus the dirty region must be empty, so the old and the new place are both
    // repainted.
    for (RectT<long> const& place : {RectT<long>(50, 50, 30, 30), RectT<long>(30, 50, 30, 30)}) {
        CRgnLight unpainted;
        unpainted.AddRect(place);
        unpainted.Substract(dirty);
        EXPECT_TRUE(unpainted.IsEmpty()) << place.x << ", " << place.y;
    }
}

TEST_F(ControlPainting, TopmostDescendantsAreFoundThroughClippingControls)
{
    RCPtr<LControl> const root =
        Install(Probe("root", 0, 0, 200, 100,
                      {Probe("panel", 0, 0, 50, 50,
                             {Topmost(Probe("menu", 0, 0, 10, 10, {Topmost(Probe("sub", 0, 0, 5, 5), 0)}), 0)}),
                       Probe("hidden", 0, 0, 10, 10, {Topmost(Probe("tip", 0, 0, 5, 5), 0)})}));
    root->GetChild("hidden")->SetVisible(false);
    TQ::RCPtrArray<LControl> found;
    // The hidden control's topmost tip is skipped here, while the menu and its submenu are found
    // through the clipping panel, parent before child; the count is returned.
    EXPECT_EQ(root->GetTopmostChildren(found, true, false), 2u);
    EXPECT_EQ(found[0]->GetName(), TQ::StringT<>("menu"));
    EXPECT_EQ(found[1]->GetName(), TQ::StringT<>("sub"));
    found.Clear();
    // With the first flag false, the hidden control's tip is counted too.
    EXPECT_EQ(root->GetTopmostChildren(found, false, false), 3u);
}

// A panel whose client area scrolls keeps its children in an offscreen surface.
class OffscreenPainting : public ControlPainting {
protected:
    void SetUp() override
    {
        ControlPainting::SetUp();
        // The panel is 100 by 50, while a and b together are 80 tall, so b reaches below the
        // visible client area.
        mRoot =
            Install(Probe("root", 0, 0, 200, 100,
                          {Probe("panel", 10, 10, 100, 50, {Probe("a", 0, 0, 100, 40), Probe("b", 0, 40, 100, 40)})}));
        mPanel = mRoot->GetChild("panel");
    }

    RCPtr<LControl> mRoot;
    RCPtr<LControl> mPanel;
};

TEST_F(OffscreenPainting, EnablingMakesASurfaceForTheClientArea)
{
    mRenderer->calls.clear();
    EXPECT_EQ(mPanel->EnableOffscreenRendering(true), Result::OK);
    EXPECT_TRUE(mPanel->IsOffscreenRenderingEnabled());
    // The surface requested is 128 by 128, larger than the 100 by 50 client area; switching on or
    // off a second time returns 1.
    EXPECT_EQ(mRenderer->calls, std::vector<std::string>{"InitRenderContextInfo(0,0,128,128 | offscreen)"});
    EXPECT_EQ(mPanel->EnableOffscreenRendering(true), 1);
    EXPECT_EQ(mPanel->EnableOffscreenRendering(false), Result::OK);
    EXPECT_FALSE(mPanel->IsOffscreenRenderingEnabled());
    EXPECT_EQ(mPanel->EnableOffscreenRendering(false), 1);
}

TEST_F(OffscreenPainting, ASurfaceTooSmallOrMissingLeavesItOff)
{
    mRenderer->maxOffscreenSize = SizeT<long>(64, 64);
    // A renderer limit of 64 by 64 is below the surface needed, and a refusing renderer fails too;
    // both leave the feature off.
    EXPECT_EQ(mPanel->EnableOffscreenRendering(true), Result::Fail);
    EXPECT_FALSE(mPanel->IsOffscreenRenderingEnabled());
    mRenderer->maxOffscreenSize = SizeT<long>(4096, 4096);
    mRenderer->refuseOffscreen = true;
    EXPECT_EQ(mPanel->EnableOffscreenRendering(true), Result::Fail);
    EXPECT_FALSE(mPanel->IsOffscreenRenderingEnabled());
}

TEST_F(OffscreenPainting, ChildrenAreDrawnIntoTheSurfaceAndCopiedWhereTheWindowIsDirty)
{
    mPanel->EnableOffscreenRendering(true);
    Paint(RectT<long>(0, 0, 200, 100));
    std::vector<std::string> const surface = mRenderer->CallsIn("offscreen 1");
    EXPECT_EQ(Marks(), (std::vector<std::string>{"dynamic:root", "dynamic:panel", "dynamic:a", "post:a", "dynamic:b",
                                                 "post:b", "post:panel", "post:root"}));
    // Children draw into the surface in the panel's client coordinates: a at (0, 0), b at (0, 40).
    EXPECT_EQ(StateOf("dynamic:a").context, "offscreen 1");
    EXPECT_EQ(StateOf("dynamic:a").origin, PointT<double>(0, 0));
    EXPECT_EQ(StateOf("dynamic:b").origin, PointT<double>(0, 40));
    // The surface is cleared where it is dirty, then drawn, then copied to the window.
    EXPECT_NE(std::find(surface.begin(), surface.end(), "FillRect(0,0,100,50 | 0,0,0,0 | -)"), surface.end());
    std::vector<std::string> copies;
    for (std::string const& call : mRenderer->calls) {
        if (call.rfind("CopyFromRenderContext", 0) == 0)
            copies.push_back(call);
    }
    // The surface reaches the window through a single copy of its 100 by 50 client area.
    EXPECT_EQ(copies, std::vector<std::string>{"CopyFromRenderContext(offscreen 1 | 0,0 | 0,0,100,50)"});

    // Nothing changed: the next paint only copies.
    Paint(RectT<long>(0, 0, 200, 100));
    std::vector<std::string> const marks = Marks();
    // With nothing invalidated, the second paint redraws no child and clears nothing in the
    // surface, yet still copies it once.
    EXPECT_EQ(std::count(marks.begin(), marks.end(), std::string("dynamic:a")), 0);
    std::vector<std::string> const again = mRenderer->CallsIn("offscreen 1");
    EXPECT_EQ(std::count_if(again.begin(), again.end(),
                            [](std::string const& call) { return call.rfind("FillRect", 0) == 0; }),
              0);
    EXPECT_EQ(std::count(mRenderer->calls.begin(), mRenderer->calls.end(),
                         std::string("CopyFromRenderContext(offscreen 1 | 0,0 | 0,0,100,50)")),
              1);
}

TEST_F(OffscreenPainting, ScrollingShiftsTheSurfaceAndDrawsOnlyWhatIsExposed)
{
    mPanel->EnableOffscreenRendering(true);
    Paint(RectT<long>(0, 0, 200, 100));
    mRenderer->calls.clear();
    mPanel->SetClientScrollOffset(PointT<double>(0, 20));
    // Scrolling down by 20 moves the existing surface content up by 20 instead of redrawing it.
    EXPECT_EQ(mRenderer->calls, std::vector<std::string>{"ShiftRenderContextContent(offscreen 1 | 0,-20)"});

    // Only the 20 lines that came into view are drawn again, and only the child there.
    Paint(RectT<long>(0, 0, 200, 100));
    std::vector<std::string> const surface = mRenderer->CallsIn("offscreen 1");
    // Only the strip exposed at the bottom, 30 to 50, is cleared; a lies wholly above it and is
    // not drawn, while b is drawn at 40 minus 20, that is 20.
    EXPECT_NE(std::find(surface.begin(), surface.end(), "FillRect(0,30,100,20 | 0,0,0,0 | -)"), surface.end());
    std::vector<std::string> const marks = Marks();
    EXPECT_EQ(std::count(marks.begin(), marks.end(), std::string("dynamic:a")), 0);
    EXPECT_EQ(std::count(marks.begin(), marks.end(), std::string("dynamic:b")), 1);
    EXPECT_EQ(StateOf("dynamic:b").origin, PointT<double>(0, 20));
}

TEST_F(OffscreenPainting, AResizedClientAreaMovesTheSurfaceOrSwitchesItOff)
{
    mPanel->EnableOffscreenRendering(true);
    mRenderer->maxOffscreenSize = SizeT<long>(4096, 4096);
    // A width of 150 still fits within the 4096 limit, so the surface stays on.
    mPanel->SetLayout(0, TQ::LayoutPosition(), TQ::LayoutSize{TQ::LayoutSize::kSelf, {}, 0.0f, 150.0});
    EXPECT_TRUE(mPanel->IsOffscreenRenderingEnabled());
    // A width of 5000 exceeds the 4096 limit, which switches offscreen rendering off.
    mPanel->SetLayout(0, TQ::LayoutPosition(), TQ::LayoutSize{TQ::LayoutSize::kSelf, {}, 0.0f, 5000.0});
    EXPECT_FALSE(mPanel->IsOffscreenRenderingEnabled());
}

}  // namespace
}  // namespace TQTest
