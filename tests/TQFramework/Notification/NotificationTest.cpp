/*
 * Tests how LNotification interns names into NotificationID pointers and how it pools released
 * notifications. Replacement global allocation functions count heap allocations, so AllocationsOf
 * can tell a Create served from the pool (zero allocations) from one that builds a new object. The
 * fixture turns reuse off before and after each test, which the tests show empties the pool, so
 * pooled objects never pass between tests. The last tests check that a queued notification refuses
 * changes and that only the first claim on it succeeds.
 */
#include "TQFramework/Notification/Notification.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

// Counts the heap allocations of this test program, to tell a pooled notification from a new one.
// The replacements pair malloc with free; GCC cannot see that through inlined callers.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Atomic because every allocation in the program, from any thread, increments it.
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t size)
{
    ++gAllocations;
    // A zero-size request is raised to one byte, so a null result from malloc always means
    // failure.
    if (void* const block = std::malloc(size ? size : 1))
        return block;
    // A throwing operator new must report failure with bad_alloc, never by returning null.
    throw std::bad_alloc();
}

// Each block came from malloc, so it goes back through free.
void operator delete(void* block) noexcept
{
    std::free(block);
}

// The sized form ignores the size and frees the same way.
void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace TQ {
namespace {

// The number of heap allocations made by the call.
template <class F>
long AllocationsOf(F&& call)
{
    // Counts everything the call allocates, including temporaries it creates.
    long const before = gAllocations;
    call();
    return gAllocations - before;
}

// Data that reports when it is destroyed.
class Payload : public virtual LRefCountedObject {
public:
    explicit Payload(bool& destroyed) : mDestroyed(destroyed) {}
    ~Payload() override { mDestroyed = true; }

private:
    bool& mDestroyed;
};

class Tracked : public virtual LRefCountedObject {};

// Every test starts and ends with reuse off and an empty pool.
class NotificationTest : public ::testing::Test {
protected:
    void SetUp() override { LNotification::SetNotificationReuseEnable(false); }
    void TearDown() override { LNotification::SetNotificationReuseEnable(false); }
};

TEST_F(NotificationTest, InterningYieldsOnePointerPerText)
{
    // Two separate arrays, so an equal id can only come from interning, not from a shared address.
    char first[] = "NID_LEFT_CLICK";
    char second[] = "NID_LEFT_CLICK";
    NotificationID const id = LNotification::GetNotificationID(first);
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(LNotification::GetNotificationID(second), id);
    // An id passed back in returns itself, and text differing only in case gets a different id.
    EXPECT_EQ(LNotification::GetNotificationID(id), id);
    EXPECT_NE(LNotification::GetNotificationID("nid_left_click"), id);
    EXPECT_EQ(StringT<>(id).Narrow(), "NID_LEFT_CLICK");
}

TEST_F(NotificationTest, InterningTheOtherWidthMatchesTheNativeText)
{
    StringT<> const native("NID_WIDTH_TEST");
    // The same text held in the other character width interns to the same id.
    StringT<StringT<>::OtherCharType, StringT<>::CharType> const other(native);
    EXPECT_EQ(LNotification::GetNotificationID(other.CStr()), LNotification::GetNotificationID(native));
}

TEST_F(NotificationTest, EmptyAndNullTextsInternToNullAndCreateNothing)
{
    // Empty and null texts both intern to null.
    EXPECT_EQ(LNotification::GetNotificationID(""), nullptr);
    EXPECT_EQ(LNotification::GetNotificationID(nullptr), nullptr);
    LNotification::SetNotificationReuseEnable(true);
    RCPtr<LNotification> const pooled = LNotification::Create("NID_POOLED");
    LNotification const* const address = pooled.Get();
    // const_cast is needed because pooled is const; the release puts the notification into the
    // pool.
    const_cast<RCPtr<LNotification>&>(pooled).SetNull();
    EXPECT_TRUE(!LNotification::Create(""));
    EXPECT_TRUE(!LNotification::Create(nullptr));
    // The pool still holds the released notification.
    EXPECT_EQ(LNotification::Create("NID_AGAIN").Get(), address);
}

TEST_F(NotificationTest, CreateGivesAFreeNotificationWithIdAndData)
{
    RCPtr<LRefCountedObject> const data(new Tracked);
    RCPtr<LNotification> const notification = LNotification::Create("NID_IDLE", data);
    ASSERT_FALSE(!notification);
    EXPECT_EQ(notification->GetID(), LNotification::GetNotificationID("NID_IDLE"));
    EXPECT_EQ(notification->GetData(), data);
    EXPECT_FALSE(notification->IsInUse());
    EXPECT_EQ(notification->GetName().Narrow(), "NID_IDLE");
}

TEST_F(NotificationTest, ReleaseWithReuseFreesTheDataAtOnceAndPoolsTheNotification)
{
    LNotification::SetNotificationReuseEnable(true);
    bool payloadDestroyed = false;
    RCPtr<LNotification> notification = LNotification::Create("NID_A", RCPtr<LRefCountedObject>(new Payload(payloadDestroyed)));
    LNotification const* const address = notification.Get();
    notification.SetNull();
    // With reuse on, the last release frees the data at once even though the notification itself
    // is kept.
    EXPECT_TRUE(payloadDestroyed);

    RCPtr<LRefCountedObject> const data(new Tracked);
    RCPtr<LNotification> const reused = LNotification::Create("NID_B", data);
    // The pooled object comes back at the same address with the new name and data and a count of
    // 1.
    EXPECT_EQ(reused.Get(), address);
    EXPECT_EQ(reused->GetName().Narrow(), "NID_B");
    EXPECT_EQ(reused->GetData(), data);
    EXPECT_EQ(reused->GetReferenceCount(), 1);
}

TEST_F(NotificationTest, PooledNotificationsComeBackLastReleasedFirst)
{
    LNotification::SetNotificationReuseEnable(true);
    RCPtr<LNotification> a = LNotification::Create("NID_A");
    RCPtr<LNotification> b = LNotification::Create("NID_B");
    LNotification const* const addressA = a.Get();
    LNotification const* const addressB = b.Get();
    a.SetNull();
    b.SetNull();
    RCPtr<LNotification> const first = LNotification::Create("NID_C");
    RCPtr<LNotification> const second = LNotification::Create("NID_D");
    // b was released last, so it is handed out first.
    EXPECT_EQ(first.Get(), addressB);
    EXPECT_EQ(second.Get(), addressA);
}

TEST_F(NotificationTest, APooledCreateAllocatesNothing)
{
    // An interned id: a narrow literal would cost a conversion in the UTF-16 build.
    NotificationID const id = LNotification::GetNotificationID("NID_A");
    LNotification::SetNotificationReuseEnable(true);
    LNotification::Create(id);  // released at once into the pool
    RCPtr<LNotification> reused;
    // Served from the pool, so no allocation is made.
    EXPECT_EQ(AllocationsOf([&] { reused = LNotification::Create(id); }), 0);
    reused.SetNull();
    // reused was released into the pool just before, and turning reuse off empties it, so the next
    // Create must allocate.
    LNotification::SetNotificationReuseEnable(false);
    EXPECT_GT(AllocationsOf([&] { reused = LNotification::Create("NID_A"); }), 0);
}

TEST_F(NotificationTest, WithoutReuseTheLastReleaseDestroys)
{
    LNotification::Create("NID_A");  // released at once, with reuse off
    LNotification::SetNotificationReuseEnable(true);
    // The earlier notification was destroyed rather than pooled, so this Create still allocates.
    EXPECT_GT(AllocationsOf([] { LNotification::Create("NID_A"); }), 0);
}

TEST_F(NotificationTest, SwitchingReuseOffEmptiesThePool)
{
    LNotification::SetNotificationReuseEnable(true);
    LNotification::Create("NID_A");
    LNotification::SetNotificationReuseEnable(false);
    LNotification::SetNotificationReuseEnable(true);
    EXPECT_GT(AllocationsOf([] { LNotification::Create("NID_A"); }), 0);
}

TEST_F(NotificationTest, QueuedNotificationsRefuseChanges)
{
    RCPtr<LRefCountedObject> const data(new Tracked);
    RCPtr<LNotification> const notification = LNotification::Create("NID_A", data);
    // Marking it queued makes SetData and SetName fail and leave the old values.
    notification->SetQueued(true);
    EXPECT_EQ(notification->SetData(RCPtr<LRefCountedObject>::Null), Result::Fail);
    EXPECT_EQ(notification->SetName("NID_B"), Result::Fail);
    EXPECT_EQ(notification->GetData(), data);
    EXPECT_EQ(notification->GetName().Narrow(), "NID_A");
    notification->SetQueued(false);
    // Once unqueued, changes work again, but an empty name is still refused with InvalidArgument.
    EXPECT_EQ(notification->SetName(""), Result::InvalidArgument);
    EXPECT_EQ(notification->SetName("NID_B"), Result::OK);
    EXPECT_EQ(notification->SetData(RCPtr<LRefCountedObject>::Null), Result::OK);
    EXPECT_TRUE(!notification->GetData());
}

TEST_F(NotificationTest, TrySetQueuedLetsOnlyTheFirstClaimWin)
{
    RCPtr<LNotification> const notification = LNotification::Create("NID_A");
    // Only the first claim succeeds, and the claimed notification then reports IsInUse.
    EXPECT_TRUE(notification->TrySetQueued());
    EXPECT_FALSE(notification->TrySetQueued());
    EXPECT_TRUE(notification->IsInUse());
}

}  // namespace
}  // namespace TQ
