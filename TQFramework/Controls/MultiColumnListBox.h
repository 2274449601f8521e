// A table shown as list boxes side by side, one per column, that behave as one list: a row
// hovered, selected or scrolled in one column is hovered, selected or scrolled in all, and a
// click on a column's header button sorts every row by that column's text, ignoring letter
// case, ascending and descending by turns (each column keeps its own direction).
//
// The skin gives the columns as list boxes "listboxNoScroll1", "listboxNoScroll2", ... and the
// headers as buttons "buttonColumnHeader1", ...; the first missing number ends each series.
// Column 0 is the one numbered 1: it holds the row count, takes the focus and leads the
// scrolling (the other columns cannot take the focus). The panel itself scrolls vertically
// by rows and moves every column with it.
//
// All columns hold the same number of rows; callers fill each column's items. A table without
// columns answers every question about column 0 with nothing (no rows, empty text, 0); a
// header without a column, or a column without a header, is left alone.
//
// Sends to its clients, synchronously and without data: "NID_SELECTION_CHANGE" (once per
// change, whichever column it started in), "NID_ITEM_ACTIVATED" and "NID_ITEM_DOUBLE_CLICKED".
// A sort sends nothing. User-interface thread only.
#pragma once

#include <vector>

#include "TQFramework/Controls/Button.h"
#include "TQFramework/Controls/ListBox.h"
#include "TQFramework/Controls/Panel.h"

namespace TQ {

class LMultiColumnListBox : public LPanel {
public:
    // Child name patterns, numbered from 1.
    static constexpr char const kColumnNameFormat[] = "listboxNoScroll%d";
    static constexpr char const kHeaderNameFormat[] = "buttonColumnHeader%d";

    // A row to sort: its index before the sort and its text in the sorted column.
    struct SortStruct {
        unsigned long row = 0;
        StringT<> text;
    };

    LMultiColumnListBox(RCPtr<LControl> const& parent, StringT<> const& name) : LPanel(parent, name) {}

    // Moves every column to the new vertical offset, then the scroll view's own step.
    void ProcessScrollOffsetChange(PointT<double> const& oldOffset, PointT<double> const& newOffset) override;
    // The last column's rectangle changed: the extent follows.
    void ProcessChildRectChange(RCPtr<LControl> const& child) override;
    // At column 0's position, the panel's client width less the corner, column 0's client
    // height; empty without columns.
    RectT<double> GetScrollableRect() const override;
    ~LMultiColumnListBox() override;
    // The panel's failure unchanged; otherwise the columns and headers are found and wired. 0.
    TQResult Initialize() override;
    // Only column 0 takes the focus; the panel scrolls by column 0's rows. 0.
    TQResult InitializeSkin() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;

    unsigned long GetColumnCount() const { return static_cast<unsigned long>(mColumns.size()); }
    unsigned long GetHeaderCount() const { return static_cast<unsigned long>(mHeaders.size()); }
    // Null out of range.
    RCPtr<LListBox> GetColumn(unsigned long column) const;
    RCPtr<LButton> GetHeader(unsigned long header) const;
    // Column 0's item count (0 without columns).
    unsigned long GetRowCount() const;
    // The text of (column, row); empty when either is out of range.
    StringT<> GetString(unsigned long column, unsigned long row) const;
    // The same selection on every column, last first, stopping after a failure: the last
    // result, 0 without columns.
    TQResult SetSelected(long first, long last, bool exclusive);
    void ClearSelection();
    // The row's alternative look on every column, last first. 0.
    TQResult SetUseAltLook(unsigned long row, bool use);
    // Column 0's flag (false without columns).
    bool IsUseAltLook(unsigned long row) const;
    // Sorts every row by the column's text, ignoring case, in the column's next direction, and
    // turns that direction round; item data, alternative looks and the selection follow their
    // rows. 0; Result::InvalidArgument for a column that does not exist (nothing changes).
    TQResult PerformSort(unsigned long column);
    // The direction the column's next sort takes (true: ascending); false out of range.
    bool IsNextSortAscending(unsigned long column) const;
    // Client extent: the last column's right edge by column 0's extent height. The scroll
    // view's result.
    TQResult UpdateExtent();
    // Columns without skin maximum width or height lose their maximum; those without skin
    // minimum height get one row. 0.
    TQResult UpdateListBoxesLayout();

private:
    static bool SortCompareAscending(SortStruct const& a, SortStruct const& b);
    static bool SortCompareDescending(SortStruct const& a, SortStruct const& b);
    // The column that sent a notification, or -1.
    long FindColumn(RCPtr<LNotificationDistributor> const& distributor) const;
    void RegisterColumn(RCPtr<LListBox> const& column);
    void RegisterHeader(RCPtr<LButton> const& header);
    // Every column's "NID_SELECTION_CHANGE" muted (last first) or heard again; a failure throws.
    void UnregisterSelectionChanges();
    void RegisterSelectionChanges();
    void SendNotification(char const* id);

    NotificationHandlerResultCode OnItemHoverConditionChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                              ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnLBSelectionChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                       ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnItemActivated(RCPtr<LNotificationDistributor> const& distributor,
                                                  ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnItemDoubleClicked(RCPtr<LNotificationDistributor> const& distributor,
                                                      ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnLBScrollOffsetChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                          ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnLBClientExtentChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                          ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnHeaderClicked(RCPtr<LNotificationDistributor> const& distributor,
                                                  ConstRCPtr<LNotification> const& notification);

    RCPtr<LNotificationHandler<LMultiColumnListBox>> mHandler;
    std::vector<RCPtr<LListBox>> mColumns;
    std::vector<RCPtr<LButton>> mHeaders;
    std::vector<bool> mSortAscending;
};

}  // namespace TQ
