// Notification ids: texts such as "NID_LEFT_CLICK", interned so that ids compare by pointer.
#pragma once

#include <cstddef>
#include <optional>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

// An interned id: the character buffer of an entry of the process-wide id table, valid for the
// life of the process. Two notifications have the same id exactly when these pointers are equal.
using NotificationID = StringT<>::CharType const*;

// An id text as callers pass it: in the build's own width (an interned id among them), in the
// other width (converted here, so portable code may write narrow literals), or as a framework
// string, which must outlive the call.
class NotificationIDText {
public:
    NotificationIDText(std::nullptr_t) {}
    NotificationIDText(StringT<>::CharType const* text) : mText(text) {}
    NotificationIDText(StringT<>::OtherCharType const* text)
    {
        if (text)
            mText = mConverted.emplace(text).CStr();
    }
    NotificationIDText(StringT<> const& text) : mText(text.CStr()) {}

    StringT<>::CharType const* Get() const { return mText; }

private:
    std::optional<StringT<>> mConverted;
    StringT<>::CharType const* mText = nullptr;
};

}  // namespace TQ
