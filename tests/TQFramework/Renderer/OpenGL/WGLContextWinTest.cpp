// The OpenGL renderer over WGL in real windows (an X server is needed; the suites run under
// xvfb-run), made by the renderer factory as type 0: a frame with a fill, a red bitmap and a
// line of text read back; the context current only during frames; the error boxes.
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TQFramework/Renderer/Font.h"
#include "TQFramework/Renderer/OpenGL/GLContextProviderWin.h"
#include "TQFramework/Renderer/OpenGL/GLRenderContextInfo.h"
#include "TQFramework/Renderer/OpenGL/GLRenderer.h"
#include "TQFramework/Renderer/OpenGL/WGLErrorBox.h"
#include "tests/TQFramework/Renderer/GDIPlus/TestWindow.h"
#include "tests/support/GLReadBack.h"
#include "tests/support/GdiplusEnvironmentWin.h"
#include "tests/support/RenderingTestApplication.h"

using namespace TQ;
using TQTest::ReadBack;
using TQTest::RGBA;
using TQTest::TestWindow;

namespace {

// Size shared by the test window, the viewport of each window context and the read-back area.
constexpr long kWidth = 160;
constexpr long kHeight = 48;

// One error-box request captured from WGL: message text, caption and message-box type flags,
// narrowed so they compare with std::string.
struct Box {
    std::string text, caption;
    unsigned type;
};

// Each test gets a fresh window, a renderer made by the factory for that window, and a hook that
// records WGL error boxes instead of showing them.
class WGLContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed first, so boxes raised while the renderer or a context is made land in
        // `boxes`; TearDown clears the hook because the lambda captures this fixture.
        WGL::SetErrorBox([this](StringT<> const& text, StringT<> const& caption, unsigned type) {
            boxes.push_back(Box{text.Narrow(), caption.Narrow(), type});
        });
        // TearDown still runs after a skip in SetUp, so the error-box hook is cleared either way.
        if (!window.Get())
            GTEST_SKIP() << "no X server: wine makes no windows";
        // The downcast gives the GL renderer type, so the tests can reach GL-specific calls.
        renderer = RCPtr<LGLRenderer>::Downcast(LRenderer::Create(LRenderer::OpenGL, RectT<long>(), window.Get()));
        app.measurementRenderer = renderer;
    }
    void TearDown() override { WGL::SetErrorBox(nullptr); }

    // The window's context; the test is skipped with the reason when WGL under this wine
    // offers no pixel format to draw with.
    RCPtr<LRenderContextInfo> WindowContext(TestWindow const& target)
    {
        RCPtr<LRenderContextInfo> context;
        // A missing pixel format surfaces as a runtime_error thrown after a box whose text starts
        // with "ChoosePixelFormat failed."; only that case becomes a null context, and any other
        // error is rethrown so the test fails.
        try {
            renderer->InitRenderContextInfo(RectT<long>(0, 0, kWidth, kHeight), target.Get(), false, context);
        } catch (std::runtime_error const& error) {
            if (!boxes.empty() && boxes[0].text.rfind("ChoosePixelFormat failed.", 0) == 0)
                return nullptr;
            throw;
        }
        return context;
    }

    // The window's pixel once it shows `expected`, or what it shows after two seconds.
    unsigned PresentedPixel(int x, int y, unsigned expected) const
    {
        // Polls every 10 ms for up to 2000 ms and returns the last read either way, so the
        // caller's EXPECT_EQ reports what the window actually showed.
        for (int waited = 0; waited < 2000 && window.Pixel(x, y) != expected; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return window.Pixel(x, y);
    }

    std::vector<Box> boxes;
    TestWindow window{kWidth, kHeight};
    TQTest::RenderingTestApplication app;
    RCPtr<LGLRenderer> renderer;
};

