// Where the main window was when the user last closed it: its frame bounds under the keys
// "Main Window Top", "Main Window Bottom", "Main Window Left" and "Main Window Right" of the
// user's preferences, an XML property list in $XDG_CONFIG_HOME (default ~/.config), in the
// folder of the vendor and the product made legal file names.
//
// The values are 16-bit numbers, as the preferences of the macOS build hold them. Other keys
// of the file are kept when the placement is written. User-interface thread only.
#pragma once

#include <string>

#include "TQFramework/Utilities/Computation/LTRBRect.h"

namespace TQ::WindowPlacement {

// The preferences file of this vendor and product (its folder is made when written).
std::string PreferencesPath();

// Stores the bounds (left, top, right and bottom cut to 16 bits) in the file, made when missing;
// false with the reason when it could not be written, or when something is there that could
// not be read as a dictionary (it is then left as it is).
bool Save(std::string const& path, LTRB_Rect const& bounds, std::string& reason);

// The stored bounds when all four keys are present and hold integers of 16 bits; otherwise
// false and `bounds` unchanged.
bool Restore(std::string const& path, LTRB_Rect& bounds);

}  // namespace TQ::WindowPlacement
