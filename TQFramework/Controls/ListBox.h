// The list control: a scroll view that keeps a list of items (state records) and shows them in
// a few rows (LListBoxItem), only as many as fit the visible height. Scrolling relabels the
// rows; it never moves, creates or removes them. Rows past the last item are empty and
// disabled.
//
// Rows come in one of two ways, decided at initialisation:
// - template mode: the skin's child "templateItem" is taken out of the tree and rows
//   "ItemControl1", "ItemControl2", ... are made from it on demand, each below the previous;
//   the vertical axis scrolls by line (one item per line);
// - fixed mode: the skin's own children "item1", "item2", ... (up to the first gap) are the
//   rows, one item each with the child's text; scrolling stays by pixel and the top line 0.
//
// Widths: the widest item's width is kept as items come, go and change, from each item's width
// as last measured (LListBoxItemWidths), so that losing the widest item measures no other. An
// item's width is measured again when its data is replaced (SetItemData, SetListBoxItemState)
// and every width when the measured row's font, the measurement renderer or the item base width
// changes; bulk changes, skin changes and UpdateMaxItemWidth measure every item. An item whose
// data changes its text in place keeps its former width until one of these.
//
// Selection: an item is selected while its value is at least 0.5. The anchor is the start of
// the last range selected, the selected index the current item; both follow insertions and
// removals so that they keep naming the same items, and both are -1 without a selection.
//
// User-interface thread only.
#pragma once

#include <vector>

#include "TQFramework/Controls/ListBoxItem.h"
#include "TQFramework/Controls/ListBoxItemWidths.h"
#include "TQFramework/Controls/ScrollView.h"

namespace TQ {

class LStringTable;

namespace ListBoxNotifications {
// To the clients, outside menu mode, when the selection changed; no data.
inline constexpr char const kSelectionChange[] = "NID_SELECTION_CHANGE";
// To the clients when an item was activated (a list with a parent only); no data.
inline constexpr char const kItemActivated[] = "NID_ITEM_ACTIVATED";
// To the clients when an item was double-clicked, outside menu mode; no data.
inline constexpr char const kItemDoubleClicked[] = "NID_ITEM_DOUBLE_CLICKED";
// To the clients when an enabled row's left-drag or hover condition changed;
// LItemConditionsParam.
inline constexpr char const kItemLeftDragConditionChange[] = "NID_ITEM_LEFT_DRAG_CONDITION_CHANGE";
inline constexpr char const kItemHoverConditionChange[] = "NID_ITEM_HOVER_CONDITION_CHANGE";
}  // namespace ListBoxNotifications

class LListBox : public LScrollView {
public:
    using ItemData = RCPtr<LTaggableObject>;
    using ItemState = LListBoxItem::ListItemState;

    // Pixels a held button moves on a row before a drag starts; given to every row.
    static constexpr int kMinDragDistance = 1;
    // Pixels per item until a row is measured, and for a measured height below one pixel.
    static constexpr int kDefaultItemHeight = 14;
    // The text a row is measured with for the item height.
    static constexpr char const kHeightProbeText[] = "{WXyg|}";
    // The most items a string table can name: larger "ITEM." numbers are skipped.
    static constexpr int kMaxStringTableItems = 10000;
    // The list's own looks.
    static constexpr unsigned long kLookNormal = 0;
    static constexpr unsigned long kLookDisabled = 1;
    static constexpr unsigned long kLookFocused = 2;

    LListBox(RCPtr<LControl> const& parent, StringT<> const& name) : LScrollView(parent, name) {}