// Used right after WindowContext, where a null context means skip; it expands to a bare if without
// braces, so it must not be followed by an else.
#define SKIP_WITHOUT_PIXEL_FORMAT(context)                                                                             \
    if (!(context))                                                                                                    \
    GTEST_SKIP() << "WGL under this wine offers no pixel format (ChoosePixelFormat gave 0; the amd64 "                 \
                    "Mesa DRI driver is missing)"

// Time for a screenshot of the window when asked for (TQ_TEST_SCREENSHOT_PAUSE_MS).
void PauseForScreenshot()
{
    // When the variable is unset there is no pause; otherwise its value is read as milliseconds
    // with atoi, so a non-number gives 0 and no wait.
    char const* const pause = std::getenv("TQ_TEST_SCREENSHOT_PAUSE_MS");
    if (!pause)
        return;
    // Messages are pumped during the wait so the window keeps handling them while it is captured.
    DWORD const end = GetTickCount() + static_cast<DWORD>(std::atoi(pause));
    while (GetTickCount() < end) {
        TestWindow::PumpMessages();
        Sleep(10);
    }
}

// Expected read-back pixels as R, G, B, A bytes.
RGBA const kBlue{0, 0, 255, 255}, kRed{255, 0, 0, 255}, kWhite{255, 255, 255, 255};

}  // namespace

TEST_F(WGLContextTest, AWindowFrameDrawsAFillARedBitmapAndText)
{
    RCPtr<LRenderContextInfo> const context = WindowContext(window);
    SKIP_WITHOUT_PIXEL_FORMAT(context);
    ConstRCPtr<LBitmap> const red = LBitmap::CreateFilledBitmap(SizeT<long>(16, 16), ColorF(1, 0, 0, 1));
    RCPtr<LFont> const font = LFont::Create("DejaVu Sans", 12, 0);

    renderer->RenderStart(context);
    renderer->FillRect(RectT<long>(0, 0, kWidth, kHeight), ColorF(0, 0, 1, 1), true);
    renderer->DrawBitmap(red, RectT<long>(8, 8, 16, 16), LBitmap::RESIZE_STRETCH);
    renderer->DrawText("Updater 1.0", font, PointT<long>(40, 10), ColorF(1, 1, 1, 1));
    // Read back before RenderFinish while the frame's context is still current, since the context
    // is released when the frame ends.
    ReadBack const pixels(kWidth, kHeight);
    pixels.SavePNG("wgl-window-frame");
    renderer->RenderFinish(context);
    // What reached the window, through its device context; the X server shows a swapped frame
    // a moment after the swap returns.
    EXPECT_EQ(0x0000FFu, PresentedPixel(2, 2, 0x0000FFu));
    // (10, 10) lies inside the 16x16 red bitmap drawn at (8, 8).
    EXPECT_EQ(0xFF0000u, PresentedPixel(10, 10, 0xFF0000u));
    PauseForScreenshot();

    EXPECT_EQ(kBlue, pixels.At(2, 2));
    EXPECT_EQ(kBlue, pixels.At(kWidth - 1, kHeight - 1));
    // Stretching a 16x16 bitmap into a 16x16 rectangle covers exactly 256 pixels; if red and blue
    // were swapped on upload, the red count would be 0.
    EXPECT_EQ(16 * 16, pixels.Count(kRed, 0, 0, kWidth, kHeight)) << "red stays red: bitmaps upload as B,G,R,A";
    EXPECT_EQ(kRed, pixels.At(8, 8));
    // (8, 8) and (23, 23) are the first and last pixels of a rectangle spanning 8..23 on each
    // axis.
    EXPECT_EQ(kRed, pixels.At(23, 23));
    // The text starts at x = 40, so white is counted from there; more than 30 fully white pixels
    // means solid strokes were drawn.
    long const white = pixels.Count(kWhite, 40, 0, kWidth, kHeight);
    EXPECT_GT(white, 30) << "the text's solid strokes";
    EXPECT_EQ(0, pixels.Count(kWhite, 0, 0, 40, kHeight));
    RectT<float> const box = renderer->GetTextBoundingBox("Updater 1.0", font);
    // The measured width must fit in the 120 pixels right of the pen, so the text the window shows
    // is not cut off.
    EXPECT_LT(box.GetRight(), kWidth - 40);
}

