// The multi-column list's structure: its columns and headers, their layout, and the vertical
// scrolling that the panel and column 0 share. Rows (hover, selection, sort) are in
// MultiColumnListBoxRows.cpp.
#include "TQFramework/Controls/MultiColumnListBox.h"

#include <algorithm>

#include "TQFramework/ControlBase/ControlDescriptor.h"
#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/ControlBase/LayoutDescriptor.h"
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Notification/AutoNotificationDisabler.h"

namespace TQ {

namespace {

// Reads the vertical layout (dimension 1), sets only its docked flag and writes it back, so the
// position and size values stay as they were.
void DockVertically(LControl& control)
{
    LayoutPosition position;
    LayoutSize size;
    control.GetLayout(1, position, size);
    position.docked = true;
    control.SetLayout(1, position, size);
}

}  // namespace

LMultiColumnListBox::~LMultiColumnListBox() = default;

// ---- Creation ----

TQResult LMultiColumnListBox::Initialize()
{
    // On a base failure, nothing is created or registered.
    TQResult const baseResult = LPanel::Initialize();
    if (Result::Failed(baseResult))
        return baseResult;
    // Made before the loops, because RegisterColumn and RegisterHeader register through it.
    mHandler = LNotificationHandler<LMultiColumnListBox>::Create(this);
    // Numbering starts at 1 and stops at the first name that is missing or is no list box: with
    // listboxNoScroll1, 2 and 4, only two columns are registered.
    for (int n = 1;; ++n) {
        RCPtr<LListBox> const column = RCPtr<LListBox>::Downcast(GetChild(StringT<>().Format(kColumnNameFormat, n)));
        if (!column)
            break;
        RegisterColumn(column);
    }
    for (int n = 1;; ++n) {
        RCPtr<LButton> const header = RCPtr<LButton>::Downcast(GetChild(StringT<>().Format(kHeaderNameFormat, n)));
        if (!header)
            break;
        RegisterHeader(header);
    }
    // One direction per column, each starting ascending; headers beyond the column count never get
    // one.
    mSortAscending.assign(mColumns.size(), true);
    // The extent is not computed automatically; UpdateExtent sets it from the columns.
    SetAutoClientExtent(kAutoExtentNone, 0, 0);
    // Scrolling is vertical, by lines; InitializeSkin makes a line one row of column 0.
    SetScrollType(LScrollbar::kVertical, kScrollByLine);
    return Result::OK;
}

void LMultiColumnListBox::RegisterColumn(RCPtr<LListBox> const& column)
{
    RCPtr<LNotificationDistributor> const distributor(column);
    TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LMultiColumnListBox::OnItemHoverConditionChanged, distributor,
                                                      ListBoxNotifications::kItemHoverConditionChange, 0));
    TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LMultiColumnListBox::OnLBSelectionChanged, distributor,
                                                      ListBoxNotifications::kSelectionChange, 0));
    TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LMultiColumnListBox::OnItemActivated, distributor,
                                                      ListBoxNotifications::kItemActivated, 0));
    TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LMultiColumnListBox::OnItemDoubleClicked, distributor,
                                                      ListBoxNotifications::kItemDoubleClicked, 0));
    // mColumns is still empty only for the first column, so only column 0 reports scroll offset
    // and extent changes; that is why it leads the scrolling.
    if (mColumns.empty()) {
        TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LMultiColumnListBox::OnLBScrollOffsetChanged, distributor,
                                                          ControlNotifications::kScrollOffsetChange, 0));
        TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LMultiColumnListBox::OnLBClientExtentChanged, distributor,
                                                          ScrollViewNotifications::kClientExtentChange, 0));
    }
    DockVertically(*column);
    mColumns.push_back(column);
}

void LMultiColumnListBox::RegisterHeader(RCPtr<LButton> const& header)
{
    TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LMultiColumnListBox::OnHeaderClicked,
                                                      RCPtr<LNotificationDistributor>(header),
                                                      ControlNotifications::kLeftClick, 0));
    DockVertically(*header);
    mHeaders.push_back(header);
}

