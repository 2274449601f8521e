// Several threads post while the user-interface thread delivers: nothing is lost, each
// poster's order is kept, and latest-only clients and registration changes on the delivering
// thread run alongside. Meant to run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "RecordingClient.h"
#include "TQFramework/Notification/NotificationCenter.h"

namespace TQ {
namespace {

using Testing::RecordingClient;

// Together these give 4 × 5000 = 20000 posts, which the test expects to be delivered in full.
constexpr int kPosters = 4;
constexpr int kPostsPerPoster = 5000;
constexpr char kID[] = "NID_TEST_SEQUENCE";

// The payload each post carries. It derives from LRefCountedObject so it can travel as
// RCPtr<LRefCountedObject>, and the handler recovers it with dynamic_cast.
class SequenceRecord : public virtual LRefCountedObject {
public:
    SequenceRecord(int posterIndex, int sequenceNumber) : poster(posterIndex), sequence(sequenceNumber) {}
    int const poster;
    int const sequence;
};

// Checks each poster's sequence as notifications arrive.
class SequenceChecker : public LNotificationClient {
public:
    // Tracks, per poster, the sequence number expected next. A mismatch counts once in outOfOrder
    // and then resynchronises. For example, with next[2] == 7, record 9 adds one to outOfOrder and
    // sets next[2] to 10.
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const&,
                                                     ConstRCPtr<LNotification> const& notification) override
    {
        auto const* record = dynamic_cast<SequenceRecord const*>(notification->GetData().Get());
        // Data that is not a SequenceRecord is counted apart, so a stray or reused notification
        // shows up as foreign rather than as a sequence error.
        if (!record) {
            ++foreign;
            return kNotificationHandled;
        }
        if (record->sequence != next[record->poster])
            ++outOfOrder;
        next[record->poster] = record->sequence + 1;
        ++received;
        return kNotificationHandled;
    }

    // Plain ints, not atomics: only the handler writes them, and the loop below reads received
    // between deliveries it makes itself.
    int next[kPosters] = {};
    int received = 0;
    int outOfOrder = 0;
    int foreign = 0;
};

class NotificationConcurrencyTest : public ::testing::TestWithParam<bool> {
protected:
    // Runs each test with notification reuse on or off. TearDown always turns it off, so later
    // tests do not inherit the setting.
    void SetUp() override { LNotification::SetNotificationReuseEnable(GetParam()); }
    void TearDown() override { LNotification::SetNotificationReuseEnable(false); }
};

TEST_P(NotificationConcurrencyTest, PostersLoseNothingAndKeepTheirOrder)
{
    RCPtr<LNotificationCenter> const center = LNotificationCenter::Create("concurrency");
    RCPtr<SequenceChecker> const checker(new SequenceChecker);
    checker->RegisterForNotification(center, kID);
    std::vector<std::string> latestLog;
    RCPtr<RecordingClient> const latest = RecordingClient::Create("latest", latestLog);
    // The latest-only registration runs beside the normal one, so both delivery paths see the same
    // stream of posts.
    latest->RegisterForNotification(center, kID, LNotificationDistributor::kDeliverLatestOnly);

    // Atomic because all four poster threads may increment it at once.
    std::atomic<int> failedPosts{0};
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p) {
        // Captures center by reference; this is sound only because every thread is joined before
        // center goes out of scope.
        posters.emplace_back([&center, &failedPosts, p] {
            for (int i = 0; i < kPostsPerPoster; ++i) {
                RCPtr<LRefCountedObject> const record(new SequenceRecord(p, i));
                if (center->PostForBroadcast(kID, record) != 0)
                    ++failedPosts;
            }
        });
    }

    // The delivering thread also changes registrations while posts are recorded.
    std::vector<std::string> churnLog;
    RCPtr<RecordingClient> const churn = RecordingClient::Create("churn", churnLog);
    constexpr int kTotal = kPosters * kPostsPerPoster;
    // Stops once every post has arrived, or after ten million ticks, so a lost post fails the
    // EXPECTs instead of hanging the run.
    for (int tick = 0; checker->received < kTotal && tick < 10000000; ++tick) {
        // Even ticks register churn as latest-only and odd ticks unregister it, so registrations
        // change between deliveries on the delivering thread.
        if (tick % 2 == 0)
            churn->RegisterForNotification(center, kID, LNotificationDistributor::kDeliverLatestOnly);
        else
            churn->UnregisterNotification(center, kID);
        center->DeliverPendingNotifications(true);
        std::this_thread::yield();
    }
    // Joining first guarantees every post is queued before the last delivery below.
    for (std::thread& poster : posters)
        poster.join();
    // Picks up anything posted after the loop's last delivery.
    center->DeliverPendingNotifications(false);

    EXPECT_EQ(failedPosts, 0);
    EXPECT_EQ(checker->received, kTotal);
    EXPECT_EQ(checker->outOfOrder, 0);
    EXPECT_EQ(checker->foreign, 0);
    for (int p = 0; p < kPosters; ++p)
        EXPECT_EQ(checker->next[p], kPostsPerPoster);
    // The latest-only client got at most one per delivery and at least the very last one.
    EXPECT_GE(latest->received.size(), 1u);
    // The upper bound is one per post: 20000.
    EXPECT_LE(latest->received.size(), static_cast<size_t>(kTotal));
    // The loop may stop after an even tick with churn still registered, so it leaves everything
    // explicitly.
    churn->UnregisterAllNotifications();
}

// Instantiates the suite twice, with reuse disabled and enabled.
INSTANTIATE_TEST_SUITE_P(Reuse, NotificationConcurrencyTest, ::testing::Values(false, true));

}  // namespace
}  // namespace TQ
