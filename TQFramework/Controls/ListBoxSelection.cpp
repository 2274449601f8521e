/*
 * Keeps the list's selection. Each item has a value, where 0.5 or more means selected.
 * mSelectedCount holds the running total, and two indices hold the anchor where a range starts and
 * the current item where it ends. All marking goes through SetItemValue so the count and the rows
 * follow. SetSelected, UnselectQuietly and ClearSelection then fix the indices, and
 * OnSelectionChanged notifies clients outside menu mode.
 */
#include <algorithm>

#include "TQFramework/Controls/ListBox.h"

namespace TQ {

double LListBox::GetItemValue(unsigned long index) const
{
    return index < GetItemCount() ? GetListBoxItemStateAt(index).GetValue() : 0.0;
}

void LListBox::SetItemValue(unsigned long index, double value)
{
    if (index >= GetItemCount())
        return;
    bool const selected = value >= 0.5;
    // The count changes only when the threshold is crossed, e.g. 0.7 to 0.9 leaves it alone, 0.7
    // to 0.2 lowers it.
    if (selected != IsSelected(index))
        mSelectedCount += selected ? 1 : -1;
    GetListBoxItemStateAt(index).SetValue(value);
    // Refreshes the row that shows this item, if any.
    UpdateItemControlState(index);
}

TQResult LListBox::SetSelected(long first, long last, bool exclusive)
{
    if (!IsItem(first))
        return Result::InvalidArgument;
    if (last < 0)
        last = first;
    // A negative last means the single item first. A last past the end is clamped to the final
    // item, so last is always an item below.
    last = std::min(last, static_cast<long>(GetItemCount()) - 1);
    // Already the only selection, or already selected when adding: the list only scrolls, with no
    // notification. The item index is returned as the result.
    if (first == last && IsSelected(static_cast<unsigned long>(first)) && (!exclusive || mSelectedCount == 1)) {
        EnsureItemIsVisible(static_cast<unsigned long>(first));
        return first;
    }
    // The anchor takes first and the current item takes last, even when first is greater.
    mAnchorIndex = first;
    mSelectedIndex = last;
    bool const changed = exclusive ? SelectExclusive(first, last) : SelectAdding(first, last);
    EnsureItemIsVisible(static_cast<unsigned long>(mSelectedIndex));
    if (changed)
        OnSelectionChanged();
    return first;
}

bool LListBox::SelectExclusive(long first, long last)
{
    // Reversed ranges work the same, e.g. first 5 and last 2 select 2 to 5 and unselect every
    // other item.
    long const low = std::min(first, last), high = std::max(first, last);
    bool changed = false;
    for (long i = static_cast<long>(GetItemCount()) - 1; i >= 0; --i) {
        auto const item = static_cast<unsigned long>(i);
        bool const wanted = low <= i && i <= high;
        if (wanted != IsSelected(item)) {
            SetItemValue(item, wanted ? 1.0 : 0.0);
            changed = true;
        }
    }
    return changed;
}

bool LListBox::SelectAdding(long first, long last)
{
    // Walks from first towards last in either direction. It ends because last is always an item,
    // which SetSelected guarantees.
    long const step = first <= last ? 1 : -1;
    bool changed = false;
    for (long i = first;; i += step) {
        if (!IsSelected(static_cast<unsigned long>(i))) {
            SetItemValue(static_cast<unsigned long>(i), 1.0);
            changed = true;
        }
        if (i == last)
            break;
    }
    return changed;
}

TQResult LListBox::ClearSelected(unsigned long index)
{
    // An item that was not selected gives 1 and no notification.
    if (!UnselectQuietly(index))
        return 1;
    OnSelectionChanged();
    return Result::OK;
}

bool LListBox::UnselectQuietly(unsigned long index)
{
    if (!IsSelected(index))
        return false;
    SetItemValue(index, 0.0);
    long const i = static_cast<long>(index);
    // The next item is preferred over the previous one.
    auto const selectedNeighbour = [&]() -> long {
        if (IsItem(i + 1) && IsSelected(static_cast<unsigned long>(i + 1)))
            return i + 1;
        if (IsItem(i - 1) && IsSelected(static_cast<unsigned long>(i - 1)))
            return i - 1;
        return -1;
    };
    // E.g. with the anchor at 2, the current item at 5 and items 2 to 5 selected, unselecting 5
    // moves the current item to 4, keeping the anchor. With no selected neighbour, the current
    // item falls back to the anchor.
    if (mSelectedCount == 0) {
        mAnchorIndex = -1;
        mSelectedIndex = -1;
    } else if (i == mSelectedIndex) {
        long const neighbour = selectedNeighbour();
        if (neighbour >= 0) {
            if (mAnchorIndex == mSelectedIndex)
                mAnchorIndex = neighbour;
            mSelectedIndex = neighbour;
        } else {
            mSelectedIndex = mAnchorIndex;
        }
    } else if (i == mAnchorIndex) {
        // A lost anchor moves to a selected neighbour, or to -1 when there is none.
        mAnchorIndex = selectedNeighbour();
    }
    return true;
}

void LListBox::ClearSelection()
{
    bool changed = false;
    for (unsigned long i = GetItemCount(); i > 0; --i) {
        if (IsSelected(i - 1)) {
            SetItemValue(i - 1, 0.0);
            changed = true;
        }
    }
    // Nothing is marked any more: the current item must not name one either (Return would
    // activate it, Down would start after it).
    mAnchorIndex = -1;
    mSelectedIndex = -1;
    if (changed)
        OnSelectionChanged();
}

std::vector<unsigned long> const& LListBox::GetSelectedIndices()
{
    // Rebuilt on every call, so the returned reference reflects the selection only until the next
    // call.
    mSelectedIndices.clear();
    for (unsigned long i = 0; i < GetItemCount(); ++i)
        if (IsSelected(i))
            mSelectedIndices.push_back(i);
    return mSelectedIndices;
}

LListBox::ItemData LListBox::GetSelection() const
{
    return mSelectedIndex < 0 ? ItemData() : GetItemData(static_cast<unsigned long>(mSelectedIndex));
}

long LListBox::SelectString(StringT<> const& text, long startAfter, bool caseSensitive)
{
    long const count = static_cast<long>(GetItemCount());
    // A startAfter outside -1 to count-1 restarts the search at item 0.
    if (startAfter < -1 || startAfter >= count)
        startAfter = -1;
    auto const matches = [&](long i) {
        auto const item = static_cast<unsigned long>(i);
        // Items without data never match.
        return !!GetItemData(item) && GetItemString(item).Compare(text, caseSensitive) == 0;
    };
    for (long n = 1; n <= count; ++n) {
        // The search wraps, e.g. with 5 items and startAfter 3 it tries 4, 0, 1, 2, 3. With no
        // items the loop never runs, so there is no modulo by zero.
        long const i = (startAfter + n) % count;
        if (matches(i))
            return SetSelected(i, -1, true);
    }
    return -1;
}

void LListBox::OnSelectionChanged()
{
    ProcessSelectionChanged();
    // Menu mode keeps selection changes from reaching clients; activation is what they are told
    // about.
    if (!mMenuMode)
        DeliverNotificationAllClients(LNotification::Create(ListBoxNotifications::kSelectionChange));
}

void LListBox::OnItemActivate(unsigned long index)
{
    if (index >= GetItemCount() || !CanItemActivate(index))
        return;
    // Keeps the list alive while it hides and notifies.
    RCPtr<LControl> const self(this);
    ProcessItemActivate();
    if (mMenuMode)
        SetVisible(false);
    if (HasParent())
        DeliverNotificationAllClients(LNotification::Create(ListBoxNotifications::kItemActivated));
}

void LListBox::SetMenuMode(bool menuMode)
{
    // Rows that already exist switch first, so their captures go to the list.
    for (unsigned long row = 0; row < GetItemControlCount(); ++row)
        GetListBoxItemControlAt(row)->SetParentHandlesMouse(menuMode);
    mMenuMode = menuMode;
}

}  // namespace TQ
