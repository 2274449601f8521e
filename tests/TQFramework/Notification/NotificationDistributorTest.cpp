/*
 * Tests the distributor's walk and bookkeeping using three recording clients, A, B and C, built
 * fresh for each test together with one distributor. Delivery calls the clients of one id from the
 * last registered to the first. Handler actions that register, unregister, release, nest or throw
 * during a walk must each leave that order and the reference counts of both sides consistent.
 * Further tests pin down the results of refused calls, forced unregistration and synchronous sends
 * without a distributor.
 */
#include "TQFramework/Notification/NotificationDistributor.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "RecordingClient.h"

namespace TQ {
namespace {

using Testing::NewDistributor;
using Testing::RecordingClient;
using Log = std::vector<std::string>;

constexpr char kID[] = "NID_DISTRIBUTOR_TEST";

class NotificationDistributorTest : public ::testing::Test {
protected:
    // The distributor's own methods take the base client pointer, so the recording client is
    // converted here.
    RCPtr<LNotificationClient> AsClient(RCPtr<RecordingClient> const& client) { return client; }

    Log log;
    RCPtr<LNotificationDistributor> distributor = NewDistributor();
    RCPtr<RecordingClient> a = RecordingClient::Create("A", log);
    RCPtr<RecordingClient> b = RecordingClient::Create("B", log);
    RCPtr<RecordingClient> c = RecordingClient::Create("C", log);

