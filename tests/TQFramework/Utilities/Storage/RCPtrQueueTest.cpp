/*
 * Tests for a FIFO ring queue of reference-counted pointers, with an optional mutex. The ring
 * keeps one slot free, so it reports full one object short of its slot count. Enqueueing into a
 * full ring grows it by one slot while keeping the order, whether or not the write index has
 * wrapped below the read index. Dequeueing from an empty queue throws and leaves the queue usable.
 * The last test runs several producer threads against one consumer.
 */
#include "TQFramework/Utilities/Storage/RCPtrQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "CountedItem.h"

namespace TQ {
namespace {

using Testing::CountedItem;
using Item = RCPtr<CountedItem>;
using Queue = RCPtrQueue<CountedItem, 256>;

// deaths is optional; when given, the item records its name there when destroyed.
Item Make(std::string const& name, std::vector<std::string>* deaths = nullptr)
{
    return Item(new CountedItem(name, deaths));
}

// Dequeues exactly as many objects as were queued when the call started.
std::vector<std::string> DrainNames(Queue& queue)
{
    std::vector<std::string> names;
    for (unsigned long i = queue.GetQueuedObjectsCount(); i > 0; --i)
        names.push_back(queue.Dequeue()->GetName());
    return names;
}

TEST(RCPtrQueue, FullRingGrowsByOneSlotPerEnqueue)
{
    Mutex mutex;
    // 256 slots hold at most 255 objects, because one slot stays free.
    Queue queue(&mutex, 256);
    EXPECT_EQ(queue.GetQueuedObjectsCount(), 0u);
    EXPECT_FALSE(queue.IsFull());
    std::vector<std::string> expected;
    for (int i = 0; i < 255; ++i) {
        expected.push_back(std::to_string(i));
        EXPECT_EQ(queue.Enqueue(Make(expected.back())), 0);
    }
    EXPECT_EQ(queue.GetQueuedObjectsCount(), 255u);
    EXPECT_TRUE(queue.IsFull());
    EXPECT_EQ(queue.GetSlotCount(), 256u);
    expected.push_back("last");
    // Enqueueing into a full ring grows it by one slot, and the ring is full again afterwards.
    queue.Enqueue(Make("last"));
    EXPECT_EQ(queue.GetSlotCount(), 257u);
    EXPECT_EQ(queue.GetQueuedObjectsCount(), 256u);
    EXPECT_TRUE(queue.IsFull());
    EXPECT_EQ(DrainNames(queue), expected);
}

TEST(RCPtrQueue, QueueWithoutSlotsGetsTwoAtTheFirstEnqueue)
{
    // No mutex and no slots. The first enqueue allocates two slots, which hold one object and so
    // are full at once.
    Queue queue(nullptr, 0);
    EXPECT_EQ(queue.GetQueuedObjectsCount(), 0u);
    EXPECT_FALSE(queue.IsFull());
    queue.Enqueue(Make("a"));
    EXPECT_EQ(queue.GetSlotCount(), 2u);
    EXPECT_TRUE(queue.IsFull());
    queue.Enqueue(Make("b"));
    EXPECT_EQ(queue.GetSlotCount(), 3u);
    EXPECT_EQ(queue.Dequeue()->GetName(), "a");
    EXPECT_EQ(queue.Dequeue()->GetName(), "b");
    EXPECT_EQ(queue.GetQueuedObjectsCount(), 0u);
    // An empty queue throws a runtime_error.
    EXPECT_THROW(queue.Dequeue(), Exception<std::runtime_error>);
}

TEST(RCPtrQueue, QueueOfOneSlotKeepsItsObjects)
{
    Queue queue(nullptr, 1);
    queue.Enqueue(Make("a"));
    queue.Enqueue(Make("b"));
    EXPECT_EQ(DrainNames(queue), (std::vector<std::string>{"a", "b"}));
}

TEST(RCPtrQueue, GrowthWithTheWriteIndexAboveTheReadIndex)
{
    // No dequeue has happened, so the write index is above the read index. The fourth object grows
    // the ring from 4 to 5 slots.
    Queue queue(nullptr, 4);
    for (char const* name : {"a", "b", "c", "d"})
        queue.Enqueue(Make(name));
    EXPECT_EQ(queue.GetSlotCount(), 5u);
    EXPECT_EQ(DrainNames(queue), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(RCPtrQueue, GrowthWithTheWriteIndexBelowTheReadIndex)
{
    // After a is dequeued, d wraps to the front. Growth must then keep the order b, c, d, e with
    // the write index below the read index.
    Queue queue(nullptr, 4);
    for (char const* name : {"a", "b", "c"})
        queue.Enqueue(Make(name));
    EXPECT_EQ(queue.Dequeue()->GetName(), "a");
    queue.Enqueue(Make("d"));
    EXPECT_TRUE(queue.IsFull());
    queue.Enqueue(Make("e"));
    EXPECT_EQ(queue.GetSlotCount(), 5u);
    EXPECT_EQ(DrainNames(queue), (std::vector<std::string>{"b", "c", "d", "e"}));
}

TEST(RCPtrQueue, EmptyDequeueThrowsTheRuntimeErrorAndChangesNothing)
{
    Queue queue(nullptr, 4);
    queue.Enqueue(Make("a"));
    queue.Dequeue();
    try {
        queue.Dequeue();
        FAIL() << "no exception";
    } catch (Exception<std::runtime_error> const& e) {
        std::string const text = e.what();
        EXPECT_EQ(text.rfind("Runtime Error : ", 0), 0u) << text;
        EXPECT_NE(text.find("Storage/RCPtrQueue.h : Line "), std::string::npos) << text;
    }
    // The failed dequeue left the queue usable.
    queue.Enqueue(Make("b"));
    EXPECT_EQ(DrainNames(queue), (std::vector<std::string>{"b"}));
}

TEST(RCPtrQueue, SlotsHoldNoReferenceAfterDequeue)
{
    std::vector<std::string> deaths;
    Queue queue(nullptr, 4);
    queue.Enqueue(Make("a", &deaths));
    queue.Dequeue();
    // The vacated slot keeps no reference, so a dies as soon as the returned pointer is discarded.
    EXPECT_EQ(deaths, (std::vector<std::string>{"a"}));
}

TEST(RCPtrQueue, DestructionReleasesQueuedObjects)
{
    std::vector<std::string> deaths;
    {
        Queue queue(nullptr, 4);
        queue.Enqueue(Make("a", &deaths));
        queue.Enqueue(Make("b", &deaths));
    }
    EXPECT_EQ(deaths.size(), 2u);
}

// Several producers and the one consumer, as the notification queue runs: every object
// arrives once, and each producer's objects in the order it sent them.
TEST(RCPtrQueue, ManyProducersOneConsumer)
{
    constexpr int kProducers = 4;
    constexpr int kPerProducer = 500;
    Mutex mutex;
    // Starting with only two slots forces the ring to grow while the producers contend for the
    // mutex.
    Queue queue(&mutex, 2);
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&queue, p] {
            for (int i = 0; i < kPerProducer; ++i)
                queue.Enqueue(Make(std::to_string(p) + ":" + std::to_string(i)));
        });
    }
    std::vector<int> next(kProducers, 0);
    int received = 0;
    while (received < kProducers * kPerProducer) {
        // The count is read once per pass; objects enqueued meanwhile are taken on the next pass.
        for (unsigned long n = queue.GetQueuedObjectsCount(); n > 0; --n, ++received) {
            std::string const name = queue.Dequeue()->GetName();
            int const producer = std::stoi(name.substr(0, name.find(':')));
            // Each producer's numbers must arrive in the order it sent them, with none skipped or
            // repeated.
            EXPECT_EQ(std::stoi(name.substr(name.find(':') + 1)), next[producer]) << name;
            next[producer] = std::stoi(name.substr(name.find(':') + 1)) + 1;
        }
        std::this_thread::yield();
    }
    for (std::thread& producer : producers)
        producer.join();
    EXPECT_EQ(queue.GetQueuedObjectsCount(), 0u);
    EXPECT_EQ(next, std::vector<int>(kProducers, kPerProducer));
}

}  // namespace
}  // namespace TQ
