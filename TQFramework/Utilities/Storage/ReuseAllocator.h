// A pool of memory blocks of one size, the size of T, behind a class's own operator new and
// operator delete.
//
// The pool keeps every block it has allocated and hands freed blocks out again, the most
// recently freed first, so once it has grown to the number of objects alive at one time,
// creating and destroying such an object makes no heap call. Requests of any other size (a
// larger derived class) go to the process heap. A pool built with a mutex may be used from
// any thread; one built without is for one thread.
//
// The free blocks are a stack of indexes in an array that keeps the length it grew to, with a
// count of its own: pushing and popping write and read one slot, without resizing the array
// (and zero-filling the new slot) on every object.
//
// Every block handed out, pooled or not, is preceded by an index word: a pooled block's word
// names its entry in the block list, a heap block's word names none. Free reads the word to
// tell the two apart, which is why it must only be given addresses that this pool's Alloc
// returned. The room for the object starts at the platform's fundamental alignment, so any
// object of that size is suitably aligned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Utilities/Storage/ArrayBuffer.h"
#include "TQFramework/Utilities/Storage/OptionalLock.h"

namespace TQ {

template <class T, int N>
class ReuseAllocator {
public:
    struct Buf {
        std::uint32_t mIndex;
        alignas(std::max_align_t) unsigned char mRoom[sizeof(T)];
    };

    // Allocates the first storage chunk of both lists at once.
    explicit ReuseAllocator(bool useMutex) : mMutex(useMutex ? new Mutex : nullptr)
    {
        mBlocks.SetCount(1);
        mBlocks.SetCount(0);
        mFreeIndexes.SetCount(1);
        mFreeIndexes.SetCount(0);
    }
    ReuseAllocator(ReuseAllocator const&) = delete;
    ReuseAllocator& operator=(ReuseAllocator const&) = delete;

    // Frees every block, whether free or still handed out.
    virtual ~ReuseAllocator()
    {
        for (unsigned long i = mBlocks.GetCount(); i > 0; --i)
            delete mBlocks[i - 1];
        mBlocks.SetCount(0);
        mFreeIndexes.SetCount(0);
        delete mMutex;
    }

    void* Alloc(unsigned long size)
    {
        if (size != sizeof(T))
            return AllocFromHeap(size);
        OptionalLock lock(mMutex);
        if (mFreeCount == 0)
            return AddBlock()->mRoom;
        unsigned long const index = mFreeIndexes.GetPtr()[--mFreeCount];
        return mBlocks.GetPtr()[index]->mRoom;
    }

    void Free(void* pointer)
    {
        if (!pointer)
            return;
        unsigned char* const start = static_cast<unsigned char*>(pointer) - kRoomOffset;
        std::uint32_t index = 0;
        std::memcpy(&index, start, sizeof(index));
        {
            OptionalLock lock(mMutex);
            if (index < mBlocks.GetCount() && mBlocks.GetPtr()[index] == reinterpret_cast<Buf*>(start)) {
                PushFreeIndex(index);
                return;
            }
        }
        std::free(start);
    }

    // The number of pooled blocks: the most objects of T that were alive at one time.
    unsigned long GetBlockCount() const
    {
        OptionalLock lock(mMutex);
        return mBlocks.GetCount();
    }

private:
    static constexpr std::size_t kRoomOffset = offsetof(Buf, mRoom);
    static constexpr std::uint32_t kHeapBlock = 0xFFFFFFFF;

    static void* AllocFromHeap(unsigned long size)
    {
        if (size > static_cast<std::size_t>(-1) - kRoomOffset)
            return nullptr;
        auto* const start = static_cast<unsigned char*>(std::malloc(kRoomOffset + size));
        if (!start)
            return nullptr;
        std::memcpy(start, &kHeapBlock, sizeof(kHeapBlock));
        return start + kRoomOffset;
    }

    void PushFreeIndex(std::uint32_t index)
    {
        if (mFreeCount < mFreeIndexes.GetCount()) {
            mFreeIndexes.GetPtr()[mFreeCount++] = index;
            return;
        }
        // A push that cannot grow the stack leaves the block unused until the pool dies.
        if (Result::Succeeded(mFreeIndexes.AppendItem(index)))
            ++mFreeCount;
    }

    Buf* AddBlock()
    {
        Buf* const block = new Buf;
        unsigned long const index = mBlocks.GetCount();
        if (Result::Failed(mBlocks.AppendItem(block))) {
            delete block;
            throw Exception<std::bad_alloc>();
        }
        block->mIndex = static_cast<std::uint32_t>(index);
        return block;
    }

    ArrayBuffer<Buf*, N, 1600> mBlocks;
    // Slots below mFreeCount hold the indexes of free blocks, the most recently freed last.
    ArrayBuffer<unsigned long, N, 1600> mFreeIndexes;
    unsigned long mFreeCount = 0;
    Mutex* mMutex;
};

}  // namespace TQ
