/*
 * Tests LNotificationHandler<Owner>, which maps a distributor-and-id pair, or an id alone for
 * synchronous sends, to an Owner member function. Owner asks the handler first and logs "base"
 * only when no mapping applies. Registering through the handler also registers the owner with the
 * distributor. Unmapping keeps that registration, and a CAutoNotificationDisabler mutes a pair for
 * one scope. ReusedDistributor builds every instance at one address, so the tests can show that an
 * entry for a dead distributor never matches its successor.
 */
#include "TQFramework/Notification/NotificationHandler.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "RecordingClient.h"
#include "TQFramework/Notification/AutoNotificationDisabler.h"
#include "TQFramework/Notification/NotificationCenter.h"

namespace TQ {
namespace {

using Testing::NewDistributor;
using Log = std::vector<std::string>;

constexpr char kClick[] = "NID_LEFT_CLICK";
constexpr char kValue[] = "NID_VALUE_CHANGE";

// Asks its handler first, then its base class, as every owner class does.
class Owner : public LNotificationClient {
public:
    // The owner holds its handler through an RCPtr and hands it this.
    Owner() : handler(LNotificationHandler<Owner>::Create(this)) {}

    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override
    {
        NotificationHandlerResultCode const result = handler->HandleNotification(distributor, notification);
        // Only kNotificationNotHandled, meaning no mapping matched, falls through to the base
        // class.
        if (result != kNotificationNotHandled)
            return result;
        log.push_back("base");
        return LNotificationClient::HandleNotification(distributor, notification);
    }

    NotificationHandlerResultCode OnFirst(RCPtr<LNotificationDistributor> const&, ConstRCPtr<LNotification> const&)
    {
        log.push_back("first");
        return kNotificationHandled;
    }
    NotificationHandlerResultCode OnSecond(RCPtr<LNotificationDistributor> const&, ConstRCPtr<LNotification> const&)
    {
        log.push_back("second");
        return kNotificationHandled;
    }

    RCPtr<LNotificationHandler<Owner>> handler;
    Log log;
};

// A distributor that forces its clients off when the outside world lets go of it, as windows and
// popups do, and is always built in the same storage: each one lands at the address of the one
// before, as the allocator often places them.
alignas(std::max_align_t) unsigned char gReusedStorage[1024];
class ReusedDistributor : public LNotificationDistributor {
public:
    // Every instance gets the same buffer, and delete frees nothing, so at most one
    // ReusedDistributor may be alive at a time.
    static void* operator new(std::size_t) { return gReusedStorage; }
    static void operator delete(void*) {}

    // Forces its clients off before its contained references go. It then calls LRefCountedObject's
    // version directly rather than LNotificationDistributor's.
    TQResult RemoveContainedReferences() override
    {
        ForceAllRegisteredClientsToUnregister();
        return LRefCountedObject::RemoveContainedReferences();
    }
};
// Guarantees at compile time that an instance fits in the shared buffer.
static_assert(sizeof(ReusedDistributor) <= sizeof(gReusedStorage));

class NotificationHandlerTest : public ::testing::Test {
protected:
    RCPtr<Owner> owner{new Owner};
    // A reference into the owner, valid only while owner is alive; the tests that release owner do
    // not use it afterwards.
    RCPtr<LNotificationHandler<Owner>>& handler = owner->handler;
    RCPtr<LNotificationDistributor> button1 = NewDistributor();
    RCPtr<LNotificationDistributor> button2 = NewDistributor();

    void TearDown() override
    {
        // Skipped when a test has already released the owner.
        if (!!owner)
            owner->UnregisterAllNotifications();
    }

