// Tagged objects, holders and string wrappers.
#include "TQFramework/ObjectBase/TaggableObject.h"

#include <gtest/gtest.h>

#include "TQFramework/Utilities/Storage/Holder.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"

namespace TQ {
namespace {

TEST(LTaggableObject, DestroyingANewObjectChangesNoOtherCount)
{
    RCPtr<LRefCountedObject> bystander(new LTaggableObject);
    {
        RCPtr<LTaggableObject> taggable(new LTaggableObject);
    }
    // Creating and destroying another object leaves the bystander's count at 1.
    EXPECT_EQ(bystander->GetReferenceCount(), 1);
}

TEST(LHolder, StartsAtZeroAndSharesItsValue)
{
    // Create starts the value at zero: 0 for int, false for bool.
    RCPtr<LHolder<int>> number = LHolder<int>::Create();
    EXPECT_EQ(*number->Get(), 0);
    EXPECT_FALSE(*LHolder<bool>::Create()->Get());

    RCPtr<LHolder<int>> other(number);
    *number->Get() = 42;
    // Both pointers share one LHolder, so a write through either is seen by both.
    EXPECT_EQ(*other->Get(), 42);

    RCPtr<LRefCountedObject> asData(number);
    // Downcast from the root checks the run-time type: an LHolder<int> is not an LStringWrapper.
    EXPECT_TRUE(!RCPtr<LStringWrapper>::Downcast(asData));
    EXPECT_FALSE(!RCPtr<LHolder<int>>::Downcast(asData));
}

TEST(LWrapperStringable, ItsTextComesBackThroughEveryBase)
{
    StringT<> text("abc");
    RCPtr<LStringWrapper> wrapper = LStringWrapper::Create(text);
    text = "changed";
    // Create keeps its own copy of the text, so a later change to text does not reach it.
    EXPECT_EQ(wrapper->ToString().Narrow(), "abc");
    EXPECT_EQ(static_cast<StringT<> const&>(*wrapper).Narrow(), "abc");

    ConstRCPtr<LTaggableObject> taggable(wrapper);
    // ToString through each base pointer gives the wrapped text.
    EXPECT_EQ(taggable.ToString().Narrow(), "abc");
    RCPtr<LRefCountedObject> counted(wrapper);
    EXPECT_EQ(counted.ToString().Narrow(), "abc");
    EXPECT_EQ(RCPtr<LStringWrapper>::Downcast(counted).Get(), wrapper.Get());
}

}  // namespace
}  // namespace TQ
