// The file types an open dialog of the Linux build offers, read from a Windows-style filter.
#pragma once

#include <string>
#include <vector>

namespace TQ::FileDialogTypes {

// The extensions of every pattern of the filter ("Firmware Files (*.bin)|*.bin|All files
// (*.*)|*.*" gives bin), in order, repeats kept, "*" left out; descriptions are not read.
// When the filter names none, the text after the default extension's first "." ("*.bin"
// gives bin); a default extension without "." gives none, and the dialog then shows every file.
std::vector<std::string> FromFilter(std::string const& filter, std::string const& defaultExtension);

// A file-name pattern matching "." and the extension in any case: bin gives "*.[bB][iI][nN]".
// Patterns, unlike a filter function, also reach a desktop portal's dialog.
std::string CaseFreePattern(std::string const& extension);

}  // namespace TQ::FileDialogTypes
