// GDI+ render contexts without a window: surface sizes, their recreation, swapping.
#include <gtest/gtest.h>

#include "GDIRenderingTest.h"

using namespace TQ;
using namespace TQTest;

namespace {
// Opaque red, used for fills in the fixture tests.
ColorF const red(1, 0, 0, 1);

RCPtr<LGDIRenderContextInfo> Offscreen(RectT<long> const& viewport)
{
    // No window and offscreen set, as IsOffscreen confirms below.
    return LGDIRenderContextInfo::Create(viewport, nullptr, true);
}

using GDIRenderContextInfoTest = GDIRendererFixture;
}  // namespace

TEST(GDIRenderContextInfoSizes, AnEmptyViewportGetsOnePixelSurfaces)
{
    RCPtr<LGDIRenderContextInfo> const context = Offscreen(RectT<long>(0, 0, 0, 0));
    // A zero-size viewport still gets 1×1 back and front surfaces, and they are distinct objects.
    EXPECT_EQ(SizeT<long>(1, 1), context->GetBackSurface()->GetSize());
    EXPECT_EQ(SizeT<long>(1, 1), context->GetFrontSurface()->GetSize());
    EXPECT_NE(context->GetBackSurface(), context->GetFrontSurface());
}

TEST(GDIRenderContextInfoSizes, SurfacesHaveTheViewportsSizeAndTheMaximumIsFixed)
{
    RCPtr<LGDIRenderContextInfo> const context = Offscreen(RectT<long>(7, 9, 30, 20));
    // The surfaces take the viewport's size and ignore its origin of 7, 9.
    EXPECT_EQ(SizeT<long>(30, 20), context->GetBackSurface()->GetSize());
    EXPECT_EQ(SizeT<long>(4096, 4096), context->GetMaxOffscreenSurfaceSize());
    EXPECT_TRUE(context->IsOffscreen());
    EXPECT_EQ(RectT<long>(7, 9, 30, 20), context->GetViewportRect());
}

TEST(GDIRenderContextInfoSizes, SwappingExchangesTheSurfaces)
{
    RCPtr<LGDIRenderContextInfo> const context = Offscreen(RectT<long>(0, 0, 4, 4));
    RCPtr<LGDIRendererOffscreenSurface> const back = context->GetBackSurface();
    RCPtr<LGDIRendererOffscreenSurface> const front = context->GetFrontSurface();
    context->SwapSurfaces();
    EXPECT_EQ(front, context->GetBackSurface());
    EXPECT_EQ(back, context->GetFrontSurface());
    // After the swap, the context's graphics are those of the new back surface.
    EXPECT_EQ(front->GetGraphics(), context->GetGraphics());
}

TEST_F(GDIRenderContextInfoTest, AGrownViewportRemakesTheSurfacesAtTheNextStart)
{
    Start();
    renderer->FillRect(RectT<long>(0, 0, 40, 40), red, true);
    // Changing the viewport mid-frame leaves the surfaces at 40×40 until the next RenderStart.
    renderer->SetViewport(RectT<long>(0, 0, 60, 50));
    Finish();
    EXPECT_EQ(SizeT<long>(40, 40), context->GetBackSurface()->GetSize());

    renderer->RenderStart(context);
    renderer->RenderFinish(context);
    EXPECT_EQ(SizeT<long>(60, 50), context->GetBackSurface()->GetSize());
    EXPECT_EQ(SizeT<long>(60, 50), context->GetFrontSurface()->GetSize());
    // The remade surfaces start clear, so the earlier red fill is gone.
    EXPECT_EQ(kClear, Pixel(5, 5));
}

TEST_F(GDIRenderContextInfoTest, OnlyTheWholeViewportAsTheOneDirtyRectangleRemakesSurfacesOfTheSameSize)
{
    struct Case {
        std::vector<RectT<long>> dirty;
        bool remade;
    };
    // No dirty rectangle, part of the viewport, two halves that together cover it, and the whole
    // 40×40 viewport as one rectangle. Only the last remakes the surfaces and clears the red.
    Case const cases[] = {
        {{}, false},
        {{RectT<long>(0, 0, 20, 20)}, false},
        {{RectT<long>(0, 0, 40, 20), RectT<long>(0, 20, 40, 20)}, false},
        {{RectT<long>(0, 0, 40, 40)}, true},
    };
    for (Case const& test : cases) {
        Start();
        renderer->FillRect(RectT<long>(0, 0, 40, 40), red, true);
        Finish();
        // Clearing first leaves only this case's rectangles dirty, not those left from the frame
        // before.
        context->GetDirtyRegion().Clear();
        for (RectT<long> const& rect : test.dirty)
            context->GetDirtyRegion().AddRect(rect);
        renderer->RenderStart(context);
        renderer->RenderFinish(context);
        EXPECT_EQ(test.remade ? kClear : kRed, Pixel(30, 30)) << test.dirty.size() << " dirty rectangles";
    }
}

TEST_F(GDIRenderContextInfoTest, AnOffscreenContextIsOnlyFlushed)
{
    context->GetDirtyRegion().AddRect(RectT<long>(0, 0, 10, 10));
    Start();
    renderer->FillRect(RectT<long>(0, 0, 10, 10), red, true);
    Finish();
    // The fill shows in the pixels read back.
    EXPECT_EQ(kRed, Pixel(5, 5));
    EXPECT_EQ(1u, context->GetDirtyRegion().GetRectsCount()) << "presenting keeps the dirty region";
}
