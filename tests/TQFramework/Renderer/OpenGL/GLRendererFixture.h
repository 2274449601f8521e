// A GL renderer drawing into a headless offscreen context, with an application whose clock the
// test sets, and helpers to read back what was drawn.
#pragma once

#include <gtest/gtest.h>
#include <string>

#include "TQFramework/Renderer/OpenGL/GLRenderer.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/RenderingTestApplication.h"

namespace TQTest {

class GLRendererFixture : public ::testing::Test {
protected:
    static constexpr long kWidth = 32;
    static constexpr long kHeight = 32;

    void SetUp() override
    {
        if (!UseHeadlessGL())
            GTEST_SKIP() << "no headless OpenGL on this machine";
        renderer = TQ::LGLRenderer::Create(nullptr, nullptr);
        context = MakeContext(kWidth, kHeight);
        renderer->RenderStart(context);
    }
    void TearDown() override
    {
        if (!!renderer && renderer->GetContextStackDepth() > 0)
            renderer->RenderFinish(context);
    }

    TQ::RCPtr<TQ::LRenderContextInfo> MakeContext(long width, long height, bool offscreen = true)
    {
        static int window;
        TQ::RCPtr<TQ::LRenderContextInfo> made;
        renderer->InitRenderContextInfo(TQ::RectT<long>(0, 0, width, height), offscreen ? nullptr : &window, offscreen,
                                        made);
        return made;
    }

    // What the current context holds, saved as a picture named after the test.
    ReadBack Pixels(std::string const& suffix = "", long width = kWidth, long height = kHeight) const
    {
        ReadBack pixels(width, height);
        ::testing::TestInfo const* const info = ::testing::UnitTest::GetInstance()->current_test_info();
        pixels.SavePNG(std::string("gl-") + info->test_suite_name() + "-" + info->name() + suffix);
        return pixels;
    }

    TQ::RCPtr<RenderingTestApplication> app{new RenderingTestApplication()};
    TQ::RCPtr<TQ::LGLRenderer> renderer;
    TQ::RCPtr<TQ::LRenderContextInfo> context;
};

inline RGBA Opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return RGBA{r, g, b, 255};
}

// Channels equal within one unit (blending rounds either way).
inline bool Near(RGBA const& a, RGBA const& b)
{
    auto close = [](int x, int y) { return x - y <= 1 && y - x <= 1; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

}  // namespace TQTest
