// The multi-column list's rows: hover and selection mirrored from the column they happen in to
// the others, the selection and alternative looks set on all columns, and the sort.
#include <algorithm>

#include "TQFramework/Controls/ListBoxItemConditionsParam.h"
#include "TQFramework/Controls/MultiColumnListBox.h"
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Notification/AutoNotificationDisabler.h"

namespace TQ {

// ---- Selection and looks on every column ----

TQResult LMultiColumnListBox::SetSelected(long first, long last, bool exclusive)
{
    // Columns are set from the last to the first, and the first failure ends the loop and is
    // returned. Columns of lower index then keep their old selection. With no columns the result
    // is Result::OK.
    TQResult result = Result::OK;
    for (unsigned long c = mColumns.size(); c > 0; --c) {
        result = mColumns[c - 1]->SetSelected(first, last, exclusive);
        if (Result::Failed(result))
            break;
    }
    return result;
}

void LMultiColumnListBox::ClearSelection()
{
    for (RCPtr<LListBox> const& column : mColumns)
        column->ClearSelection();
}

TQResult LMultiColumnListBox::SetUseAltLook(unsigned long row, bool use)
{
    for (unsigned long c = mColumns.size(); c > 0; --c)
        mColumns[c - 1]->SetUseAltLook(row, use);
    return Result::OK;
}

bool LMultiColumnListBox::IsUseAltLook(unsigned long row) const
{
    // Column 0 speaks for the row, which holds because SetUseAltLook sets every column alike. With
    // no columns the answer is false.
    return !mColumns.empty() && mColumns[0]->IsUseAltLook(row);
}

// ---- Mirroring ----

NotificationHandlerResultCode LMultiColumnListBox::OnItemHoverConditionChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                                               ConstRCPtr<LNotification> const& notification)
{
    // A distributor that is not one of the columns (negative index), data that is not an
    // item-conditions record, or a record without an item index is acknowledged and ignored.
    long const sender = FindColumn(distributor);
    RCPtr<LItemConditionsParam> const record = RCPtr<LItemConditionsParam>::Downcast(notification->GetData());
    if (sender < 0 || !record || record->GetItemIndex() < 0)
        return kNotificationHandled;
    unsigned long const row = static_cast<unsigned long>(record->GetItemIndex());
    for (unsigned long c = 0; c < mColumns.size(); ++c) {
        // The sender already shows its own hover, so only the other columns are set.
        if (static_cast<long>(c) == sender)
            continue;
        // Only the row under the pointer spreads its hover: the others' answers, which come
        // back here, are not over their item and end the exchange. (A row reports its hover
        // only when it begins or ends.)
        if (record->IsHoverIn()) {
            if (record->IsMouseOverItem())
                mColumns[c]->SetItemLogicalHover(row, true);
        } else if (record->IsHoverOut()) {
            // The end of a hover is copied wherever the pointer is, so every column drops the row
            // together.
            mColumns[c]->SetItemLogicalHover(row, false);
        }
    }
    return kNotificationHandled;
}

NotificationHandlerResultCode LMultiColumnListBox::OnLBSelectionChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                                        ConstRCPtr<LNotification> const&)
{
    RCPtr<LControl> const self(this);
    // A distributor that is not a column changes no rows, but the single kSelectionChange below is
    // still sent.
    long const sender = FindColumn(distributor);
    if (sender >= 0) {
        LListBox& source = *mColumns[static_cast<unsigned long>(sender)];
        // Rows run from last to first over the sender's item count, and only columns whose state
        // for a row differs are touched. Example: the source has rows 1 and 3 selected and another
        // column has row 2. Row 3 is added there, row 2 is cleared and row 1 is added.
        for (unsigned long r = source.GetItemCount(); r > 0; --r) {
            unsigned long const row = r - 1;
            for (unsigned long c = mColumns.size(); c > 0; --c) {
                LListBox& column = *mColumns[c - 1];
                if (&column == &source || column.IsSelected(row) == source.IsSelected(row))
                    continue;
                // While the copy runs, that column's own kSelectionChange is switched off on the
                // handler. Without this it would come back here as a new sender and start another
                // round of copying.
                CAutoNotificationDisabler<LMultiColumnListBox> const quiet(
                    mHandler, RCPtr<LNotificationDistributor>(mColumns[c - 1]), ListBoxNotifications::kSelectionChange);
                // Each row is copied on its own and added: selecting it alone would undo the
                // rows copied before it, and a range would show as its first row only.
                if (source.IsSelected(row))
                    column.SetSelected(static_cast<long>(row), -1, false);
                else
                    column.ClearSelected(row);
            }
        }
    }
    // Clients get one notification for the whole change, not one for each column.
    SendNotification(ListBoxNotifications::kSelectionChange);
    return kNotificationHandled;
}