    void ProcessRectChange() override;
    void ProcessScrollOffsetChange(PointT<double> const& oldOffset, PointT<double> const& newOffset) override;
    void ProcessChildRectChange(RCPtr<LControl> const& child) override;
    void ProcessChildRemoved(RCPtr<LControl> const& child, unsigned long index) override;
    TQResult SetSkin(ConstRCPtr<LControlDescriptor> const& descriptor) override;
    ~LListBox() override;
    // The scroll view's failure unchanged; otherwise the rows of template or fixed mode. 0.
    TQResult Initialize() override;
    TQResult SetChildSkin(RCPtr<LControl> child, ConstRCPtr<LControlDescriptor> const& descriptor) override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;
    void ProcessScrolbarVisiblityChange(LScrollbar::ScrollBarOrientation orientation) override;
    // Up and Down (also with Shift) move the single selection to the next item that can
    // activate; Left and Right go to the horizontal bar, Page Up and Down to the vertical one,
    // Home and End to both (the selection stays); Return activates the selected item. Each of
    // these is handled (0) even when nothing changes; any other key, or another modifier, 1.
    TQResult ProcessKey(RCPtr<LKeyParam> const& key) override;

    // ---- Items ----

    virtual unsigned long GetItemCount() const { return static_cast<unsigned long>(mItemStates.size()); }
    // Removes from the end or appends empty items; n when the count is then n, else the
    // negated count.
    virtual long SetItemCount(unsigned long count);
    // Hooks: before "NID_SELECTION_CHANGE", and on activation.
    virtual void ProcessSelectionChanged() {}
    virtual void ProcessItemActivate() {}
    // One more row below the last (template mode). Result::Fail when none was created.
    virtual TQResult AddItemControl();
    // Relabels the row showing the item; 1 when no row shows it.
    virtual TQResult UpdateItemControlState(unsigned long item);
    // The row's width for the item's text (0 beyond the items or without rows), measured now.
    virtual int GetItemWidth(unsigned long item) const;
    virtual int GetItemsExtentHeight() const { return static_cast<int>(GetItemCount()) * mItemHeight; }
    virtual bool CanItemActivate(unsigned long) const { return true; }
    // Exchanges two items' states; both rows are relabelled. An override that exchanges the
    // states also exchanges their widths (SwapItemWidths).
    virtual void SwapItemStates(unsigned long a, unsigned long b);
    virtual ItemState& GetListBoxItemStateAt(unsigned long index) { return mItemStates[index]; }
    virtual ItemState const& GetListBoxItemStateAt(unsigned long index) const { return mItemStates[index]; }
    virtual void InsertItemStateAt(unsigned long index);
    virtual void RemoveItemStateAt(unsigned long index);

    // The index; Result::InvalidArgument past the count (nothing inserted).
    TQResult InsertItem(unsigned long index, ItemData const& data);
    TQResult AppendItem(ItemData const& data) { return InsertItem(GetItemCount(), data); }
    // The count right after the removal; Result::InvalidArgument for an index out of range.
    // "NID_SELECTION_CHANGE" for a selected item comes last, once the item is gone, so that a
    // client may change the list there.
    TQResult RemoveItem(unsigned long index);
    // 0, or Result::Fail when a removal failed.
    TQResult Clear();
    void SetItemData(unsigned long index, ItemData const& data);
    void SetItemData(unsigned long index, StringT<> const& text);
    ItemData GetItemData(unsigned long index) const;
    StringT<> GetItemString(unsigned long index) const;
    // All four parts at once; the selected count follows the value.
    void SetListBoxItemState(unsigned long index, ItemData const& data, double value, bool useAltLook,
                             bool isSeparator);
    void SetUseAltLook(unsigned long index, bool use);
    bool IsUseAltLook(unsigned long index) const;
    void SetIsSeparator(unsigned long index, bool separator);
    // The last item with that text, searching from the end; -1 when none.
    long GetIndexOfItem(StringT<> const& text, bool caseSensitive) const;
    // Clear, then the "ITEM.n" entries as items 0..max n (gaps empty). Result::InvalidArgument
    // for a null table.
    TQResult PopulateItemsFromStringTable(ConstRCPtr<LStringTable> const& table);

    // ---- Rows ----

