// The common base of everything that can be attached to a list item or a menu as item data.
#pragma once

#include "TQFramework/ObjectBase/RefCountedObject.h"

namespace TQ {

class LTaggableObject : public virtual LRefCountedObject {
public:
    LTaggableObject() = default;
    ~LTaggableObject() override = default;

private:
    // One attached tag object, released with the taggable object.
    RCPtr<LRefCountedObject> mTag;
};

}  // namespace TQ