// ---- Sort ----

bool LMultiColumnListBox::SortCompareAscending(SortStruct const& a, SortStruct const& b)
{
    return a.text.Compare(b.text, false) < 0;
}

bool LMultiColumnListBox::SortCompareDescending(SortStruct const& a, SortStruct const& b)
{
    // Swapping the arguments reverses the order and keeps it strict: equal texts compare false
    // both ways, as std::sort needs.
    return SortCompareAscending(b, a);
}

bool LMultiColumnListBox::IsNextSortAscending(unsigned long column) const
{
    // A column past the stored flags reads as false.
    return column < mSortAscending.size() && mSortAscending[column];
}

void LMultiColumnListBox::UnregisterSelectionChanges()
{
    // Each column's selection-change registration is removed so that the sort's row-by-row changes
    // are not mirrored. RegisterSelectionChanges adds them back.
    for (unsigned long c = mColumns.size(); c > 0; --c)
        TQ_CHECK_RESULT(mHandler->UnregisterNotification(RCPtr<LNotificationDistributor>(mColumns[c - 1]),
                                                         ListBoxNotifications::kSelectionChange));
}

void LMultiColumnListBox::RegisterSelectionChanges()
{
    for (RCPtr<LListBox> const& column : mColumns)
        TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LMultiColumnListBox::OnLBSelectionChanged,
                                                          RCPtr<LNotificationDistributor>(column),
                                                          ListBoxNotifications::kSelectionChange, 0));
}

TQResult LMultiColumnListBox::PerformSort(unsigned long column)
{
    // A column out of range returns before anything has been read or moved.
    if (column >= mColumns.size())
        return Result::InvalidArgument;
    RCPtr<LControl> const self(this);
    // Each row's original index, its text in the sort column and its alternative look are captured
    // before any data moves.
    unsigned long const rows = GetRowCount();
    std::vector<SortStruct> records(rows);
    std::vector<bool> altLook(rows);
    for (unsigned long r = 0; r < rows; ++r) {
        records[r].row = r;
        records[r].text = GetString(column, r);
        altLook[r] = IsUseAltLook(r);
    }
    std::vector<bool> selected(rows);
    // The selection is read from column 0 alone, which the mirroring keeps in step with the rest.
    // Indices at or past the row count are dropped.
    for (unsigned long r : mColumns[0]->GetSelectedIndices())
        if (r < rows)
            selected[r] = true;

    // The registrations go first, so that clearing and re-selecting do not reach
    // OnLBSelectionChanged. They are restored at the end.
    UnregisterSelectionChanges();
    ClearSelection();
    // The stored flag picks the direction and is then flipped, so sorting one column twice
    // alternates. std::sort is not stable, so rows with equal text may trade places.
    std::sort(records.begin(), records.end(), mSortAscending[column] ? &SortCompareAscending : &SortCompareDescending);
    mSortAscending[column] = !mSortAscending[column];
    // Each column's item data is copied out in full before it is written back. Writing in place
    // would overwrite rows that are still to be read. Example: if the sorted record rows are 2, 0,
    // 1, new row 0 takes old row 2's data.
    for (unsigned long c = mColumns.size(); c > 0; --c) {
        LListBox& list = *mColumns[c - 1];
        std::vector<LListBox::ItemData> data(rows);
        for (unsigned long r = 0; r < rows; ++r)
            data[r] = list.GetItemData(r);
        for (unsigned long r = 0; r < rows; ++r)
            list.SetItemData(r, data[records[r].row]);
    }
    // The look and the selection follow each row to its new place. For example, an old row 2 that
    // was selected and now sits at 0 is selected at 0 in every column. SetSelected adds to the
    // selection rather than replacing it, so the rows build up one by one.
    for (unsigned long r = rows; r > 0; --r) {
        unsigned long const from = records[r - 1].row;
        SetUseAltLook(r - 1, altLook[from]);
        if (selected[from])
            SetSelected(static_cast<long>(r - 1), -1, false);
    }
    RegisterSelectionChanges();
    return Result::OK;
}

}  // namespace TQ
