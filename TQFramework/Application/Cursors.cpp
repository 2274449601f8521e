/*
 * Defines the cursor names as string constants and asks the running application to turn a name
 * into a handle.
 */
#include "TQFramework/Application/Cursors.h"

#include "TQFramework/Application/FrameworkApp.h"

namespace TQ::Cursors {

StringT<> const APP_STARTING("UI_CURSOR_APP_STARTING");
StringT<> const ARROW("UI_CURSOR_ARROW");
StringT<> const IBEAM("UI_CURSOR_IBEAM");
StringT<> const WAIT("UI_CURSOR_WAIT");
StringT<> const CROSS("UI_CURSOR_CROSS");
StringT<> const UP_ARROW("UI_CURSOR_UP_ARROW");
StringT<> const SIZE_ALL("UI_CURSOR_SIZE_ALL");
StringT<> const SIZE_NWSE("UI_CURSOR_SIZE_NWSE");
StringT<> const SIZE_NESW("UI_CURSOR_SIZE_NESW");
StringT<> const SIZE_WE("UI_CURSOR_SIZE_WE");
StringT<> const SIZE_NS("UI_CURSOR_SIZE_NS");
StringT<> const HAND("UI_CURSOR_HAND");
StringT<> const HELP("UI_CURSOR_HELP");
StringT<> const NO_DROP("UI_CURSOR_NO_DROP");
StringT<> const DROP_MOVE("UI_CURSOR_DROP_MOVE");
StringT<> const DROP_COPY("UI_CURSOR_DROP_COPY");
StringT<> const SPLIT_V("UI_CURSOR_SPLIT_V");
StringT<> const SPLIT_H("UI_CURSOR_SPLIT_H");
StringT<> const ROTATE("UI_CURSOR_ROTATE");
StringT<> const MAG("UI_CURSOR_MAG");
StringT<> const MAG_PLUS("UI_CURSOR_MAG_PLUS");
StringT<> const MAG_MINUS("UI_CURSOR_MAG_MINUS");
// DEFAULT carries the same text as ARROW, so both names reach the application as one name and give
// one handle.
StringT<> const DEFAULT("UI_CURSOR_ARROW");

unsigned long GetCursorHandle(StringT<> const& name)
{
    // Each call looks the application up again, so a handle is never cached here. A name the
    // application does not know is answered by the application itself, not by this function.
    LFrameworkApp* const app = GetTheApp();
    return app ? app->GetCursorHandle(name) : 0;
}

}  // namespace TQ::Cursors
