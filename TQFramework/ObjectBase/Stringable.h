// The root interface of objects that describe themselves as text.
#pragma once

#include "TQFramework/Utilities/Storage/StringFwd.h"

namespace TQ {

class IStringable {
public:
    virtual StringT<> ToString() const = 0;

protected:
    ~IStringable() = default;
};

}  // namespace TQ
