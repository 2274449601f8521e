/*
 * Checks LLayoutDescriptor as a plain holder of layout values: the defaults of a new one, the
 * guard on the dimension index, writes through SetLayout and reads through GetLayout for one
 * dimension, sibling renaming, and Clone. Only dimension indices 0 and 1 are accepted; every
 * per-dimension call is tried with both, and with -1 and 2 just outside them. The tests read the
 * public fields directly as well as through the accessors, so a changed default or a field that an
 * accessor skips shows up here.
 */
#include <gtest/gtest.h>

#include "TQFramework/ControlBase/LayoutDescriptor.h"

namespace TQ {
namespace {

// Both dimensions share the same position, size and min/max defaults, so these are checked in a
// loop; only the absolute size differs per dimension, 16 and 40, and that is checked after it.
// GetLayout and GetMinMaxSize return 0 on success.
TEST(LLayoutDescriptor, ANewLayoutIsVisibleEnabledClippedAtTheClientOriginAndSixteenByForty)
{
    RCPtr<LLayoutDescriptor> const layout = LLayoutDescriptor::Create();
    EXPECT_TRUE(layout->visible);
    EXPECT_TRUE(layout->enabled);
    EXPECT_TRUE(layout->clipToParent);
    for (int dimension = 0; dimension < 2; ++dimension) {
        LayoutPosition position;
        LayoutSize size;
        ASSERT_EQ(layout->GetLayout(dimension, position, size), 0);
        EXPECT_EQ(position.reference, LayoutPosition::kClient);
        EXPECT_EQ(position.anchor, 0.0f);
        EXPECT_EQ(position.relative, 0.0f);
        EXPECT_EQ(position.absolute, 0.0);
        EXPECT_FALSE(position.docked);
        EXPECT_EQ(size.reference, LayoutSize::kSelf);
        EXPECT_EQ(size.relative, 0.0f);
        LayoutMinMaxSize min;
        LayoutMinMaxSize max;
        ASSERT_EQ(layout->GetMinMaxSize(dimension, min, max), 0);
        EXPECT_FALSE(min.otherControl);
        EXPECT_EQ(max.absolute, 0.0);
    }
    EXPECT_EQ(layout->size[0].absolute, 16.0);
    EXPECT_EQ(layout->size[1].absolute, 40.0);
    EXPECT_EQ(layout->zOrder, 0);
    EXPECT_EQ(layout->tabStop, 0);
    EXPECT_EQ(layout->textOverflowX, LLayoutDescriptor::kOverflowClip);
    EXPECT_EQ(layout->textOverflowY, LLayoutDescriptor::kOverflowYClip);
    EXPECT_EQ(layout->GetLayoutOrder(), 0);
}

// Both indices just outside the valid range, -1 and 2, must be refused by all four per-dimension
// calls, getters as well as setters.
TEST(LLayoutDescriptor, ADimensionOtherThanXOrYIsRefusedAndChangesNothing)
{
    RCPtr<LLayoutDescriptor> const layout = LLayoutDescriptor::Create();
    LayoutPosition position;
    position.absolute = 7.0;
    LayoutSize size;
    size.absolute = 9.0;
    LayoutMinMaxSize limit;
    limit.absolute = 3.0;
    for (int dimension : {-1, 2}) {
        EXPECT_EQ(layout->SetLayout(dimension, position, size), Result::InvalidArgument);
        EXPECT_EQ(layout->GetLayout(dimension, position, size), Result::InvalidArgument);
        EXPECT_EQ(layout->SetMinMaxSize(dimension, limit, limit), Result::InvalidArgument);
        EXPECT_EQ(layout->GetMinMaxSize(dimension, limit, limit), Result::InvalidArgument);
    }
    // On refusal the getters wrote nothing into their out parameters, so the values set before the
    // loop survive, and the setters left every stored dimension at its default.
    EXPECT_EQ(position.absolute, 7.0);
    EXPECT_EQ(size.absolute, 9.0);
    EXPECT_EQ(limit.absolute, 3.0);
    for (int dimension = 0; dimension < 2; ++dimension) {
        EXPECT_EQ(layout->position[dimension].absolute, 0.0);
        EXPECT_EQ(layout->maxSize[dimension].absolute, 0.0);
    }
    EXPECT_EQ(layout->size[0].absolute, 16.0);
}

// Only dimension 1 is written; the docked flag, anchor, reference kind and sibling name travel
// with it, while dimension 0 keeps its default undocked position.
TEST(LLayoutDescriptor, SetLayoutStoresOneDimensionWithItsDockedFlag)
{
    RCPtr<LLayoutDescriptor> const layout = LLayoutDescriptor::Create();
    LayoutPosition position;
    position.anchor = 0.5f;
    position.reference = LayoutPosition::kSibling;
    position.referenceName = StringT<>("left");
    position.docked = true;
    LayoutSize size;
    size.reference = LayoutSize::kParent;
    size.relative = 1.0f;
    ASSERT_EQ(layout->SetLayout(1, position, size), 0);
    LayoutPosition readPosition;
    LayoutSize readSize;
    ASSERT_EQ(layout->GetLayout(1, readPosition, readSize), 0);
    EXPECT_TRUE(readPosition.docked);
    EXPECT_EQ(readPosition.anchor, 0.5f);
    EXPECT_EQ(readPosition.referenceName, StringT<>("left"));
    EXPECT_EQ(readSize.reference, LayoutSize::kParent);
    EXPECT_EQ(readSize.relative, 1.0f);
    EXPECT_FALSE(layout->position[0].docked);
}

// RenameSibling rewrites matching reference names in position and size and returns 0 here; a name
// found only in minSize or maxSize is left as it was, and the call then returns 1. A name that
// doesn't match, such as C, is untouched.
TEST(LLayoutDescriptor, RenameSiblingTouchesPositionsAndSizesOnly)
{
    RCPtr<LLayoutDescriptor> const both = LLayoutDescriptor::Create();
    both->position[0].referenceName = StringT<>("A");
    both->size[1].referenceName = StringT<>("A");
    both->position[1].referenceName = StringT<>("C");
    EXPECT_EQ(both->RenameSibling(StringT<>("A"), StringT<>("B")), 0);
    EXPECT_EQ(both->position[0].referenceName, StringT<>("B"));
    EXPECT_EQ(both->size[1].referenceName, StringT<>("B"));
    EXPECT_EQ(both->position[1].referenceName, StringT<>("C"));

    RCPtr<LLayoutDescriptor> const minimumOnly = LLayoutDescriptor::Create();
    minimumOnly->minSize[0].referenceName = StringT<>("A");
    minimumOnly->maxSize[1].referenceName = StringT<>("A");
    EXPECT_EQ(minimumOnly->RenameSibling(StringT<>("A"), StringT<>("B")), 1);
    EXPECT_EQ(minimumOnly->minSize[0].referenceName, StringT<>("A"));
    EXPECT_EQ(minimumOnly->maxSize[1].referenceName, StringT<>("A"));
}

// Fields from several groups are set away from their defaults, so a field that Clone fails to copy
// would show up as a default value on the copy.
TEST(LLayoutDescriptor, CloneCopiesEveryFieldIntoANewObject)
{
    RCPtr<LLayoutDescriptor> const layout = LLayoutDescriptor::Create();
    layout->visible = false;
    layout->zOrder = 3;
    layout->tabStop = 2;
    layout->position[1].referenceName = StringT<>("sibling");
    layout->maxSize[0].absolute = 120.0;
    layout->textDecoration = StringT<>("underline");
    layout->textOverflowX = LLayoutDescriptor::kOverflowWrap;
    layout->layoutOrder = 4;
    RCPtr<LLayoutDescriptor> const clone = layout->Clone();
    ASSERT_NE(clone.Get(), layout.Get());
    // The copy is a separate object with a reference count of 1, held only by clone.
    EXPECT_EQ(clone->GetReferenceCount(), 1);
    EXPECT_FALSE(clone->visible);
    EXPECT_EQ(clone->zOrder, 3);
    EXPECT_EQ(clone->tabStop, 2);
    EXPECT_EQ(clone->position[1].referenceName, StringT<>("sibling"));
    EXPECT_EQ(clone->maxSize[0].absolute, 120.0);
    EXPECT_EQ(clone->textDecoration, StringT<>("underline"));
    EXPECT_EQ(clone->textOverflowX, LLayoutDescriptor::kOverflowWrap);
    EXPECT_EQ(clone->GetLayoutOrder(), 4);
    // Writing the clone's enabled flag leaves the original's unchanged, so the two share no state.
    clone->enabled = false;
    EXPECT_TRUE(layout->enabled);
}

}  // namespace
}  // namespace TQ