TQResult LMultiColumnListBox::InitializeSkin()
{
    LPanel::InitializeSkin();
    // Column 0 is skipped, so it alone can take the focus.
    for (unsigned long c = 1; c < mColumns.size(); ++c)
        mColumns[c]->SetNotFocusable(true);
    if (!mColumns.empty())
        SetLineSize(LScrollbar::kVertical, mColumns[0]->GetItemHeight());
    // The layout is updated before the extent, because UpdateExtent reads the last column's
    // rectangle.
    UpdateListBoxesLayout();
    UpdateExtent();
    return Result::OK;
}

// ---- Notifications ----

NotificationHandlerResultCode LMultiColumnListBox::HandleNotification(
    RCPtr<LNotificationDistributor> const& distributor, ConstRCPtr<LNotification> const& notification)
{
    // The panel's own handler gets the first try; only notifications it leaves unhandled reach the
    // panel.
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LPanel::HandleNotification(distributor, notification);
}

TQResult LMultiColumnListBox::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                          NotificationIDText id)
{
    // mHandler is null until Initialize runs, so there is then nothing to unmap.
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LPanel::ForceUnregisterNotification(distributor, id);
}

long LMultiColumnListBox::FindColumn(RCPtr<LNotificationDistributor> const& distributor) const
{
    // Linear search by identity; a sender that is no column, such as a header, gives -1.
    for (unsigned long c = 0; c < mColumns.size(); ++c)
        if (RCPtr<LNotificationDistributor>(mColumns[c]) == distributor)
            return static_cast<long>(c);
    return -1;
}

void LMultiColumnListBox::SendNotification(char const* id)
{
    // Holds a counted reference to the panel for the duration of the delivery.
    RCPtr<LControl> const self(this);
    DeliverNotificationAllClients(LNotification::Create(id));
}

NotificationHandlerResultCode LMultiColumnListBox::OnItemActivated(RCPtr<LNotificationDistributor> const&,
                                                                   ConstRCPtr<LNotification> const&)
{
    SendNotification(ListBoxNotifications::kItemActivated);
    return kNotificationHandled;
}

NotificationHandlerResultCode LMultiColumnListBox::OnItemDoubleClicked(RCPtr<LNotificationDistributor> const&,
                                                                       ConstRCPtr<LNotification> const&)
{
    SendNotification(ListBoxNotifications::kItemDoubleClicked);
    return kNotificationHandled;
}

NotificationHandlerResultCode LMultiColumnListBox::OnHeaderClicked(RCPtr<LNotificationDistributor> const& distributor,
                                                                   ConstRCPtr<LNotification> const&)
{
    // Only headers that have a column sort; a header list shorter than the columns is
    // searched no further than it goes.
    for (unsigned long h = std::min(mHeaders.size(), mColumns.size()); h > 0; --h) {
        if (RCPtr<LNotificationDistributor>(mHeaders[h - 1]) == distributor) {
            // For example, with three headers and two columns the loop starts at h = 2, so header
            // 3 never sorts.
            PerformSort(h - 1);
            break;
        }
    }
    return kNotificationHandled;
}

// ---- Columns ----

RCPtr<LListBox> LMultiColumnListBox::GetColumn(unsigned long column) const
{
    return column < mColumns.size() ? mColumns[column] : RCPtr<LListBox>();
}

RCPtr<LButton> LMultiColumnListBox::GetHeader(unsigned long header) const
{
    return header < mHeaders.size() ? mHeaders[header] : RCPtr<LButton>();
}

unsigned long LMultiColumnListBox::GetRowCount() const
{
    // Column 0 stands for every column, since all are kept at the same row count.
    return mColumns.empty() ? 0 : mColumns[0]->GetItemCount();
}

StringT<> LMultiColumnListBox::GetString(unsigned long column, unsigned long row) const
{
    // The row is checked against that column's own count before it is read.
    if (column >= mColumns.size() || row >= mColumns[column]->GetItemCount())
        return StringT<>();
    return mColumns[column]->GetItemString(row);
}

// ---- Layout and extent ----

