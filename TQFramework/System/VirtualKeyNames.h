// The "VKEY_" names of the Windows virtual keys with their friendly names.
#pragma once

#include <functional>
#include <string>

#include "TQFramework/System/KeyCode.h"

namespace TQ {

// Calls visit for every name in insertion order; several names may share a key, and where
// several friendly names are given for one key the first one is the key's name. An empty
// friendly name means the key has none.
void VisitVirtualKeyNames(
    std::function<void(std::string const& name, VirtualKey key, std::string const& friendly)> const& visit);

}  // namespace TQ
