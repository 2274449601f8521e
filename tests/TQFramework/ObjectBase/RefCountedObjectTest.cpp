/*
 * Tests LRefCountedObject's reference bookkeeping: counts, deletion on the last release, and the
 * shareable state. It also covers contained references, which are back pointers from owned
 * children. These are counted apart, so that a parent held only by its children is still freed
 * once the last outside reference goes. Parent builds such a cycle, and its
 * RemoveContainedReferences override is what breaks it. Tracked counts destructions so each test
 * can prove what was freed.
 */
#include "TQFramework/ObjectBase/RefCountedObject.h"

#include <gtest/gtest.h>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQTest {

// Counts destructions so tests can prove that an object graph was freed.
struct Tracked : virtual TQ::LRefCountedObject {
    explicit Tracked(int* destroyed = nullptr) : mDestroyed(destroyed) {}
    ~Tracked() override
    {
        if (mDestroyed)
            ++*mDestroyed;
    }
    // When this is null, destruction is not counted.
    int* mDestroyed;
};

struct LButton : Tracked {};

// A parent whose children point back at it: each back pointer is a contained reference.
struct Parent : Tracked {
    using Tracked::Tracked;

    struct Child : Tracked {
        // mParent adds an ordinary reference first, and the body then marks that reference as
        // contained.
        Child(Parent* parent, int* destroyed) : Tracked(destroyed), mParent(parent)
        {
            parent->ModifyNumContainedReferences(1);
        }
        TQ::RCPtr<Parent> mParent;
    };

    // Each child raises the parent's reference count and its contained count by one.
    void AddChild(int* destroyed) { mChildren.emplace_back(new Child(this, destroyed)); }

    // Drops each back reference, lowering the contained count first or, as the release allows
    // inside this override, after the reference is gone.
    TQ::TQResult RemoveContainedReferences() override
    {
        ++mRemoveCalls;
        // mRemoveCalls dies with the object, so this test-owned int is the only way to read the
        // count after destruction.
        if (mRemoveCallsAfterDeath)
            ++*mRemoveCallsAfterDeath;
        for (auto& child : mChildren) {
            if (!mReleaseBeforeLowering)
                ModifyNumContainedReferences(-1);
            child->mParent.SetNull();
            if (mReleaseBeforeLowering)
                ModifyNumContainedReferences(-1);
        }
        // The base version then checks for leftover references, returning 0 or Result::Fail as
        // tested below.
        return LRefCountedObject::RemoveContainedReferences();
    }

    // The children hold the parent and the parent holds the children, which forms the cycle.
    std::vector<TQ::RCPtr<Child>> mChildren;
    int mRemoveCalls = 0;
    bool mReleaseBeforeLowering = false;
    int* mRemoveCallsAfterDeath = nullptr;  // counts the calls where the test can read them later
};

}  // namespace TQTest