TEST_F(WGLContextTest, TheContextIsCurrentOnTheWindowOnlyDuringAFrame)
{
    RCPtr<LRenderContextInfo> const context = WindowContext(window);
    SKIP_WITHOUT_PIXEL_FORMAT(context);
    // The native WGL context is reached only through the GL-specific context info, so the cast
    // must succeed for a window context.
    auto const* const gl = dynamic_cast<LGLRenderContextInfo*>(context.Get());
    ASSERT_NE(nullptr, gl);
    // Two frames show that RenderStart makes the context current again after the previous frame
    // released it.
    for (int frame = 0; frame < 2; ++frame) {
        renderer->RenderStart(context);
        EXPECT_EQ(gl->GetNativeContext(), wglGetCurrentContext());
        // The current DC must belong to the test window and not to some other drawable.
        EXPECT_EQ(WindowFromDC(wglGetCurrentDC()), window.Get());
        renderer->RenderFinish(context);
        EXPECT_EQ(nullptr, wglGetCurrentContext()) << "released after the frame";
    }
}

// Layout measures text between frames, when no context is current.
TEST_F(WGLContextTest, TextMeasuredBetweenFramesDrawsInTheNextFrame)
{
    RCPtr<LRenderContextInfo> const context = WindowContext(window);
    SKIP_WITHOUT_PIXEL_FORMAT(context);
    // An empty frame runs first, so the measurement below happens after a frame has ended and no
    // context is current.
    renderer->RenderStart(context);
    renderer->RenderFinish(context);
    ASSERT_EQ(nullptr, wglGetCurrentContext());
    RCPtr<LFont> const font = LFont::Create("DejaVu Sans", 20, 0);
    RectT<float> const box = renderer->GetTextBoundingBox("Firmware", font);
    // Measuring works without a current context and gives a plausible width for eight characters
    // at 20 points.
    EXPECT_GT(box.width, 40);

    renderer->RenderStart(context);
    renderer->FillRect(RectT<long>(0, 0, kWidth, kHeight), ColorF(0, 0, 0, 1), true);
    renderer->DrawText("Firmware", font, PointT<long>(4, 4), ColorF(1, 1, 1, 1));
    ReadBack const pixels(kWidth, kHeight);
    renderer->RenderFinish(context);
    // More than 50 white pixels shows that text measured outside a frame still renders inside one.
    EXPECT_GT(pixels.Count(kWhite, 0, 0, kWidth, kHeight), 50);
}

TEST_F(WGLContextTest, AnOffscreenContextDrawsWithoutAWindowAndSharesTextures)
{
    RCPtr<LRenderContextInfo> const windowContext = WindowContext(window);
    SKIP_WITHOUT_PIXEL_FORMAT(windowContext);
    RCPtr<LRenderContextInfo> offscreen;
    // A null window with the last flag true gives a 32x32 offscreen context, created while the
    // window context already exists.
    ASSERT_EQ(0, renderer->InitRenderContextInfo(RectT<long>(0, 0, 32, 32), nullptr, true, offscreen));
    ConstRCPtr<LBitmap> const red = LBitmap::CreateFilledBitmap(SizeT<long>(8, 8), ColorF(1, 0, 0, 1));
    // The bitmap is drawn first in the window context and then offscreen; finding all 64 red
    // pixels in the second pass shows the texture made in the first is usable in the second.
    for (RCPtr<LRenderContextInfo> const& context : {windowContext, offscreen}) {
        SCOPED_TRACE(context->IsOffscreen() ? "offscreen" : "window");
        RectT<long> const& viewport = context->GetViewportRect();
        renderer->RenderStart(context);
        renderer->FillRect(viewport, ColorF(0, 0, 1, 1), true);
        renderer->DrawBitmap(red, RectT<long>(4, 4, 8, 8), LBitmap::RESIZE_STRETCH);
        // The read-back size follows each context's viewport: 160x48 for the window and 32x32
        // offscreen.
        ReadBack const pixels(viewport.width, viewport.height);
        renderer->RenderFinish(context);
        EXPECT_EQ(kBlue, pixels.At(0, 0));
        EXPECT_EQ(64, pixels.Count(kRed, 0, 0, viewport.width, viewport.height))
            << "the texture uploaded in the first context";
    }
}

