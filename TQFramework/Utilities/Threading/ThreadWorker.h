// A job for the retriggerable worker thread.
#pragma once

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"

namespace TQ {

class LThreadWorker : public virtual LRefCountedObject {
public:
    // Runs on the worker thread; reports its outcome itself, the result is only kept.
    virtual TQResult RunWorker(RCPtr<LRefCountedObject> const& params) = 0;
    ~LThreadWorker() override = default;
};

}  // namespace TQ
