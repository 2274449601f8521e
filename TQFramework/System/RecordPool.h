// The pool behind the operator new and delete of a frequently created record class T.
//
// Records are created and released on the user-interface thread only, so the pool has no
// mutex. A request of exactly sizeof(T) takes a pooled block; any other size (a subclass that
// did not declare its own operator new) is served from the heap, and the pool gives such a
// block back to the heap when it is freed.
//
// Each pooled class holds its pool as `static ReuseAllocator<T, 4> sReuseAllocator` (friend
// RecordPool<T>) and declares its own pair, so that lookup finds it and not a pooled base's:
//     static void* operator new(std::size_t size) { return RecordPool<T>::Allocate(size); }
//     static void operator delete(void* block, std::size_t size) noexcept { RecordPool<T>::Free(block, size); }
// The delete is the sized form: it is given the size of the object really destroyed (through
// the virtual destructor), which may be a subclass's, and the pool gives a block of another
// size back to the heap. An exception cannot escape it.
#pragma once

#include <cstddef>
#include <new>

#include "TQFramework/Utilities/Storage/ReuseAllocator.h"

namespace TQ {

template <class T>
class RecordPool {
public:
    static void* Allocate(std::size_t size)
    {
        void* const block = Pool().Alloc(static_cast<unsigned long>(size));
        if (!block)
            throw std::bad_alloc();
        return block;
    }
    // The pool also recognises a heap block by the index word before it, so a block of any
    // size goes back where it came from.
    static void Free(void* block, std::size_t) noexcept { Pool().Free(block); }

    // The number of pooled blocks: the most records of T alive at one time.
    static unsigned long GetBlockCount() { return Pool().GetBlockCount(); }

private:
    static ReuseAllocator<T, 4>& Pool() { return T::sReuseAllocator; }
};

}  // namespace TQ
