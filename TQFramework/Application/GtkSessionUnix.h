// The one GTK session of the process on Linux.
//
// GTK is opened on first need, by the application shell at start-up or by the first dialog;
// without a display it stays closed and every windowed service answers with its failure.
// User-interface thread only.
#pragma once

namespace TQ::GtkSession {

// Opens GTK on the display of $DISPLAY (once); false when there is none.
bool Open();

}  // namespace TQ::GtkSession
