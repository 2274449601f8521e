// Growable blocks of raw bytes.
//
// A buffer keeps the size its user set and the size of the block it holds. Blocks come in
// multiples of the granularity G, with no growth factor; a shrinking resize keeps the block
// while at most max(S, G - 1) bytes would be spare, so small ups and downs do not reallocate.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/Utilities/Storage/Allocator.h"

namespace TQ {

struct IBuffer {
    virtual unsigned long GetSizeBytes() const = 0;
    // Sets the size; the contents survive only when the block stays. Returns the size or a failure.
    virtual TQResult SetSizeBytes(unsigned long size) = 0;
    // Sets the size keeping the contents up to the smaller size. Returns the size or a failure.
    virtual TQResult ResizeBytes(unsigned long size) = 0;
    // Write count copies from the byte offset on; a negative count means up to the end.
    virtual TQResult FillN(char value, unsigned long offset, int count) = 0;
    virtual TQResult FillW(unsigned short value, unsigned long offset, int count) = 0;
    virtual unsigned long GetAllocatedSize() const = 0;
    virtual void* GetRawPtr() = 0;

    template <class T>
    T* GetPtr()
    {
        return static_cast<T*>(GetRawPtr());
    }
    template <class T>
    T const* GetPtr() const
    {
        return static_cast<T const*>(const_cast<IBuffer*>(this)->GetRawPtr());
    }
    // Null unless a whole T fits between the byte offset and the end.
    template <class T>
    T* GetPtr(unsigned long offset)
    {
        if (!FitsAt(offset, SizeOf<T>()))
            return nullptr;
        return reinterpret_cast<T*>(static_cast<char*>(GetRawPtr()) + offset);
    }
    template <class T>
    T const* GetPtr(unsigned long offset) const
    {
        return const_cast<IBuffer*>(this)->GetPtr<T>(offset);
    }
    template <class T>
    unsigned long GetSize() const
    {
        return GetSizeBytes() / SizeOf<T>();
    }
    // Returns the new element count, or a failure code when the block could not grow.
    template <class T>
    int Resize(unsigned long count)
    {
        TQResult const result = ResizeBytes(count * SizeOf<T>());
        return Result::Failed(result) ? result : static_cast<int>(result / SizeOf<T>());
    }

protected:
    ~IBuffer() = default;

private:
    template <class T>
    static constexpr unsigned long SizeOf()
    {
        if constexpr (std::is_void_v<T>)
            return 1;
        else
            return sizeof(T);
    }
    bool FitsAt(unsigned long offset, unsigned long bytes) const
    {
        unsigned long const size = GetSizeBytes();
        return offset <= size && bytes <= size - offset;
    }
};

template <unsigned long G, unsigned long S, unsigned long A, class P, AllocatorFunction Alloc>
class BufferT : public virtual IBuffer {
    static_assert(G > 0, "the granularity must be at least one byte");

public:
    // `allocation` reserves a block of exactly that many bytes when it exceeds `size`; the
    // reservation stays only when it is within the slack of `size`.
    BufferT(unsigned long size, unsigned long allocation, bool zeroFill)
    {
        if (allocation > size) {
            mBlock = Alloc()->Alloc(allocation);
            if (mBlock)
                mAllocatedSize = allocation;
            mData = static_cast<P>(mBlock);
        }
        if (Result::Succeeded(ResizeBytes(size)) && size > 0 && zeroFill)
            std::memset(mBlock, 0, size);
    }

    virtual ~BufferT() { FreeBlock(); }

    BufferT(BufferT const&) = delete;
    BufferT& operator=(BufferT const&) = delete;

    unsigned long GetSizeBytes() const override { return mSizeBytes; }
    unsigned long GetAllocatedSize() const override { return mAllocatedSize; }
    void* GetRawPtr() override { return mBlock; }

    // The typed block and element count read the fields directly: through the virtual base
    // every element access of the arrays built on a buffer would be an indirect call.
    using IBuffer::GetPtr;
    using IBuffer::GetSize;
    template <class T>
    T* GetPtr()
    {
        return static_cast<T*>(mBlock);
    }
    template <class T>
    T const* GetPtr() const
    {
        return static_cast<T const*>(mBlock);
    }
    template <class T>
    unsigned long GetSize() const
    {
        static_assert(!std::is_void_v<T>, "a typed count needs an element size");
        return mSizeBytes / sizeof(T);
    }

    TQResult SetSizeBytes(unsigned long size) override
    {
        if (size == 0) {
            if (mAllocatedSize != 0)
                FreeBlock();
            return 0;
        }
        unsigned long const blockSize = BlockSize(size);
        if (blockSize != mAllocatedSize) {
            FreeBlock();
            void* const block = Alloc()->Alloc(blockSize);
            if (!block)
                return Result::Fail;
            SetBlock(block, blockSize);
        }
        mSizeBytes = size;
        return static_cast<TQResult>(size);
    }

    TQResult ResizeBytes(unsigned long size) override
    {
        if (mAllocatedSize == 0)
            return SetSizeBytes(size);
        if (mAllocatedSize >= size && mAllocatedSize - size <= std::max(S, G - 1)) {
            mSizeBytes = size;
            return static_cast<TQResult>(size);
        }
        if (size == 0) {
            // Past the slack a resize to nothing gives the block back rather than asking the
            // heap for a zero-byte block, whose meaning differs between C libraries.
            FreeBlock();
            return 0;
        }
        unsigned long const blockSize = BlockSize(size);
        void* const block = Alloc()->Realloc(mBlock, blockSize);
        if (!block)
            return Result::Fail;  // the old block and its size stay as they were
        SetBlock(block, blockSize);
        mSizeBytes = size;
        return static_cast<TQResult>(size);
    }

    TQResult FillN(char value, unsigned long offset, int count) override
    {
        unsigned long units = 0;
        if (!FillRange(offset, count, 1, units))
            return Result::InvalidArgument;
        if (units > 0)
            std::memset(GetPtr<char>() + offset, value, units);
        return 0;
    }

    TQResult FillW(unsigned short value, unsigned long offset, int count) override
    {
        unsigned long units = 0;
        if (!FillRange(offset, count, 2, units))
            return Result::InvalidArgument;
        char* target = GetPtr<char>() + offset;  // the offset need not be even
        for (unsigned long i = 0; i < units; ++i, target += 2)
            std::memcpy(target, &value, 2);
        return 0;
    }

protected:
    P mData = nullptr;

private:
    // The smallest multiple of G that is not below size.
    static unsigned long BlockSize(unsigned long size) { return (size + G - 1) / G * G; }

    // How many units of unitBytes a fill writes, or false when the range leaves the buffer.
    bool FillRange(unsigned long offset, int count, unsigned long unitBytes, unsigned long& units) const
    {
        unsigned long const size = GetSizeBytes();
        if (offset > size)
            return false;
        if (count < 0) {
            units = (size - offset) / unitBytes;
            return true;
        }
        units = static_cast<unsigned long>(count);
        return units <= (size - offset) / unitBytes;
    }

    void SetBlock(void* block, unsigned long blockSize)
    {
        mBlock = block;
        mData = static_cast<P>(block);
        mAllocatedSize = blockSize;
    }

    void FreeBlock()
    {
        if (mBlock)
            Alloc()->Free(mBlock);
        mData = nullptr;
        mBlock = nullptr;
        mSizeBytes = 0;
        mAllocatedSize = 0;
    }

    unsigned long mSizeBytes = 0;
    void* mBlock = nullptr;
    unsigned long mAllocatedSize = 0;
};

}  // namespace TQ
