// A counted box owning one value on the heap, so a plain value can travel as a counted object
// and copies of one holder share the value.
#pragma once

#include <memory>

#include "TQFramework/ObjectBase/RefCountedObject.h"

namespace TQ {

template <class T>
class LHolder : public virtual LRefCountedObject {
public:
    LHolder() : mValue(std::make_unique<T>()) {}

    static RCPtr<LHolder> Create() { return RCPtr<LHolder>(new LHolder); }

    // Valid while the caller holds a counted pointer to the holder.
    T* Get() const { return mValue.get(); }

private:
    std::unique_ptr<T> mValue;
};

}  // namespace TQ
