// Mouse cursors by name: controls and the application ask for a cursor by one of these names,
// never by platform handle; the application object turns a name into the platform's handle
// (0 is the platform's default cursor).
#pragma once

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ::Cursors {

extern StringT<> const APP_STARTING;
extern StringT<> const ARROW;
extern StringT<> const IBEAM;
extern StringT<> const WAIT;
extern StringT<> const CROSS;
extern StringT<> const UP_ARROW;
extern StringT<> const SIZE_ALL;
extern StringT<> const SIZE_NWSE;
extern StringT<> const SIZE_NESW;
extern StringT<> const SIZE_WE;
extern StringT<> const SIZE_NS;
extern StringT<> const HAND;
extern StringT<> const HELP;
extern StringT<> const NO_DROP;
extern StringT<> const DROP_MOVE;
extern StringT<> const DROP_COPY;
extern StringT<> const SPLIT_V;
extern StringT<> const SPLIT_H;
extern StringT<> const ROTATE;
extern StringT<> const MAG;
extern StringT<> const MAG_PLUS;
extern StringT<> const MAG_MINUS;
// The arrow's name again.
extern StringT<> const DEFAULT;

// The running application's handle for the name; 0 without an application.
unsigned long GetCursorHandle(StringT<> const& name);

}  // namespace TQ::Cursors
