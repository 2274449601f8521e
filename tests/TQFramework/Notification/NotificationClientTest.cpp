// A client's own bookkeeping of the distributors it is registered with: which it still reaches
// when it unregisters from everything, and in which order.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "RecordingClient.h"
#include "TQFramework/Notification/NotificationClient.h"

namespace TQ {
namespace {

using Testing::RecordingClient;
using Log = std::vector<std::string>;

constexpr char kID[] = "NID_CLIENT_TEST";
constexpr char kOtherID[] = "NID_CLIENT_TEST_OTHER";

// Logs "~name" when it dies. A forcing one, as a control does, forces its clients off once
// only their registrations hold it.
class TrackedDistributor : public LNotificationDistributor {
public:
    TrackedDistributor(std::string name, Log& log, bool forcing) : mName(std::move(name)), mLog(log), mForcing(forcing)
    {}
    ~TrackedDistributor() override { mLog.push_back("~" + mName); }

    TQResult RemoveContainedReferences() override
    {
        if (mForcing)
            ForceAllRegisteredClientsToUnregister();
        return LNotificationDistributor::RemoveContainedReferences();
    }

private:
    std::string mName;
    Log& mLog;
    bool mForcing;
};

class NotificationClientTest : public ::testing::Test {
protected:
    RCPtr<LNotificationDistributor> Distributor(std::string const& name, bool forcing = false)
    {
        return RCPtr<LNotificationDistributor>(new TrackedDistributor(name, deaths, forcing));
    }
    // Distributors "D0", "D1", ... each with the client registered for kID.
    std::vector<RCPtr<LNotificationDistributor>> RegisteredDistributors(unsigned long count)
    {
        std::vector<RCPtr<LNotificationDistributor>> distributors;
        for (unsigned long i = 0; i < count; ++i) {
            distributors.push_back(Distributor("D" + std::to_string(i)));
            client->RegisterForNotification(distributors.back(), kID);
        }
        return distributors;
    }

