/*
 * Tests of how the OpenGL renderer moves between render contexts. These cover copying an offscreen
 * context's content into the current target, shifting a context's content in place, refusing
 * contexts that are not offscreen, and returning to the outer context after a nested RenderStart
 * and RenderFinish. A last test shares uploaded textures between contexts. Quadrants builds a 16 x
 * 16 source with four known colours so that both orientation and position show in the counts. The
 * fixture's own context stays started throughout; the inner contexts are started and finished
 * around it.
 */
#include <gtest/gtest.h>

#include "GLRendererFixture.h"
#include "TQFramework/Renderer/OpenGL/GLRenderContextInfo.h"

namespace {

using TQ::ColorF;
using TQ::PointT;
using TQ::RectT;
using TQTest::Opaque;
using TQTest::RGBA;

class GLRendererContexts : public TQTest::GLRendererFixture {
protected:
    // A 16 x 16 offscreen context with four coloured quadrants, finished.
    TQ::RCPtr<TQ::LRenderContextInfo> Quadrants()
    {
        // The four 8 x 8 quadrants are red top-left, green top-right, blue bottom-left and white
        // bottom-right. RenderFinish returns to the fixture's context before the source is handed
        // back.
        TQ::RCPtr<TQ::LRenderContextInfo> source = MakeContext(16, 16);
        renderer->RenderStart(source);
        renderer->FillRect(RectT<long>(0, 0, 8, 8), ColorF(1, 0, 0, 1), true);
        renderer->FillRect(RectT<long>(8, 0, 8, 8), ColorF(0, 1, 0, 1), true);
        renderer->FillRect(RectT<long>(0, 8, 8, 8), ColorF(0, 0, 1, 1), true);
        renderer->FillRect(RectT<long>(8, 8, 8, 8), ColorF(1, 1, 1, 1), true);
        renderer->RenderFinish(source);
        return source;
    }
};

RGBA const kRed = Opaque(255, 0, 0), kGreen = Opaque(0, 255, 0), kBlue = Opaque(0, 0, 255),
           kWhite = Opaque(255, 255, 255), kClear;

// The source's rows run bottom-up in its texture: the copy must come out the right way up.
TEST_F(GLRendererContexts, CopyFromRenderContext)
{
    TQ::RCPtr<TQ::LRenderContextInfo> const source = Quadrants();
    // The whole source lands at (2, 3), so red fills x 2 to 9 and y 3 to 10: 64 pixels. Green,
    // blue and white follow in the quadrants beside and below it.
    ASSERT_EQ(renderer->CopyFromRenderContext(source, PointT<long>(2, 3), RectT<long>(0, 0, 16, 16)), 0);
    // The source rectangle (8, 0, 8, 8) is the green quadrant alone, placed at (20, 20).
    ASSERT_EQ(renderer->CopyFromRenderContext(source, PointT<long>(20, 20), RectT<long>(8, 0, 8, 8)), 0);
    TQTest::ReadBack const pixels = Pixels();
    EXPECT_EQ(pixels.Count(kRed, 2, 3, 10, 11), 64);
    EXPECT_EQ(pixels.Count(kGreen, 10, 3, 18, 11), 64);
    EXPECT_EQ(pixels.Count(kBlue, 2, 11, 10, 19), 64);
    EXPECT_EQ(pixels.Count(kWhite, 10, 11, 18, 19), 64);
    EXPECT_EQ(pixels.Count(kGreen, 20, 20, 28, 28), 64);
    // (1, 3) lies just left of the first copy and (28, 20) just right of the second, so neither
    // copy spills.
    EXPECT_EQ(pixels.At(1, 3), kClear);
    EXPECT_EQ(pixels.At(28, 20), kClear);
    // Copying must not leave texturing enabled for later untextured drawing.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(GLRendererContexts, CopyAndShiftRefuseContextsThatAreNotOffscreen)
{
    // The false argument makes a context that is not offscreen. Both calls return InvalidArgument,
    // leave only the fixture's context on the stack and draw nothing.
    TQ::RCPtr<TQ::LRenderContextInfo> window = MakeContext(16, 16, false);
    EXPECT_EQ(renderer->CopyFromRenderContext(window, PointT<long>(0, 0), RectT<long>(0, 0, 16, 16)),
              TQ::Result::InvalidArgument);
    EXPECT_EQ(renderer->ShiftRenderContextContent(window, PointT<long>(1, 1)), TQ::Result::InvalidArgument);
    EXPECT_EQ(renderer->GetContextStackDepth(), 1u);
    EXPECT_EQ(Pixels().Count(kClear, 0, 0, kWidth, kHeight), kWidth * kHeight);
}

// Making a context while another is started leaves the started one current.
TEST_F(GLRendererContexts, MakingAContextKeepsTheStartedOneCurrent)
{
    // Only making the context, without starting it, must not take away the started context, so the
    // fill still lands on the fixture's target.
    TQ::RCPtr<TQ::LRenderContextInfo> other = MakeContext(8, 8);
    renderer->FillRect(RectT<long>(0, 0, 4, 4), ColorF(1, 0, 0, 1), true);
    EXPECT_EQ(Pixels().Count(kRed, 0, 0, 4, 4), 16);
}

// The content moves by the offset, rows the right way up; the uncovered strip is transparent.
TEST_F(GLRendererContexts, ShiftRenderContextContent)
{
    TQ::RCPtr<TQ::LRenderContextInfo> const source = Quadrants();
    // The content shifts by (3, 2). Red moves to x 3 to 10 and y 2 to 9, green keeps 5 of its 8
    // columns (5 x 8 = 40), blue keeps 6 rows (8 x 6 = 48), and white 5 x 6 = 30. The top 2 rows
    // (16 x 2 = 32) and left 3 columns (3 x 16 = 48) are cleared.
    ASSERT_EQ(renderer->ShiftRenderContextContent(source, PointT<long>(3, 2)), 0);
    EXPECT_EQ(renderer->GetContextStackDepth(), 1u);
    renderer->RenderStart(source);
    // The source is started only to read its 16 x 16 pixels and finished straight after.
    TQTest::ReadBack const pixels = Pixels("", 16, 16);
    renderer->RenderFinish(source);
    EXPECT_EQ(pixels.Count(kClear, 0, 0, 16, 2), 32);
    EXPECT_EQ(pixels.Count(kClear, 0, 0, 3, 16), 48);
    EXPECT_EQ(pixels.Count(kRed, 3, 2, 11, 10), 64);
    EXPECT_EQ(pixels.Count(kGreen, 11, 2, 16, 10), 40);
    EXPECT_EQ(pixels.Count(kBlue, 3, 10, 11, 16), 48);
    EXPECT_EQ(pixels.Count(kWhite, 11, 10, 16, 16), 30);
}

// A nested RenderFinish makes the outer context current again, with its own viewport.
TEST_F(GLRendererContexts, NestedFinishReturnsToTheOuterContext)
{
    TQ::RCPtr<TQ::LRenderContextInfo> inner = MakeContext(8, 8);
    renderer->RenderStart(inner);
    renderer->FillRect(RectT<long>(0, 0, 8, 8), ColorF(0, 1, 0, 1), true);
    renderer->RenderFinish(inner);
    auto* const outer = dynamic_cast<TQ::LGLRenderContextInfo*>(context.Get());
    ASSERT_TRUE(TQ::CGLNativeContext::GetCurrent());
    EXPECT_EQ(TQ::CGLNativeContext::GetCurrent()->GetHandle(), outer->GetNativeContext());
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The viewport is the outer target's full size again, not the inner context's 8 x 8.
    EXPECT_EQ(viewport[2], kWidth);
    EXPECT_EQ(viewport[3], kHeight);
    renderer->FillRect(RectT<long>(0, 0, 4, 4), ColorF(1, 0, 0, 1), true);
    TQTest::ReadBack const pixels = Pixels();
    EXPECT_EQ(pixels.Count(kRed, 0, 0, 4, 4), 16);
    // None of the inner context's green reaches the outer target.
    EXPECT_EQ(pixels.Count(kGreen, 0, 0, kWidth, kHeight), 0);
}

// A texture uploaded while the second context is current is drawn by the first one without
// another upload.
TEST_F(GLRendererContexts, ContextsShareTexturesWithTheFirst)
{
    TQ::ConstRCPtr<TQ::LBitmap> const bitmap =
        TQ::LBitmap::CreateFilledBitmap(TQ::SizeT<long>(4, 4), ColorF(0, 0, 1, 1));
    unsigned long const uploads = TQ::LGLTexture::GetUploadCount();
    TQ::RCPtr<TQ::LRenderContextInfo> second = MakeContext(8, 8);
    renderer->RenderStart(second);
    renderer->DrawBitmap(bitmap, RectT<long>(0, 0, 4, 4), TQ::LBitmap::RESIZE_STRETCH);
    renderer->RenderFinish(second);
    renderer->DrawBitmap(bitmap, RectT<long>(0, 0, 4, 4), TQ::LBitmap::RESIZE_STRETCH);
    // The bitmap is uploaded once, while the second context is current, and the first context
    // reuses it.
    EXPECT_EQ(TQ::LGLTexture::GetUploadCount(), uploads + 1);
    EXPECT_EQ(Pixels().Count(kBlue, 0, 0, 4, 4), 16);
}

}  // namespace
