// A marker that a clip carries a mask of the given size. It holds no mask bits: renderers keep
// it in the render state and the OpenGL renderer masks nothing with it.
#pragma once

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Utilities/Computation/RectT.h"

namespace TQ {

class LStencil : public virtual LRefCountedObject {
public:
    static RCPtr<LStencil> Create(SizeT<long> const& size);
    // A new stencil of the same size.
    RCPtr<LStencil> Clone() const;

    SizeT<long> const& GetSize() const { return mSize; }
    // (0, 0, size).
    RectT<long> const& GetBounds() const { return mBounds; }

protected:
    explicit LStencil(SizeT<long> const& size) : mSize(size), mBounds(size) {}
    ~LStencil() override = default;

private:
    SizeT<long> mSize;
    RectT<long> mBounds;
};

}  // namespace TQ
