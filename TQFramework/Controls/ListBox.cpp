/*
 * Shows a list of items, each an ItemState record holding data, value and look flags, through row
 * controls in a scroll view. With a "templateItem" child the template is measured and removed, and
 * just enough rows are made from its descriptor to fill the visible height; scrolling changes
 * mTopLine and relabels those rows. Without it the children "item1", "item2" and so on are the
 * rows, one per item, and move with the content. mItemControls holds each row's child index, kept
 * in step on removal and reskinning. Item widths are cached for the widest width and the
 * auto-sized width, and mBulkUpdate defers extent, width and height work to one final pass.
 */
#include "TQFramework/Controls/ListBox.h"

#include <algorithm>
#include <cmath>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/ControlDescriptor.h"
#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/ControlBase/LayoutDescriptor.h"
#include "TQFramework/ControlBase/StringTable.h"
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Renderer/Font.h"
#include "TQFramework/Renderer/MeasurementRenderer.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "TQFramework/Utilities/Storage/RelocatingVector.h"

namespace TQ {

namespace {

char const kTemplateName[] = "templateItem";
char const kTemplateRowFormat[] = "ItemControl%d";
char const kFixedRowFormat[] = "item%d";
// Keys "ITEM.<n>" of the string table give the text of item n.
char const kStringTableItemPrefix[] = "ITEM.";

StringT<> RowName(char const* format, unsigned long number)
{
    StringT<> name;
    // RowName("item%d", 3) gives "item3".
    name.Format(format, static_cast<int>(number));
    return name;
}

int Nearest(double value)
{
    // Halves round away from zero: 2.5 gives 3, -2.5 gives -3.
    return static_cast<int>(std::lround(value));
}

}  // namespace

LListBox::~LListBox() = default;

// ---- Creation ----

TQResult LListBox::Initialize()
{
    TQResult const baseResult = LScrollView::Initialize();
    // On the base's failure no handler is made, which is why ForceUnregisterNotification checks
    // it.
    if (Result::Failed(baseResult))
        return baseResult;
    mHandler = LNotificationHandler<LListBox>::Create(this);
    // Extents are set by UpdateExtent, not from the children.
    SetAutoClientExtent(kAutoExtentNone, 0, 0);
    RCPtr<LControl> const templateRow = GetChild(kTemplateName);
    // Template mode: the descriptor is kept, the template is measured and then unparented so it is
    // no row, and scrolling goes by lines of one item height, which ProcessScrollOffsetChange
    // turns into mTopLine.
    if (!!templateRow) {
        mTemplate = templateRow->GetControlDescriptor();
        InitializeMeasurements(templateRow);
        templateRow->UnParent();
        SetScrollType(LScrollbar::kVertical, kScrollByLine);
        SetLineSize(LScrollbar::kVertical, mItemHeight);
        PopulateItemsFromStringTable(GetStringTable());
        UpdateItemControlCount();
        return Result::OK;
    }
    // Fixed mode: children are taken until the first name that is missing or not a list item, so
    // item1, item2 and item4 give two items; each row's own text becomes its item data.
    for (unsigned long n = 1;; ++n) {
        RCPtr<LListBoxItem> const row = RCPtr<LListBoxItem>::Downcast(GetChild(RowName(kFixedRowFormat, n)));
        if (!row)
            break;
        if (n == 1)
            InitializeMeasurements(row);
        AdoptRow(row);
        InsertItemStateAt(n - 1);
        mItemWidths.Insert(n - 1);
        GetListBoxItemStateAt(n - 1).SetItemData(LStringWrapper::Create(row->GetControlText()));
    }
    if (!mItemControls.empty()) {
        UpdateItemControlStateRange(0);
        FollowItemsWithHeight();
        UpdateExtent();
    }
    return Result::OK;
}

TQResult LListBox::InitializeMeasurements(RCPtr<LControl> const& itemControl)
{
    double const width = GetSize().width;
    double const nonClientHeight = NonClientSize(1);
    LayoutMinMaxSize minimum, maximum;
    GetMinMaxSize(0, minimum, maximum);
    LayoutPosition positionX;
    LayoutSize sizeX;
    GetLayout(0, positionX, sizeX);
    // For measuring, the minimum width is cleared and the width set to an absolute size of the
    // whole width minus the scrollable width; both are put back below.
    SetMinMaxSize(0, LayoutMinMaxSize(), maximum);
    LayoutSize measuringSize;
    measuringSize.absolute = width - GetScrollableRect().width;
    SetLayout(0, positionX, measuringSize);

    StringT<> const text = itemControl->GetControlText();
    itemControl->SetControlText(StringT<>(), true);
    // The row's width without text is the padding GetItemWidth adds to every text width.
    mItemBaseWidth = Nearest(itemControl->GetSize().width);
    itemControl->SetControlText(kHeightProbeText, true);
    mItemHeight = Nearest(itemControl->GetSize().height);
    // A height under one pixel falls back to kDefaultItemHeight.
    if (mItemHeight < 1)
        mItemHeight = kDefaultItemHeight;
    itemControl->SetControlText(text, true);

    // An auto-width list without a minimum of its own takes its current width, truncated (120.7
    // gives 120), as the minimum, so it does not shrink below it.
    if (IsAutoSizeWidth() && !minimum.otherControl && minimum.absolute == 0)
        minimum.absolute = std::trunc(width);
    SetMinMaxSize(0, minimum, maximum);
    ConstRCPtr<LControlDescriptor> const& skin = GetControlDescriptor();
    // The skin's own X layout replaces the one saved above when the skin has a layout descriptor.
    if (!!skin && !!skin->GetLayoutDescriptor())
        skin->GetLayoutDescriptor()->GetLayout(0, positionX, sizeX);
    SetLayout(0, positionX, sizeX);

    // Menu mode: one item height per item, at least one, plus the non-client height measured
    // before; with 18-pixel items, no items and 4.6 pixels of frame, SetHeight adds the current
    // frame back and the total is 18 + 4 = 22.
    if (mMenuMode)
        SetHeight(mItemHeight * std::max<double>(static_cast<double>(GetItemCount()), 1.0) -
                  NonClientSize(1) + std::trunc(nonClientHeight));
    // UpdateItemControlCount makes no rows before this is set.
    mMeasured = true;
    return Result::OK;
}

// ---- Rows ----

void LListBox::AdoptRow(RCPtr<LListBoxItem> const& row)
{
    RCPtr<LNotificationDistributor> const distributor(row);
    // Mouse-down, left-drag and hover conditions of each row reach the list box's handler.
    TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LListBox::OnItemMouseDown, distributor,
                                                      ControlNotifications::kMouseDown, 0));
    TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LListBox::OnItemLeftDragConditionChanged, distributor,
                                                      ControlNotifications::kLeftDragConditionChange, 0));
    TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LListBox::OnItemHoverConditionChanged, distributor,
                                                      ControlNotifications::kHoverConditionChange, 0));
    // In menu mode the list box handles the row's mouse itself.
    row->SetParentHandlesMouse(mMenuMode);
    row->SetMinDragDelta(kMinDragDistance);
    // The row number is the place in mItemControls; the child index stored there is kept current
    // by ProcessChildRemoved and SetChildSkin.
    mItemControls.push_back(static_cast<unsigned long>(GetIndexOf(row)));
}