    int GetItemHeight() const { return mItemHeight; }
    int GetItemBaseWidth() const { return mItemBaseWidth; }
    int GetMaxItemWidth() const { return mMaxItemWidth; }
    unsigned long GetTopLineIndex() const { return mTopLine; }
    bool IsTemplateMode() const { return !!mTemplate; }
    std::vector<unsigned long> const& GetItemControlIndices() const { return mItemControls; }
    unsigned long GetItemControlCount() const { return static_cast<unsigned long>(mItemControls.size()); }
    // Null beyond the rows.
    RCPtr<LListBoxItem> GetListBoxItemControlAt(unsigned long row) const;
    // The row showing the item, else -1.
    long GetItemControlIndexForItem(unsigned long item) const;
    // Top line + the control's row; -1 for a control that is not a row.
    long GetItemIndex(ConstRCPtr<LControl> const& control) const;
    // The showing row's rectangle, else an empty one.
    RectT<double> GetItemRect(unsigned long item) const;
    double GetItemControlBottom(unsigned long row) const;
    // 1 when the item is not shown or its row lacks that look.
    TQResult SetItemLook(unsigned long item, unsigned long look);
    TQResult SetItemLogicalHover(unsigned long item, bool hover);
    // The top line such that the item is shown. Result::InvalidArgument out of range, else 0.
    TQResult EnsureItemIsVisible(unsigned long item);
    // The row at a point of the list's coordinates: the item, or -1.
    long GetItemIndexFromPoint(PointT<long> const& point) const;

    // ---- Sizes ----

    // A template exists whose horizontal text overflow is "Expand".
    bool IsAutoSizeWidth() const;
    bool IsAutoSizeHeight() const { return mMenuMode; }
    // The width and height rules: a size of its own with the non-client part added.
    void SetWidth(double width);
    void SetHeight(double height);
    // The vertical sizes become whole numbers of items (used by drop-down lists).
    void SetIntergralItemHeight();
    // Ignored during a bulk update or when unchanged (1).
    TQResult SetMaxItemWidth(int width);
    // Every item measured again; the widest through SetMaxItemWidth.
    void UpdateMaxItemWidth();
    void UpdateExtent();

    // ---- Selection ----

