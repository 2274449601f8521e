// The step of a Windows rewrite that puts the written temporary file in the place of an existing
// settings file. Swappable so that a replacement failing half-way can be brought about.
#pragma once

#include <functional>

namespace TQ::SettingsFileAccess::Native {

// Puts `replacement` in the place of the existing file `target`, as ReplaceFileW does; 0 when it
// did, otherwise the system's error code.
using ReplaceExisting = std::function<unsigned long(wchar_t const* target, wchar_t const* replacement)>;

// Makes `step` the one used from now on; returns the one it takes the place of.
ReplaceExisting UseReplaceExisting(ReplaceExisting step);

}  // namespace TQ::SettingsFileAccess::Native
