// Notification data of a value change: the control's value (0 to 1) and the same value in the
// control's range. Pooled.
#pragma once

#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/System/RecordPool.h"

namespace TQ {

class LValueParam : public virtual LRefCountedObject {
public:
    static RCPtr<LValueParam> Create(double value, double rangedValue)
    {
        return RCPtr<LValueParam>(new LValueParam(value, rangedValue));
    }

    double GetValue() const { return mValue; }
    double GetRangedValue() const { return mRangedValue; }

    static void* operator new(std::size_t size) { return RecordPool<LValueParam>::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { RecordPool<LValueParam>::Free(block, size); }

protected:
    LValueParam(double value, double rangedValue) : mValue(value), mRangedValue(rangedValue) {}

private:
    friend class RecordPool<LValueParam>;
    static ReuseAllocator<LValueParam, 4> sReuseAllocator;

    double mValue;
    double mRangedValue;
};

}  // namespace TQ
