// The interface through which a counted object could undo a change; nothing implements it usefully.
#pragma once

#include "TQFramework/ObjectBase/Stringable.h"

namespace TQ {

class LRefCountedObject;
template <class T>
class RCPtr;

class IUndoable : public IStringable {
public:
    virtual void Undo(RCPtr<LRefCountedObject> const& undoData, RCPtr<LRefCountedObject>& redoData) = 0;

protected:
    ~IUndoable() = default;
};

}  // namespace TQ
