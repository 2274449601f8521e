/*
 * Tests of LGLRenderContextInfo against a real headless OpenGL context. The fixture installs a
 * framebuffer-completeness hook that records each size tried and accepts only the listed ones.
 * This drives the retry-with-larger-buffers logic and the deferred rebuild after a viewport
 * change. Other tests make offscreen contexts through the helper and check drawing into their
 * textures, texture swapping, window contexts without textures, and sharing between contexts. They
 * also check that a destroyed context makes the previously current one current again.
 */
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "TQFramework/Renderer/OpenGL/GLFramebufferFunctions.h"
#include "TQFramework/Renderer/OpenGL/GLRenderContextInfo.h"
#include "tests/support/HeadlessGL.h"

namespace {

using TQ::LGLRenderContextInfo;
using TQ::RCPtr;
using TQ::RectT;
using TQTest::RGBA;
using Size = std::pair<long, long>;

class GLRenderContext : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test here needs a live GL context; without one the test is skipped, not failed.
        if (!TQTest::UseHeadlessGL())
            GTEST_SKIP() << "no headless OpenGL on this machine";
    }
    // The hook is static and its lambda captures `this`. Clearing it keeps a later test from
    // calling into a destroyed fixture.
    void TearDown() override { LGLRenderContextInfo::SetFramebufferCheck(nullptr); }

    // Records every size whose completeness is asked; sizes listed in `complete` pass.
    void RecordChecks(std::vector<Size> complete = {})
    {
        // `complete` is captured by copy so the hook does not depend on the caller's vector; each
        // call appends to `tried` before answering.
        LGLRenderContextInfo::SetFramebufferCheck([this, complete](long width, long height) {
            tried.emplace_back(width, height);
            for (Size const& size : complete)
                if (size == Size(width, height))
                    return true;
            return false;
        });
    }

    // The clear colour is reset to zero afterwards, so any later clear, such as the one
    // SwapTextures is expected to make, yields transparent black rather than this colour.
    static void ClearTo(float r, float g, float b, float a)
    {
        glClearColor(r, g, b, a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
    }

    std::vector<Size> tried;
};

TEST(NextPowerOfTwo, Table)
{
    // Negative input gives 0, zero gives 1, and exact powers of two map to themselves: 16 stays 16
    // and 17 becomes 32.
    std::vector<Size> const cases = {{-3, 0}, {0, 1}, {1, 1}, {10, 16}, {16, 16}, {17, 32}, {64, 64}};
    for (Size const& c : cases)
        EXPECT_EQ(TQ::NextPowerOfTwo(c.first), c.second) << c.first;
}

// A refused framebuffer grows its smaller side (the height on a tie) to the next power of two
// above it and tries again, until both sides have reached 64.
TEST_F(GLRenderContext, RefusedBuffersAreRetriedLarger)
{
    struct Case {
        char const* name;
        Size viewport;
        std::vector<Size> complete;
        std::vector<Size> tried;
        bool hasBuffers;
    };
    // Tracing 10 x 10: on the tie the height grows to 16, then the smaller width to 16, then the
    // height to 32, and so on up to 64 x 64. For 100 x 20 only the height grows, 20 to 32 to 64,
    // because the width is never the smaller side.
    std::vector<Case> const cases = {
        {"given up at 64 x 64",
         {10, 10},
         {},
         {{10, 10}, {10, 16}, {16, 16}, {16, 32}, {32, 32}, {32, 64}, {64, 64}},
         false},
        {"accepted at 16 x 16", {10, 10}, {{16, 16}}, {{10, 10}, {10, 16}, {16, 16}}, true},
        {"wide viewport grows its height", {100, 20}, {}, {{100, 20}, {100, 32}, {100, 64}}, false},
        {"accepted at once", {10, 10}, {{10, 10}}, {{10, 10}}, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        tried.clear();
        RecordChecks(c.complete);
        RCPtr<LGLRenderContextInfo> context = LGLRenderContextInfo::Create(
            RectT<long>(0, 0, c.viewport.first, c.viewport.second), nullptr, true, nullptr);
        EXPECT_EQ(tried, c.tried);
        // A refused buffer leaves both the framebuffer and the texture at 0, while the reported
        // buffer size stays the viewport's even after the retries grew it.
        EXPECT_EQ(context->GetFramebuffer() != 0, c.hasBuffers);
        EXPECT_EQ(context->GetCurrentTextureID() != 0, c.hasBuffers);
        EXPECT_EQ(context->GetBufferSize(), TQ::SizeT<long>(c.viewport.first, c.viewport.second));
    }
}

TEST_F(GLRenderContext, ChangedViewportRebuildsBuffersAtNextMakeCurrent)
{
    RecordChecks({{20, 10}, {30, 12}});
    RCPtr<LGLRenderContextInfo> context =
        LGLRenderContextInfo::Create(RectT<long>(0, 0, 20, 10), nullptr, true, nullptr);
    // Creation checks completeness exactly once when the first size is accepted.
    ASSERT_EQ(tried.size(), 1u);
    context->MakeCurrent();
    EXPECT_EQ(tried.size(), 1u);
    // Setting the same rectangle again changes nothing, so the next MakeCurrent builds no buffers.
    context->SetViewportRect(RectT<long>(0, 0, 20, 10));
    context->MakeCurrent();
    EXPECT_EQ(tried.size(), 1u);
    // The new rectangle is only recorded here; the check for 30 x 12 waits for MakeCurrent, and
    // the offset (5, 5) does not enter the buffer size.
    context->SetViewportRect(RectT<long>(5, 5, 30, 12));
    EXPECT_EQ(tried.size(), 1u);
    context->MakeCurrent();
    EXPECT_EQ(tried, (std::vector<Size>{{20, 10}, {30, 12}}));
    EXPECT_EQ(context->GetBufferSize(), TQ::SizeT<long>(30, 12));
    GLint bound = 0;
    // After the rebuild, MakeCurrent leaves the new framebuffer bound.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), context->GetFramebuffer());
}

TEST_F(GLRenderContext, OffscreenContextDrawsIntoItsTexture)
{
    RCPtr<LGLRenderContextInfo> context = TQTest::MakeOffscreenContext(8, 4);
    ASSERT_TRUE(context.Get());
    EXPECT_NE(context->GetCurrentTextureID(), 0u);
    EXPECT_GE(context->GetMaxOffscreenSurfaceSize().width, 8);
    ClearTo(1, 0, 0, 1);
    // The buffer holds 8 x 4 texels of 4 bytes each; byte 0 is the first texel's red and byte 3
    // its alpha, both full after the red clear.
    std::vector<std::uint8_t> texels(8 * 4 * 4);
    glBindTexture(GL_TEXTURE_2D, context->GetCurrentTextureID());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels[0], 255);
    EXPECT_EQ(texels[3], 255);
}