RCPtr<LLayoutDescriptor> LListBox::RowLayout(unsigned long row) const
{
    RCPtr<LLayoutDescriptor> const layout = mTemplate->GetLayoutDescriptor()->Clone();
    // Text overflowing in X is clipped and Y is docked: the first row at the client's top, each
    // later row at relative 1 of the row before it, named ItemControl<row> since row r is made as
    // ItemControl<r+1>; row 2, ItemControl3, follows ItemControl2.
    layout->textOverflowX = LLayoutDescriptor::kOverflowClip;
    LayoutPosition& position = layout->position[1];
    position.docked = true;
    position.anchor = 0.0f;
    position.absolute = 0.0;
    if (row == 0) {
        position.reference = LayoutPosition::kClient;
        position.relative = 0.0f;
    } else {
        position.reference = LayoutPosition::kSibling;
        position.referenceName = RowName(kTemplateRowFormat, row);
        position.relative = 1.0f;
    }
    return layout;
}

TQResult LListBox::AddItemControl()
{
    LFrameworkApp* const app = GetTheApp();
    // Result::Fail without a template, an application or a control factory, and below when the
    // control made is not a list item.
    if (!mTemplate || !app || !app->GetControlFactory())
        return Result::Fail;
    LControlFactory const& factory = *app->GetControlFactory();
    unsigned long const row = GetItemControlCount();
    ConstRCPtr<LControlDescriptor> const descriptor =
        factory.GetControlDescriptorWithLayout(mTemplate, RowLayout(row), RowName(kTemplateRowFormat, row + 1));
    RCPtr<LListBoxItem> const control = RCPtr<LListBoxItem>::Downcast(factory.CreateControl(descriptor, RCPtr<LControl>(this)));
    if (!control)
        return Result::Fail;
    control->SetUseParentTooltip(true);
    AdoptRow(control);
    // Once a widest width is known and rows size themselves, every row including the new one is
    // centred at that width.
    if (mMaxItemWidth > 0 && mTemplate->GetLayoutDescriptor()->size[0].reference == LayoutSize::kSelf)
        CenterRowsAt(mMaxItemWidth);
    // The new row shows item mTopLine + row.
    UpdateItemControlState(mTopLine + row);
    return Result::OK;
}

double LListBox::VisibleBottom() const
{
    // The visible bottom in content coordinates: client height plus vertical scroll offset.
    return GetClientRect(static_cast<int>(GetActiveLookIndex())).height + GetClientScrollOffset().y;
}

