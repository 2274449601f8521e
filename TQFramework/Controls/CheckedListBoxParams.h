// The record sent with an item's check change: the item's index and the check box's value
// (no data object in the list's own notifications).
#pragma once

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"

namespace TQ {

class LIndexedDataParam : public virtual LRefCountedObject {
public:
    LIndexedDataParam(ConstRCPtr<LRefCountedObject> const& data, int index) : mData(data), mIndex(index) {}

    ConstRCPtr<LRefCountedObject> const& GetData() const { return mData; }
    int GetIndex() const { return mIndex; }

private:
    ConstRCPtr<LRefCountedObject> mData;
    int mIndex;
};

class LIndexedDataWithValueParam : public LIndexedDataParam {
public:
    static RCPtr<LIndexedDataWithValueParam> Create(RCPtr<LRefCountedObject> const& data, int index, double value)
    {
        return RCPtr<LIndexedDataWithValueParam>(new LIndexedDataWithValueParam(data, index, value));
    }

    double GetValue() const { return mValue; }

private:
    LIndexedDataWithValueParam(RCPtr<LRefCountedObject> const& data, int index, double value)
        : LIndexedDataParam(data, index), mValue(value)
    {
    }

    double mValue;
};

}  // namespace TQ
