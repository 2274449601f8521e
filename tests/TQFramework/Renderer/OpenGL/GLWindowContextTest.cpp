// Window contexts over GLX in GTK drawing areas; needs an X server (the suite runs under Xvfb).
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "TQFramework/Renderer/OpenGL/GLFramebufferFunctions.h"
#include "TQFramework/Renderer/OpenGL/GLRenderContextInfo.h"
#include "TQFramework/Renderer/OpenGL/GLRenderer.h"
#include "tests/support/RenderingTestApplication.h"

// Last: Xlib's macros (None, Status, Bool) would rename names in the headers above.
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

// GTK's start-up keeps allocations of GLib and D-Bus for the life of the process; the leak
// checker of the sanitizer build is told they are theirs.
extern "C" char const* __lsan_default_suppressions()
{
    return "leak:libglib-2.0.so\nleak:libdbus-1.so\n";
}

namespace {

using TQ::ColorF;
using TQ::RectT;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

void PumpEvents()
{
    for (int i = 0; i < 50 && gtk_events_pending(); ++i)
        gtk_main_iteration_do(FALSE);
    gdk_display_sync(gdk_display_get_default());
}

// Until the X server shows the area at its size (a few seconds at most on a loaded machine).
bool WaitUntilShown(GtkWidget* area)
{
    for (int i = 0; i < 5000; ++i) {
        PumpEvents();
        GdkWindow* const window = gtk_widget_get_window(area);
        if (window && gdk_window_is_viewable(window) && gdk_window_get_width(window) == kWidth &&
            gdk_window_get_height(window) == kHeight)
            return true;
        g_usleep(1000);
    }
    return false;
}

struct Pixel {
    int r, g, b;
    bool operator==(Pixel const& o) const { return r == o.r && g == o.g && b == o.b; }
};

Display* XDisplay()
{
    return gdk_x11_display_get_xdisplay(gdk_display_get_default());
}

// What the X server holds of a toplevel, read from the pixmap it is redirected into: other
// test programs' windows may lie over it on the shared server.
class WindowPixels {
public:
    WindowPixels(GtkWidget* toplevel, std::string const& name)
    {
        Display* const display = XDisplay();
        Window const window = gdk_x11_window_get_xid(gtk_widget_get_window(toplevel));
        Pixmap const pixmap = XCompositeNameWindowPixmap(display, window);
        mImage = XGetImage(display, pixmap, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        XFreePixmap(display, pixmap);
        if (char const* folder = std::getenv("TQ_TEST_PICTURES"); folder && mImage)
            SavePNG(std::string(folder) + "/" + name + ".png");
    }
    ~WindowPixels()
    {
        if (mImage)
            XDestroyImage(mImage);
    }
    bool IsValid() const { return mImage != nullptr; }
    Pixel At(int x, int y) const
    {
        unsigned long const value = XGetPixel(mImage, x, y);
        return Pixel{static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                     static_cast<int>(value & 0xFF)};
    }
    long Count(Pixel const& color, int left, int top, int right, int bottom) const
    {
        long count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += At(x, y) == color ? 1 : 0;
        return count;
    }

private:
    void SavePNG(std::string const& path) const
    {
        GdkPixbuf* const pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                guchar* const p = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) + x * 3;
                Pixel const pixel = At(x, y);
                p[0] = static_cast<guchar>(pixel.r);
                p[1] = static_cast<guchar>(pixel.g);
                p[2] = static_cast<guchar>(pixel.b);
            }
        }
        gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr);
        g_object_unref(pixbuf);
    }

    XImage* mImage = nullptr;
};

Pixel const kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

class GLWindowContext : public ::testing::Test {
protected:
    void SetUp() override
    {
        // llvmpipe draws on the calling thread: its rasteriser threads add nothing for small
        // windows and hide their locking from the thread sanitizer.
        setenv("LP_NUM_THREADS", "0", 0);
        if (!gtk_init_check(nullptr, nullptr))
            GTEST_SKIP() << "no X server";
        renderer = TQ::LGLRenderer::Create(nullptr, nullptr);
    }
    void TearDown() override
    {
        contexts.clear();
        for (GtkWidget* window : windows)
            gtk_widget_destroy(window);
        PumpEvents();
    }

    // A toplevel with a drawing area; its context is made before the area is shown, so that
    // the context can give the area its GL visual.
    TQ::RCPtr<TQ::LRenderContextInfo> MakeWindowContext(int x)
    {
        GtkWidget* const window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_move(GTK_WINDOW(window), x, 0);
        gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
        gtk_window_set_default_size(GTK_WINDOW(window), kWidth, kHeight);
        gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
        GtkWidget* const area = gtk_drawing_area_new();
        gtk_widget_set_size_request(area, kWidth, kHeight);
        gtk_container_add(GTK_CONTAINER(window), area);
        TQ::RCPtr<TQ::LRenderContextInfo> context;
        renderer->InitRenderContextInfo(RectT<long>(0, 0, kWidth, kHeight), area, false, context);
        XCompositeRedirectWindow(XDisplay(), gdk_x11_window_get_xid(gtk_widget_get_window(window)),
                                 CompositeRedirectAutomatic);
        gtk_widget_show_all(window);
        EXPECT_TRUE(WaitUntilShown(area));
        windows.push_back(window);
        areas.push_back(area);
        contexts.push_back(context);
        return context;
    }