void LListBox::UpdateItemControlCount()
{
    // Returns while rows are being added (a new row's rect change calls back here), during a skin
    // change, before measuring, and without a template.
    if (mAddingControls || mSkinning || !mMeasured || !mTemplate)
        return;
    mAddingControls = true;
    // Rows are only added, never removed, until the last one reaches the visible bottom: with a
    // 100-pixel view, no scroll and 18-pixel rows, the sixth row, ending at 108, is the last.
    double bottom = mItemControls.empty() ? GetClientScrollOffset().y : GetItemControlBottom(GetItemControlCount() - 1);
    // A row that cannot be made, or that does not reach lower than the last one, ends the loop.
    while (VisibleBottom() > bottom && !Result::Failed(AddItemControl())) {
        double const newBottom = GetItemControlBottom(GetItemControlCount() - 1);
        if (newBottom <= bottom)
            break;
        bottom = newBottom;
    }
    mAddingControls = false;
}

TQResult LListBox::UpdateItemControlState(unsigned long item)
{
    // An item above mTopLine or past the last row has no row and gives 1.
    RCPtr<LListBoxItem> const row = item < mTopLine ? RCPtr<LListBoxItem>() : GetListBoxItemControlAt(item - mTopLine);
    if (!row)
        return 1;
    bool const exists = item < GetItemCount();
    ItemState const state = exists ? GetListBoxItemStateAt(item) : ItemState();
    // A row past the item count shows empty text and a default state and is disabled.
    row->SetControlText(exists ? GetItemString(item) : StringT<>(), false);
    row->SetValue(state.GetValue());
    row->UseAltLook(state.GetUseAltLook());
    row->SetEnabled(exists);
    row->SetIsSeparator(state.IsSeparator());
    return Result::OK;
}

TQResult LListBox::UpdateItemControlStateRange(unsigned long first)
{
    // Stops at the first result that is not OK, so a first item above mTopLine updates nothing;
    // callers pass max(index, mTopLine) for that reason.
    for (unsigned long item = first; item < mTopLine + GetItemControlCount(); ++item) {
        TQResult const result = UpdateItemControlState(item);
        if (result != Result::OK)
            return result;
    }
    return Result::OK;
}

void LListBox::OnItemStateChange(unsigned long item)
{
    UpdateItemControlState(item);
    // In menu mode extent and height follow the change.
    if (mMenuMode) {
        UpdateExtent();
        FollowItemsWithHeight();
    }
}

RCPtr<LListBoxItem> LListBox::GetListBoxItemControlAt(unsigned long row) const
{
    // Null for a row number past the rows.
    if (row >= GetItemControlCount())
        return RCPtr<LListBoxItem>();
    return RCPtr<LListBoxItem>::Downcast(const_cast<LListBox*>(this)->GetChildAt(mItemControls[row]));
}

long LListBox::GetItemControlIndexForItem(unsigned long item) const
{
    // With mTopLine 5 and four rows, item 7 is row 2 while items 3 and 9 give -1; the first test
    // keeps the unsigned subtraction from wrapping.
    return item >= mTopLine && item - mTopLine < GetItemControlCount() ? static_cast<long>(item - mTopLine) : -1;
}

long LListBox::GetItemIndex(ConstRCPtr<LControl> const& control) const
{
    long const childIndex = !control ? -1 : GetIndexOf(control);
    // The row whose child index matches gives mTopLine + row, even for a row past the last item.
    for (unsigned long row = 0; childIndex >= 0 && row < GetItemControlCount(); ++row)
        if (mItemControls[row] == static_cast<unsigned long>(childIndex))
            return static_cast<long>(mTopLine + row);
    return -1;
}

RectT<double> LListBox::GetItemRect(unsigned long item) const
{
    long const row = GetItemControlIndexForItem(item);
    // An empty rect for an item without a row.
    return row < 0 ? RectT<double>() : GetListBoxItemControlAt(static_cast<unsigned long>(row))->GetRect();
}

double LListBox::GetItemControlBottom(unsigned long row) const
{
    RCPtr<LListBoxItem> const control = GetListBoxItemControlAt(row);
    // 0 when there is no such row.
    return !control ? 0.0 : control->GetRect().GetBottom();
}

TQResult LListBox::SetItemLook(unsigned long item, unsigned long look)
{
    long const row = GetItemControlIndexForItem(item);
    RCPtr<LListBoxItem> const control = row < 0 ? RCPtr<LListBoxItem>() : GetListBoxItemControlAt(row);
    // 1 when the item has no row or the row lacks that look.
    if (!control || !control->HasLookAt(look))
        return 1;
    return control->SetActiveLook(look, true);
}

TQResult LListBox::SetItemLogicalHover(unsigned long item, bool hover)
{
    long const row = GetItemControlIndexForItem(item);
    if (row < 0)
        return 1;
    GetListBoxItemControlAt(static_cast<unsigned long>(row))->SetHasLogicalHover(hover);
    return Result::OK;
}

