#include "TQFramework/Application/GtkSessionUnix.h"

#include <gtk/gtk.h>

namespace TQ::GtkSession {

bool Open()
{
    // A failed attempt is tried again at the next need: gtk_init_check allows that.
    static bool opened = false;
    if (!opened)
        opened = gtk_init_check(nullptr, nullptr);
    return opened;
}

RectT<long> WorkArea()
{
    if (!Open())
        return RectT<long>();
    GdkDisplay* const display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (!monitor)
        monitor = gdk_display_get_monitor(display, 0);
    if (!monitor)
        return RectT<long>();
    GdkRectangle area{};
    gdk_monitor_get_workarea(monitor, &area);
    return RectT<long>(area.x, area.y, area.width, area.height);
}

}  // namespace TQ::GtkSession