TEST_F(WGLContextTest, ASetPixelFormatFailureShowsItsBoxAndThrows)
{
    RCPtr<LRenderContextInfo> const first = WindowContext(window);
    SKIP_WITHOUT_PIXEL_FORMAT(first);
    // Reads the format that WindowContext set on the test window; it must be a real index above 0.
    int const chosen = GetPixelFormat(GetDC(window.Get()));
    ASSERT_GT(chosen, 0);
    // A window that already has another format cannot take the chosen one.
    TestWindow other(kWidth, kHeight);
    PIXELFORMATDESCRIPTOR descriptor{};
    // Any index other than the chosen one: 2 when the chosen one is 1, otherwise 1.
    int const another = chosen == 1 ? 2 : 1;
    DescribePixelFormat(GetDC(other.Get()), another, sizeof descriptor, &descriptor);
    ASSERT_TRUE(SetPixelFormat(GetDC(other.Get()), another, &descriptor));

    RCPtr<LRenderContextInfo> context;
    EXPECT_THROW(renderer->InitRenderContextInfo(RectT<long>(0, 0, kWidth, kHeight), other.Get(), false, context),
                 std::runtime_error);
    // Exactly one box is shown before the throw; its text runs the failure message straight into
    // the driver advice with no space between them.
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("SetPixelFormat failed.Updating your video card driver, with the latest driver from the manufacturer of "
              "your video card, may solve this issue.",
              boxes[0].text);
    EXPECT_EQ("OpenGL Error", boxes[0].caption);
    EXPECT_EQ(static_cast<unsigned>(MB_OK | MB_ICONEXCLAMATION), boxes[0].type);
}

TEST_F(WGLContextTest, TheExtensionTestSearchesTheDriversListForWholeNames)
{
    RCPtr<LRenderContextInfo> const context = WindowContext(window);
    SKIP_WITHOUT_PIXEL_FORMAT(context);
    renderer->RenderStart(context);
    // The extension query needs a current DC, so it runs inside the frame.
    HDC const dc = wglGetCurrentDC();
    EXPECT_TRUE(WGL::IsWGLExtensionSupported(dc, "WGL_ARB_pixel_format"));
    // A prefix, an empty name and two names joined by a space all fail: only a whole single entry
    // of the driver's list matches.
    EXPECT_FALSE(WGL::IsWGLExtensionSupported(dc, "WGL_ARB_pixel"));
    EXPECT_FALSE(WGL::IsWGLExtensionSupported(dc, ""));
    EXPECT_FALSE(WGL::IsWGLExtensionSupported(dc, "WGL_ARB_pixel_format WGL_ARB_extensions_string"));
    renderer->RenderFinish(context);
    // None of these queries raised an error box.
    EXPECT_TRUE(boxes.empty());
}

TEST(WGLErrorBoxTest, TheMissingExtensionListTextTakesNumberAndReasonAndIsCutAt179Characters)
{
    // Error 127 and its system message are placed into the text; the checks pin the start and the
    // total length, which is cut to 179 characters.
    StringT<> const text = WGL::GetProcAddressErrorText(127, "The specified procedure could not be found.");
    std::string const expectedStart =
        "wglGetProcAddress(\"wglGetExtensionsStringARB\") failed with error 127: The specified procedure could not be "
        "found..Updating your video card driver";
    EXPECT_EQ(0u, text.Narrow().rfind(expectedStart, 0)) << text.Narrow();
    EXPECT_EQ(179u, text.GetLength());
}
