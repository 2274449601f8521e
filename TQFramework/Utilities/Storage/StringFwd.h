// Declares the framework string without its definition, for headers that only name it.
#pragma once

#include "TQPlatform.h"

namespace TQ {

// StringT<> is the string of this build: UTF-8 storage on Linux, UTF-16 storage on Windows.
template <class C = Platform::StringStorageChar, class O = Platform::StringOtherChar>
class StringT;

class StringArrayT;

}  // namespace TQ