long LListBox::GetItemIndexFromPoint(PointT<long> const& point) const
{
    RectT<double> const client = GetClientRect(static_cast<int>(GetActiveLookIndex()));
    PointT<double> inside(point.x - client.GetLeft(), point.y - client.GetTop());
    // Points outside the client rect miss; one inside moves into content coordinates, so with the
    // client at (2, 2) and a scroll of 36, point (10, 30) becomes (8, 64).
    if (inside.x < 0 || inside.y < 0 || inside.x >= client.width || inside.y >= client.height)
        return -1;
    inside.x += GetClientScrollOffset().x;
    inside.y += GetClientScrollOffset().y;
    // Rows are tried from the last back, so where rects overlap the later row wins; a row with no
    // item gives -1.
    for (unsigned long row = GetItemControlCount(); row > 0; --row) {
        if (GetListBoxItemControlAt(row - 1)->GetRect().Contains(inside)) {
            unsigned long const item = mTopLine + row - 1;
            return item < GetItemCount() ? static_cast<long>(item) : -1;
        }
    }
    return -1;
}

void LListBox::ProcessChildRemoved(RCPtr<LControl> const& child, unsigned long index)
{
    auto const found = std::find(mItemControls.begin(), mItemControls.end(), index);
    // The entry goes only when the removed child is a list item.
    if (found != mItemControls.end() && !!RCPtr<LListBoxItem>::Downcast(child))
        mItemControls.erase(found);
    // Children after the removed one move down by one, so entries {1, 3, 4} become {1, 3} when
    // child 3 goes; this also runs when the template is unparented.
    for (unsigned long& entry : mItemControls)
        if (entry > index)
            --entry;
    LScrollView::ProcessChildRemoved(child, index);
}

NotificationHandlerResultCode LListBox::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                           ConstRCPtr<LNotification> const& notification)
{
    // The list box's own handler gets the notification first; the base sees it only when that
    // reports it as not handled.
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LScrollView::HandleNotification(distributor, notification);
}

TQResult LListBox::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                               NotificationIDText id)
{
    // mHandler is null when the base Initialize failed.
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LScrollView::ForceUnregisterNotification(distributor, id);
}

// ---- Skin ----

TQResult LListBox::SetSkin(ConstRCPtr<LControlDescriptor> const& descriptor)
{
    // mSkinning holds off rows while the base applies the skin, and the template is cleared so
    // only a "templateItem" of the new skin, through SetChildSkin, sets it again; with none, no
    // rows are made.
    mSkinning = true;
    mTemplate = ConstRCPtr<LControlDescriptor>();
    TQResult const result = LScrollView::SetSkin(descriptor);
    mSkinning = false;
    // Afterwards rows fill up and are relabelled from mTopLine; widths are measured only once
    // initialized.
    UpdateItemControlCount();
    UpdateItemControlStateRange(mTopLine);
    if (IsInitialized())
        UpdateMaxItemWidth();
    return result;
}

TQResult LListBox::SetChildSkin(RCPtr<LControl> child, ConstRCPtr<LControlDescriptor> const& descriptor)
{
    // A descriptor without a child is taken only as "templateItem"; a control made from it is
    // measured and unparented again, and the base never sees it.
    if (!child && !!descriptor) {
        if (descriptor->GetControlName() != kTemplateName)
            return Result::Fail;
        mTemplate = descriptor;
        LFrameworkApp* const app = GetTheApp();
        RCPtr<LControl> const measuring =
            !app || !app->GetControlFactory() ? RCPtr<LControl>()
                                              : app->GetControlFactory()->CreateControl(descriptor, RCPtr<LControl>(this));
        if (!!measuring) {
            InitializeMeasurements(measuring);
            measuring->UnParent();
        }
        return Result::OK;
    }
    // For an existing row, the number after its first four characters (3 for "item3") names the
    // row whose child index is refreshed, when that row exists.
    if (!!child && !!RCPtr<LListBoxItem>::Downcast(child) && child->GetName().GetLength() > 4) {
        long const n = child->GetName().GetSubString(4).ToInt();
        if (n >= 1 && static_cast<unsigned long>(n) <= GetItemControlCount())
            mItemControls[n - 1] = static_cast<unsigned long>(GetIndexOf(child));
    }
    return LScrollView::SetChildSkin(child, descriptor);
}

// ---- Sizes ----

double LListBox::NonClientSize(int dimension) const
{
    RectT<double> const client = GetClientRect(static_cast<int>(GetActiveLookIndex()));
    // The size minus the active look's client rect along dimension 0 (width) or 1 (height).
    return dimension == 0 ? GetSize().width - client.width : GetSize().height - client.height;
}

bool LListBox::IsAutoSizeWidth() const
{
    // Width follows the items when the template's text expands in X.
    return !!mTemplate && mTemplate->GetLayoutDescriptor()->textOverflowX == LLayoutDescriptor::kOverflowExpand;
}

