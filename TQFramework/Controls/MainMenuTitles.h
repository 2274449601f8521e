// The titles of a menu bar written as string-table entries "MENU_LABEL.<n>": title n is the
// entry's text, n the decimal digits after the dot (none read as 0). The list is as long as
// the number of entries, longer when a number lies past it; a gap leaves an empty title.
#pragma once

#include "TQFramework/ControlBase/StringTable.h"
#include "TQFramework/Utilities/Storage/StringT.h"
#include "TQFramework/Utilities/Storage/TQArray.h"

namespace TQ::MainMenuTitles {

// The prefix of the title entries, the dot included.
inline constexpr char const kLabelPrefix[] = "MENU_LABEL.";

// The titles of the entries (sorted by key, each key beginning with kLabelPrefix), when they
// are exactly `menuCount` titles, one for each menu; false (and `titles` empty) otherwise.
// A number at or past `menuCount`, however large, cannot give that count, so it is refused
// before any title is made.
bool Collect(LStringTable::StringPairs const& entries, unsigned long menuCount, Array<StringT<>>& titles);

}  // namespace TQ::MainMenuTitles
