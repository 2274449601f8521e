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

}  // namespace TQ::GtkSession