    void Deliver(RCPtr<LNotificationDistributor> const& from, char const* id)
    {
        from->DeliverNotificationAllClients(LNotification::Create(id));
    }
};

TEST_F(NotificationHandlerTest, EachDistributorReachesItsOwnMemberFunction)
{
    // Each pair keeps its own function, so the log follows the delivery order: button2 first, then
    // button1.
    EXPECT_EQ(handler->RegisterForNotification(&Owner::OnFirst, button1, kClick, 0), 0);
    EXPECT_EQ(handler->RegisterForNotification(&Owner::OnSecond, button2, kClick, 0), 0);
    Deliver(button2, kClick);
    Deliver(button1, kClick);
    EXPECT_EQ(owner->log, (Log{"second", "first"}));
}

TEST_F(NotificationHandlerTest, UnmappedNotificationsGoToTheBaseClass)
{
    // A registration made without the handler has no mapping, so it reaches the base class; the
    // handler on its own reports not handled.
    owner->RegisterForNotification(button1, kValue);
    Deliver(button1, kValue);
    EXPECT_EQ(owner->log, (Log{"base"}));
    EXPECT_EQ(handler->HandleNotification(button1, LNotification::Create(kValue)), kNotificationNotHandled);
}

TEST_F(NotificationHandlerTest, TheFirstMemberFunctionOfAPairStays)
{
    handler->RegisterForNotification(&Owner::OnFirst, button1, kClick, 0);
    // The repeat returns 0 and keeps OnFirst, yet applies the latest-only flags. Only after flags
    // are reset to 0 does delivery reach OnFirst, never OnSecond.
    EXPECT_EQ(handler->RegisterForNotification(&Owner::OnSecond, button1, kClick, LNotificationDistributor::kDeliverLatestOnly), 0);
    Deliver(button1, kClick);  // direct delivery skips a latest-only client
    EXPECT_TRUE(owner->log.empty());
    handler->RegisterForNotification(&Owner::OnSecond, button1, kClick, 0);
    Deliver(button1, kClick);
    EXPECT_EQ(owner->log, (Log{"first"}));
}

TEST_F(NotificationHandlerTest, SynchronousSendsUseTheMappingWithoutDistributor)
{
    // A synchronous send has no distributor, so only the id-only mapping applies; the button1
    // mapping to OnSecond is not used.
    handler->RegisterForNotification(&Owner::OnFirst, kClick);
    handler->RegisterForNotification(&Owner::OnSecond, button1, kClick, 0);
    LNotificationDistributor::SendSynchronous(owner, kClick, RCPtr<LRefCountedObject>());
    EXPECT_EQ(owner->log, (Log{"first"}));
    // An empty id is refused; removing the id-only mapping succeeds once and then fails.
    EXPECT_EQ(handler->RegisterForNotification(&Owner::OnFirst, ""), Result::Fail);
    EXPECT_EQ(handler->UnregisterNotification(kClick), 0);
    EXPECT_EQ(handler->UnregisterNotification(kClick), Result::Fail);
}

TEST_F(NotificationHandlerTest, RefusedRegistrations)
{
    EXPECT_EQ(handler->RegisterForNotification(&Owner::OnFirst, RCPtr<LNotificationDistributor>(), kClick, 0),
              Result::InvalidArgument);
    EXPECT_EQ(handler->RegisterForNotification(&Owner::OnFirst, button1, "", 0), Result::Fail);
    EXPECT_FALSE(handler->IsRegistered(button1, ""));
}

TEST_F(NotificationHandlerTest, UnregisteringAPairThatWasNeverMappedFails)
{
    owner->RegisterForNotification(button1, kClick);
    // The pair was never mapped, so this fails. The test still expects the owner to be left
    // unregistered from button1.
    EXPECT_EQ(handler->UnregisterNotification(button1, kClick), Result::Fail);
    EXPECT_FALSE(button1->IsClientRegistered(owner));
}

TEST_F(NotificationHandlerTest, UnregisterAndUnmap)
{
    handler->RegisterForNotification(&Owner::OnFirst, button1, kClick, 0);
    EXPECT_TRUE(handler->IsRegistered(button1, kClick));
    // Removes the mapping and the owner's registration together.
    EXPECT_EQ(handler->UnregisterNotification(button1, kClick), 0);
    EXPECT_FALSE(handler->IsRegistered(button1, kClick));
    EXPECT_FALSE(button1->IsClientRegistered(owner));

    handler->RegisterForNotification(&Owner::OnFirst, button1, kClick, 0);
    // Removes only the mapping, returning true the first time and false after, while the owner
    // stays registered, so delivery falls through to "base".
    EXPECT_TRUE(handler->UnmapNotification(button1, kClick));
    EXPECT_FALSE(handler->UnmapNotification(button1, kClick));
    EXPECT_TRUE(button1->IsClientRegistered(owner));
    Deliver(button1, kClick);
    EXPECT_EQ(owner->log, (Log{"base"}));
}

TEST_F(NotificationHandlerTest, RegistrationParams)
{
    handler->RegisterForNotification(&Owner::OnSecond, button1, kClick, LNotificationDistributor::kDeliverLatestOnly);
    LNotificationHandler<Owner>::MemberFunction function = nullptr;
    LNotificationDistributor::DeliveryFlags flags = 0;
    // Gives back the mapped function and flags; an unmapped pair fails and a null distributor is
    // an invalid argument.
    EXPECT_EQ(handler->GetRegistrationParams(button1, kClick, function, flags), 0);
    EXPECT_EQ(function, &Owner::OnSecond);
    EXPECT_EQ(flags, LNotificationDistributor::kDeliverLatestOnly);
    EXPECT_EQ(handler->GetRegistrationParams(button2, kClick, function, flags), Result::Fail);
    EXPECT_EQ(handler->GetRegistrationParams(RCPtr<LNotificationDistributor>(), kClick, function, flags),
              Result::InvalidArgument);
}

TEST_F(NotificationHandlerTest, ADisablerMutesOneRegistrationForItsScope)
{
    handler->RegisterForNotification(&Owner::OnFirst, button1, kValue, LNotificationDistributor::kDeliverLatestOnly);
    handler->RegisterForNotification(&Owner::OnSecond, button1, kClick, 0);
    {
        // While the disabler lives the pair is not registered and deliveries are lost; at scope
        // end OnSecond is reached again.
        CAutoNotificationDisabler<Owner> const disabler(handler, button1, kClick);
        EXPECT_FALSE(handler->IsRegistered(button1, kClick));
        Deliver(button1, kClick);
        EXPECT_TRUE(owner->log.empty());
    }
    Deliver(button1, kClick);
    EXPECT_EQ(owner->log, (Log{"second"}));
    {
        CAutoNotificationDisabler<Owner> const disabler(handler, button1, kValue);
    }
    LNotificationDistributor::DeliveryFlags flags = 0;
    // A scope that ends restores the pair's latest-only flags.
    EXPECT_EQ(button1->GetDeliveryFlags(owner, kValue, flags), 0);
    EXPECT_EQ(flags, LNotificationDistributor::kDeliverLatestOnly);
}

TEST_F(NotificationHandlerTest, ADisablerForAnUnregisteredPairThrows)
{
    // Building a disabler for a pair that is not registered throws at once.
    EXPECT_THROW(CAutoNotificationDisabler<Owner>(handler, button1, kClick), FailedResultException);
}

TEST_F(NotificationHandlerTest, AReleasedOwnerLeavesItsDistributors)
{
    handler->RegisterForNotification(&Owner::OnFirst, button1, kClick, 0);
    handler->RegisterForNotification(&Owner::OnSecond, button2, kClick, 0);
    owner.SetNull();  // unregisters the owner everywhere; it dies with its handler
    EXPECT_EQ(button1->GetNumContainedReferences(), 0);
    EXPECT_EQ(button2->GetNumContainedReferences(), 0);
    // Result 1: no client left for the id.
    EXPECT_EQ(button1->DeliverNotificationAllClients(LNotification::Create(kClick)), 1);
}

TEST_F(NotificationHandlerTest, ADistributorThatForcesTheOwnerOffTakesItsEntriesAlong)
{
    RCPtr<LNotificationDistributor> first(new ReusedDistributor);
    void const* const address = first.Get();
    handler->RegisterForNotification(&Owner::OnFirst, first, kClick, 0);
    // The forcing distributor dies here and takes the owner's mapping with it.
    first.SetNull();
    EXPECT_EQ(handler->GetMappingCount(), 0u);

    RCPtr<LNotificationDistributor> const second(new ReusedDistributor);
    // Confirms the new distributor sits at the dead one's address, as the check below needs.
    ASSERT_EQ(second.Get(), address);
    EXPECT_EQ(handler->RegisterForNotification(&Owner::OnSecond, second, kClick, 0), 0);
    Deliver(second, kClick);
    EXPECT_EQ(owner->log, (Log{"second"}));
}

TEST_F(NotificationHandlerTest, AnEntryLeftForADeadDistributorNeverMatchesOneAtItsAddress)
{
    RCPtr<LNotificationDistributor> first(new ReusedDistributor);
    void const* const address = first.Get();
    handler->RegisterForNotification(&Owner::OnFirst, first, kClick, 0);
    owner->UnregisterNotification(first, kClick);  // the owner's own unregistration keeps the entry
    first.SetNull();

    RCPtr<LNotificationDistributor> const second(new ReusedDistributor);
    ASSERT_EQ(second.Get(), address);
    // The stale entry must not match the new distributor even at the same address; the fresh
    // registration then maps OnSecond.
    EXPECT_FALSE(handler->IsRegistered(second, kClick));
    EXPECT_EQ(handler->RegisterForNotification(&Owner::OnSecond, second, kClick, 0), 0);
    Deliver(second, kClick);
    EXPECT_EQ(owner->log, (Log{"second"}));
}

TEST_F(NotificationHandlerTest, PopupsMadeAgainAndAgainLeaveTheTableEmpty)
{
    // Each round's popup is released at the end of its iteration; the test expects its two entries
    // to go with it, so the table stays empty after 1000 rounds.
    for (int round = 0; round < 1000; ++round) {
        RCPtr<LNotificationCenter> const popup = LNotificationCenter::Create("popup");
        handler->RegisterForNotification(&Owner::OnFirst, popup, kClick, 0);
        handler->RegisterForNotification(&Owner::OnSecond, popup, kValue, 0);
    }
    EXPECT_EQ(handler->GetMappingCount(), 0u);
}

TEST_F(NotificationHandlerTest, AnOwnerDestroyedInsideADisablerScopeIsNotRegisteredAgain)
{
    handler->RegisterForNotification(&Owner::OnFirst, button1, kClick, 0);
    handler->RegisterForNotification(&Owner::OnSecond, button1, kValue, 0);
    {
        CAutoNotificationDisabler<Owner> const disabler(handler, button1, kClick);
        // The owner dies while the disabler is still alive; at scope end the disabler must not
        // register it with button1 again.
        owner.SetNull();  // the disabler still holds the handler
    }
    EXPECT_EQ(button1->GetNumContainedReferences(), 0);
    // Only the test's own reference to button1 remains, and nobody is left to deliver to.
    EXPECT_EQ(button1->GetReferenceCount(), 1);
    EXPECT_EQ(button1->DeliverNotificationAllClients(LNotification::Create(kClick)), 1);
}

}  // namespace
}  // namespace TQ