namespace TQ {
namespace {

using TQTest::Parent;
using TQTest::Tracked;

TEST(LRefCountedObject, NewObjectIsUnreferencedAndShareable)
{
    Tracked object;
    // Constructed without any pointer, the object has no references.
    EXPECT_EQ(object.GetReferenceCount(), 0);
    EXPECT_EQ(object.GetNumContainedReferences(), 0);
    EXPECT_TRUE(object.IsShareable());
    EXPECT_FALSE(object.IsShared());
}

TEST(LRefCountedObject, CountsAndDeletesOnLastRelease)
{
    int destroyed = 0;
    auto* object = new Tracked(&destroyed);
    EXPECT_EQ(object->AddReference(), 1);
    EXPECT_FALSE(object->IsShared());
    EXPECT_EQ(object->AddReference(), 2);
    // IsShared is true only from two references on.
    EXPECT_TRUE(object->IsShared());
    EXPECT_EQ(object->RemoveReference(), 1);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->RemoveReference(), 0);
    EXPECT_EQ(destroyed, 1);
}

TEST(LRefCountedObject, LastOutsideReferenceFreesParentWithBackReferences)
{
    int parentDestroyed = 0;
    int childrenDestroyed = 0;
    auto* parent = new Parent(&parentDestroyed);
    parent->AddReference();  // the one outside reference
    parent->AddChild(&childrenDestroyed);
    parent->AddChild(&childrenDestroyed);
    // One outside reference plus two back references gives 3, of which 2 are contained.
    ASSERT_EQ(parent->GetReferenceCount(), 3);
    ASSERT_EQ(parent->GetNumContainedReferences(), 2);

    // This release leaves only contained references, so the override drops them. The parent is
    // freed, and its vector frees both children.
    EXPECT_EQ(parent->RemoveReference(), 0);
    EXPECT_EQ(parentDestroyed, 1);
    EXPECT_EQ(childrenDestroyed, 2);
}

// Each back reference released before the count is lowered looks, to its nested release, like
// the last outside one: only the guard keeps the override from running again.
TEST(LRefCountedObject, AnOverrideReleasingBeforeLoweringRunsOnce)
{
    int parentDestroyed = 0;
    int childrenDestroyed = 0;
    int removeCalls = 0;
    auto* parent = new Parent(&parentDestroyed);
    parent->mReleaseBeforeLowering = true;
    parent->mRemoveCallsAfterDeath = &removeCalls;
    parent->AddReference();
    parent->AddChild(&childrenDestroyed);
    parent->AddChild(&childrenDestroyed);

    EXPECT_EQ(parent->RemoveReference(), 0);
    // The nested releases also see no outside reference, yet the override runs once.
    EXPECT_EQ(removeCalls, 1);
    EXPECT_EQ(parentDestroyed, 1);
    EXPECT_EQ(childrenDestroyed, 2);
}

TEST(LRefCountedObject, ContainedReferencesAreDroppedOnceOnlyWhenNoOtherOutsideReference)
{
    int destroyed = 0;
    RCPtr<Parent> first(new Parent(&destroyed));
    RCPtr<Parent> second(first);
    first->AddChild(nullptr);
    first->AddChild(nullptr);
    ASSERT_EQ(first->GetReferenceCount(), 4);

    Parent* const raw = first.Get();
    second.SetNull();
    // first still holds an outside reference, so the count simply falls to 3 and the override is
    // not called.
    EXPECT_EQ(raw->GetReferenceCount(), 3);
    EXPECT_EQ(raw->mRemoveCalls, 0);

    first.SetNull();
    // The last outside reference goes, so the back references are dropped and the parent is freed.
    EXPECT_EQ(destroyed, 1);
}

TEST(LRefCountedObject, BaseRemoveContainedReferencesReportsLeftovers)
{
    Tracked object;
    object.AddReference();
    // With one reference it returns 0. With a second one, contained or not, it returns
    // Result::Fail.
    EXPECT_EQ(object.RemoveContainedReferences(), 0);
    object.AddReference();
    EXPECT_EQ(object.RemoveContainedReferences(), Result::Fail);
    object.ModifyNumContainedReferences(1);
    EXPECT_EQ(object.RemoveContainedReferences(), Result::Fail);
}

TEST(LRefCountedObject, ContainedReferenceBookkeeping)
{
    Tracked object;
    object.AddReference();
    // It returns the new reference count and also raises the contained count, to 1 here.
    EXPECT_EQ(object.AddContainedReference(), 2);
    EXPECT_EQ(object.GetNumContainedReferences(), 1);
    object.ModifyNumContainedReferences(2);
    // 1 + 2 − 3 brings the contained count back to 0.
    object.ModifyNumContainedReferences(-3);
    EXPECT_EQ(object.GetNumContainedReferences(), 0);
}

TEST(LRefCountedObject, ToStringGivesTheMostDerivedTypeName)
{
    RCPtr<TQTest::LButton> button(new TQTest::LButton);
    LRefCountedObject const& counted = *button;
    std::string const expected =
        Platform::kThrowSitesNameFunction ? "class TQTest::LButton" : "N6TQTest7LButtonE";
    // Even through a base reference, ToString names the most derived type, spelled as
    // Platform::kThrowSitesNameFunction selects.
    EXPECT_EQ(counted.ToString().Narrow(), expected);
}

TEST(LRefCountedObject, UndoAndBaseCreateCopyThrowLogicErrors)
{
    RCPtr<Tracked> object(new Tracked);
    RCPtr<LRefCountedObject> redo;
    try {
        object->Undo(RCPtr<LRefCountedObject>::Null, redo);
        FAIL();
    } catch (std::logic_error const& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Logic Error : Undo() not implemented for RefCountedObject : ", 0), 0u);
    }
    try {
        object->CreateCopy();
        FAIL();
    } catch (std::logic_error const& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Logic Error : CreateCopy() not implemented for RefCountedObject : ", 0),
                  0u);
    }
    // The throwing calls leave the count untouched.
    EXPECT_EQ(object->GetReferenceCount(), 1);
}

TEST(LRefCountedObject, SetUnshareableIsRefusedWhileShared)
{
    RCPtr<Tracked> holder(new Tracked);
    RCPtr<Tracked> second(holder);
    try {
        // With two holders, the call throws runtime_error, and its text names the source file and
        // line.
        holder->SetUnshareable(true);
        FAIL();
    } catch (std::runtime_error const& e) {
        std::string const text = e.what();
        EXPECT_EQ(text.rfind("Runtime Error : ", 0), 0u) << text;
        EXPECT_NE(text.find("TQFramework/ObjectBase/RefCountedObject.cpp : Line "), std::string::npos) << text;
    }
    EXPECT_TRUE(holder->IsShareable());
    // Clearing the flag is allowed even while shared.
    EXPECT_NO_THROW(holder->SetUnshareable(false));

    second.SetNull();
    // With one holder, the object can become unshareable.
    holder->SetUnshareable(true);
    EXPECT_FALSE(holder->IsShareable());
    holder->SetUnshareable(false);
    EXPECT_TRUE(holder->IsShareable());
}

}  // namespace
}  // namespace TQ