TQResult LMultiColumnListBox::UpdateListBoxesLayout()
{
    for (unsigned long c = mColumns.size(); c > 0; --c) {
        LListBox& column = *mColumns[c - 1];
        ConstRCPtr<LControlDescriptor> const& skin = column.GetControlDescriptor();
        // A column whose skin gives no layout descriptor keeps its limits as they are.
        if (!skin || !skin->GetLayoutDescriptor())
            continue;
        LLayoutDescriptor const& layout = *skin->GetLayoutDescriptor();
        LayoutMinMaxSize minimum, maximum;
        // A skin maximum width of 0 becomes a run-time maximum of 0, which drops the limit.
        if (layout.maxSize[0].absolute == 0) {
            column.GetMinMaxSize(0, minimum, maximum);
            maximum.absolute = 0;
            column.SetMinMaxSize(0, minimum, maximum);
        }
        // Both height limits are read and written together; a missing minimum becomes one row's
        // height, so a column never shrinks below one row.
        if (layout.minSize[1].absolute == 0 || layout.maxSize[1].absolute == 0) {
            column.GetMinMaxSize(1, minimum, maximum);
            if (layout.minSize[1].absolute == 0)
                minimum.absolute = column.GetItemHeight();
            if (layout.maxSize[1].absolute == 0)
                maximum.absolute = 0;
            column.SetMinMaxSize(1, minimum, maximum);
        }
    }
    return Result::OK;
}

TQResult LMultiColumnListBox::UpdateExtent()
{
    // Without columns, the extent is 0 by 0.
    if (mColumns.empty())
        return SetClientExtent(SizeT<double>(0.0, 0.0));
    // For example, a last column whose right edge is at 300 and a column 0 extent 480 high give a
    // 300 by 480 extent.
    return SetClientExtent(SizeT<double>(mColumns.back()->GetRect().GetRight(), mColumns[0]->GetClientExtent().height));
}

void LMultiColumnListBox::ProcessChildRectChange(RCPtr<LControl> const& child)
{
    LPanel::ProcessChildRectChange(child);
    // Only the last column counts, matched by name: with three columns, that is
    // "listboxNoScroll3", whose right edge sets the extent width.
    if (!mColumns.empty() && !!child &&
        child->GetName() == StringT<>().Format(kColumnNameFormat, static_cast<int>(mColumns.size())))
        UpdateExtent();
}

NotificationHandlerResultCode LMultiColumnListBox::OnLBClientExtentChanged(RCPtr<LNotificationDistributor> const&,
                                                                           ConstRCPtr<LNotification> const&)
{
    // Only column 0 is registered for this change, so mColumns[0] exists; the row height may have
    // changed, so the line size is set again before the extent.
    SetLineSize(LScrollbar::kVertical, mColumns[0]->GetItemHeight());
    UpdateExtent();
    return kNotificationHandled;
}

// ---- Scrolling ----

RectT<double> LMultiColumnListBox::GetScrollableRect() const
{
    if (mColumns.empty())
        return RectT<double>();
    LListBox const& first = *mColumns[0];
    // The width is the panel's client width less the scroll corner, not column 0's width, so every
    // column lies in the scrolled area.
    return RectT<double>(first.GetPosition(), SizeT<double>(GetClientRect(-1).width - GetCurrentCornerSize().width,
                                                            first.GetClientRect(-1).height));
}

void LMultiColumnListBox::ProcessScrollOffsetChange(PointT<double> const& oldOffset, PointT<double> const& newOffset)
{
    if (!mColumns.empty()) {
        // Column 0 moved by the panel must not move the panel again in return.
        CAutoNotificationDisabler<LMultiColumnListBox> const quiet(
            mHandler, RCPtr<LNotificationDistributor>(mColumns[0]), ControlNotifications::kScrollOffsetChange);
        // Every column, column 0 included, takes the panel's new vertical offset (dimension 1).
        for (RCPtr<LListBox> const& column : mColumns)
            column->SetClientScrollOffset(1, newOffset.y);
    }
    LPanel::ProcessScrollOffsetChange(oldOffset, newOffset);
}

NotificationHandlerResultCode LMultiColumnListBox::OnLBScrollOffsetChanged(RCPtr<LNotificationDistributor> const&,
                                                                           ConstRCPtr<LNotification> const&)
{
    // The panel follows column 0; its ProcessScrollOffsetChange then moves the other columns while
    // column 0's notice is muted.
    SetClientScrollOffset(mColumns[0]->GetClientScrollOffset());
    return kNotificationHandled;
}

}  // namespace TQ
