// GDI+ contexts of real windows (under an X server): presenting copies only the dirty
// rectangles of the back surface to the window.
#include <gtest/gtest.h>

#include "GDIRenderingTest.h"
#include "TestWindow.h"

using namespace TQ;
using namespace TQTest;

namespace {
// Window pixels as 0x00RRGGBB.
constexpr unsigned kWindowBlack = 0x000000;
// Matches the renderer's opaque blue fill once the alpha byte is gone; the window class's black
// brush gives kWindowBlack elsewhere.
constexpr unsigned kWindowBlue = 0x0000FF;
ColorF const blue(0, 0, 1, 1);

class GDIRendererWindowTest : public ::testing::Test {
protected:
    GDIRendererWindowTest() : window(100, 60), renderer(LGDIRenderer::Create()) {}

    // The dirty rectangles are added before the frame starts. The frame fills the whole 100 by 60
    // viewport blue, and finishing it presents what is due to the window. The context is returned
    // so its back surface can be read.
    RCPtr<LRenderContextInfo> PaintedBlue(bool offscreen, std::vector<RectT<long>> const& dirty)
    {
        RCPtr<LRenderContextInfo> context;
        renderer->InitRenderContextInfo(RectT<long>(0, 0, 100, 60), window.Get(), offscreen, context);
        for (RectT<long> const& rect : dirty)
            context->GetDirtyRegion().AddRect(rect);
        renderer->RenderStart(context);
        renderer->FillRect(RectT<long>(0, 0, 100, 60), blue, true);
        renderer->RenderFinish(context);
        return context;
    }

    TestWindow window;
    RCPtr<LGDIRenderer> renderer;
};
}  // namespace

TEST_F(GDIRendererWindowTest, PresentingCopiesTheDirtyRectanglesOnly)
{
    ASSERT_TRUE(window.Get()) << "no X server";
    // Blue must cover columns and rows 10 to 29 and columns 60 to 89 by rows 30 to 49. The points
    // just outside those rectangles, and (45, 20) between them, stay black.
    PaintedBlue(false, {RectT<long>(10, 10, 20, 20), RectT<long>(60, 30, 30, 20)});
    EXPECT_EQ(kWindowBlue, window.Pixel(10, 10));
    EXPECT_EQ(kWindowBlue, window.Pixel(29, 29));
    EXPECT_EQ(kWindowBlue, window.Pixel(60, 30));
    EXPECT_EQ(kWindowBlue, window.Pixel(89, 49));
    EXPECT_EQ(kWindowBlack, window.Pixel(30, 30));
    EXPECT_EQ(kWindowBlack, window.Pixel(9, 10));
    EXPECT_EQ(kWindowBlack, window.Pixel(45, 20));
    EXPECT_EQ(kWindowBlack, window.Pixel(90, 50));
    // Time for a screenshot of the window when asked for.
    if (char const* pause = std::getenv("TQ_TEST_SCREENSHOT_PAUSE_MS")) {
        DWORD const end = GetTickCount() + static_cast<DWORD>(std::atoi(pause));
        while (GetTickCount() < end) {
            TestWindow::PumpMessages();
            Sleep(10);
        }
    }
}

TEST_F(GDIRendererWindowTest, AnEmptyDirtyRegionDrawsNothing)
{
    ASSERT_TRUE(window.Get()) << "no X server";
    // With no dirty rectangle, the blue frame leaves the whole window black.
    PaintedBlue(false, {});
    EXPECT_EQ(kWindowBlack, window.Pixel(50, 30));
}

TEST_F(GDIRendererWindowTest, AnOffscreenContextNeverReachesItsWindow)
{
    ASSERT_TRUE(window.Get()) << "no X server";
    RCPtr<LRenderContextInfo> const context = PaintedBlue(true, {RectT<long>(0, 0, 100, 60)});
    EXPECT_EQ(kWindowBlack, window.Pixel(50, 30));
    // The fill did happen; it stayed on the back surface.
    EXPECT_EQ(TQTest::kBlue, BackPixel(*RCPtr<LGDIRenderContextInfo>::Downcast(context), 50, 30));
}