void LListBox::SetWidth(double width)
{
    LayoutPosition position;
    LayoutSize size;
    GetLayout(0, position, size);
    size = LayoutSize();
    // The whole X size becomes absolute: 150.4 of client width and 6 of frame give 156.
    size.absolute = Nearest(width + NonClientSize(0));
    SetLayout(0, position, size);
}

void LListBox::SetHeight(double height)
{
    // Ignored during a bulk update.
    if (mBulkUpdate)
        return;
    LayoutPosition position;
    LayoutSize size;
    GetLayout(1, position, size);
    size = LayoutSize();
    size.absolute = Nearest(height + NonClientSize(1));
    SetLayout(1, position, size);
}

void LListBox::FollowItemsWithHeight()
{
    if (mMenuMode)
        SetHeight(GetItemsExtentHeight());
}

void LListBox::SetIntergralItemHeight()
{
    double const f = std::trunc(NonClientSize(1));
    double const h = mItemHeight;
    // whole() gives the largest whole number of items that fits, at least one, plus the truncated
    // frame: with 18-pixel items and a 4-pixel frame a maximum of 100 becomes whole(96) = 5 x 18 +
    // 4 = 94.
    auto const whole = [&](double pixels) { return std::max(h + f, std::trunc(pixels / h) * h + f); };
    LayoutMinMaxSize minimum, maximum;
    GetMinMaxSize(1, minimum, maximum);
    // Limits no larger than the frame stay as they are.
    if (minimum.absolute > f)
        minimum.absolute = whole(minimum.absolute - f);
    if (maximum.absolute > f)
        maximum.absolute = whole(maximum.absolute - f);
    if (minimum.absolute > 0 || maximum.absolute > 0)
        SetMinMaxSize(1, minimum, maximum);
    LayoutPosition position;
    LayoutSize size;
    GetLayout(1, position, size);
    // The height itself is snapped only when set as an absolute size.
    if (size.absolute > 0) {
        size.absolute = whole(size.absolute);
        SetLayout(1, position, size);
    }
}

int LListBox::GetItemWidth(unsigned long item) const
{
    RCPtr<LListBoxItem> const first = GetListBoxItemControlAt(0);
    LFrameworkApp* const app = GetTheApp();
    ConstRCPtr<LMeasurementRenderer> const measurer =
        !app ? ConstRCPtr<LMeasurementRenderer>() : app->GetMeasurementRenderer();
    // 0 for an item past the end, with no rows or without a measurement renderer.
    if (item >= GetItemCount() || !first || !measurer)
        return 0;
    double const textWidth = measurer->GetTextBoundingBox(GetItemString(item), first->GetFont()).width;
    // Text is measured in the first row's font and the empty-row width added: 57.3 of text and 12
    // of padding give trunc(69.8) = 69.
    return static_cast<int>(std::trunc(mItemBaseWidth + textWidth + 0.5));
}

// A subclass's widths may depend on more than the context shows (the popup menu's on its
// menu): a full measure trusts no width measured before.
void LListBox::UpdateMaxItemWidth()
{
    mItemWidths.Reset(MeasuringContext(), GetItemCount());
    SetMaxItemWidth(WidestKnownItemWidth());
}

LListBoxItemWidths::Context LListBox::MeasuringContext() const
{
    // What a cached width depends on: whether a row exists, its font, the measurer and the
    // empty-row width.
    RCPtr<LListBoxItem> const first = GetListBoxItemControlAt(0);
    LFrameworkApp* const app = GetTheApp();
    LListBoxItemWidths::Context context;
    context.hasRow = !!first;
    context.fontID = !first ? 0 : LFont::GetUniqueID(first->GetFont());
    context.measurer = !app ? nullptr : app->GetMeasurementRenderer().Get();
    context.baseWidth = mItemBaseWidth;
    return context;
}

int LListBox::KnownItemWidth(unsigned long item)
{
    // The cache is brought up to the current context and count, and the item measured only when
    // not cached.
    mItemWidths.Follow(MeasuringContext(), GetItemCount());
    if (!mItemWidths.IsMeasured(item))
        mItemWidths.Store(item, GetItemWidth(item));
    return mItemWidths.GetAt(item);
}

int LListBox::WidestKnownItemWidth()
{
    mItemWidths.Follow(MeasuringContext(), GetItemCount());
    // Measures every item not yet cached, stopping once all are, then returns the widest cached
    // width.
    for (unsigned long item = 0; !mItemWidths.AreAllMeasured() && item < GetItemCount(); ++item)
        if (!mItemWidths.IsMeasured(item))
            mItemWidths.Store(item, GetItemWidth(item));
    return mItemWidths.GetWidest();
}

