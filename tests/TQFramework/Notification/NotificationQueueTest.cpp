/*
 * Exercises posting and delivery on notification centres and bare queues. Each test posts,
 * sometimes from a worker thread or from inside a handler, then calls DeliverPendingNotifications
 * or FlushPendingNotifications and checks what the RecordingClient recorded and whether posted
 * notifications still report IsInUse. The boolean given to DeliverPendingNotifications asks for a
 * NID_IDLE notification after the queued ones. The tests expect it to return true only when a
 * handler posted during that call. The last tests cover a centre released from inside its own
 * handler and the manager that creates centres by name and delivers across them.
 */
#include "TQFramework/Notification/NotificationQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "RecordingClient.h"
#include "TQFramework/Notification/NotificationCenter.h"
#include "TQFramework/Notification/NotificationCenterManager.h"

namespace TQ {
namespace {

using Testing::RecordingClient;
using Log = std::vector<std::string>;

// The fixture's client registers for this name in SetUp, so every fixture test handles it without
// registering again.
constexpr char kID[] = "NID_QUEUE_TEST";

// A centre is a queue whose distributor is itself, the form the program posts on.
class NotificationQueueTest : public ::testing::Test {
protected:
    // Declared before client on purpose: members are built in declaration order and client keeps a
    // reference to this log.
    Log log;
    RCPtr<LNotificationCenter> center = LNotificationCenter::Create("test");
    RCPtr<RecordingClient> client = RecordingClient::Create("client", log);

    // Each test gets a fresh centre and client, so registrations never carry over between tests.
    void SetUp() override { client->RegisterForNotification(center, kID); }

