// The counted part of every shared object.
//
// An object counts the references held on it and deletes itself when the last one goes.
// References that the object's own structures hold back to it (a child's parent pointer, a
// queue's pointer to its owner) are also counted as contained references; when only those
// remain besides the reference being released, the object first drops them through
// RemoveContainedReferences, so such cycles cannot keep it alive.
#pragma once

#include <cstdint>

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/ObjectBase/AtomicCounter.h"
#include "TQFramework/ObjectBase/Undoable.h"

namespace TQ {

class LRefCountedObject : public IUndoable {
public:
    LRefCountedObject() = default;
    LRefCountedObject(LRefCountedObject const&) = delete;
    LRefCountedObject& operator=(LRefCountedObject const&) = delete;

    // The run-time type name of the most-derived class.
    StringT<> ToString() const override;
    // Always throws: no counted object supports undo.
    void Undo(RCPtr<LRefCountedObject> const& undoData, RCPtr<LRefCountedObject>& redoData) override;

    // Returns the new count.
    virtual std::int32_t AddReference();
    // Returns the count after the release; 0 when the object was deleted.
    virtual std::int32_t RemoveReference();
    // Drops the contained references; the base only reports whether any are left.
    virtual TQResult RemoveContainedReferences();
    // A new, shareable copy of the object; copy-on-write asks for it. The base throws.
    virtual RCPtr<LRefCountedObject> CreateCopy() const;

    virtual ~LRefCountedObject() = default;

    bool IsShareable() const { return mShareable; }
    bool IsShared() const { return mRefCount.GetValue() > 1; }
    // true marks the object unshareable (refused while it is shared); false makes it shareable again.
    void SetUnshareable(bool unshareable);

    std::int32_t GetReferenceCount() const { return mRefCount.GetValue(); }
    std::int32_t GetNumContainedReferences() const { return mNumContainedReferences.GetValue(); }

    // A reference and a contained reference at once; returns what AddReference returned.
    std::int32_t AddContainedReference();
    // Not one atomic step: one object's contained count is changed by one thread at a time.
    void ModifyNumContainedReferences(int delta);

private:
    AtomicCounter mRefCount;
    AtomicCounter mNumContainedReferences;
    AtomicCounter mRemovingContainedReferences;
    bool mShareable = true;
};

}  // namespace TQ

#include "TQFramework/ObjectBase/RCPtr.h"