TQResult LListBox::SetMaxItemWidth(int width)
{
    // During a bulk update or for an unchanged width nothing is stored and 1 returned; the bulk
    // update's final pass sets it.
    if (mBulkUpdate || width == mMaxItemWidth)
        return 1;
    mMaxItemWidth = width;
    UpdateExtent();
    // An auto-width list also makes room for the current corner size.
    if (IsAutoSizeWidth())
        SetWidth(width + std::trunc(GetCurrentCornerSize().width));
    return Result::OK;
}

void LListBox::UpdateExtent()
{
    if (mBulkUpdate)
        return;
    SetClientExtent(1, GetItemsExtentHeight());
    // The horizontal extent is the widest width without a template or when rows size themselves,
    // else 0.
    bool const ownWidth = !mTemplate || mTemplate->GetLayoutDescriptor()->size[0].reference == LayoutSize::kSelf;
    SetClientExtent(0, ownWidth ? mMaxItemWidth : 0);
    if (ownWidth)
        CenterRowsAt(mMaxItemWidth);
}

void LListBox::CenterRowsAt(int width)
{
    LayoutPosition position;
    // Each row's centre is anchored to the client's centre and its width set to the given width.
    position.anchor = 0.5f;
    position.reference = LayoutPosition::kClient;
    position.relative = 0.5f;
    LayoutSize size;
    size.absolute = width;
    for (unsigned long row = 0; row < GetItemControlCount(); ++row)
        GetListBoxItemControlAt(row)->SetLayout(0, position, size);
}

void LListBox::ProcessScrolbarVisiblityChange(LScrollbar::ScrollBarOrientation orientation)
{
    // When the vertical scrollbar comes or goes, an auto-width list is resized to the widest item
    // plus the current corner size.
    if (orientation == LScrollbar::kVertical && IsAutoSizeWidth())
        SetWidth(mMaxItemWidth + std::trunc(GetCurrentCornerSize().width));
}

void LListBox::ProcessRectChange()
{
    LScrollView::ProcessRectChange();
    // Rows are topped up after the box's size changes.
    UpdateItemControlCount();
}

void LListBox::ProcessChildRectChange(RCPtr<LControl> const& child)
{
    LScrollView::ProcessChildRectChange(child);
    // Rows are topped up after a child's rect changes.
    UpdateItemControlCount();
}

// ---- Scrolling ----

void LListBox::ProcessScrollOffsetChange(PointT<double> const& oldOffset, PointT<double> const& newOffset)
{
    // Fixed rows move with the content: only template rows are relabelled.
    bool relabelled = false;
    if (newOffset.y != oldOffset.y && IsTemplateMode()) {
        // The top item is the offset in whole lines, never negative: 40 pixels with 18-pixel lines
        // give item 2.
        auto const top = static_cast<unsigned long>(std::max(0.0, std::trunc(newOffset.y / GetLineSize(LScrollbar::kVertical))));
        if (top != mTopLine) {
            mTopLine = top;
            UpdateItemControlStateRange(mTopLine);
            UpdateItemControlCount();
            relabelled = true;
        }
    }
    // The base runs after relabelling; hover is refreshed afterwards because the rows now show
    // other items.
    LScrollView::ProcessScrollOffsetChange(oldOffset, newOffset);
    if (relabelled)
        RefreshHoverAfterScroll();
}

long LListBox::LastFullyVisibleItem() const
{
    double const bottom = VisibleBottom();
    long last = static_cast<long>(mTopLine);  // at least the top line counts as shown
    // Later rows count when their bottom is within the visible bottom: with a visible bottom of
    // 100 and rows ending at 18, 36 and so on to 108, the last fully shown item is mTopLine + 4.
    for (unsigned long row = 1; row < GetItemControlCount(); ++row)
        if (GetItemControlBottom(row) <= bottom)
            last = static_cast<long>(mTopLine + row);
    return last;
}

TQResult LListBox::EnsureItemIsVisible(unsigned long item)
{
    if (item >= GetItemCount())
        return Result::InvalidArgument;
    // Fixed rows scroll by pixels.
    if (!IsTemplateMode())
        return ScrollRowIntoViewByPixel(item);
    long const top = static_cast<long>(mTopLine);
    long const last = LastFullyVisibleItem();
    long const wanted = static_cast<long>(item);
    if (top <= wanted && wanted <= last)
        return Result::OK;
    long const shown = last - top + 1;
    // An item above goes to the top, one below to the bottom: with items 0 to 4 shown, item 10
    // gives top 6.
    long newTop = wanted < top ? wanted : wanted - (last - top);
    long const count = static_cast<long>(GetItemCount());
    // Near the end the top is pulled back to keep the view full: top 10, five rows shown, 12 items
    // and item 9 wanted give 12 + 1 - 9 = 4, under 5, so the top becomes 12 - 4 = 8.
    if (count + 1 - newTop < shown)
        newTop = count - (last - top);
    return ScrollToLine(std::max(0L, newTop), LScrollbar::kVertical);
}

