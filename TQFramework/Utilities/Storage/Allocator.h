// The allocator interface of the buffers and its one process-wide instance over the heap.
#pragma once

#include <cstdlib>

namespace TQ {

struct IAllocator {
    virtual void* Alloc(unsigned long size) = 0;
    virtual void* Calloc(unsigned long count, unsigned long elementSize) = 0;
    virtual void* Realloc(void* block, unsigned long size) = 0;
    virtual void Free(void* block) = 0;

protected:
    ~IAllocator() = default;
};

class SystemAllocator : public IAllocator {
public:
    void* Alloc(unsigned long size) override { return std::malloc(size); }
    void* Calloc(unsigned long count, unsigned long elementSize) override { return std::calloc(count, elementSize); }
    void* Realloc(void* block, unsigned long size) override { return std::realloc(block, size); }
    void Free(void* block) override { std::free(block); }

    static IAllocator* GetAllocator()
    {
        static SystemAllocator sSystemAllocator;
        return &sSystemAllocator;
    }
};

inline IAllocator* GetSystemAllocator()
{
    return SystemAllocator::GetAllocator();
}

// The allocator parameter of every buffer type.
using AllocatorFunction = IAllocator* (*)();

}  // namespace TQ
