/*
 * Implements the counting behind every shared object. AddReference counts up. RemoveReference
 * first checks whether only contained references remain besides the caller's; if so, it lets the
 * object drop them through the virtual RemoveContainedReferences under a guard counter, then
 * counts down and deletes at zero. CreateCopy and Undo always throw in the base.
 */
#include "TQFramework/ObjectBase/RefCountedObject.h"

#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/ObjectBase/TypeName.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

StringT<> LRefCountedObject::ToString() const
{
    return StringT<>(TypeName(typeid(*this)).c_str());
}

void LRefCountedObject::Undo(RCPtr<LRefCountedObject> const&, RCPtr<LRefCountedObject>&)
{
    TQ_THROW(LogicError, "Undo() not implemented for RefCountedObject");
}

RCPtr<LRefCountedObject> LRefCountedObject::CreateCopy() const
{
    TQ_THROW(LogicError, "CreateCopy() not implemented for RefCountedObject");
}

std::int32_t LRefCountedObject::AddReference()
{
    return mRefCount.Increment();
}

// With a count of 3 and 2 contained references, 3 == 2 + 1 holds, so the contained ones are
// dropped before this release counts down.
std::int32_t LRefCountedObject::RemoveReference()
{
    // Only contained references remain besides this one: let the object drop them first.
    // Their nested releases find the guard set and only count down.
    if (mRefCount.GetValue() == mNumContainedReferences.GetValue() + 1 &&
        mRemovingContainedReferences.GetValue() == 0 && mNumContainedReferences.GetValue() > 0) {
        mRemovingContainedReferences.Increment();
        RemoveContainedReferences();
        mRemovingContainedReferences.Decrement();
    }
    std::int32_t const remaining = mRefCount.Decrement();
    // Deleting here requires the object to have been created with new.
    if (remaining == 0)
        delete this;
    return remaining;
}

TQResult LRefCountedObject::RemoveContainedReferences()
{
    // The base reports success only for a sole, non-contained reference.
    if (mNumContainedReferences.GetValue() == 0 && mRefCount.GetValue() == 1)
        return Result::OK;
    return Result::Fail;
}

void LRefCountedObject::SetUnshareable(bool unshareable)
{
    // Throws here because copy-on-write copies only when a pointer takes a new reference; existing
    // holders would keep sharing.
    if (unshareable && IsShared())
        TQ_THROW_NO_MESSAGE(RuntimeError);
    mShareable = !unshareable;
}

std::int32_t LRefCountedObject::AddContainedReference()
{
    std::int32_t const count = AddReference();
    ModifyNumContainedReferences(1);
    return count;
}

void LRefCountedObject::ModifyNumContainedReferences(int delta)
{
    mNumContainedReferences.SetValue(mNumContainedReferences.GetValue() + delta);
}

}  // namespace TQ