TQResult LListBox::ScrollRowIntoViewByPixel(unsigned long item)
{
    RectT<double> const rect = GetItemRect(item);
    double const offset = GetClientScrollOffset().y;
    double const height = GetScrollableRect().height;
    // An item above the view aligns to the top, one below to the bottom; the top wins for an item
    // taller than the view.
    if (rect.GetTop() < offset)
        return SetClientScrollOffset(1, rect.GetTop());
    if (rect.GetBottom() > offset + height)
        return SetClientScrollOffset(1, rect.GetBottom() - height);
    return Result::OK;
}

// ---- Items ----

// The states behind the place move with one memmove, without a reference counted.
void LListBox::InsertItemStateAt(unsigned long index)
{
    InsertRelocating(mItemStates, index, ItemState());
}

void LListBox::RemoveItemStateAt(unsigned long index)
{
    EraseRelocating(mItemStates, index);
}

void LListBox::SwapItemStates(unsigned long a, unsigned long b)
{
    // Either index out of range swaps nothing.
    if (a >= GetItemCount() || b >= GetItemCount())
        return;
    std::swap(GetListBoxItemStateAt(a), GetListBoxItemStateAt(b));
    SwapItemWidths(a, b);
    UpdateItemControlState(a);
    UpdateItemControlState(b);
}

TQResult LListBox::InsertItem(unsigned long index, ItemData const& data)
{
    // An index equal to the count appends.
    if (index > GetItemCount())
        return Result::InvalidArgument;
    InsertItemStateAt(index);
    mItemWidths.Insert(index);
    GetListBoxItemStateAt(index).SetItemData(data);
    // The state and width slot exist before the selection indices and the rows follow them.
    ShiftIndicesForInsertion(index);
    UpdateItemControlCount();
    UpdateItemControlStateRange(std::max(index, mTopLine));
    UpdateExtent();
    // A bulk update measures every item at its end.
    if (!mBulkUpdate) {
        // Only a wider new item raises the widest width; the index is returned as the result.
        int const width = KnownItemWidth(index);
        if (width > mMaxItemWidth)
            SetMaxItemWidth(width);
    }
    FollowItemsWithHeight();
    return static_cast<TQResult>(index);
}

TQResult LListBox::RemoveItem(unsigned long index)
{
    if (index >= GetItemCount())
        return Result::InvalidArgument;
    bool const tracking = !mBulkUpdate;
    // The width is taken before removal to know whether the widest item goes: widths 40, 90 and 60
    // with the 90 removed give 60.
    int const width = tracking ? KnownItemWidth(index) : 0;
    // The selection is dropped quietly here and a change announced once at the end.
    bool const wasSelected = UnselectQuietly(index);
    RemoveItemStateAt(index);
    mItemWidths.Erase(index);
    ShiftIndicesForRemoval(index);
    auto const count = static_cast<TQResult>(GetItemCount());
    UpdateItemControlCount();
    UpdateItemControlStateRange(std::max(index, mTopLine));
    if (tracking && width == mMaxItemWidth)
        SetMaxItemWidth(WidestKnownItemWidth());
    UpdateExtent();
    FollowItemsWithHeight();
    if (wasSelected)
        OnSelectionChanged();
    // The number of items left.
    return count;
}

void LListBox::ShiftIndicesForInsertion(unsigned long index)
{
    // Anchor and selection at or after the place move down: selection 3 becomes 4 for an insertion
    // at 3 and stays for one at 5; -1 never moves.
    for (long* shown : {&mAnchorIndex, &mSelectedIndex})
        if (*shown >= static_cast<long>(index))
            ++*shown;
}

void LListBox::ShiftIndicesForRemoval(unsigned long index)
{
    for (long* shown : {&mAnchorIndex, &mSelectedIndex}) {
        // An index on the removed item becomes -1; later ones move up by one.
        if (*shown == static_cast<long>(index))
            *shown = -1;
        else if (*shown > static_cast<long>(index))
            --*shown;
    }
}

TQResult LListBox::Clear()
{
    TQResult result = Result::OK;
    bool const bulk = mBulkUpdate;
    // One measuring pass at the end instead of one per removal of the widest item.
    mBulkUpdate = true;
    // Items go from the end, stopping at the first failure.
    while (GetItemCount() > 0 && !Result::Failed(result))
        result = RemoveItem(GetItemCount() - 1);
    mBulkUpdate = bulk;
    mAnchorIndex = -1;
    mSelectedIndex = -1;
    // When the caller had a bulk update running, the final pass is left to it.
    if (!bulk) {
        UpdateExtent();
        UpdateMaxItemWidth();
        FollowItemsWithHeight();
    }
    return Result::Failed(result) ? Result::Fail : Result::OK;
}

