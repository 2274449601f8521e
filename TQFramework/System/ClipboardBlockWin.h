// Text blocks of the Windows system clipboard. A block may come from any program on the
// desktop and need not hold a NUL, so it is read only within the size the system gives for it.
#pragma once

#include <windows.h>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

// The text of a CF_UNICODETEXT or CF_TEXT block, up to its first NUL or its end. CF_TEXT is
// UTF-8; sequences that are not become replacement characters. Empty for a block that cannot
// be locked.
StringT<> ReadClipboardTextBlock(UINT format, HGLOBAL block);

}  // namespace TQ
