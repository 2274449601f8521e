/*
 * Holds one skin control's class, name, children, skin, layout and create parameters, plus the
 * create function the factory caches. Clone gives a new descriptor that shares these objects but
 * has its own child array. SortChildrenByLayoutOrder reorders the children by layout order and
 * keeps document order for ties.
 */
#include "TQFramework/ControlBase/ControlDescriptor.h"

#include "TQFramework/Utilities/Storage/ArrayUtils.h"

namespace TQ {
namespace {

// A child without a layout counts as layout order 0.
int LayoutOrderOf(RCPtr<LControlDescriptor> const& descriptor)
{
    RCPtr<LLayoutDescriptor> const& layout = descriptor->GetLayoutDescriptor();
    return !layout ? 0 : layout->GetLayoutOrder();
}

}  // namespace

LControlDescriptor::LControlDescriptor(StringT<> const& className, StringT<> const& controlName,
                                       LControlDescriptor* parent)
    : mClassName(className), mControlName(controlName), mParent(parent)
{}

RCPtr<LControlDescriptor> LControlDescriptor::Create(StringT<> const& className, StringT<> const& controlName,
                                                     RCPtr<LControlDescriptor> const& parent)
{
    return RCPtr<LControlDescriptor>(new LControlDescriptor(className, controlName, parent.Get()));
}

RCPtr<LControlDescriptor> LControlDescriptor::Clone() const
{
    // The clone keeps the same parent back-reference, which owns nothing.
    RCPtr<LControlDescriptor> clone(new LControlDescriptor(mClassName, mControlName, mParent));
    clone->mChildren = mChildren;
    clone->mSkin = mSkin;
    clone->mLayout = mLayout;
    clone->mCreateParams = mCreateParams;
    clone->mCreateFunction = mCreateFunction;
    return clone;
}

TQResult LControlDescriptor::SetLayout(RCPtr<LLayoutDescriptor> const& layout)
{
    mLayout = layout;
    return 0;
}

TQResult LControlDescriptor::SetSkin(RCPtr<LSkinDescriptor> const& skin)
{
    mSkin = skin;
    return 0;
}

TQResult LControlDescriptor::SetCreateParams(RCPtr<LStringTable> const& createParams)
{
    mCreateParams = createParams;
    return 0;
}

TQResult LControlDescriptor::AddChild(RCPtr<LControlDescriptor> const& child)
{
    // Passes on what AppendItem returns, which the header describes as the new index.
    return mChildren.AppendItem(child);
}

StringT<> LControlDescriptor::GetParentClassName() const
{
    return mParent ? mParent->GetClassName() : StringT<>();
}

TQResult LControlDescriptor::SortChildrenByLayoutOrder()
{
    // Sorting positions rather than the children themselves lets ties fall back to the
    // document order, which an unstable sort of the elements would lose.
    Children const& children = mChildren;
    Array<unsigned long> order;
    for (unsigned long i = 0; i < children.GetCount(); ++i)
        order.AppendItem(i);
    // With child layout orders 2, 0, 0 the positions sort to 1, 2, 0, because the two 0s keep
    // their document order.
    ArrayUtils::Sort(order, 0, order.GetCount(), [&children](unsigned long a, unsigned long b) {
        int const orderA = LayoutOrderOf(children[a]);
        int const orderB = LayoutOrderOf(children[b]);
        return orderA < orderB || (orderA == orderB && a < b);
    });
    Children sorted;
    for (unsigned long i = 0; i < order.GetCount(); ++i)
        sorted.AppendItem(mChildren[order[i]]);
    // The old array is replaced as a whole, after the sorted copy is complete.
    mChildren = sorted;
    return 0;
}

}  // namespace TQ
