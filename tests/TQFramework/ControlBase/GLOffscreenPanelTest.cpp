// A scrolled panel that keeps its children in an offscreen surface, painted by its root window
// through the OpenGL renderer on a headless context and read back.
#include <gtest/gtest.h>
#include <memory>

#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Renderer/OpenGL/GLRenderer.h"
#include "tests/TQFramework/ControlBase/ControlFixture.h"
#include "tests/support/HeadlessGL.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LControlDescriptor;
using TQ::RCPtr;
using TQ::RectT;
using TQ::SizeT;

constexpr long kWidth = 64;
constexpr long kHeight = 48;

RGBA Opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return RGBA{r, g, b, 255};
}

// A control at (x, y) of its parent's client area, of that size, filled with the colour.
RCPtr<LControlDescriptor> Filled(char const* name, std::uint32_t argb, double x, double y, double width, double height,
                                 std::initializer_list<RCPtr<LControlDescriptor>> children = {})
{
    RCPtr<LControlDescriptor> const descriptor = ControlFixture::Descriptor(name, children);
    TQ::LLayoutDescriptor& layout = *descriptor->GetLayoutDescriptor();
    layout.position[0].absolute = x;
    layout.position[1].absolute = y;
    layout.size[0].absolute = width;
    layout.size[1].absolute = height;
    RCPtr<TQ::LLookDescriptor> const look = TQ::LLookDescriptor::Create("fill");
    look->SetClientPart(Docked(ColourPart(argb, SizeT<long>(1, 1)), Docking(0)));
    return ControlFixture::WithLooks(descriptor, {look});
}

class GLOffscreenPanel : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        if (!UseHeadlessGL())
            GTEST_SKIP() << "no headless OpenGL on this machine";
        mRenderer = TQ::LGLRenderer::Create(nullptr, nullptr);
        mRenderer->InitRenderContextInfo(RectT<long>(0, 0, kWidth, kHeight), nullptr, true, mWindowContext);
        mHost =
            std::make_unique<FakeWindowServices>(RectT<long>(0, 0, kWidth, kHeight), RCPtr<TQ::LRenderer>(mRenderer));
        mHost->windowHandle = 0;
    }

    // A paint of the whole window, read back.
    ReadBack Paint()
    {
        TQ::CRgnLight dirty;
        mHost->GetRootWindow()->GetAndClearDirtyRegion(dirty);
        mRenderer->RenderStart(mWindowContext);
        mHost->GetRootWindow()->Draw(dirty);
        ReadBack pixels(kWidth, kHeight);
        mRenderer->RenderFinish(mWindowContext);
        return pixels;
    }

    RCPtr<TQ::LGLRenderer> mRenderer;
    RCPtr<TQ::LRenderContextInfo> mWindowContext;
    std::unique_ptr<FakeWindowServices> mHost;
};

// A grey window with a 40 x 20 panel at (8, 8) whose client area holds a red row and a blue row
// below it, 20 high each; scrolled down by 12 the panel shows the red row's last 8 lines over
// the blue row's first 12.
TEST_F(GLOffscreenPanel, AScrolledPanelShowsItsChildrenMovedUp)
{
    RCPtr<LControl> const root =
        Create(Filled("root", 0xFF808080, 0, 0, kWidth, kHeight,
                      {Filled("panel", 0xFF00FF00, 8, 8, 40, 20,
                              {Filled("red", 0xFFFF0000, 0, 0, 40, 20), Filled("blue", 0xFF0000FF, 0, 20, 40, 20)})}));
    mHost->GetRootWindow()->SetRootControl(root);
    RCPtr<LControl> const panel = root->GetChild("panel");
    ASSERT_EQ(panel->EnableOffscreenRendering(true), TQ::Result::OK);

    ReadBack const before = Paint();
    EXPECT_EQ(before.At(20, 10), Opaque(255, 0, 0));
    EXPECT_EQ(before.At(20, 26), Opaque(255, 0, 0));
    EXPECT_EQ(before.At(2, 2), Opaque(128, 128, 128));

    panel->SetClientScrollOffset(TQ::PointT<double>(0, 12));
    ReadBack const after = Paint();
    after.SavePNG("gl-offscreen-panel-scrolled");
    EXPECT_EQ(after.At(20, 8), Opaque(255, 0, 0));       // red row, line 12
    EXPECT_EQ(after.At(20, 15), Opaque(255, 0, 0));      // red row, line 19
    EXPECT_EQ(after.At(20, 16), Opaque(0, 0, 255));      // blue row, line 0
    EXPECT_EQ(after.At(20, 27), Opaque(0, 0, 255));      // blue row, line 11
    EXPECT_EQ(after.At(20, 28), Opaque(128, 128, 128));  // below the panel
    EXPECT_EQ(after.At(4, 20), Opaque(128, 128, 128));   // left of the panel
}

}  // namespace
}  // namespace TQTest
