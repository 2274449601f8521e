// The one GTK session of the process on Linux.
//
// GTK is opened on first need, by the application shell at start-up or by the first dialog;
// without a display it stays closed and every windowed service answers with its failure.
// User-interface thread only.
#pragma once

#include "TQFramework/Utilities/Computation/RectT.h"

namespace TQ::GtkSession {

// Opens GTK on the display of $DISPLAY (once); false when there is none.
bool Open();

// The work area of the primary monitor (else the first one): the screen less the panels of
// the desktop. Empty without a display or a monitor.
RectT<long> WorkArea();

}  // namespace TQ::GtkSession
