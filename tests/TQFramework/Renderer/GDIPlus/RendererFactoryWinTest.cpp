// The Windows renderer factory and the Direct3D 9 placeholder renderer.
#include <gtest/gtest.h>
#include <stdexcept>

#include "GDIRenderingTest.h"
#include "TQFramework/Renderer/Direct3D9/D3D9Renderer.h"
#include "TQFramework/Renderer/Font.h"
#include "TestWindow.h"

using namespace TQ;
using namespace TQTest;

TEST(RendererFactoryWinTest, MakesTheGDIPlusAndThePlaceholderRenderer)
{
    RectT<long> const unused(0, 0, 10, 10);
    // The rectangle and null window are the same for both; each renderer reports the type it was
    // asked for.
    EXPECT_EQ(LRenderer::GDIPlus, LRenderer::Create(LRenderer::GDIPlus, unused, nullptr)->GetType());
    EXPECT_EQ(LRenderer::Direct3D9, LRenderer::Create(LRenderer::Direct3D9, unused, nullptr)->GetType());
}

TEST(RendererFactoryWinTest, OtherTypesThrowADomainError)
{
    // Casts of 3 and -1 reach the factory as types it makes no renderer for.
    for (int type : {3, -1}) {
        try {
            LRenderer::Create(static_cast<LRenderer::RendererType>(type), RectT<long>(), nullptr);
            ADD_FAILURE() << "no exception for " << type;
        } catch (std::domain_error const& error) {
            // rfind from position 0 can only match at 0, so this checks that the message starts
            // with the prefix.
            EXPECT_EQ(0, std::string(error.what()).rfind("Domain Error : TQ::LRenderer::Create : ", 0)) << error.what();
        }
    }
}

TEST(D3D9RendererTest, MeasuresNothingAndLeavesTheOutputs)
{
    RCPtr<LD3D9Renderer> const renderer = LD3D9Renderer::Create();
    RCPtr<LFont> const font = LFont::Create("Arial", 12, 0);
    // Preset outputs: the placeholder reports OK yet writes none of them, and it measures every
    // text as an empty box.
    int height = 7;
    int ascent = 8;
    int descent = 9;
    EXPECT_EQ(Result::OK, renderer->GetFontHeight(font, height, ascent, descent));
    EXPECT_EQ(7, height);
    EXPECT_EQ(8, ascent);
    EXPECT_EQ(9, descent);
    EXPECT_EQ(RectT<float>(0, 0, 0, 0), renderer->GetTextBoundingBox("text", font));
}

TEST(D3D9RendererTest, FramesStackTheirContextAndCopyingIsNotImplemented)
{
    RCPtr<LD3D9Renderer> const renderer = LD3D9Renderer::Create();
    RCPtr<LRenderContextInfo> context;
    ASSERT_EQ(Result::OK, renderer->InitRenderContextInfo(RectT<long>(0, 0, 10, 10), nullptr, true, context));
    EXPECT_EQ(SizeT<long>(0, 0), context->GetMaxOffscreenSurfaceSize());
    EXPECT_TRUE(!!RCPtr<LD3D9RenderContextInfo>::Downcast(context));
    // Depth goes from 0 to 1 on the start and back to 0 on the finish, although this renderer
    // draws nothing.
    EXPECT_EQ(Result::OK, renderer->RenderStart(context));
    EXPECT_EQ(1u, renderer->GetContextStackDepth());
    EXPECT_EQ(Result::OK, renderer->RenderFinish(context));
    EXPECT_EQ(0u, renderer->GetContextStackDepth());
    EXPECT_EQ(Result::NotImplemented,
              renderer->CopyFromRenderContext(context, PointT<long>(), RectT<long>(0, 0, 1, 1)));
    EXPECT_EQ(Result::NotImplemented, renderer->ShiftRenderContextContent(context, PointT<long>(1, 1)));
}

TEST(D3D9RendererTest, AWindowIsCreatedPaintedAndClosedWithNothingDrawn)
{
    TestWindow window(60, 40);
    ASSERT_TRUE(window.Get()) << "no X server";
    RCPtr<LRenderer> const renderer = LRenderer::Create(LRenderer::Direct3D9, RectT<long>(0, 0, 60, 40), window.Get());
    RCPtr<LRenderContextInfo> context;
    renderer->InitRenderContextInfo(RectT<long>(0, 0, 60, 40), window.Get(), false, context);
    context->GetDirtyRegion().AddRect(RectT<long>(0, 0, 60, 40));
    ColorF const white(1, 1, 1, 1);
    PolylineT<float> line;
    line.AddPoint(PointT<float>(0, 0));
    line.AddPoint(PointT<float>(50, 30));
    renderer->RenderStart(context);
    renderer->FillRect(RectT<long>(0, 0, 60, 40), white, true);
    renderer->FillRect(RectT<long>(0, 0, 60, 40), white, false);
    renderer->DrawText("text", LFont::Create("Arial", 12, 0), PointT<long>(1, 1), white);
    renderer->DrawPath(line, white, PointT<float>(), SizeT<float>(1, 1), true);
    renderer->DrawBitmap(LBitmap::CreateFilledBitmap(SizeT<long>(4, 4), white), RectT<long>(0, 0, 60, 40),
                         LBitmap::RESIZE_STRETCH);
    renderer->RenderFinish(context);
    // Pending paint messages are handled first, so the pixel read shows the window after the
    // frame; it must still be the class's black.
    TestWindow::PumpMessages();
    EXPECT_EQ(0x000000u, window.Pixel(30, 20));
}