long LListBox::SetItemCount(unsigned long count)
{
    if (GetItemCount() == count)
        return static_cast<long>(count);
    bool const bulk = mBulkUpdate;
    mBulkUpdate = true;
    while (GetItemCount() > count && !Result::Failed(RemoveItem(GetItemCount() - 1))) {
    }
    while (GetItemCount() < count && !Result::Failed(AppendItem(ItemData()))) {
    }
    mBulkUpdate = bulk;
    if (!bulk) {
        UpdateExtent();
        UpdateMaxItemWidth();
        FollowItemsWithHeight();
    }
    long const now = static_cast<long>(GetItemCount());
    // The count reached, or its negative when adding or removing failed first: 10 asked and 7
    // reached give -7.
    return now == static_cast<long>(count) ? now : -now;
}

void LListBox::SetItemData(unsigned long index, ItemData const& data)
{
    if (index >= GetItemCount())
        return;
    bool const tracking = !mBulkUpdate;
    // The old width decides: if it was the widest, the widest is searched again; otherwise only a
    // wider new width raises it. The cached width is forgotten so the new data is measured anew.
    int const before = tracking ? KnownItemWidth(index) : 0;
    GetListBoxItemStateAt(index).SetItemData(data);
    mItemWidths.Forget(index);
    OnItemStateChange(index);
    if (!tracking)
        return;
    if (before == mMaxItemWidth) {
        SetMaxItemWidth(WidestKnownItemWidth());
    } else if (int const after = KnownItemWidth(index); after > mMaxItemWidth) {
        SetMaxItemWidth(after);
    }
}

void LListBox::SetItemData(unsigned long index, StringT<> const& text)
{
    SetItemData(index, LStringWrapper::Create(text));
}

LListBox::ItemData LListBox::GetItemData(unsigned long index) const
{
    return index < GetItemCount() ? GetListBoxItemStateAt(index).GetItemData() : ItemData();
}

StringT<> LListBox::GetItemString(unsigned long index) const
{
    ItemData const data = GetItemData(index);
    return !data ? StringT<>() : data->ToString();
}

void LListBox::SetListBoxItemState(unsigned long index, ItemData const& data, double value, bool useAltLook,
                                   bool isSeparator)
{
    if (index >= GetItemCount())
        return;
    // The value is set first; the row is updated once at the end.
    SetItemValue(index, value);
    ItemState& state = GetListBoxItemStateAt(index);
    state.SetItemData(data);
    mItemWidths.Forget(index);
    state.SetUseAltLook(useAltLook);
    state.SetIsSeparator(isSeparator);
    OnItemStateChange(index);
}

void LListBox::SetUseAltLook(unsigned long index, bool use)
{
    if (index >= GetItemCount())
        return;
    GetListBoxItemStateAt(index).SetUseAltLook(use);
    UpdateItemControlState(index);
}

bool LListBox::IsUseAltLook(unsigned long index) const
{
    return index < GetItemCount() && GetListBoxItemStateAt(index).GetUseAltLook();
}

void LListBox::SetIsSeparator(unsigned long index, bool separator)
{
    if (index >= GetItemCount())
        return;
    GetListBoxItemStateAt(index).SetIsSeparator(separator);
    UpdateItemControlState(index);
}

long LListBox::GetIndexOfItem(StringT<> const& text, bool caseSensitive) const
{
    // Searched from the end, so with equal texts the last index is returned; items without data
    // are skipped.
    for (unsigned long i = GetItemCount(); i > 0; --i)
        if (!!GetItemData(i - 1) && GetItemString(i - 1).Compare(text, caseSensitive) == 0)
            return static_cast<long>(i - 1);
    return -1;
}

TQResult LListBox::PopulateItemsFromStringTable(ConstRCPtr<LStringTable> const& table)
{
    // InvalidArgument without a table; otherwise every item is replaced.
    if (!table)
        return Result::InvalidArgument;
    Clear();
    LStringTable::StringPairs pairs;
    table->GetStringsThatBeginWith(kStringTableItemPrefix, pairs);
    std::vector<StringT<>> texts;
    for (unsigned long i = 0; i < pairs.GetCount(); ++i) {
        // The number after "ITEM."; numbers outside 0 to kMaxStringTableItems - 1 are skipped,
        // gaps become empty texts and a later pair with the same number wins: ITEM.0 and ITEM.2
        // give three items, item 1 empty.
        long const n = pairs.GetAt(i).GetFirst().GetSubString(sizeof(kStringTableItemPrefix) - 1).ToInt();
        // A negative number would name a place before the list.
        if (n < 0 || n >= kMaxStringTableItems)
            continue;
        if (texts.size() < static_cast<std::size_t>(n) + 1)
            texts.resize(static_cast<std::size_t>(n) + 1);
        texts[static_cast<std::size_t>(n)] = pairs.GetAt(i).GetSecond();
    }
    // During the bulk update SetItemCount and SetItemData skip their width and size work, done
    // once below.
    mBulkUpdate = true;
    SetItemCount(static_cast<unsigned long>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i)
        SetItemData(static_cast<unsigned long>(i), texts[i]);
    mBulkUpdate = false;
    UpdateExtent();
    UpdateMaxItemWidth();
    FollowItemsWithHeight();
    return Result::OK;
}

}  // namespace TQ
