/*
 * Keeps one control's children in insertion order, with a name-to-index map and two index arrays
 * giving the Z-order and tab-stop-order views. AddChild, RemoveChild and Rename keep the array,
 * the map, the parent links and the owner's topmost count in step, and each bumps
 * mModificationCount. PerformSort rebuilds both views only when that counter has moved past
 * mSortedAt, so sorted reads through GetAt stay cheap between changes. Removal passes the child to
 * the owner's ProcessChildRemoved only after the list is consistent again.
 */
#include "TQFramework/ControlBase/ControlChildList.h"

#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Utilities/Storage/ArrayUtils.h"

namespace TQ {

namespace {

// Throws a runtime error that carries the caller's access-error number as its line, so the two
// kinds of fault can be told apart.
[[noreturn]] void ThrowChildAccessError(int line)
{
    throw Detail::MakeException<ExceptionKind::RuntimeError>(nullptr, TQ_THROW_SITE_FUNCTION, __FILE__, line);
}

// Counts the axes the child is docked on: 0, 1 or 2.
int DockedDimensions(LControl const& child)
{
    return (child.IsDocked(LControl::kDockedX) ? 1 : 0) + (child.IsDocked(LControl::kDockedY) ? 1 : 0);
}

}  // namespace

// A child with 2 topmost descendants whose layout does not clip adds 3; a child without a layout
// adds only its descendants' count.
long LControl::ChildControlList::TopmostWeight(LControl const& child)
{
    bool const topmost = !!child.mLayout && !child.mLayout->clipToParent;
    return child.mTopmostChildCount + (topmost ? 1 : 0);
}

TQResult LControl::ChildControlList::AddChild(LControl* child)
{
    if (!child)
        return Result::InvalidArgument;
    // Names must be unique, so the name map can hold one index per name.
    if (!!Find(child->GetName()))
        return Result::Fail;
    // The owner's count moves one step at a time, because it only offers increment and decrement.
    for (long n = TopmostWeight(*child); n > 0; --n)
        mOwner->IncTopmostChildCount();
    child->mParent = RCPtr<LControl>(mOwner);
    mOwner->ModifyNumContainedReferences(1);
    mChildren.AppendItem(RCPtr<LControl>(child));
    // The child was just appended, so its index is the new count minus one.
    mIndexByName[child->GetName()] = mChildren.GetCount() - 1;
    ++mModificationCount;
    return Result::OK;
}

long LControl::ChildControlList::RemoveChild(LControl* child)
{
    long const index = GetIndexOf(child, kInsertionOrder);
    if (index < 0)
        return -1;
    RCPtr<LControl> const held(child);  // the owner's hook still sees the child alive
    // Undoes exactly what AddChild added, before the parent link is cleared.
    for (long n = TopmostWeight(*child); n > 0; --n)
        mOwner->DecTopmostChildCount();
    mOwner->ModifyNumContainedReferences(-1);
    child->mParent.SetNull();
    mChildren.Remove(static_cast<unsigned long>(index), 1);
    mIndexByName.erase(child->GetName());
    // Removing index 1 of 4 moves the map entries for 2 and 3 down to 1 and 2; removing the last
    // child leaves nothing to shift.
    if (static_cast<unsigned long>(index) < mChildren.GetCount())
        ShiftIndexesAfter(static_cast<unsigned long>(index));
    ++mModificationCount;
    // The hook runs last, so it sees the list already without the child, and gets the child's
    // former index.
    mOwner->ProcessChildRemoved(held, static_cast<unsigned long>(index));
    return index;
}

void LControl::ChildControlList::RemoveAll()
{
    for (unsigned long i = mChildren.GetCount(); i > 0; --i) {
        // A removal hook may take out other children, so the index is checked against the current
        // count each time.
        if (i <= mChildren.GetCount())
            RemoveChild(mChildren[i - 1].Get());
    }
}

void LControl::ChildControlList::RemoveAll(RCPtrArray<LControl>& removed)
{
    removed.Copy(mChildren);
    RemoveAll();
}

RCPtr<LControl> const& LControl::ChildControlList::GetAt(unsigned long index, SortType sort,
                                                         AccessErrorLines const& lines) const
{
    // The bound is the insertion count, which is also the length of both sorted views once they
    // are built.
    if (index >= mChildren.GetCount())
        ThrowChildAccessError(lines.indexOutOfRange);
    switch (sort) {
    case kInsertionOrder: return mChildren[index];
    case kZOrder: PerformSort(); return mChildren[mZOrder[index]];
    case kTabStopOrder: PerformSort(); return mChildren[mTabStopOrder[index]];
    }
    // Reached only when the sort value matches none of the cases.
    ThrowChildAccessError(lines.unknownSortType);
}

long LControl::ChildControlList::GetIndexOf(LControl const* child, SortType sort) const
{
    // For a sorted view, the result is the child's position in that view; only the first GetAt
    // call pays for a stale sort.
    for (unsigned long i = mChildren.GetCount(); i > 0; --i) {
        if (GetAt(i - 1, sort, kConstAccessLines).Get() == child)
            return static_cast<long>(i - 1);
    }
    return -1;
}

long LControl::ChildControlList::PositionOf(LControl const* child, unsigned long likely) const
{
    if (likely < mChildren.GetCount() && mChildren[likely].Get() == child)
        return static_cast<long>(likely);
    auto const found = mIndexByName.find(child->GetName());
    // The name is found, but a different object holds it, so this child is not in the list.
    if (found == mIndexByName.end() || mChildren[found->second].Get() != child)
        return -1;
    return static_cast<long>(found->second);
}

void LControl::ChildControlList::ShiftIndexesAfter(unsigned long removed)
{
    for (auto& entry : mIndexByName) {
        if (entry.second > removed)
            --entry.second;
    }
}

RCPtr<LControl> const& LControl::ChildControlList::Find(StringT<> const& name) const
{
    auto const found = mIndexByName.find(name);
    return found == mIndexByName.end() ? RCPtr<LControl>::Null : mChildren[found->second];
}

TQResult LControl::ChildControlList::Rename(LControl* child, StringT<> const& name)
{
    // An unchanged name is not an error and returns 1.
    if (child->GetName() == name)
        return 1;
    if (!!Find(name))
        return Result::Fail;
    long const index = GetIndexOf(child, kInsertionOrder);
    if (index < 0)
        return Result::InvalidArgument;
    StringT<> const oldName = child->GetName();
    child->mName = name;
    // The old key is erased and a new one added, because map keys cannot be renamed in place.
    mIndexByName.erase(oldName);
    mIndexByName[name] = static_cast<unsigned long>(index);
    // Layouts refer to earlier siblings by name, so only the later ones can hold the old one.
    for (unsigned long i = static_cast<unsigned long>(index) + 1; i < mChildren.GetCount(); ++i) {
        if (!!mChildren[i]->mLayout)
            mChildren[i]->mLayout->RenameSibling(oldName, name);
    }
    return Result::OK;
}

bool LControl::ChildControlList::ZOrderComparer(unsigned long a, unsigned long b) const
{
    LControl const& first = *mChildren[a];
    LControl const& second = *mChildren[b];
    // Clipping children sort first, so children that do not clip are drawn later, on top.
    if (first.ClipsToParent() != second.ClipsToParent())
        return first.ClipsToParent();
    int const dockedA = DockedDimensions(first), dockedB = DockedDimensions(second);
    if (dockedA != dockedB)
        return dockedA < dockedB;
    if (first.GetZOrder() != second.GetZOrder())
        return first.GetZOrder() < second.GetZOrder();
    // The final tie-break on the index makes the order total, so sorting gives the same result
    // every time.
    return a < b;
}

bool LControl::ChildControlList::TabStopComparer(unsigned long a, unsigned long b) const
{
    int const tabA = !!mChildren[a]->mLayout ? mChildren[a]->mLayout->tabStop : 0;
    int const tabB = !!mChildren[b]->mLayout ? mChildren[b]->mLayout->tabStop : 0;
    if (tabA != tabB)
        return tabA < tabB;
    return a < b;
}

void LControl::ChildControlList::PerformSort() const
{
    // mSortedAt starts at 0 and the counter at 1, so the first sorted access always sorts.
    if (mSortedAt == mModificationCount)
        return;
    unsigned long const count = mChildren.GetCount();
    IArray<RCPtr<LControl>> const& children = mChildren;
    ArrayUtils::SortIndecies(mTabStopOrder, children, 0, count,
                             [this](unsigned long a, unsigned long b) { return TabStopComparer(a, b); });
    ArrayUtils::SortIndecies(mZOrder, children, 0, count,
                             [this](unsigned long a, unsigned long b) { return ZOrderComparer(a, b); });
    mSortedAt = mModificationCount;
}

}  // namespace TQ
