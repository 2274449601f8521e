// Two-dimensional arrays of pixels with a row stride in bytes.
//
// LPixelBuffer keeps its rows in a counted byte buffer. Pixel access past the end of the
// storage gives null rather than a pointer outside it. The pixel type's size is the pixel's
// size in memory: 32-bit pixels use a 32-bit type.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Utilities/Storage/LBuffer.h"

namespace TQ {

template <class T>
class IPixelBuffer {
public:
    virtual unsigned long GetWidth() const = 0;
    virtual unsigned long GetHeight() const = 0;
    // Bytes from one row to the next.
    virtual unsigned long GetStride() const = 0;
    virtual T* GetPixelPtr(unsigned long x, unsigned long y) = 0;
    virtual T const* GetPixelPtr(unsigned long x, unsigned long y) const = 0;
    virtual ~IPixelBuffer() = default;
};

template <class T>
class LPixelBuffer : public IPixelBuffer<T>, public virtual LRefCountedObject {
public:
    // With data, stride x height bytes of it are copied and the stride is taken as given.
    // Without, a stride of 0 pads each row to a multiple of 16 bytes and the pixels are zero.
    static RCPtr<LPixelBuffer> Create(unsigned long width, unsigned long height, int stride, T const* data)
    {
        if (stride < 0)
            TQ_THROW(LogicError, "A pixel buffer's stride cannot be negative");
        return RCPtr<LPixelBuffer>(new LPixelBuffer(width, height, static_cast<unsigned long>(stride), data));
    }

    unsigned long GetWidth() const override { return mWidth; }
    unsigned long GetHeight() const override { return mHeight; }
    unsigned long GetStride() const override { return mStride; }

    T* GetPixelPtr(unsigned long x, unsigned long y) override
    {
        std::uint64_t const offset = std::uint64_t(mStride) * y + std::uint64_t(x) * sizeof(T);
        if (offset > std::numeric_limits<unsigned long>::max())
            return nullptr;
        return mStorage->template GetPtr<T>(static_cast<unsigned long>(offset));
    }
    T const* GetPixelPtr(unsigned long x, unsigned long y) const override
    {
        return const_cast<LPixelBuffer*>(this)->GetPixelPtr(x, y);
    }

    // Resizes to height rows keeping the rows that remain; added rows are zero. 0, or a
    // failure when the storage cannot hold the rows.
    TQResult SetHeight(unsigned long height)
    {
        unsigned long const oldSize = mStorage->GetSizeBytes();
        unsigned long const newSize = mStride * height;
        if (Result::Failed(mStorage->ResizeBytes(newSize)) || (height != 0 && !mStorage->GetRawPtr()))
            return Result::Fail;
        if (newSize > oldSize)
            std::memset(mStorage->template GetPtr<char>() + oldSize, 0, newSize - oldSize);
        mHeight = height;
        return 0;
    }

protected:
    LPixelBuffer(unsigned long width, unsigned long height, unsigned long stride, T const* data)
        : mWidth(width), mHeight(height), mStride(stride != 0 || data ? stride : PaddedStride(width))
    {
        mStorage = LByteBuffer::Create(mStride * height, 0, !data);
        unsigned long const size = mStorage->GetSizeBytes();
        if (data && size > 0)
            std::memcpy(mStorage->GetRawPtr(), data, size);
    }
    ~LPixelBuffer() override = default;

private:
    static unsigned long PaddedStride(unsigned long width) { return (width * sizeof(T) + 15) & ~15ul; }

    unsigned long mWidth;
    unsigned long mHeight;
    unsigned long mStride;
    RCPtr<LIBuffer> mStorage;
};

}  // namespace TQ
