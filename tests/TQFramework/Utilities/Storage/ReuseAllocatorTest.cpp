/*
 * Tests for a pool that serves allocations of exactly sizeof(Param) from reusable blocks and sends
 * every other size to the heap. Each pooled block starts with a 32-bit index word ahead of the
 * room handed to the caller, and blocks are numbered in the order they are created. Freed blocks
 * return in last-freed, first-served order, so the block count only grows to the peak number of
 * live objects. Further tests cover class-level operator new and delete, and a mutex-guarded pool
 * shared by several threads.
 */
#include "TQFramework/Utilities/Storage/ReuseAllocator.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace TQ {
namespace {

struct Param {
    double mValue;
    int mFlags;
};
using Pool = ReuseAllocator<Param, 4>;

// Reads the 32-bit word at the start of the block, found by stepping back from the room by mRoom's
// offset in Pool::Buf.
std::uint32_t IndexWord(void* room)
{
    std::uint32_t index = 0;
    std::memcpy(&index, static_cast<unsigned char*>(room) - offsetof(Pool::Buf, mRoom), sizeof(index));
    return index;
}

TEST(ReuseAllocator, NewBlocksCarryTheirIndexAndAreAligned)
{
    // false gives a pool without a mutex; the threaded test passes true.
    Pool pool(false);
    void* const first = pool.Alloc(sizeof(Param));
    void* const second = pool.Alloc(sizeof(Param));
    EXPECT_EQ(IndexWord(first), 0u);
    EXPECT_EQ(IndexWord(second), 1u);
    // The room is aligned for any fundamental type.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % alignof(std::max_align_t), 0u);
    EXPECT_EQ(pool.GetBlockCount(), 2u);
    pool.Free(first);
    pool.Free(second);
}

TEST(ReuseAllocator, MostRecentlyFreedBlockComesFirst)
{
    Pool pool(false);
    void* const a = pool.Alloc(sizeof(Param));
    void* const b = pool.Alloc(sizeof(Param));
    pool.Free(a);
    // a was freed last, so it comes back first.
    EXPECT_EQ(pool.Alloc(sizeof(Param)), a);
    pool.Free(a);
    pool.Free(b);
    // b was freed after a, so b comes back first and a second.
    EXPECT_EQ(pool.Alloc(sizeof(Param)), b);
    EXPECT_EQ(pool.Alloc(sizeof(Param)), a);
    EXPECT_EQ(pool.GetBlockCount(), 2u);
    pool.Free(a);
    pool.Free(b);
}

TEST(ReuseAllocator, OtherSizesGoToTheHeapAndBack)
{
    Pool pool(false);
    // Any size other than sizeof(Param) goes to the heap; the memset checks that the whole
    // requested size is writable.
    void* const large = pool.Alloc(sizeof(Param) + 8);
    ASSERT_NE(large, nullptr);
    std::memset(large, 0xAB, sizeof(Param) + 8);
    EXPECT_EQ(pool.GetBlockCount(), 0u);
    pool.Free(large);
    EXPECT_EQ(pool.GetBlockCount(), 0u);
    void* const pooled = pool.Alloc(sizeof(Param));
    // The heap allocation made no block, so the first pooled block still gets index 0.
    EXPECT_EQ(IndexWord(pooled), 0u);
    pool.Free(pooled);
}

TEST(ReuseAllocator, BlockCountIsThePeakOfLiveObjects)
{
    Pool pool(false);
    std::vector<void*> live;
    // Ten blocks are live at once; after they are freed, six allocations reuse them without adding
    // new ones.
    for (int i = 0; i < 10; ++i)
        live.push_back(pool.Alloc(sizeof(Param)));
    for (void* p : live)
        pool.Free(p);
    live.clear();
    for (int i = 0; i < 6; ++i)
        live.push_back(pool.Alloc(sizeof(Param)));
    EXPECT_EQ(pool.GetBlockCount(), 10u);
    // Destroying the pool frees the blocks still handed out; the sanitizer build checks that
    // nothing leaks.
}

TEST(ReuseAllocator, FreeOfNullDoesNothing)
{
    Pool pool(false);
    pool.Free(nullptr);
    EXPECT_EQ(pool.GetBlockCount(), 0u);
}

// A class whose instances come from its own pool, declared inside the class as the pooled
// notification parameters do, and a larger derived class that the heap serves.
class Pooled {
public:
    // new forwards the size, so a larger derived class is served by the heap instead.
    static void* operator new(std::size_t size) { return sPool.Alloc(size); }
    static void operator delete(void* pointer) { sPool.Free(pointer); }
    virtual ~Pooled() = default;
    static ReuseAllocator<Pooled, 4> sPool;
    long mPayload = 0;
};
ReuseAllocator<Pooled, 4> Pooled::sPool(false);

class LargerPooled : public Pooled {
public:
    char mMore[40] = {};
};

TEST(ReuseAllocator, ServesClassLevelNewAndDelete)
{
    unsigned long const before = Pooled::sPool.GetBlockCount();
    Pooled* const object = new Pooled;
    delete object;
    Pooled* const again = new Pooled;
    // The freed block is reused for the next object of the pooled size.
    EXPECT_EQ(again, object);
    // LargerPooled is bigger than Pooled, so it goes to the heap and adds no block.
    Pooled* const larger = new LargerPooled;
    delete larger;
    delete again;
    EXPECT_EQ(Pooled::sPool.GetBlockCount(), before + 1);
}

// Threads share a pool with a mutex: no block is ever handed to two owners at once.
TEST(ReuseAllocator, PoolWithMutexServesManyThreads)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    Pool pool(true);
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        // Each thread stamps its id into every block it holds. A block handed to two threads at
        // once would show another thread's id when checked.
        threads.emplace_back([&pool, &failures, t] {
            std::vector<Param*> mine;
            for (int round = 0; round < kRounds; ++round) {
                auto* const param = static_cast<Param*>(pool.Alloc(sizeof(Param)));
                param->mFlags = t;
                param->mValue = round;
                mine.push_back(param);
                if (round % 3 == 2) {
                    for (Param* p : mine) {
                        if (p->mFlags != t)
                            ++failures[t];
                        pool.Free(p);
                    }
                    mine.clear();
                }
                void* const other = pool.Alloc(sizeof(Param) * 2);
                pool.Free(other);
            }
            for (Param* p : mine)
                pool.Free(p);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
    // Each thread holds at most three pooled blocks at a time, so the peak cannot pass three
    // blocks per thread.
    EXPECT_LE(pool.GetBlockCount(), static_cast<unsigned long>(kThreads * 3));
}

}  // namespace
}  // namespace TQ