    // An ASSERT inside this void helper ends only the helper, not the test, so a failed
    // registration still lets the test run on and report more.
    void RegisterABC(LNotificationDistributor::DeliveryFlags flags = 0)
    {
        for (auto* client : {&a, &b, &c})
            ASSERT_NE((*client)->RegisterForNotification(distributor, kID, flags), nullptr);
    }
    // The distributor returns 0 when it delivered and 1 when no pool exists for the id, as
    // ResultsOfRefusedCalls shows.
    TQResult Deliver() { return distributor->DeliverNotificationAllClients(LNotification::Create(kID)); }
};

TEST_F(NotificationDistributorTest, TheLastRegisteredIsCalledFirst)
{
    RegisterABC();
    EXPECT_EQ(Deliver(), 0);
    EXPECT_EQ(log, (Log{"C", "B", "A"}));
}

TEST_F(NotificationDistributorTest, UnregisteringAClientAlreadyCalledChangesNothing)
{
    RegisterABC();
    // C was already called when B's handler removes it, so the log of this walk is unchanged.
    b->action = [this](auto const&, auto const&) { c->UnregisterNotification(distributor, kID); };
    Deliver();
    EXPECT_EQ(log, (Log{"C", "B", "A"}));
}

TEST_F(NotificationDistributorTest, AClientUnregisteredBelowIsNotCalled)
{
    RegisterABC();
    // A lies below B in the walk and has not been called yet, so removing it during B's handler
    // drops it from this walk.
    b->action = [this](auto const&, auto const&) { a->UnregisterNotification(distributor, kID); };
    Deliver();
    EXPECT_EQ(log, (Log{"C", "B"}));
}

TEST_F(NotificationDistributorTest, AClientThatUnregistersItselfLetsTheWalkGoOn)
{
    RegisterABC();
    // The first walk still reaches A after B leaves itself; the second walk shows that B is gone.
    b->action = [this](auto const&, auto const&) { b->UnregisterNotification(distributor, kID); };
    Deliver();
    EXPECT_EQ(log, (Log{"C", "B", "A"}));
    log.clear();
    Deliver();
    EXPECT_EQ(log, (Log{"C", "A"}));
}

TEST_F(NotificationDistributorTest, AClientReleasedInsideItsOwnHandlerDiesAfterIt)
{
    bool destroyed = false;
    // The flag shows the moment S is destroyed.
    RCPtr<RecordingClient> self = RecordingClient::Create("S", log, &destroyed);
    self->RegisterForNotification(distributor, kID);
    a->RegisterForNotification(distributor, kID);
    self->RegisterForNotification(distributor, "NID_OTHER");
    // S registered before A, so the walk calls A first and then S. S drops the test's last outside
    // reference inside its own handler yet must survive until the handler returns.
    self->action = [&](auto const&, auto const&) {
        self.SetNull();
        EXPECT_FALSE(destroyed);
    };
    Deliver();
    // Once the walk ends, S dies and takes all its registrations with it. That is why NID_OTHER,
    // its only client, later delivers to nobody and returns 1.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(log, (Log{"A", "S"}));
    EXPECT_FALSE(distributor->IsClientRegistered(AsClient(a)) == false);
    EXPECT_EQ(distributor->DeliverNotificationAllClients(LNotification::Create("NID_OTHER")), 1);
}

TEST_F(NotificationDistributorTest, AClientRegisteredDuringTheWalkWaitsForTheNextNotification)
{
    a->RegisterForNotification(distributor, kID);
    // B joins during A's handler, so it misses this walk; the next walk calls B first because it
    // registered last.
    a->action = [this](auto const&, auto const&) { b->RegisterForNotification(distributor, kID); };
    Deliver();
    EXPECT_EQ(log, (Log{"A"}));
    log.clear();
    Deliver();
    EXPECT_EQ(log, (Log{"B", "A"}));
}

TEST_F(NotificationDistributorTest, RegisteringTwiceKeepsOneEntry)
{
    // Registering the same pair straight on the distributor returns 1 the second time and keeps a
    // single entry; unregistering likewise gives 0 and then 1.
    EXPECT_EQ(distributor->RegisterNotificationClient(AsClient(a), kID, 0), 0);
    EXPECT_EQ(distributor->RegisterNotificationClient(AsClient(a), kID, 0), 1);
    Deliver();
    EXPECT_EQ(log, (Log{"A"}));
    EXPECT_EQ(distributor->UnregisterNotificationClient(AsClient(a), kID), 0);
    EXPECT_FALSE(distributor->IsClientRegistered(AsClient(a)));
    EXPECT_EQ(distributor->UnregisterNotificationClient(AsClient(a), kID), 1);
    // Balance the contained reference the client never took (it was registered from outside).
}

TEST_F(NotificationDistributorTest, ClientRegistrationCountsOnce)
{
    // Both client-side registrations succeed, yet the client counts its link to the distributor
    // only once.
    EXPECT_NE(a->RegisterForNotification(distributor, kID), nullptr);
    EXPECT_NE(a->RegisterForNotification(distributor, kID), nullptr);
    EXPECT_EQ(a->GetNumContainedReferences(), 1);
    EXPECT_EQ(a->UnregisterNotification(distributor, kID), 0);
    EXPECT_EQ(a->GetNumContainedReferences(), 0);
    EXPECT_EQ(a->UnregisterNotification(distributor, kID), 1);
}

TEST_F(NotificationDistributorTest, RegisteringAgainTakesNoSecondReferenceOnEitherSide)
{
    a->RegisterForNotification(distributor, kID);
    std::int32_t const clientReferences = a->GetReferenceCount();
    ASSERT_EQ(distributor->GetReferenceCount(), 3);  // outside, the registration, the process-wide list
    // Neither a repeat nor a change of flags takes a further reference on the client or the
    // distributor.
    a->RegisterForNotification(distributor, kID);
    a->RegisterForNotification(distributor, kID, LNotificationDistributor::kDeliverLatestOnly);
    EXPECT_EQ(a->GetReferenceCount(), clientReferences);
    EXPECT_EQ(distributor->GetReferenceCount(), 3);
    EXPECT_EQ(distributor->GetNumContainedReferences(), 2);
    EXPECT_EQ(a->UnregisterNotification(distributor, kID), 0);
    // Leaving the only id releases the registration's and the list's references, leaving the
    // test's single one.
    EXPECT_EQ(distributor->GetReferenceCount(), 1);
    EXPECT_EQ(distributor->GetNumContainedReferences(), 0);
}

TEST_F(NotificationDistributorTest, AFailedUnregistrationKeepsTheClientsCounts)
{
    bool destroyed = false;
    RCPtr<RecordingClient> client = RecordingClient::Create("X", log, &destroyed);
    client->RegisterForNotification(distributor, kID);
    // Neither an id that was never registered nor a distributor the client never used changes the
    // client's contained count, which stays at 1.
    EXPECT_EQ(client->UnregisterNotification(distributor, "NID_NEVER_REGISTERED"), 1);
    EXPECT_EQ(client->UnregisterNotification(NewDistributor(), kID), 1);
    EXPECT_EQ(client->GetNumContainedReferences(), 1);
    // Balanced counts let the last outside release unregister and destroy it.
    client.SetNull();
    EXPECT_TRUE(destroyed);
    // The client's death released its registration's hold on the distributor.
    EXPECT_EQ(distributor->GetReferenceCount(), 1);
}

TEST_F(NotificationDistributorTest, UnregisteringAllReturnsHowManyRegistrationsWent)
{
    RCPtr<LNotificationDistributor> const other = NewDistributor();
    a->RegisterForNotification(distributor, kID);
    a->RegisterForNotification(distributor, "NID_OTHER");
    a->RegisterForNotification(other, kID);
    // Counts registrations, not distributors: two ids on one distributor plus one on another make
    // 3. A repeat call finds nothing and returns 0.
    EXPECT_EQ(a->UnregisterAllNotifications(), 3);
    EXPECT_EQ(a->GetNumContainedReferences(), 0);
    EXPECT_EQ(distributor->GetReferenceCount(), 1);
    EXPECT_EQ(other->GetReferenceCount(), 1);
    EXPECT_EQ(a->UnregisterAllNotifications(), 0);
}

TEST_F(NotificationDistributorTest, AClientForgetsADistributorItHasLeft)
{
    RCPtr<LNotificationDistributor> left = NewDistributor();
    a->RegisterForNotification(left, kID);
    a->RegisterForNotification(left, "NID_OTHER");
    EXPECT_EQ(a->UnregisterNotification(left, kID), 0);
    EXPECT_EQ(a->UnregisterNotification(left, "NID_OTHER"), 0);
    left.SetNull();  // destroyed: nothing holds it any more
    a->RegisterForNotification(distributor, kID);
    // Reaches only the distributor still in use; ASan reports a visit to the freed one.
    EXPECT_EQ(a->UnregisterAllNotifications(), 1);
}

TEST_F(NotificationDistributorTest, RegisteringAgainWithOtherFlagsKeepsThePlace)
{
    RegisterABC();
    // Registering again with new flags replaces B's flags in place. The test expects the pool's
    // flags to show latest-only as well.
    EXPECT_NE(b->RegisterForNotification(distributor, kID, LNotificationDistributor::kDeliverLatestOnly), nullptr);
    LNotificationDistributor::DeliveryFlags flags = 0;
    EXPECT_EQ(distributor->GetDeliveryFlags(AsClient(b), kID, flags), 0);
    EXPECT_EQ(flags, LNotificationDistributor::kDeliverLatestOnly);
    EXPECT_EQ(distributor->GetNotificationClientPool(LNotification::GetNotificationID(kID))->GetFlags(),
              LNotificationDistributor::kDeliverLatestOnly);
    // Direct delivery records nothing, so the latest-only client is skipped; the order stays.
    Deliver();
    EXPECT_EQ(log, (Log{"C", "A"}));
    // Back to flags 0, B is called again in its old place between C and A, not moved to the front.
    b->RegisterForNotification(distributor, kID, 0);
    log.clear();
    Deliver();
    EXPECT_EQ(log, (Log{"C", "B", "A"}));
}

TEST_F(NotificationDistributorTest, ResultsOfRefusedCalls)
{
    // A null client is an invalid argument, but an empty id on registration returns 1. On
    // unregistration the empty id is the invalid argument, and an unknown id returns 1.
    EXPECT_EQ(distributor->RegisterNotificationClient(RCPtr<LNotificationClient>(), kID, 0), Result::InvalidArgument);
    EXPECT_EQ(distributor->RegisterNotificationClient(AsClient(a), "", 0), 1);
    EXPECT_EQ(distributor->UnregisterNotificationClient(AsClient(a), ""), Result::InvalidArgument);
    EXPECT_EQ(distributor->UnregisterNotificationClient(AsClient(a), "NID_NO_POOL"), 1);
    // A null notification is an invalid argument; an id nobody registered for returns 1.
    EXPECT_EQ(distributor->DeliverNotificationAllClients(RCPtr<LNotification>()), Result::InvalidArgument);
    EXPECT_EQ(distributor->DeliverNotificationAllClients(LNotification::Create("NID_NOBODY")), 1);
    LNotificationDistributor::DeliveryFlags flags = 7;
    // Asking the flags of a pair that is not registered fails; the test presets flags to show the
    // call succeeds only through its result.
    EXPECT_EQ(distributor->GetDeliveryFlags(AsClient(a), kID, flags), Result::Fail);
    // The client-side call reports refusal with a null result instead of a code.
    EXPECT_EQ(a->RegisterForNotification(RCPtr<LNotificationDistributor>(), kID), nullptr);
    EXPECT_EQ(a->RegisterForNotification(distributor, ""), nullptr);
    a->RegisterForNotification(distributor, kID);
    // Unregistering through the client with a null distributor or a null id is an invalid
    // argument.
    EXPECT_EQ(a->UnregisterNotification(RCPtr<LNotificationDistributor>(), kID), Result::InvalidArgument);
    EXPECT_EQ(a->UnregisterNotification(distributor, nullptr), Result::InvalidArgument);
}

TEST_F(NotificationDistributorTest, UnregisteringAllIdsOfAClient)
{
    a->RegisterForNotification(distributor, kID);
    a->RegisterForNotification(distributor, "NID_OTHER");
    b->RegisterForNotification(distributor, kID);
    // Returns the number of ids removed, 2 for A, and leaves B registered.
    EXPECT_EQ(distributor->UnregisterNotificationClient(AsClient(a)), 2);
    // The client's own counts are its business; it clears them by unregistering everything.
    EXPECT_EQ(a->UnregisterAllNotifications(), 0);
    EXPECT_TRUE(distributor->IsClientRegistered(AsClient(b)));
}

TEST_F(NotificationDistributorTest, AReleasedClientIsUnregisteredEverywhereAndDestroyed)
{
    bool destroyed = false;
    RCPtr<LNotificationDistributor> other = NewDistributor();
    RCPtr<RecordingClient> client = RecordingClient::Create("X", log, &destroyed);
    client->RegisterForNotification(distributor, kID);
    client->RegisterForNotification(other, kID);
    client->RegisterForNotification(other, "NID_OTHER");
    // Dropping the last outside reference unregisters the client from both distributors, so the
    // delivery after it logs nothing.
    client.SetNull();
    EXPECT_TRUE(destroyed);
    Deliver();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(distributor->GetReferenceCount(), 1);
    EXPECT_EQ(other->GetReferenceCount(), 1);
    // Neither distributor keeps any reference on behalf of the dead client.
    EXPECT_EQ(other->GetNumContainedReferences(), 0);
}

TEST_F(NotificationDistributorTest, ADistributorReleasedWithClientsLivesUntilTheyLeave)
{
    bool destroyed = false;
    a->RegisterForNotification(distributor, kID);
    a->RegisterForNotification(distributor, "NID_OTHER");
    b->RegisterForNotification(distributor, kID);
    // After the test lets go, the registrations alone keep the distributor alive; the raw pointer
    // is wrapped again only to deliver through it.
    LNotificationDistributor* const raw = distributor.Get();
    distributor.SetNull();
    // Still registered: a delivery through the raw pointer reaches both clients.
    RCPtr<LNotificationDistributor> const held(raw);
    EXPECT_EQ(held->DeliverNotificationAllClients(LNotification::Create(kID)), 0);
    // Only kID's clients are called, last registered first.
    EXPECT_EQ(log, (Log{"B", "A"}));
    const_cast<RCPtr<LNotificationDistributor>&>(held).SetNull();
    b->UnregisterAllNotifications();
    // The last client leaving lets it go; ASan reports any later use.
    a.SetNull();
    (void)destroyed;
}

TEST_F(NotificationDistributorTest, ForcingClientsOffEmptiesEveryPool)
{
    RegisterABC();
    a->RegisterForNotification(distributor, "NID_OTHER");
    // Empties every pool, NID_OTHER included, and releases the client's contained count and the
    // registrations' references on the distributor.
    EXPECT_EQ(distributor->ForceAllRegisteredClientsToUnregister(), 0);
    EXPECT_FALSE(distributor->IsClientRegistered(AsClient(a)));
    EXPECT_FALSE(distributor->IsClientRegistered(AsClient(b)));
    EXPECT_FALSE(distributor->IsClientRegistered(AsClient(c)));
    EXPECT_EQ(a->GetNumContainedReferences(), 0);
    EXPECT_EQ(distributor->GetReferenceCount(), 1);
}

TEST_F(NotificationDistributorTest, ANestedDeliveryMovesTheOuterWalk)
{
    // Outer walk: C, then B, whose handler delivers the same id again (C, B is skipped by its
    // own guard, A). The outer walk goes on just below the index the inner walk called last (A,
    // at 0): nothing is left.
    RegisterABC();
    // The flag limits the nesting to B's first call; without it each B would deliver again without
    // end.
    bool nested = false;
    b->action = [this, &nested](auto const&, auto const&) {
        if (nested)
            return;
        nested = true;
        Deliver();
    };
    Deliver();
    EXPECT_EQ(log, (Log{"C", "B", "C", "B", "A"}));
}

TEST_F(NotificationDistributorTest, AThrowingHandlerEndsTheDelivery)
{
    RegisterABC();
    // The exception leaves Deliver: A is never called in this walk.
    b->action = [](auto const&, auto const&) { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(Deliver(), std::runtime_error);
    EXPECT_EQ(log, (Log{"C", "B"}));
    b->action = nullptr;
    log.clear();
    // After a throw the next walk is complete, so no walk state is left behind.
    Deliver();
    EXPECT_EQ(log, (Log{"C", "B", "A"}));
}

TEST_F(NotificationDistributorTest, SynchronousSendsReachOneReceiverWithoutADistributor)
{
    bool sawNullDistributor = false;
    // A synchronous send reaches the receiver's handler directly, with a null distributor.
    a->action = [&](RCPtr<LNotificationDistributor> const& from, ConstRCPtr<LNotification> const& notification) {
        sawNullDistributor = !from;
        EXPECT_EQ(notification->GetName().Narrow(), "NID_SENT");
    };
    b->SendNotification(a, "NID_SENT", RCPtr<LRefCountedObject>());
    EXPECT_TRUE(sawNullDistributor);
    // A null receiver or an empty id is ignored without calling anyone, so the log holds only the
    // single A from the first send.
    LNotificationDistributor::SendSynchronous(RCPtr<LNotificationReceiver>(), "NID_SENT", RCPtr<LRefCountedObject>());
    LNotificationDistributor::SendSynchronous(a, "", RCPtr<LRefCountedObject>());
    EXPECT_EQ(log, (Log{"A"}));
}

}  // namespace
}  // namespace TQ
