/*
 * Drives GTK dialogs by polling with GLib timeouts that run inside whatever main loop is active,
 * including a modal dialog's loop. Each poll checks a condition and then runs its action exactly
 * once. The screen is read through GDK from the root window.
 */
#include "tests/support/DialogDriverUnix.h"

#include <cstdlib>

#include "TQFramework/Application/GtkSessionUnix.h"

namespace DialogDriver {

namespace {

constexpr guint kPollMilliseconds = 10;
// 500 polls of 10 ms put the limit at about five seconds.
constexpr int kMaxPolls = 500;

// Allocated in WhenTrue, owned by its timeout source, and deleted by PollOnce when the source
// ends.
struct Poll {
    std::function<bool()> condition;
    std::function<void()> ready;
    int pollsLeft = kMaxPolls;
};

gboolean PollOnce(gpointer data)
{
    auto* const poll = static_cast<Poll*>(data);
    // On the poll where pollsLeft goes from 1 to 0, ready runs even though the condition still
    // fails.
    if (!poll->condition() && --poll->pollsLeft > 0)
        return G_SOURCE_CONTINUE;
    poll->ready();
    delete poll;
    return G_SOURCE_REMOVE;
}

GtkWidget* ShownToplevelOf(GType type)
{
    GList* const toplevels = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* item = toplevels; item && !found; item = item->next) {
        if (G_TYPE_CHECK_INSTANCE_TYPE(item->data, type) && gtk_widget_get_mapped(GTK_WIDGET(item->data)))
            found = GTK_WIDGET(item->data);
    }
    // Frees only the list, not the windows in it.
    g_list_free(toplevels);
    return found;
}

}  // namespace

bool OpenDisplay()
{
    // The accessibility bridge would look for a session bus the tests do not have.
    g_setenv("NO_AT_BRIDGE", "1", FALSE);
    return TQ::GtkSession::Open();
}

void WhenTrue(std::function<bool()> condition, std::function<void()> ready)
{
    g_timeout_add(kPollMilliseconds, &PollOnce, new Poll{std::move(condition), std::move(ready)});
}

void WhenShown(GType dialogType, std::function<void(GtkWidget* dialog)> act)
{
    WhenTrue([dialogType] { return ShownToplevelOf(dialogType) != nullptr; },
             [dialogType, act = std::move(act)] {
                 // Looks for the window again because ready also runs after a timeout with nothing
                 // shown. The GTK_IS_DIALOG check skips a matching toplevel that is not a dialog.
                 GtkWidget* const dialog = ShownToplevelOf(dialogType);
                 if (dialog && GTK_IS_DIALOG(dialog))
                     act(dialog);
             });
}

std::string StringProperty(GtkWidget* widget, char const* name)
{
    gchar* value = nullptr;
    // For a string property, g_object_get hands back a newly allocated copy, which g_free
    // releases; g_free also accepts null.
    g_object_get(widget, name, &value, nullptr);
    std::string const text = value ? value : "";
    g_free(value);
    return text;
}

unsigned ScreenPixel(long x, long y)
{
    GdkPixbuf* const shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), static_cast<int>(x),
                                                       static_cast<int>(y), 1, 1);
    if (!shot)
        return 0xFFFFFFFF;
    guchar const* const p = gdk_pixbuf_get_pixels(shot);
    // The pixbuf holds bytes in red, green, blue order. 0xFFFFFFFF lies outside every 24-bit
    // value, so it cannot be mistaken for a real pixel.
    unsigned const rgb = (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
    g_object_unref(shot);
    return rgb;
}

void ScreenshotIfAsked(std::string const& name)
{
    char const* const folder = std::getenv("TQ_TEST_SCREENSHOT_DIR");
    if (!folder)
        return;
    // Let the dialog paint before the screen is read.
    while (gtk_events_pending())
        gtk_main_iteration();
    GdkWindow* const root = gdk_get_default_root_window();
    GdkPixbuf* const shot =
        gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
    if (shot) {
        gdk_pixbuf_save(shot, (std::string(folder) + "/" + name + ".png").c_str(), "png", nullptr, nullptr);
        g_object_unref(shot);
    }
}

}  // namespace DialogDriver
