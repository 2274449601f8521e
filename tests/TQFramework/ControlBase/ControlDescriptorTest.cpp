/*
 * Checks the descriptor that names a control's class and instance and holds its parent, children,
 * layout, skin, create parameters and create function. The cases are what a new descriptor holds,
 * what the setters and AddChild return, that sorting by layout order is stable, and that Clone
 * copies shallowly. Create takes the parent that GetParent reports, and AddChild is called
 * separately to list each child.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/ControlDescriptor.h"

namespace TQ {
namespace {

// Makes a label under parent with a fresh layout carrying layoutOrder, then adds it to parent's
// children.
RCPtr<LControlDescriptor> Child(RCPtr<LControlDescriptor> const& parent, char const* name, int layoutOrder)
{
    RCPtr<LControlDescriptor> child = LControlDescriptor::Create(StringT<>("Framework.Label"), StringT<>(name), parent);
    RCPtr<LLayoutDescriptor> layout = LLayoutDescriptor::Create();
    layout->layoutOrder = layoutOrder;
    child->SetLayout(layout);
    parent->AddChild(child);
    return child;
}

std::vector<std::string> ChildNames(LControlDescriptor const& descriptor)
{
    std::vector<std::string> names;
    for (unsigned long i = 0; i < descriptor.GetChildren().GetCount(); ++i)
        names.push_back(descriptor.GetChildren()[i]->GetControlName().Narrow());
    return names;
}

// Its address only serves as a distinct non-null value for kCreateFunction to compare against.
void StandsForACreateFunction()
{}

// The descriptor only keeps the function; no control is ever made here.
LControlDescriptor::CreateFunction const kCreateFunction =
    reinterpret_cast<LControlDescriptor::CreateFunction>(&StandsForACreateFunction);

TEST(LControlDescriptor, ANewDescriptorHasItsNamesAndNothingElse)
{
    RCPtr<LControlDescriptor> const app =
        LControlDescriptor::Create(StringT<>("Application"), StringT<>("Cindrel"), RCPtr<LControlDescriptor>());
    EXPECT_EQ(app->GetClassName(), StringT<>("Application"));
    EXPECT_EQ(app->GetControlName(), StringT<>("Cindrel"));
    EXPECT_EQ(app->GetParent(), nullptr);
    // A descriptor without a parent reports an empty parent class name; a child reports its
    // parent's class.
    EXPECT_EQ(app->GetParentClassName(), StringT<>());
    EXPECT_EQ(app->GetChildren().GetCount(), 0u);
    EXPECT_TRUE(!app->GetSkinDescriptor());
    EXPECT_TRUE(!app->GetLayoutDescriptor());
    EXPECT_TRUE(!app->GetCreateParams());
    EXPECT_EQ(app->GetCreateFunction(), nullptr);

    RCPtr<LControlDescriptor> const button = Child(app, "buttonExit", 0);
    EXPECT_EQ(button->GetParent(), app.Get());
    EXPECT_EQ(button->GetParentClassName(), StringT<>("Application"));
}

TEST(LControlDescriptor, SettersReplaceTheirFieldAndAddChildGivesTheIndex)
{
    RCPtr<LControlDescriptor> const parent =
        LControlDescriptor::Create(StringT<>("Framework.Panel"), StringT<>("panel"), RCPtr<LControlDescriptor>());
    RCPtr<LSkinDescriptor> const skin = LSkinDescriptor::Create(StringT<>("panelSkin"));
    RCPtr<LStringTable> const params = LStringTable::Create(LStringTable::StringMap());
    // Both setters return 0 and keep the very objects passed in. AddChild returns each child's
    // index, 0 then 1.
    EXPECT_EQ(parent->SetSkin(skin), 0);
    EXPECT_EQ(parent->SetCreateParams(params), 0);
    EXPECT_EQ(parent->GetSkinDescriptor().Get(), skin.Get());
    EXPECT_EQ(parent->GetCreateParams().Get(), params.Get());
    RCPtr<LControlDescriptor> const first =
        LControlDescriptor::Create(StringT<>("Framework.Label"), StringT<>("a"), parent);
    RCPtr<LControlDescriptor> const second =
        LControlDescriptor::Create(StringT<>("Framework.Label"), StringT<>("b"), parent);
    EXPECT_EQ(parent->AddChild(first), 0);
    EXPECT_EQ(parent->AddChild(second), 1);
}

TEST(LControlDescriptor, SortingByLayoutOrderKeepsEqualOrdersInDocumentOrder)
{
    RCPtr<LControlDescriptor> const parent =
        LControlDescriptor::Create(StringT<>("Framework.Panel"), StringT<>("panel"), RCPtr<LControlDescriptor>());
    // Orders 3, 1, 3, 0 sort to 0, 1, 3, 3, with threeFirst still ahead of threeSecond as
    // inserted.
    Child(parent, "threeFirst", 3);
    Child(parent, "one", 1);
    Child(parent, "threeSecond", 3);
    Child(parent, "zero", 0);
    EXPECT_EQ(parent->SortChildrenByLayoutOrder(), 0);
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"zero", "one", "threeFirst", "threeSecond"}));
}

TEST(LControlDescriptor, CloneSharesChildrenLayoutObjectAndCreateFunctionButNotTheArray)
{
    RCPtr<LControlDescriptor> const parent =
        LControlDescriptor::Create(StringT<>("Framework.Panel"), StringT<>("panel"), RCPtr<LControlDescriptor>());
    RCPtr<LControlDescriptor> const original =
        LControlDescriptor::Create(StringT<>("Framework.Button"), StringT<>("button"), parent);
    RCPtr<LControlDescriptor> const child = Child(original, "label", 0);
    original->SetLayout(LLayoutDescriptor::Create());
    original->SetSkin(LSkinDescriptor::Create(StringT<>("skin")));
    original->SetCreateParams(LStringTable::Create(LStringTable::StringMap()));
    original->SetCreateFunction(kCreateFunction);

    // The clone is a new object that points at the same parent, the same child objects and the
    // same layout, skin, parameters and create function. Only its children array is its own, so
    // adding to it leaves the original with one child.
    RCPtr<LControlDescriptor> const clone = original->Clone();
    ASSERT_NE(clone.Get(), original.Get());
    EXPECT_EQ(clone->GetClassName(), StringT<>("Framework.Button"));
    EXPECT_EQ(clone->GetControlName(), StringT<>("button"));
    EXPECT_EQ(clone->GetParent(), parent.Get());
    ASSERT_EQ(clone->GetChildren().GetCount(), 1u);
    EXPECT_EQ(clone->GetChildren()[0].Get(), child.Get());
    EXPECT_EQ(clone->GetLayoutDescriptor().Get(), original->GetLayoutDescriptor().Get());
    EXPECT_EQ(clone->GetSkinDescriptor().Get(), original->GetSkinDescriptor().Get());
    EXPECT_EQ(clone->GetCreateParams().Get(), original->GetCreateParams().Get());
    EXPECT_EQ(clone->GetCreateFunction(), kCreateFunction);

    clone->AddChild(LControlDescriptor::Create(StringT<>("Framework.Label"), StringT<>("more"), clone));
    EXPECT_EQ(original->GetChildren().GetCount(), 1u);
}

}  // namespace
}  // namespace TQ
