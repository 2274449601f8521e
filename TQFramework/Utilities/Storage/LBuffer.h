// Counted byte buffers: the shared storage of strings, pixels and upload blocks.
#pragma once

#include <algorithm>
#include <cstring>

#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Storage/Buffer.h"

namespace TQ {

class LIBuffer : public virtual IBuffer, public virtual LRefCountedObject {
public:
    // A new buffer of the same size and bytes; what copy-on-write asks for.
    RCPtr<LRefCountedObject> CreateCopy() const override = 0;
    // A new buffer of newSize bytes starting with this buffer's bytes from offset on, the rest zero.
    virtual RCPtr<LIBuffer> CreateCopy(unsigned long newSize, unsigned long offset) const = 0;
};

template <unsigned long G, unsigned long S, unsigned long A, class P, AllocatorFunction Alloc>
class LBufferT : public BufferT<G, S, A, P, Alloc>, public LIBuffer {
public:
    static RCPtr<LIBuffer> Create(unsigned long size, unsigned long allocation, bool zeroFill)
    {
        return RCPtr<LIBuffer>(new LBufferT(size, allocation, zeroFill));
    }

    RCPtr<LRefCountedObject> CreateCopy() const override
    {
        unsigned long const size = this->GetSizeBytes();
        RCPtr<LIBuffer> copy = Create(size, 0, true);
        if (size > 0)
            std::memcpy(copy->GetRawPtr(), Bytes(), size);
        return copy;
    }

    RCPtr<LIBuffer> CreateCopy(unsigned long newSize, unsigned long offset) const override
    {
        RCPtr<LIBuffer> copy = Create(newSize, 0, true);
        unsigned long const size = this->GetSizeBytes();
        if (offset < size && newSize > 0)
            std::memcpy(copy->GetRawPtr(), Bytes() + offset, std::min(size - offset, newSize));
        return copy;
    }

protected:
    LBufferT(unsigned long size, unsigned long allocation, bool zeroFill)
        : BufferT<G, S, A, P, Alloc>(size, allocation, zeroFill)
    {
    }

private:
    char const* Bytes() const { return this->template GetPtr<char>(); }
};

// The counted byte buffer of strings (keeps up to 128 spare bytes when it shrinks).
using LStringBuffer = LBufferT<1, 128, 8, char*, &GetSystemAllocator>;
// The counted byte buffer of pixels and upload blocks (follows its size exactly).
using LByteBuffer = LBufferT<1, 0, 8, char*, &GetSystemAllocator>;

}  // namespace TQ