    double GetItemValue(unsigned long index) const;
    bool IsSelected(unsigned long index) const { return GetItemValue(index) >= 0.5; }
    // Stores the value and keeps the selected count.
    void SetItemValue(unsigned long index, double value);
    // first; Result::InvalidArgument when first is not an item. last < 0: last = first.
    TQResult SetSelected(long first, long last, bool exclusive);
    // 1 when the item is not selected, else 0.
    TQResult ClearSelected(unsigned long index);
    // Every item unselected, anchor and selected index -1.
    void ClearSelection();
    std::vector<unsigned long> const& GetSelectedIndices();
    long GetSelectedIndex() const { return mSelectedIndex; }
    long GetAnchorIndex() const { return mAnchorIndex; }
    long GetSelectedCount() const { return mSelectedCount; }
    ItemData GetSelection() const;
    bool GetIsMultiSelect() const { return mMultipleSelection; }
    // The first match after startAfter, wrapping; SetSelected's result, or -1.
    long SelectString(StringT<> const& text, long startAfter, bool caseSensitive);
    void OnSelectionChanged();
    void OnItemActivate(unsigned long index);
    void SetMenuMode(bool menuMode);
    bool IsInMenuMode() const { return mMenuMode; }

protected:
    // In menu mode, while the list holds the capture and the left button drags: the item under
    // the pointer that can activate is selected, outside the items the selection is cleared.
    void ProcessMouseMove(RCPtr<LPointWithModifiersParam> const& record) override;
    // In menu mode: the item under the pointer is activated; a release outside a combo parent
    // hides the list.
    void ProcessLeftMouseUp(RCPtr<LMouseButtonParam> const& record) override;
    // A left press on a row (the record in the list's coordinates): its item is selected alone;
    // a double click also sends "NID_ITEM_DOUBLE_CLICKED".
    void ProcessChildLeftClick(RCPtr<LControl> const& row, RCPtr<LMouseButtonParam> const& record);
    // Look 1 disabled, 2 focused, else 0 (0 when the look is missing).
    void ProcessConditionChange(RCPtr<LConditionsParam> const& conditions) override;
    TQResult InitializeMeasurements(RCPtr<LControl> const& itemControl);
    // The room a row needs beside its text (a popup menu measures its own; -1: not yet).
    void SetItemBaseWidth(int width) { mItemBaseWidth = width; }
    TQResult UpdateItemControlStateRange(unsigned long first);
    void OnItemStateChange(unsigned long item);
    void UpdateItemControlCount();
    void FollowItemsWithHeight();
    void SwapItemWidths(unsigned long a, unsigned long b) { mItemWidths.Swap(a, b); }

private:
    bool IsItem(long index) const { return index >= 0 && static_cast<unsigned long>(index) < GetItemCount(); }
    void AdoptRow(RCPtr<LListBoxItem> const& row);
    // Outside menu mode a left press on a row goes to ProcessChildLeftClick.
    NotificationHandlerResultCode OnItemMouseDown(RCPtr<LNotificationDistributor> const& distributor,
                                                  ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnItemLeftDragConditionChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                                 ConstRCPtr<LNotification> const& notification);
    // In menu mode the item whose row the pointer enters (an enabled row) is selected.
    NotificationHandlerResultCode OnItemHoverConditionChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                              ConstRCPtr<LNotification> const& notification);
    // The row's condition change, told to the clients with the item it shows (enabled rows only).
    void SendItemConditions(RCPtr<LNotificationDistributor> const& distributor, ConstRCPtr<LNotification> const& notification,
                            char const* id);
    // A row under the pointer that now shows another item takes its hover again.
    void RefreshHoverAfterScroll();
    // The parent is a combo box or combo menu, whose drop-down list this is.
    bool HasComboParent() const;
    RCPtr<LLayoutDescriptor> RowLayout(unsigned long row) const;
    void CenterRowsAt(int width);
    long LastFullyVisibleItem() const;
    double VisibleBottom() const;
    double NonClientSize(int dimension) const;
    TQResult ScrollRowIntoViewByPixel(unsigned long item);
    LListBoxItemWidths::Context MeasuringContext() const;
    // The item's width as last measured, measured when it is not known.
    int KnownItemWidth(unsigned long item);
    // The widest item's width, measuring only the items whose width is not known.
    int WidestKnownItemWidth();
    void ShiftIndicesForInsertion(unsigned long index);
    void ShiftIndicesForRemoval(unsigned long index);
    // Exclusive: the range's items selected, every other unselected; true when any changed.
    bool SelectExclusive(long first, long last);
    bool SelectAdding(long first, long last);
    // The item unselected, the anchor and the selected index moved to a selected neighbour,
    // without telling anyone; false when it was not selected.
    bool UnselectQuietly(unsigned long index);
    // From an index in one direction, the first item that can activate, selected alone.
    void SelectActivatable(long from, long step);

    RCPtr<LNotificationHandler<LListBox>> mHandler;
    int mItemBaseWidth = 0;
    int mMaxItemWidth = 0;
    LListBoxItemWidths mItemWidths;
    std::vector<ItemState> mItemStates;
    std::vector<unsigned long> mItemControls;
    ConstRCPtr<LControlDescriptor> mTemplate;
    long mAnchorIndex = -1;
    long mSelectedIndex = -1;
    bool mMultipleSelection = false;
    bool mMenuMode = false;
    int mItemHeight = kDefaultItemHeight;
    std::vector<unsigned long> mSelectedIndices;
    long mSelectedCount = 0;
    unsigned long mTopLine = 0;
    bool mAddingControls = false;
    bool mSkinning = false;
    bool mMeasured = false;
    bool mBulkUpdate = false;
};

}  // namespace TQ