    TQ::RCPtr<TQTest::RenderingTestApplication> app{new TQTest::RenderingTestApplication()};
    TQ::RCPtr<TQ::LGLRenderer> renderer;
    std::vector<GtkWidget*> windows;
    std::vector<GtkWidget*> areas;
    std::vector<TQ::RCPtr<TQ::LRenderContextInfo>> contexts;
};

// A flipping driver leaves the back buffer undefined after a swap. The window keeps its
// content itself, so a later paint of one small rectangle leaves the rest as it was.
TEST_F(GLWindowContext, RepaintOfADirtyRectangleKeepsTheRestAfterSwaps)
{
    TQ::RCPtr<TQ::LRenderContextInfo> const context = MakeWindowContext(0);
    auto* const gl = dynamic_cast<TQ::LGLRenderContextInfo*>(context.Get());
    ASSERT_NE(gl->GetNativeContext(), nullptr);
    EXPECT_EQ(gl->GetCurrentTextureID(), 0u);

    renderer->RenderStart(context);
    renderer->FillRect(RectT<long>(0, 0, kWidth, kHeight), ColorF(1, 0, 0, 1), true);
    renderer->FillRect(RectT<long>(10, 10, 20, 20), ColorF(0, 0, 1, 1), true);
    renderer->RenderFinish(context);

    // What a flipping driver may hand back: garbage in the window's own back buffer.
    gl->MakeCurrent();
    TQ::GetGLFramebufferFunctions().BindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);

    renderer->RenderStart(context);
    {
        renderer->PushClip(RectT<double>(40, 30, 8, 8), RectT<double>(40, 30, 8, 8), nullptr, false);
        renderer->FillRect(RectT<long>(0, 0, kWidth, kHeight), ColorF(1, 1, 1, 1), true);
        renderer->PopClip();
    }
    renderer->RenderFinish(context);
    glFinish();
    PumpEvents();

    WindowPixels const pixels(windows[0], "gl-window-repaint");
    ASSERT_TRUE(pixels.IsValid());
    EXPECT_EQ(pixels.Count(kBlue, 10, 10, 30, 30), 400);
    EXPECT_EQ(pixels.Count(kWhite, 40, 30, 48, 38), 64);
    EXPECT_EQ(pixels.Count(kRed, 0, 0, kWidth, kHeight), kWidth * kHeight - 400 - 64);
}

// A second window shares textures with the first: one upload serves both.
TEST_F(GLWindowContext, SecondWindowSharesTexturesWithTheFirst)
{
    TQ::RCPtr<TQ::LRenderContextInfo> const first = MakeWindowContext(0);
    TQ::RCPtr<TQ::LRenderContextInfo> const second = MakeWindowContext(100);
    TQ::ConstRCPtr<TQ::LBitmap> const bitmap =
        TQ::LBitmap::CreateFilledBitmap(TQ::SizeT<long>(8, 8), ColorF(0, 0, 1, 1));
    unsigned long const uploads = TQ::LGLTexture::GetUploadCount();
    for (TQ::RCPtr<TQ::LRenderContextInfo> const& context : {first, second}) {
        renderer->RenderStart(context);
        renderer->FillRect(RectT<long>(0, 0, kWidth, kHeight), ColorF(1, 0, 0, 1), true);
        renderer->DrawBitmap(bitmap, RectT<long>(4, 4, 8, 8), TQ::LBitmap::RESIZE_STRETCH);
        renderer->RenderFinish(context);
    }
    glFinish();
    PumpEvents();
    EXPECT_EQ(TQ::LGLTexture::GetUploadCount(), uploads + 1);
    for (std::size_t i = 0; i < 2; ++i) {
        WindowPixels const pixels(windows[i], "gl-window-shared-" + std::to_string(i));
        ASSERT_TRUE(pixels.IsValid());
        EXPECT_EQ(pixels.Count(kBlue, 4, 4, 12, 12), 64) << i;
    }
}

// An offscreen context of the program's platform needs no window to be current.
TEST_F(GLWindowContext, OffscreenContextWithoutWindow)
{
    TQ::RCPtr<TQ::LRenderContextInfo> context;
    renderer->InitRenderContextInfo(RectT<long>(0, 0, 16, 16), nullptr, true, context);
    auto* const gl = dynamic_cast<TQ::LGLRenderContextInfo*>(context.Get());
    ASSERT_NE(gl->GetNativeContext(), nullptr);
    EXPECT_NE(gl->GetCurrentTextureID(), 0u);
    renderer->RenderStart(context);
    renderer->FillRect(RectT<long>(0, 0, 16, 16), ColorF(0, 1, 0, 1), true);
    unsigned char pixel[4] = {};
    glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    renderer->RenderFinish(context);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[3], 255);
}

}  // namespace
