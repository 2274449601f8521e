/*
 * Tests RCPtr and ConstRCPtr over small classes that derive virtually from LRefCountedObject.
 * Destruction counters and static call counters let each test prove when a target is freed, copied
 * or released. Assignments are checked where the new target is reachable only through the old one.
 * Unshareable objects show the copy-on-write path. Moves are checked to hand a reference over
 * without counting it.
 */
#include "TQFramework/ObjectBase/RCPtr.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQTest {

// Base counts its own destruction through an optional int, so a test can see the exact release
// that freed it.
struct Base : virtual TQ::LRefCountedObject {
    explicit Base(int* destroyed = nullptr) : mDestroyed(destroyed) {}
    ~Base() override
    {
        if (mDestroyed)
            ++*mDestroyed;
    }
    // When this is null, destruction is not counted.
    int* mDestroyed;
    // Lets a test tell two objects apart after a pointer has moved between them.
    int mValue = 0;
};
struct Derived : Base {
    using Base::Base;
};
// Other is unrelated to Base. It serves as the wrong class in downcasts and in copies.
struct Other : virtual TQ::LRefCountedObject {};

// A class that copies itself for copy-on-write; `copyKind` chooses what CreateCopy gives.
struct Copyable : virtual TQ::LRefCountedObject {
    enum class CopyKind { Proper, Null, WrongClass };
    explicit Copyable(CopyKind kind = CopyKind::Proper) : mKind(kind) {}
    // sCopies rises on every call, the failing kinds included. A Proper copy is a new Copyable
    // with the same kind and text.
    TQ::RCPtr<TQ::LRefCountedObject> CreateCopy() const override
    {
        ++sCopies;
        switch (mKind) {
        case CopyKind::Null: return TQ::RCPtr<TQ::LRefCountedObject>::Null;
        case CopyKind::WrongClass: return TQ::RCPtr<TQ::LRefCountedObject>(new Other);
        case CopyKind::Proper: break;
        }
        auto* copy = new Copyable(mKind);
        copy->mText = mText;
        return TQ::RCPtr<TQ::LRefCountedObject>(copy);
    }
    CopyKind mKind;
    std::string mText;
    // Shared by all tests, so tests compare against a value read beforehand rather than against
    // zero.
    static inline int sCopies = 0;
};

// Counts the calls of an overridden release.
struct CountsReleases : virtual TQ::LRefCountedObject {
    std::int32_t RemoveReference() override
    {
        ++sReleases;
        // Forwards to the base release, so counting and deletion still happen after the call is
        // counted.
        return LRefCountedObject::RemoveReference();
    }
    static inline int sReleases = 0;
};

// Holds the only reference to another object, so assigning from that member destroys its holder.
struct Holder : virtual TQ::LRefCountedObject {
    TQ::RCPtr<Base> mMember;
};

// Reads, while it is being destroyed, the pointer that released it.
struct Observer : virtual TQ::LRefCountedObject {
    // sWatched must point at the releasing pointer before the release. The destructor records
    // whether that pointer was already null.
    ~Observer() override { sSawNull = !*sWatched; }
    static inline TQ::ConstRCPtr<Observer>* sWatched = nullptr;
    static inline bool sSawNull = false;
};

}  // namespace TQTest