    // Maps the client's held notifications to their names in arrival order, for comparison with a
    // Log literal.
    std::vector<std::string> ReceivedNames() const
    {
        std::vector<std::string> names;
        for (ConstRCPtr<LNotification> const& notification : client->received)
            names.push_back(notification->GetName().Narrow());
        return names;
    }
};

TEST_F(NotificationQueueTest, RefusedPosts)
{
    // A null notification and an empty name are both refused with InvalidArgument.
    EXPECT_EQ(center->PostForBroadcast(RCPtr<LNotification>()), Result::InvalidArgument);
    EXPECT_EQ(center->PostForBroadcast("", RCPtr<LRefCountedObject>()), Result::InvalidArgument);
    RCPtr<LNotification> const notification = LNotification::Create(kID);
    // Success is 0, and the accepted notification is then marked in use until it is delivered or
    // dropped.
    EXPECT_EQ(center->PostForBroadcast(notification), 0);
    EXPECT_TRUE(notification->IsInUse());
    // A notification already queued is refused again, both here and by a different centre.
    EXPECT_EQ(center->PostForBroadcast(notification), Result::InvalidArgument);
    RCPtr<LNotificationCenter> const other = LNotificationCenter::Create("other");
    EXPECT_EQ(other->PostForBroadcast(notification), Result::InvalidArgument);

    // A queue with no distributor set refuses posts with Fail, not InvalidArgument.
    RCPtr<LNotificationQueue> const bare(new LNotificationQueue);
    EXPECT_EQ(bare->PostForBroadcast(LNotification::Create(kID)), Result::Fail);
    bare->ReleaseDistributor();
}

TEST_F(NotificationQueueTest, WorkerPostsArriveAtTheNextDeliveryInOrder)
{
    // The worker is joined before any check, so the posts are complete when the main thread looks.
    std::thread worker([this] {
        for (char const* id : {"NID_P1", "NID_P2", "NID_P3"})
            EXPECT_EQ(center->PostForBroadcast(id, RCPtr<LRefCountedObject>()), 0);
    });
    worker.join();
    // Registering after the posts still gets them delivered, so posted notifications are matched
    // to clients at delivery time, not at post time.
    for (char const* id : {"NID_P1", "NID_P2", "NID_P3"})
        client->RegisterForNotification(center, id);
    EXPECT_TRUE(client->received.empty());
    // False because no handler posted anything during this call.
    EXPECT_FALSE(center->DeliverPendingNotifications(false));
    EXPECT_EQ(ReceivedNames(), (Log{"NID_P1", "NID_P2", "NID_P3"}));
}

TEST_F(NotificationQueueTest, APostFromAHandlerWaitsForTheNextCall)
{
    client->RegisterForNotification(center, "NID_LATER");
    // Posts NID_LATER only when handling kID, so the later notification does not post again.
    client->action = [this](auto const&, ConstRCPtr<LNotification> const& notification) {
        if (notification->GetID() == LNotification::GetNotificationID(kID))
            center->PostForBroadcast("NID_LATER", RCPtr<LRefCountedObject>());
    };
    center->PostForBroadcast(kID, RCPtr<LRefCountedObject>());
    // The handler's post is held back, and true reports that something is still waiting.
    EXPECT_TRUE(center->DeliverPendingNotifications(false));
    EXPECT_EQ(ReceivedNames(), (Log{kID}));
    EXPECT_FALSE(center->DeliverPendingNotifications(false));
    EXPECT_EQ(ReceivedNames(), (Log{kID, "NID_LATER"}));
}

TEST_F(NotificationQueueTest, DeliveredNotificationsAreFreeAgain)
{
    RCPtr<LNotification> const notification = LNotification::Create(kID);
    // Once delivered, the same object is free again and can be posted a second time.
    center->PostForBroadcast(notification);
    center->DeliverPendingNotifications(false);
    EXPECT_FALSE(notification->IsInUse());
    EXPECT_EQ(center->PostForBroadcast(notification), 0);
}

TEST_F(NotificationQueueTest, IdleIsDeliveredAfterTheQueuedOnesEveryCall)
{
    client->RegisterForNotification(center, "NID_IDLE");
    center->PostForBroadcast(kID, RCPtr<LRefCountedObject>());
    // Trace: the first call gives kID then NID_IDLE, the second only NID_IDLE, and the call with
    // false adds nothing.
    center->DeliverPendingNotifications(true);
    center->DeliverPendingNotifications(true);
    center->DeliverPendingNotifications(false);
    EXPECT_EQ(ReceivedNames(), (Log{kID, "NID_IDLE", "NID_IDLE"}));
}

TEST_F(NotificationQueueTest, ANestedDeliveryDeliversOnlyIdle)
{
    client->RegisterForNotification(center, "NID_IDLE");
    bool nested = false;
    // The flag limits the nested call to one level, made from inside the NID_P1 handler.
    client->action = [&](auto const&, ConstRCPtr<LNotification> const& notification) {
        if (nested || notification->GetName().Narrow() != "NID_P1")
            return;
        nested = true;
        center->DeliverPendingNotifications(true);
    };
    client->RegisterForNotification(center, "NID_P1");
    client->RegisterForNotification(center, "NID_P2");
    center->PostForBroadcast("NID_P1", RCPtr<LRefCountedObject>());
    center->PostForBroadcast("NID_P2", RCPtr<LRefCountedObject>());
    center->DeliverPendingNotifications(false);
    // The nested call delivers only NID_IDLE. NID_P2 waits for the outer call to resume.
    EXPECT_EQ(ReceivedNames(), (Log{"NID_P1", "NID_IDLE", "NID_P2"}));
}

TEST_F(NotificationQueueTest, LatestOnlyClientsReceiveTheLastPostedOnly)
{
    Log latestLog;
    RCPtr<RecordingClient> const latest = RecordingClient::Create("latest", latestLog);
    latest->RegisterForNotification(center, kID, LNotificationDistributor::kDeliverLatestOnly);
    // Reassigned each pass, so the first two notifications are held only by the queue.
    RCPtr<LNotification> last;
    for (int i = 0; i < 3; ++i) {
        last = LNotification::Create(kID);
        center->PostForBroadcast(last);
    }
    center->DeliverPendingNotifications(false);
    // The latest-only client gets one notification, the third. The ordinary client gets all three
    // in order.
    ASSERT_EQ(latest->received.size(), 1u);
    EXPECT_EQ(latest->received[0].Get(), last.Get());
    EXPECT_EQ(client->received.size(), 3u);
    EXPECT_EQ(client->received[2].Get(), last.Get());
}

// Data that reports when it is destroyed.
class Payload : public virtual LRefCountedObject {
public:
    explicit Payload(bool& destroyed) : mDestroyed(destroyed) {}
    ~Payload() override { mDestroyed = true; }

private:
    // Refers to the caller's flag, so the flag must outlive the payload.
    bool& mDestroyed;
};

TEST_F(NotificationQueueTest, AFlushedNotificationLivesInTheLatestRecordUntilReplaced)
{
    Log latestLog;
    RCPtr<RecordingClient> const latest = RecordingClient::Create("latest", latestLog);
    latest->RegisterForNotification(center, kID, LNotificationDistributor::kDeliverLatestOnly);
    bool firstDataDestroyed = false;
    center->PostForBroadcast(kID, RCPtr<LRefCountedObject>(new Payload(firstDataDestroyed)));
    // The flush drops the pending post, but the latest-only record still holds the notification,
    // so its data survives.
    center->FlushPendingNotifications();
    EXPECT_FALSE(firstDataDestroyed);
    RCPtr<LNotification> const second = LNotification::Create(kID);
    center->PostForBroadcast(second);
    // Posting a newer kID replaces that record and frees the first data at post time, before any
    // delivery.
    EXPECT_TRUE(firstDataDestroyed);
    center->DeliverPendingNotifications(false);
    ASSERT_EQ(latest->received.size(), 1u);
    EXPECT_EQ(latest->received[0].Get(), second.Get());
}

TEST_F(NotificationQueueTest, FlushDropsWithoutDelivering)
{
    RCPtr<LNotification> const notification = LNotification::Create(kID);
    center->PostForBroadcast(notification);
    // The dropped notification is freed and nothing reaches the client afterwards.
    EXPECT_FALSE(center->FlushPendingNotifications());
    EXPECT_FALSE(notification->IsInUse());
    center->DeliverPendingNotifications(false);
    EXPECT_TRUE(client->received.empty());
}

TEST_F(NotificationQueueTest, AThrowingHandlerLeavesTheQueueWorking)
{
    // RecordingClient records before it runs the action, so the throwing call still counts one
    // received.
    client->action = [](auto const&, auto const&) { throw std::runtime_error("handler failed"); };
    RCPtr<LNotification> const first = LNotification::Create(kID);
    center->PostForBroadcast(first);
    center->PostForBroadcast(kID, RCPtr<LRefCountedObject>());
    // The exception leaves DeliverPendingNotifications, and the first notification is no longer in
    // use.
    EXPECT_THROW(center->DeliverPendingNotifications(false), std::runtime_error);
    EXPECT_FALSE(first->IsInUse());
    client->action = nullptr;
    EXPECT_FALSE(center->DeliverPendingNotifications(false));
    // The second post stayed queued and arrives on the next call, making two received in all.
    EXPECT_EQ(client->received.size(), 2u);
}

TEST_F(NotificationQueueTest, ThePostingReceiverTurnsASendIntoAPost)
{
    RCPtr<LRefCountedObject> const data(new LRefCountedObject);
    RCPtr<LNotification> const sent = LNotification::Create(kID, data);
    // Sending to the posting receiver only queues the notification; nothing is handled during the
    // send.
    LNotificationDistributor::SendSynchronous(center->GetPostingReceiver(), sent);
    EXPECT_TRUE(client->received.empty());
    center->DeliverPendingNotifications(false);
    ASSERT_EQ(client->received.size(), 1u);
    // The queued copy is a different object with the same id and data.
    EXPECT_NE(client->received[0].Get(), sent.Get());
    EXPECT_EQ(client->received[0]->GetID(), sent->GetID());
    EXPECT_EQ(client->received[0]->GetData(), data);
    // The posting receiver holds no registration for kID on the centre, so a forced unregister
    // fails.
    EXPECT_EQ(center->GetPostingReceiver()->ForceUnregisterNotification(center, kID), Result::Fail);
}

TEST_F(NotificationQueueTest, AReleasedQueueRefusesPostsAndItsReceiverDropsSends)
{
    RCPtr<LNotificationQueue> const queue(new LNotificationQueue);
    RCPtr<LNotificationDistributor> const distributor(new LNotificationDistributor);
    // A distributor can be set once; the second attempt fails.
    EXPECT_EQ(queue->SetDistributor(distributor), 0);
    EXPECT_EQ(queue->SetDistributor(distributor), Result::Fail);
    // Taken before release, to show that sends to it are dropped afterwards.
    RCPtr<LNotificationReceiver> const receiver = queue->GetPostingReceiver();
    RCPtr<LNotification> const queued = LNotification::Create(kID);
    queue->PostForBroadcast(queued);
    queue->ReleaseDistributor();
    // Releasing the distributor frees what was queued and clears the posting receiver.
    EXPECT_FALSE(queued->IsInUse());
    EXPECT_TRUE(!queue->GetPostingReceiver());
    EXPECT_EQ(queue->PostForBroadcast(kID, RCPtr<LRefCountedObject>()), Result::Fail);
    EXPECT_EQ(queue->SetDistributor(distributor), Result::Fail);
    LNotificationDistributor::SendSynchronous(receiver, kID, RCPtr<LRefCountedObject>());
    // False: the dropped send left nothing to deliver.
    EXPECT_FALSE(queue->DeliverPendingNotifications(true));
}

TEST_F(NotificationQueueTest, ReleasingTheLastReferenceToACentreTearsItDown)
{
    bool clientDestroyed = false;
    RCPtr<RecordingClient> listener = RecordingClient::Create("listener", log, &clientDestroyed);
    listener->RegisterForNotification(center, kID);
    RCPtr<LNotification> const queued = LNotification::Create(kID);
    center->PostForBroadcast(queued);
    // Drops the last reference to the centre, which frees the queued notification and unregisters
    // both clients.
    center.SetNull();
    EXPECT_FALSE(queued->IsInUse());
    EXPECT_EQ(listener->GetNumContainedReferences(), 0);
    EXPECT_EQ(client->GetNumContainedReferences(), 0);
    listener.SetNull();
    // With the centre gone, the test's pointer is the listener's last reference, so releasing it
    // destroys the listener.
    EXPECT_TRUE(clientDestroyed);
}

TEST_F(NotificationQueueTest, PostsAfterAFlushInAHandlerWaitForTheNextCall)
{
    client->RegisterForNotification(center, "NID_LATER");
    client->action = [this](auto const&, ConstRCPtr<LNotification> const& notification) {
        if (notification->GetName().Narrow() != kID)
            return;
        // The second kID is dropped while the first is being handled, so only one kID is recorded.
        center->FlushPendingNotifications();  // drops the second kID
        for (int i = 0; i < 2; ++i)
            center->PostForBroadcast("NID_LATER", RCPtr<LRefCountedObject>());
    };
    center->PostForBroadcast(kID, RCPtr<LRefCountedObject>());
    center->PostForBroadcast(kID, RCPtr<LRefCountedObject>());
    EXPECT_TRUE(center->DeliverPendingNotifications(false));
    EXPECT_EQ(ReceivedNames(), (Log{kID}));
    // Both NID_LATER posts arrive together on the next call.
    EXPECT_FALSE(center->DeliverPendingNotifications(false));
    EXPECT_EQ(ReceivedNames(), (Log{kID, "NID_LATER", "NID_LATER"}));
}

// A handler lets go of the last outside reference to the centre it is called from, as a window
// closing in a handler does. The call touches no freed memory (ASan), delivers nothing more and
// tears the centre down as it returns: its client is forced off and the rest of the queue dropped.
TEST(NotificationCentreReleasedInAHandler, LivesUntilTheDeliveryEnds)
{
    // The number of kID posts made before delivery, and whether idle delivery is asked for.
    struct Case {
        int queued;
        bool idle;
    };
    // Covers one or two queued notifications without idle, idle alone, and both together.
    for (Case const c : {Case{1, false}, Case{2, false}, Case{0, true}, Case{2, true}}) {
        SCOPED_TRACE(testing::Message() << c.queued << " queued, idle " << c.idle);
        Log log;
        RCPtr<LNotificationCenter> center = LNotificationCenter::Create("closing");
        RCPtr<RecordingClient> const client = RecordingClient::Create("client", log);
        client->RegisterForNotification(center, kID);
        client->RegisterForNotification(center, "NID_IDLE");
        // Captures by reference so the handler clears the only outside reference while the centre
        // is delivering.
        client->action = [&center](auto const&, auto const&) { center.SetNull(); };
        std::vector<RCPtr<LNotification>> queued;
        for (int i = 0; i < c.queued; ++i) {
            queued.push_back(LNotification::Create(kID));
            center->PostForBroadcast(queued.back());
        }
        // The call goes through a raw pointer because center is nulled inside the handler.
        LNotificationCenter* const raw = center.Get();
        EXPECT_FALSE(raw->DeliverPendingNotifications(c.idle));
        // Only one handler runs: the first queued kID, or NID_IDLE when nothing was queued.
        EXPECT_EQ(log.size(), 1u);
        EXPECT_EQ(client->GetNumContainedReferences(), 0);
        for (RCPtr<LNotification> const& notification : queued)
            EXPECT_FALSE(notification->IsInUse());
    }
}

TEST(NotificationCenterManager, FindsAndCreatesCentresByName)
{
    RCPtr<LNotificationCenterManager> const manager = LNotificationCenterManager::Create();
    // An empty name creates no centre, and GetNotificationCenter never creates one.
    EXPECT_TRUE(!manager->GetOrCreateNotificationCenter(StringT<>()));
    EXPECT_TRUE(!manager->GetNotificationCenter("app"));
    RCPtr<LNotificationCenter> const first = manager->GetOrCreateNotificationCenter("app");
    EXPECT_EQ(manager->GetOrCreateNotificationCenter("app"), first);
    EXPECT_EQ(manager->GetNotificationCenter("app"), first);
    // Names are matched case-sensitively.
    EXPECT_TRUE(!manager->GetNotificationCenter("App"));
    EXPECT_EQ(first->GetCenterName().Narrow(), "app");
}

TEST(NotificationCenterManager, DeliversTheNewestCentreFirst)
{
    RCPtr<LNotificationCenterManager> const manager = LNotificationCenterManager::Create();
    Log log;
    RCPtr<RecordingClient> const older = RecordingClient::Create("older", log);
    RCPtr<RecordingClient> const newer = RecordingClient::Create("newer", log);
    RCPtr<LNotificationCenter> const first = manager->GetOrCreateNotificationCenter("first");
    RCPtr<LNotificationCenter> const second = manager->GetOrCreateNotificationCenter("second");
    older->RegisterForNotification(first, kID);
    newer->RegisterForNotification(second, kID);
    first->PostForBroadcast(kID, RCPtr<LRefCountedObject>());
    second->PostForBroadcast(kID, RCPtr<LRefCountedObject>());
    // The centre created second delivers first, so "newer" is logged before "older".
    EXPECT_FALSE(manager->DeliverPendingNotificationsAllCenters(false));
    EXPECT_EQ(log, (Log{"newer", "older"}));
}

TEST(NotificationCenterManager, TheDefaultManagerLivesUntilReleased)
{
    RCPtr<LNotificationCenterManager> const manager = LNotificationCenterManager::GetDefaultManager();
    // Repeated calls return the same default manager until it is released.
    EXPECT_EQ(LNotificationCenterManager::GetDefaultManager(), manager);
    RCPtr<LNotificationCenter> const center =
        manager->GetOrCreateNotificationCenter(LNotificationCenterManager::DEFUALT_NOTIFICATION_CENTER_NAME);
    // The default centre name constant is "application".
    EXPECT_EQ(center->GetCenterName().Narrow(), "application");
    LNotificationCenterManager::ReleaseDefaultManager();
    // After release, the next call gives a new manager. The second release below frees that one as
    // well.
    EXPECT_NE(LNotificationCenterManager::GetDefaultManager(), manager);
    LNotificationCenterManager::ReleaseDefaultManager();
}

}  // namespace
}  // namespace TQ
