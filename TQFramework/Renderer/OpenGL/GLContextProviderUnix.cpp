// The program's contexts on Linux: GLX on the X window of a GTK drawing area (the platform
// window handed to the renderer is the drawing area's GtkWidget). An offscreen context is made
// current on a 1 x 1 pbuffer, as GLX needs a drawable. The window's back buffer is not trusted
// to survive a swap (drivers that flip leave it undefined), so window contexts keep their
// content in a framebuffer of their own.
#include "TQFramework/Renderer/OpenGL/GLContextProvider.h"

#include <GL/glx.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace TQ {

namespace {

Display* XDisplay()
{
    return gdk_x11_display_get_xdisplay(gdk_display_get_default());
}

GLXFBConfig ChooseConfig(Display* display)
{
    int const attributes[] = {GLX_DRAWABLE_TYPE,
                              GLX_WINDOW_BIT | GLX_PBUFFER_BIT,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_DOUBLEBUFFER,
                              True,
                              GLX_RED_SIZE,
                              8,
                              GLX_GREEN_SIZE,
                              8,
                              GLX_BLUE_SIZE,
                              8,
                              GLX_DEPTH_SIZE,
                              16,
                              None};
    int count = 0;
    GLXFBConfig* const configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    GLXFBConfig const chosen = configs && count > 0 ? configs[0] : nullptr;
    if (configs)
        XFree(configs);
    return chosen;
}

// Gives a drawing area not yet realised the config's visual and a native X window of its own.
// A realised one keeps its visual: it must have been made for GL by its owner.
Window PrepareDrawingArea(GtkWidget* widget, Display* display, GLXFBConfig config)
{
    if (!gtk_widget_get_realized(widget)) {
        if (XVisualInfo* const info = glXGetVisualFromFBConfig(display, config)) {
            GdkVisual* const visual = gdk_x11_screen_lookup_visual(gtk_widget_get_screen(widget), info->visualid);
            if (visual)
                gtk_widget_set_visual(widget, visual);
            XFree(info);
        }
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_widget_set_double_buffered(widget, FALSE);
        G_GNUC_END_IGNORE_DEPRECATIONS
        gtk_widget_realize(widget);
    }
    GdkWindow* const window = gtk_widget_get_window(widget);
    if (!window || !gdk_window_ensure_native(window))
        return None;
    return gdk_x11_window_get_xid(window);
}

class CGLXContext : public CGLNativeContext {
public:
    CGLXContext(Display* display, GLXContext context, GLXDrawable drawable, GLXPbuffer pbuffer, GdkWindow* window)
        : mDisplay(display), mContext(context), mDrawable(drawable), mPbuffer(pbuffer), mWindow(window)
    {
        if (mWindow)
            g_object_ref(mWindow);
    }
    ~CGLXContext() override
    {
        if (glXGetCurrentContext() == mContext)
            glXMakeContextCurrent(mDisplay, None, None, nullptr);
        glXDestroyContext(mDisplay, mContext);
        if (mPbuffer != None)
            glXDestroyPbuffer(mDisplay, mPbuffer);
        if (mWindow)
            g_object_unref(mWindow);
    }

    bool SwapBuffers() override
    {
        if (mPbuffer == None)
            glXSwapBuffers(mDisplay, mDrawable);
        return true;
    }
    // Mesa's software drivers learn a window's new size only at a swap, so the first frame
    // after a resize would be presented at the old size. A swap of what the window showed
    // before (the back buffer still holds it there) makes them ask before the frame is drawn.
    void Update() override
    {
        if (!mWindow)
            return;
        int const width = gdk_window_get_width(mWindow);
        int const height = gdk_window_get_height(mWindow);
        if (width == mWidth && height == mHeight)
            return;
        mWidth = width;
        mHeight = height;
        glXSwapBuffers(mDisplay, mDrawable);
    }
    GLNativeHandle GetHandle() const override { return mContext; }
    bool KeepsBackBuffer() const override { return false; }

protected:
    bool DoMakeCurrent() override { return glXMakeContextCurrent(mDisplay, mDrawable, mDrawable, mContext) == True; }

private:
    Display* mDisplay;
    GLXContext mContext;
    GLXDrawable mDrawable;
    GLXPbuffer mPbuffer;
    GdkWindow* mWindow;
    int mWidth = -1;
    int mHeight = -1;
};

class CGLXContextProvider : public CGLContextProvider {
public:
    std::unique_ptr<CGLNativeContext> CreateContext(NativeWindow window, bool offscreen,
                                                    GLNativeHandle shareContext) override
    {
        Display* const display = XDisplay();
        GLXFBConfig const config = display ? ChooseConfig(display) : nullptr;
        if (!config)
            return nullptr;
        GLXDrawable drawable = None;
        GLXPbuffer pbuffer = None;
        GdkWindow* gdkWindow = nullptr;
        if (offscreen || !window) {
            int const attributes[] = {GLX_PBUFFER_WIDTH, 1, GLX_PBUFFER_HEIGHT, 1, None};
            pbuffer = glXCreatePbuffer(display, config, attributes);
            drawable = pbuffer;
        } else {
            drawable = PrepareDrawingArea(static_cast<GtkWidget*>(window), display, config);
            gdkWindow = gtk_widget_get_window(static_cast<GtkWidget*>(window));
        }
        if (drawable == None)
            return nullptr;
        GLXContext const context =
            glXCreateNewContext(display, config, GLX_RGBA_TYPE, static_cast<GLXContext>(shareContext), True);
        if (!context) {
            if (pbuffer != None)
                glXDestroyPbuffer(display, pbuffer);
            return nullptr;
        }
        return std::make_unique<CGLXContext>(display, context, drawable, pbuffer, gdkWindow);
    }

    void* GetProcAddress(char const* name) override
    {
        return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<GLubyte const*>(name)));
    }
};

}  // namespace

std::unique_ptr<CGLContextProvider> CreatePlatformGLContextProvider()
{
    return std::make_unique<CGLXContextProvider>();
}

}  // namespace TQ