namespace TQ {
namespace {

using namespace TQTest;

static_assert(std::is_convertible_v<RCPtr<Derived>, RCPtr<Base>>, "upward conversions are implicit");
static_assert(!std::is_convertible_v<RCPtr<Base>, RCPtr<Derived>>, "downward conversions need Downcast");
static_assert(sizeof(RCPtr<Base>) == sizeof(void*), "one pointer in size");

TEST(RCPtr, NullPointersChangeNothingAndCompareEqual)
{
    RCPtr<Base> null;
    RCPtr<Base> copy(null);
    RCPtr<Derived> derivedNull;
    RCPtr<Base> converted(derivedNull);
    EXPECT_TRUE(!null);
    EXPECT_TRUE(!copy);
    EXPECT_TRUE(!converted);
    EXPECT_TRUE(null == copy);
    EXPECT_TRUE(!RCPtr<Base>::Null);
    EXPECT_TRUE(RCPtr<Base>::Null == null);
    EXPECT_TRUE(null.ToString().IsEmpty());

    RCPtr<Base> held(new Base);
    EXPECT_TRUE(held != null);
}

TEST(RCPtr, CopiesAndAssignmentsCountReferences)
{
    int destroyed = 0;
    RCPtr<Base> first(new Base(&destroyed));
    // A new object starts with no references, and the pointer built from it takes the first one.
    EXPECT_EQ(first->GetReferenceCount(), 1);
    {
        RCPtr<Base> second(first);
        ConstRCPtr<Base> third(second);
        // RCPtr and ConstRCPtr share the object's one count: first, second and third give 3.
        EXPECT_EQ(first->GetReferenceCount(), 3);
    }
    EXPECT_EQ(first->GetReferenceCount(), 1);

    RCPtr<Base> other;
    other = first;
    other = first;  // the same target again changes nothing
    // Self-assignment and repeated assignment leave the count at 2, from first and other.
    other = other;
    EXPECT_EQ(first->GetReferenceCount(), 2);

    other = RCPtr<Base>::Null;
    EXPECT_TRUE(!other);
    first = RCPtr<Base>::Null;
    // The object dies only when first, its last holder, lets go.
    EXPECT_EQ(destroyed, 1);
}

TEST(RCPtr, AssigningAMemberOfTheOnlyTargetKeepsTheMemberAlive)
{
    int destroyed = 0;
    RCPtr<Holder> holder(new Holder);
    holder->mMember = new Base(&destroyed);
    RCPtr<LRefCountedObject> pointer(holder);
    // From here on, pointer is the only holder of the Holder.
    holder.SetNull();

    // raw stays valid only while pointer keeps the Holder alive.
    Holder* const raw = dynamic_cast<Holder*>(pointer.Get());
    RCPtr<Base> member;
    member = raw->mMember;  // keeps B alive through the member's own pointer
    pointer = member;       // A is destroyed while its member is being taken
    EXPECT_EQ(destroyed, 0);
    // The Holder's destruction dropped mMember's reference, leaving member and pointer as the two
    // holders.
    EXPECT_EQ(member->GetReferenceCount(), 2);
    member.SetNull();
    // pointer now holds the Base that used to be a member, as its only reference.
    EXPECT_EQ(pointer->GetReferenceCount(), 1);
}

// p = p->next and p = move(p->next) where the object holds the only reference to its next:
// releasing the old target first would free the new one before it is taken.
TEST(RCPtr, AssigningFromAMemberOfTheTargetItself)
{
    // Each Link holds the only reference to its next one, and the second link is marked with
    // mValue 2.
    struct Link : Base {
        using Base::Base;
        RCPtr<Link> mNext;
    };
    for (bool const moved : {false, true}) {
        SCOPED_TRACE(moved ? "move" : "copy");
        int destroyed = 0;
        RCPtr<Link> pointer(new Link(&destroyed));
        pointer->mNext = new Link(&destroyed);
        pointer->mNext->mValue = 2;
        if (moved)
            pointer = std::move(pointer->mNext);
        else
            pointer = pointer->mNext;
        // The first link died once pointer left it, and it took its mNext with it. The second link
        // survives because pointer took it first.
        EXPECT_EQ(destroyed, 1);
        ASSERT_FALSE(!pointer);
        EXPECT_EQ(pointer->mValue, 2);
        // In the copy case the mNext reference died with the first link, and in the move case it
        // was emptied, so pointer is the only holder.
        EXPECT_EQ(pointer->GetReferenceCount(), 1);
        pointer.SetNull();
        EXPECT_EQ(destroyed, 2);
    }
}

TEST(RCPtr, SetNullClearsThePointerBeforeTheRelease)
{
    ConstRCPtr<Observer> pointer(new Observer);
    // Must be set before SetNull, because the Observer's destructor reads through it.
    Observer::sWatched = &pointer;
    pointer.SetNull();
    // The destructor saw a null pointer, so SetNull cleared the pointer before releasing the
    // object.
    EXPECT_TRUE(Observer::sSawNull);
    // Reset so that the static no longer points at this test's local pointer.
    Observer::sWatched = nullptr;
}

TEST(RCPtr, UpwardConversionReachesTheVirtualBase)
{
    RCPtr<Derived> derived(new Derived);
    RCPtr<LRefCountedObject> counted(derived);
    // With a virtual base, the conversion has to reach the same LRefCountedObject subobject that
    // static_cast finds, not reinterpret the address.
    EXPECT_EQ(static_cast<LRefCountedObject*>(derived.Get()), counted.Get());
    EXPECT_EQ(derived->GetReferenceCount(), 2);
}

TEST(RCPtr, DowncastChecksTheRunTimeType)
{
    RCPtr<Base> base(new Derived);
    // A matching run-time type gives a second pointer to the same object, which adds a reference.
    RCPtr<Derived> derived = RCPtr<Derived>::Downcast(base);
    ASSERT_FALSE(!derived);
    EXPECT_EQ(base->GetReferenceCount(), 2);
    derived.SetNull();
    EXPECT_EQ(base->GetReferenceCount(), 1);

    // A failed Downcast yields null and leaves the count as it was.
    EXPECT_TRUE(!RCPtr<Other>::Downcast(base));
    EXPECT_EQ(base->GetReferenceCount(), 1);
    EXPECT_TRUE(!RCPtr<Derived>::Downcast(RCPtr<Base>::Null));
    // Downcasting to the same class, or up to the root class, also succeeds.
    EXPECT_FALSE(!RCPtr<Base>::Downcast(base));
    EXPECT_FALSE(!RCPtr<LRefCountedObject>::Downcast(base));

    ConstRCPtr<Base> constBase(base);
    EXPECT_FALSE(!ConstRCPtr<Derived>::Downcast(constBase));
}

TEST(RCPtr, AssignmentFromAnotherClassGoesThroughDowncast)
{
    int destroyed = 0;
    RCPtr<Derived> target(new Derived(&destroyed));
    RCPtr<LRefCountedObject> wrongClass(new Other);
    // Assigning from another class goes through Downcast. Other is not Derived, so target becomes
    // null and its old Derived is released (destroyed becomes 1).
    target = wrongClass;
    EXPECT_TRUE(!target);
    EXPECT_EQ(destroyed, 1);

    RCPtr<LRefCountedObject> same(new Derived);
    target = same;
    EXPECT_EQ(same->GetReferenceCount(), 2);
    // Assigning the target it already holds leaves the count at 2.
    target = same;
    EXPECT_EQ(same->GetReferenceCount(), 2);
}

TEST(RCPtr, SwapReferenceMovesTargetsWithoutCounting)
{
    RCPtr<Base> a(new Base);
    RCPtr<Base> b(new Base);
    Base* const rawA = a.Get();
    Base* const rawB = b.Get();
    // SwapReference returns the pointer it was called on, and it exchanges targets without
    // touching either count.
    EXPECT_EQ(&a.SwapReference(b), &a);
    EXPECT_EQ(a.Get(), rawB);
    EXPECT_EQ(b.Get(), rawA);
    EXPECT_EQ(rawA->GetReferenceCount(), 1);
    EXPECT_EQ(rawB->GetReferenceCount(), 1);
}

TEST(RCPtr, SecondHolderOfAnUnshareableObjectGetsACopy)
{
    RCPtr<Copyable> writer(new Copyable);
    writer->mText = "original";
    writer->SetUnshareable(true);

    // A second holder of an unshareable object gets a CreateCopy result instead of a share. Both
    // objects then have count 1, and only the copy is shareable.
    RCPtr<Copyable> reader(writer);
    ASSERT_FALSE(!reader);
    EXPECT_NE(reader.Get(), writer.Get());
    EXPECT_EQ(reader->mText, "original");
    EXPECT_EQ(writer->GetReferenceCount(), 1);
    EXPECT_EQ(reader->GetReferenceCount(), 1);
    EXPECT_FALSE(writer->IsShareable());
    EXPECT_TRUE(reader->IsShareable());

    RCPtr<Copyable> assigned;
    assigned = writer;
    EXPECT_NE(assigned.Get(), writer.Get());
    EXPECT_EQ(writer->GetReferenceCount(), 1);

    writer->mText = "changed";
    // The copy is independent, so writes through writer no longer reach reader.
    EXPECT_EQ(reader->mText, "original");
}

TEST(RCPtr, FirstHolderOfAnUnshareableObjectKeepsIt)
{
    auto* object = new Copyable;
    object->SetUnshareable(true);
    int const copiesBefore = Copyable::sCopies;
    // An object with no references yet is taken as it is: the first holder makes no copy, and
    // neither does a swap.
    RCPtr<Copyable> holder(object);
    EXPECT_EQ(holder.Get(), object);
    EXPECT_EQ(Copyable::sCopies, copiesBefore);

    RCPtr<Copyable> other;
    other.SwapReference(holder);
    EXPECT_EQ(other.Get(), object);
    EXPECT_EQ(Copyable::sCopies, copiesBefore);
}

TEST(RCPtr, CopyOnWriteFailures)
{
    // CreateCopy yields null or an Other, neither of which an RCPtr<Copyable> can hold, so the
    // second holder throws logic_error.
    for (auto kind : {Copyable::CopyKind::Null, Copyable::CopyKind::WrongClass}) {
        RCPtr<Copyable> writer(new Copyable(kind));
        writer->SetUnshareable(true);
        try {
            RCPtr<Copyable> reader(writer);
            FAIL() << "a second holder without a proper copy must throw";
        } catch (std::logic_error const& e) {
            std::string const text = e.what();
            // The type name in the message has one of two spellings, chosen by
            // Platform::kThrowSitesNameFunction.
            std::string const typeName =
                Platform::kThrowSitesNameFunction ? "class TQTest::Copyable" : "N6TQTest8CopyableE";
            EXPECT_EQ(text.rfind("Logic Error : " + typeName + " : ", 0), 0u) << text;
        }
        // A failed copy keeps no extra reference on the writer.
        EXPECT_EQ(writer->GetReferenceCount(), 1);
    }

    // Base keeps the base CreateCopy, which throws logic_error, so a second holder throws as well.
    RCPtr<Base> plain(new Base);
    plain->SetUnshareable(true);
    EXPECT_THROW(RCPtr<Base> second(plain), std::logic_error);
    EXPECT_EQ(plain->GetReferenceCount(), 1);
    RCPtr<Base> assigned(new Base);
    EXPECT_THROW(assigned = plain, std::logic_error);
    // After the throw, assigned no longer holds its old object: it is null.
    EXPECT_TRUE(!assigned);
    EXPECT_EQ(plain->GetReferenceCount(), 1);
}

TEST(RCPtr, OverriddenReleaseIsCalledByEveryRelease)
{
    int const before = CountsReleases::sReleases;
    {
        RCPtr<CountsReleases> a(new CountsReleases);
        RCPtr<CountsReleases> b(a);
        RCPtr<CountsReleases> c(a);
        b.SetNull();                          // SetNull
        c = RCPtr<CountsReleases>::Null;      // assignment
    }                                         // destructor
    // Three releases in all: SetNull, the assignment, and a's destructor. The null b and c release
    // nothing when they are destroyed.
    EXPECT_EQ(CountsReleases::sReleases - before, 3);
}

static_assert(std::is_nothrow_move_constructible_v<RCPtr<Base>> &&
                  std::is_nothrow_move_constructible_v<ConstRCPtr<Base>>,
              "a vector of counted pointers moves them when it grows");

TEST(RCPtr, MovingHandsTheReferenceOverWithoutCounting)
{
    int const releasesBefore = CountsReleases::sReleases;
    RCPtr<CountsReleases> source(new CountsReleases);
    CountsReleases* const raw = source.Get();
    // Moving leaves the source null and makes no AddReference or RemoveReference call.
    RCPtr<CountsReleases> moved(std::move(source));
    EXPECT_TRUE(!source);
    EXPECT_EQ(moved.Get(), raw);
    ConstRCPtr<CountsReleases> constMoved(std::move(moved));
    EXPECT_TRUE(!moved);
    EXPECT_EQ(constMoved.Get(), raw);
    RCPtr<CountsReleases> assigned;
    // The temporary adds one reference and the move hands it over, so constMoved and assigned give
    // a count of 2 with no release counted.
    assigned = RCPtr<CountsReleases>(raw);
    EXPECT_EQ(raw->GetReferenceCount(), 2);
    EXPECT_EQ(CountsReleases::sReleases, releasesBefore);
}

// Each case: what the target held before the move, and the references left on the moved object.
TEST(RCPtr, MoveAssignmentReleasesTheOldTargetOnce)
{
    int destroyed = 0;
    RCPtr<Base> const moving(new Base(&destroyed));

    RCPtr<Base> onNull;
    RCPtr<Base> source(moving);
    onNull = std::move(source);
    EXPECT_TRUE(!source);
    // The count is 2, from moving and onNull, since source was emptied.
    EXPECT_EQ(moving->GetReferenceCount(), 2);

    RCPtr<Base> onOther(new Base(&destroyed));
    source = moving;
    onOther = std::move(source);
    // onOther's old Base was released once, and moving is now held by moving, onNull and onOther.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(moving->GetReferenceCount(), 3);

    RCPtr<Base> onSame(moving);
    source = moving;
    onSame = std::move(source);
    // onSame already held moving, so taking source's reference must drop one of the two, or the
    // count would read 5.
    EXPECT_EQ(moving->GetReferenceCount(), 4);

    ConstRCPtr<Base> constOnOther(new Base(&destroyed));
    ConstRCPtr<Base> constSource(moving);
    constOnOther = std::move(constSource);
    EXPECT_TRUE(!constSource);
    EXPECT_EQ(destroyed, 2);
    // ConstRCPtr move assignment follows the same rule: the old target is freed (destroyed 2), and
    // the fifth holder is constOnOther.
    EXPECT_EQ(moving->GetReferenceCount(), 5);
}

TEST(RCPtr, MovingAPointerOntoItselfKeepsItsTarget)
{
    int destroyed = 0;
    RCPtr<Base> pointer(new Base(&destroyed));
    RCPtr<Base>& same = pointer;
    // Self-moves of both pointer kinds keep the target, so the count stays 2, from pointer and
    // constPointer.
    pointer = std::move(same);
    ConstRCPtr<Base> constPointer(pointer);
    ConstRCPtr<Base>& constSame = constPointer;
    constPointer = std::move(constSame);
    EXPECT_EQ(destroyed, 0);
    ASSERT_FALSE(!pointer);
    EXPECT_EQ(constPointer.Get(), pointer.Get());
    EXPECT_EQ(pointer->GetReferenceCount(), 2);
}

TEST(RCPtr, MovingTheOnlyHolderOfAnUnshareableObjectKeepsIt)
{
    auto* object = new Copyable;
    object->SetUnshareable(true);
    int const copiesBefore = Copyable::sCopies;
    RCPtr<Copyable> holder(object);
    // Moving adds no holder, so the unshareable object is handed on without any CreateCopy call.
    RCPtr<Copyable> moved(std::move(holder));
    RCPtr<Copyable> assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.Get(), object);
    EXPECT_EQ(Copyable::sCopies, copiesBefore);
}

TEST(RCPtr, ImplicitCastKeepsNumericBits)
{
    // 0xFFFFFFFF becomes -1 as a 32-bit int, and -1 converted back keeps its low 32 bits set, so
    // the cast changes only the type.
    EXPECT_EQ(implicit_cast<int>(0xFFFFFFFFul), -1);
    EXPECT_EQ(implicit_cast<unsigned long>(-1) & 0xFFFFFFFFul, 0xFFFFFFFFul);
}

}  // namespace
}  // namespace TQ
