/*
 * Keeps a menu's ordered items and the counted parent links that join a menu tree. Every insertion
 * path ends in the item-taking InsertMenuItem, which stores the item and then makes this menu its
 * parent. Removal unsets an item's parent before dropping its slot, and Clear repeats removal from
 * the end and then drops this menu's own parent. SetParentMenu moves one contained-reference count
 * from the old parent to the new one, and RemoveContainedReferences undoes it through Clear. Item
 * state is read and written by index through MenuItemState records.
 */
#include "TQFramework/Controls/MenuDescriptor.h"

#include "TQFramework/Controls/MenuItemState.h"

namespace TQ {

RCPtr<LMenuDescriptor> LMenuDescriptor::Create()
{
    return RCPtr<LMenuDescriptor>(new LMenuDescriptor());
}

LMenuDescriptor::~LMenuDescriptor() = default;

TQResult LMenuDescriptor::RemoveContainedReferences()
{
    Clear();
    return Result::OK;
}

RCPtr<LMenuDescriptor> LMenuDescriptor::Clone() const
{
    // Create gives a parentless menu, and CloneItemsInto fills it with fresh item copies, so the
    // copy holds none of this menu's items.
    RCPtr<LMenuDescriptor> const copy = Create();
    CloneItemsInto(*copy);
    return copy;
}

void LMenuDescriptor::CloneItemsInto(LMenuDescriptor& target) const
{
    // Each clone goes at the target's current end, which keeps the order; each item's own Clone
    // copies its sub-menu in turn, which makes the copy deep.
    for (unsigned long i = 0; i < GetItemCount(); ++i)
        target.InsertMenuItem(target.GetItemCount(), GetItemAt(i)->Clone());
}

RCPtr<LMenuItemDescriptor> const& LMenuDescriptor::GetItemAt(unsigned long index)
{
    // The result is a reference, so the out-of-range case hands back the shared null rather than a
    // temporary.
    return index < GetItemCount() ? mItems.GetAt(index) : RCPtr<LMenuItemDescriptor>::Null;
}

ConstRCPtr<LMenuItemDescriptor> LMenuDescriptor::GetItemAt(unsigned long index) const
{
    return const_cast<LMenuDescriptor*>(this)->GetItemAt(index);
}

TQResult LMenuDescriptor::InsertMenuItem(unsigned long index, RCPtr<LMenuItemDescriptor> const& item)
{
    if (!item)
        return Result::InvalidArgument;
    TQResult const result = mItems.InsertItem(index, item);
    if (Result::Failed(result))
        return result;
    // The parent is set only after the array has taken the item, so a failed insert leaves the
    // item's parent as it was.
    item->SetParentMenu(RCPtr<LMenuDescriptor>(this));
    return result;
}

TQResult LMenuDescriptor::InsertMenuItem(unsigned long index, StringT<> const& text, StringT<> const& command,
                                         bool enabled, bool checked)
{
    return InsertMenuItem(index, LMenuItemDescriptor::Create(text, command, enabled, checked));
}

TQResult LMenuDescriptor::AppendMenuItem(StringT<> const& text, StringT<> const& command, bool enabled, bool checked)
{
    return InsertMenuItem(GetItemCount(), text, command, enabled, checked);
}

TQResult LMenuDescriptor::InsertSeparator(unsigned long index)
{
    return InsertMenuItem(index, LMenuItemDescriptor::CreateSeparator());
}

TQResult LMenuDescriptor::AppendSeparator()
{
    return InsertSeparator(GetItemCount());
}

TQResult LMenuDescriptor::RemoveMenuItem(unsigned long index)
{
    if (index >= GetItemCount())
        return Result::InvalidArgument;
    // Held until the slot is gone, so the item outlives its own detaching.
    RCPtr<LMenuItemDescriptor> const item = mItems.GetAt(index);
    item->SetParentMenu(RCPtr<LMenuDescriptor>());
    return mItems.Remove(index, 1);
}

TQResult LMenuDescriptor::Clear()
{
    // Removing from the end means no remaining item shifts between steps.
    while (GetItemCount() > 0)
        RemoveMenuItem(GetItemCount() - 1);
    SetParentMenu(RCPtr<LMenuDescriptor>());
    return Result::OK;
}

void LMenuDescriptor::SetParentMenu(RCPtr<LMenuDescriptor> const& parent)
{
    if (parent == mParent)
        return;
    if (!!parent)
        parent->ModifyNumContainedReferences(1);
    RCPtr<LMenuDescriptor> const former = mParent;
    mParent = parent;
    // The count goes down before the reference does, so that releasing it never takes this
    // menu's reference for the former parent's last outside one.
    if (!!former)
        former->ModifyNumContainedReferences(-1);
}

TQResult LMenuDescriptor::GetMenuItemState(unsigned long index, MenuItemState& state) const
{
    // Cleared first, so an invalid index leaves the caller an all-false, empty state.
    state.Clear();
    ConstRCPtr<LMenuItemDescriptor> const item = GetItemAt(index);
    if (!item)
        return Result::InvalidArgument;
    state.enabled = item->IsEnabled();
    state.checked = item->IsChecked();
    state.text = item->GetText();
    return Result::OK;
}

TQResult LMenuDescriptor::SetMenuItemState(unsigned long index, MenuItemState const& state)
{
    MenuItemState current;
    if (Result::Failed(GetMenuItemState(index, current)))
        return Result::InvalidArgument;
    if (current == state)
        return 1;
    RCPtr<LMenuItemDescriptor> const item = GetItemAt(index);
    // A separator keeps its enabled flag and an item with a sub-menu keeps its check mark; the
    // text is always written.
    item->SetEnabled(state.enabled);
    item->SetChecked(state.checked);
    item->SetText(state.text);
    return Result::OK;
}

}  // namespace TQ