// Swapping twice restores the texture order; each swap clears the new target.
TEST_F(GLRenderContext, SwapTexturesTwiceRestoresTheOrderAndClears)
{
    RCPtr<LGLRenderContextInfo> context = TQTest::MakeOffscreenContext(4, 4);
    ASSERT_TRUE(context.Get());
    GLuint const first = context->GetCurrentTextureID();
    ClearTo(1, 0, 0, 1);
    // The swap switches to another texture, and that texture reads back transparent even though
    // the previous one was just cleared to red.
    context->SwapTextures();
    GLuint const second = context->GetCurrentTextureID();
    EXPECT_NE(second, first);
    EXPECT_EQ(TQTest::ReadBack(4, 4).At(1, 1), RGBA());
    ClearTo(0, 1, 0, 1);
    // A second swap returns to the first texture, which is cleared again: it reads transparent,
    // not red.
    context->SwapTextures();
    EXPECT_EQ(context->GetCurrentTextureID(), first);
    EXPECT_EQ(TQTest::ReadBack(4, 4).At(1, 1), RGBA());
}

TEST_F(GLRenderContext, WindowContextHasNoTexture)
{
    int window = 0;
    // With the offscreen flag false, the address of a local int is passed as the window argument,
    // and no texture is made.
    RCPtr<LGLRenderContextInfo> context =
        LGLRenderContextInfo::Create(RectT<long>(0, 0, 16, 16), &window, false, nullptr);
    ASSERT_TRUE(context->GetNativeContext());
    EXPECT_EQ(context->GetCurrentTextureID(), 0u);
    // Swapping textures on a window context leaves the texture ID at 0, while SwapBuffers reports
    // success.
    context->SwapTextures();
    EXPECT_EQ(context->GetCurrentTextureID(), 0u);
    EXPECT_TRUE(context->SwapBuffers());
}

// Framebuffers belong to one context: a context deletes its own with itself current and then
// makes the previously current context current again.
TEST_F(GLRenderContext, DestructionRestoresThePreviousContext)
{
    RCPtr<LGLRenderContextInfo> outer = TQTest::MakeOffscreenContext(4, 4);
    ASSERT_TRUE(outer.Get());
    RCPtr<LGLRenderContextInfo> inner = TQTest::MakeOffscreenContext(6, 6, outer->GetNativeContext());
    ASSERT_TRUE(inner.Get());
    outer->MakeCurrent();
    // Releasing the last reference destroys `inner`. Its framebuffers are deleted while it is
    // current, and then `outer`, current beforehand, must be current again with its own
    // framebuffer bound.
    inner = nullptr;
    ASSERT_TRUE(TQ::CGLNativeContext::GetCurrent());
    EXPECT_EQ(TQ::CGLNativeContext::GetCurrent()->GetHandle(), outer->GetNativeContext());
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), outer->GetFramebuffer());
}

// Textures made in the first context are seen by a context sharing with it.
TEST_F(GLRenderContext, SharedContextSeesTextures)
{
    RCPtr<LGLRenderContextInfo> first = TQTest::MakeOffscreenContext(4, 4);
    ASSERT_TRUE(first.Get());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The second context is created sharing with the first's native context, so the texture
    // generated earlier should remain a valid name.
    RCPtr<LGLRenderContextInfo> second = TQTest::MakeOffscreenContext(4, 4, first->GetNativeContext());
    ASSERT_TRUE(second.Get());
    EXPECT_TRUE(glIsTexture(texture));
    glDeleteTextures(1, &texture);
}

}  // namespace
