// The screen's "LABEL" formats come from the string tables, so they are data: a format may
// carry one "%s", which takes the value, and "%%" for a percent sign; nothing else in it acts
// as a conversion.
#pragma once

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

// The format with its first "%s" replaced by the value and every "%%" by "%"; any other percent
// sign, and a second "%s", stay as written.
StringT<> FormatLabel(StringT<> const& format, StringT<> const& value);

}  // namespace TQ
