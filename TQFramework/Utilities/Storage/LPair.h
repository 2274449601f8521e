// A counted key/value pair: the entries of the hashed lists, and a pairing of two objects
// that must be shared as one.
#pragma once

#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

template <class K, class V, StringT<> (*ToStringFn)(K const&)>
class LPair : public virtual LRefCountedObject {
public:
    static RCPtr<LPair> Create(K const& first, V const& second) { return RCPtr<LPair>(new LPair(first, second)); }

    // The text form that ToStringFn gives the key.
    StringT<> ToString() const override { return ToStringFn(mFirst); }

    K& GetFirst() { return mFirst; }
    K const& GetFirst() const { return mFirst; }
    V& GetSecond() { return mSecond; }
    V const& GetSecond() const { return mSecond; }
    void SetSecond(V const& second) { mSecond = second; }

protected:
    LPair(K const& first, V const& second) : mFirst(first), mSecond(second) {}
    ~LPair() override = default;

private:
    K mFirst;
    V mSecond;
};

}  // namespace TQ
