// An event that can be handed around by counted reference.
#pragma once

#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Threading/Event.h"

namespace TQ {

class LEvent : public virtual LRefCountedObject {
public:
    explicit LEvent(bool autoReset) : mEvent(autoReset) {}

    bool Release() { return mEvent.Release(); }
    TQResult Wait(unsigned long milliseconds) { return mEvent.Wait(milliseconds); }

private:
    Event mEvent;
};

}  // namespace TQ
