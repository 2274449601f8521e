// Cursors of the Linux build: the framework's cursor names map to the theme cursor ids of the
// macOS build, which stay the cursor handles; a window shows an id as the GDK cursor of the
// matching CSS name.
#pragma once

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ::ThemeCursors {

// The theme cursor id of a "UI_CURSOR_" name; 0 (the arrow) for a name not in the table.
unsigned long IdOfName(StringT<> const& name);
// The CSS cursor name that shows a theme cursor id; "default" for an id without one.
char const* CssNameOfId(unsigned long id);

}  // namespace TQ::ThemeCursors
