// The floor the updater's start-up, memory, idle and repaint figures are measured against: a
// bare GTK 3 window whose drawing area carries a GLX context made the way the framework makes
// its own (the area's own X window, a visual from glXChooseVisual, GTK's double buffering off),
// cleared and swapped on every draw, otherwise idle. Usage: FloorWindow <width> <height>
#include <GL/gl.h>
#include <GL/glx.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>

namespace {

struct Surface {
    Display* display = nullptr;
    XVisualInfo* visual = nullptr;
    GLXContext context = nullptr;
};

gboolean Draw(GtkWidget* area, cairo_t*, gpointer data)
{
    auto* const surface = static_cast<Surface*>(data);
    Window const window = gdk_x11_window_get_xid(gtk_widget_get_window(area));
    if (!surface->context)
        surface->context = glXCreateContext(surface->display, surface->visual, nullptr, True);
    glXMakeCurrent(surface->display, window, surface->context);
    glViewport(0, 0, gtk_widget_get_allocated_width(area), gtk_widget_get_allocated_height(area));
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glXSwapBuffers(surface->display, window);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    int const width = argc > 2 ? std::atoi(argv[1]) : 400;
    int const height = argc > 2 ? std::atoi(argv[2]) : 300;

    Surface surface;
    surface.display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
    surface.visual = glXChooseVisual(surface.display, DefaultScreen(surface.display), attributes);
    if (!surface.visual)
        return 1;

    GtkWidget* const window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Floor");
    GtkWidget* const area = gtk_drawing_area_new();
    gtk_widget_set_size_request(area, width, height);
    GdkVisual* const gdkVisual = gdk_x11_screen_lookup_visual(gdk_screen_get_default(), surface.visual->visualid);
    gtk_widget_set_visual(area, gdkVisual);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_widget_set_double_buffered(area, FALSE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gtk_container_add(GTK_CONTAINER(window), area);
    g_signal_connect(area, "draw", G_CALLBACK(Draw), &surface);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_realize(area);
    gdk_window_ensure_native(gtk_widget_get_window(area));
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
