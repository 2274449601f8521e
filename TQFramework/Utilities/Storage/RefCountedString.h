// A framework string that is also a counted, taggable object, so a text can travel as item,
// notification or clipboard data.
#pragma once

#include "TQFramework/ObjectBase/TaggableObject.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

template <class S, S (*ToStringFn)(S const&), class Base>
class LWrapperStringable : public S, public virtual Base {
public:
    explicit LWrapperStringable(S const& text) : S(text) {}

    static RCPtr<LWrapperStringable> Create(S const& text) { return RCPtr<LWrapperStringable>(new LWrapperStringable(text)); }

    // The wrapped text, also as the counted object's own text.
    S ToString() const override { return ToStringFn(*this); }
};

using LStringWrapper = LWrapperStringable<StringT<>, &StringToString, LTaggableObject>;

}  // namespace TQ