    Log deaths;
    Log handled;
    RCPtr<RecordingClient> client = RecordingClient::Create("client", handled);
};

TEST_F(NotificationClientTest, UnregisteringFromEverythingLeavesTheLastFirstRegisteredFirst)
{
    std::vector<RCPtr<LNotificationDistributor>> distributors = RegisteredDistributors(3);
    // A second id keeps the first distributor's place.
    client->RegisterForNotification(distributors[0], kOtherID);
    distributors.clear();  // from now on only the registrations hold them
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(client->UnregisterAllNotifications(), 4);
    EXPECT_EQ(deaths, (Log{"~D2", "~D1", "~D0"}));
    EXPECT_EQ(client->GetNumContainedReferences(), 0);
}

// The client leaves some distributors one by one; unregistering from everything then reaches
// each of the others once, last registered first, and none it left.
TEST_F(NotificationClientTest, LeavingSomeDistributorsKeepsTheOthersAndTheirOrder)
{
    struct Case {
        char const* what;
        unsigned long count;
        std::vector<unsigned long> left;
    };
    std::vector<unsigned long> everyOther, lastToFirst;
    for (unsigned long i = 0; i < 1000; i += 2)
        everyOther.push_back(i);
    for (unsigned long i = 6; i-- > 0;)
        lastToFirst.push_back(i);
    Case const cases[] = {
        {"the first", 5, {0}},
        {"one in the middle", 5, {2}},
        {"the last", 5, {4}},
        {"two apart, later one first", 5, {3, 1}},
        {"all, last first", 6, lastToFirst},
        {"every other of a thousand, first first", 1000, everyOther},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        deaths.clear();
        std::vector<RCPtr<LNotificationDistributor>> distributors = RegisteredDistributors(c.count);
        Log expected;
        for (unsigned long const i : c.left) {
            EXPECT_EQ(client->UnregisterNotification(distributors[i], kID), 0);
            distributors[i].SetNull();
            expected.push_back("~D" + std::to_string(i));
        }
        EXPECT_EQ(deaths, expected);
        std::set<unsigned long> const left(c.left.begin(), c.left.end());
        for (unsigned long i = c.count; i-- > 0;) {
            if (left.count(i) == 0)
                expected.push_back("~D" + std::to_string(i));
        }
        distributors.clear();
        EXPECT_EQ(client->UnregisterAllNotifications(), static_cast<long>(c.count - left.size()));
        EXPECT_EQ(deaths, expected);
    }
}

TEST_F(NotificationClientTest, ADistributorLeftForOneOfItsIdsIsStillReached)
{
    RCPtr<LNotificationDistributor> distributor = Distributor("D");
    client->RegisterForNotification(distributor, kID);
    client->RegisterForNotification(distributor, kOtherID);
    EXPECT_EQ(client->UnregisterNotification(distributor, kID), 0);
    distributor.SetNull();
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(client->UnregisterAllNotifications(), 1);
    EXPECT_EQ(deaths, (Log{"~D"}));
}

TEST_F(NotificationClientTest, ADistributorRegisteredWithAgainAfterLeavingComesLast)
{
    std::vector<RCPtr<LNotificationDistributor>> distributors = RegisteredDistributors(2);
    EXPECT_EQ(client->UnregisterNotification(distributors[0], kID), 0);
    EXPECT_NE(client->RegisterForNotification(distributors[0], kID), nullptr);
    distributors.clear();
    EXPECT_EQ(client->UnregisterAllNotifications(), 2);
    EXPECT_EQ(deaths, (Log{"~D0", "~D1"}));
}

// As a control that dies with clients registered: the client is forced off for every id and
// must not reach the dead distributor later (ASan reports a visit).
TEST_F(NotificationClientTest, ADistributorThatForcesTheClientOffAndDiesIsForgotten)
{
    RCPtr<LNotificationDistributor> before = Distributor("before");
    RCPtr<LNotificationDistributor> dying = Distributor("dying", true);
    RCPtr<LNotificationDistributor> after = Distributor("after");
    client->RegisterForNotification(before, kID);
    client->RegisterForNotification(dying, kID);
    client->RegisterForNotification(dying, kOtherID);
    client->RegisterForNotification(after, kID);
    dying.SetNull();
    EXPECT_EQ(deaths, (Log{"~dying"}));
    EXPECT_EQ(client->GetNumContainedReferences(), 2);
    before.SetNull();
    after.SetNull();
    EXPECT_EQ(client->UnregisterAllNotifications(), 2);
    EXPECT_EQ(deaths, (Log{"~dying", "~after", "~before"}));
}

TEST_F(NotificationClientTest, LeavingDistributorsInsideAHandler)
{
    // What the handler does while the second distributor delivers, and how many registrations
    // unregistering from everything finds afterwards.
    struct Case {
        char const* what;
        void (*leave)(LNotificationClient&, std::vector<RCPtr<LNotificationDistributor>> const&);
        long leftAfterwards;
    } const cases[] = {
        {"the delivering one and one before it",
         [](LNotificationClient& self, auto const& distributors) {
             self.UnregisterNotification(distributors[1], kID);
             self.UnregisterNotification(distributors[0], kID);
         },
         1},
        {"everything", [](LNotificationClient& self, auto const&) { EXPECT_EQ(self.UnregisterAllNotifications(), 3); },
         0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        handled.clear();
        std::vector<RCPtr<LNotificationDistributor>> const distributors = RegisteredDistributors(3);
        client->action = [&](auto const&, auto const&) { c.leave(*client, distributors); };
        EXPECT_EQ(distributors[1]->DeliverNotificationAllClients(LNotification::Create(kID)), 0);
        client->action = nullptr;
        EXPECT_EQ(handled, (Log{"client"}));
        EXPECT_EQ(distributors[1]->DeliverNotificationAllClients(LNotification::Create(kID)), 1);
        EXPECT_FALSE(distributors[0]->IsClientRegistered(client));
        EXPECT_EQ(client->UnregisterAllNotifications(), c.leftAfterwards);
        for (RCPtr<LNotificationDistributor> const& distributor : distributors) {
            EXPECT_EQ(distributor->GetReferenceCount(), 1);
            EXPECT_EQ(distributor->GetNumContainedReferences(), 0);
        }
    }
}

}  // namespace
}  // namespace TQ
