/*
 * Shows a menu descriptor as a popup list of rows, built on a checked list box. Each item's check,
 * enabled state, hot-key text and width are copied into row controls, which are measured using the
 * last row control as a sample. Choosing a leaf item sends its command synchronously to a
 * notification receiver: the queue's posting receiver if one was set, otherwise the nearest
 * ancestor that is not a popup. Parent items open child popups that share the parent's item as
 * their menu, linked through mOpenSubmenu and the parent chain. Pointer-driven opening and
 * switching waits for an idle-timed delay. A menu closes its whole chain through SelfDestruct on
 * focus loss, Escape or activation, and MoveFocusInsideChain marks focus moves within the chain so
 * they do not trigger that closing.
 */
#include "TQFramework/Controls/PopupMenu.h"

#include <algorithm>
#include <cmath>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/ControlBase/LayoutDescriptor.h"
#include "TQFramework/Controls/MenuItemDescriptor.h"
#include "TQFramework/Controls/MenuItemState.h"
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Renderer/MeasurementRenderer.h"
#include "TQFramework/System/KeyUtils.h"
#include "TQFramework/System/MenuActivationParam.h"
#include "TQFramework/System/VirtualKeyCodes.h"

namespace TQ {

namespace {

// The check box's looks: none, the check mark, the check mark under the pointer.
constexpr unsigned long kCheckLookNone = 0;
constexpr unsigned long kCheckLookChecked = 7;
constexpr unsigned long kCheckLookCheckedHover = 8;

// Gives 0 when there is no application. The value is cut to 32 bits so that ProcessIdle's unsigned
// subtraction still gives the elapsed time across a wrap: start 0xFFFFFF00 and now 0x100 give
// 0x200.
std::uint32_t NowMSecs()
{
    LFrameworkApp* const app = GetTheApp();
    return app ? static_cast<std::uint32_t>(app->GetSystemTimeMSecs()) : 0;
}

// Returns 0 when there is no application, no measurement renderer or no text. Otherwise it returns
// the width of the text's bounding box in the given font, which GetItemWidth adds up per item.
double TextWidth(StringT<> const& text, ConstRCPtr<LFont> const& font)
{
    LFrameworkApp* const app = GetTheApp();
    ConstRCPtr<LMeasurementRenderer> const measurer =
        !app ? ConstRCPtr<LMeasurementRenderer>() : app->GetMeasurementRenderer();
    if (!measurer || text.IsEmpty())
        return 0.0;
    return measurer->GetTextBoundingBox(text, font).width;
}

}  // namespace

LPopupMenu::~LPopupMenu() = default;

// ---- Creation ----

TQResult LPopupMenu::Initialize()
{
    // The rows are made during the list box's initialisation and wired to this handler.
    mHandler = LNotificationHandler<LPopupMenu>::Create(this);
    // AddItemControl registers each new row with mHandler, so the handler has to exist before the
    // base creates the rows here.
    if (Result::Failed(LCheckedListBox::Initialize()))
        return Result::Fail;
    // Runs after the base initialisation because it reads the skin's layout, the current size and
    // the item height that the base has set up.
    InitializeMeasurements();
    SetIsIndependentlyFocusable(true);
    SetMenuMode(true);
    // Mouse events pass through the check box to the row beneath it, so a click on the check mark
    // counts as a click on the item.
    SetCheckBoxIsTransparentToMouse(true);
    // The result is ignored, so a control with no string table, or with one that yields no menu,
    // still initialises; its items can be set later with SetMenuDescriptor.
    ParseStringTable();
    return Result::OK;
}

// The base result is returned even when it failed, but the popup is still made unclipped and
// hidden. It is then measured again, because a new skin can change the sizes.
TQResult LPopupMenu::InitializeSkin()
{
    TQResult const result = LCheckedListBox::InitializeSkin();
    SetClipsToParent(false);
    SetVisible(false);
    InitializeMeasurements();
    return result;
}

// For dimension 0 (width) and dimension 1 (height), a layout whose minimum has no absolute part
// gets a minimum equal to the current truncated width, or to one item height. For example, a width
// of 183.7 gives a minimum of 183. Nothing changes when there is no skin or layout.
void LPopupMenu::InitializeMeasurements()
{
    ConstRCPtr<LControlDescriptor> const& skin = GetControlDescriptor();
    ConstRCPtr<LLayoutDescriptor> const layout =
        !skin ? ConstRCPtr<LLayoutDescriptor>() : ConstRCPtr<LLayoutDescriptor>(skin->GetLayoutDescriptor());
    for (int dimension = 0; dimension < 2 && !!layout; ++dimension) {
        if (layout->minSize[dimension].absolute != 0)
            continue;
        LayoutMinMaxSize minimum, maximum;
        GetMinMaxSize(dimension, minimum, maximum);
        minimum.relative = 0.0f;
        minimum.absolute = dimension == 0 ? std::trunc(GetSize().width) : GetItemHeight();
        SetMinMaxSize(dimension, minimum, maximum);
    }
    // -1 marks the base width as unmeasured, so the next UpdateMenu that has a row calls
    // MeasureExtraWidth.
    SetItemBaseWidth(-1);
}

TQResult LPopupMenu::ParseStringTable()
{
    ConstRCPtr<LStringTable> const table = GetStringTable();
    // Returns 1 and leaves any current menu in place when there is no table.
    if (!table)
        return 1;
    LMenuDescriptor::DefinitionStrings entries;
    table->GetStrings(entries);
    // A parse that yields no descriptor makes SetMenuDescriptor return InvalidArgument.
    return SetMenuDescriptor(ConstRCPtr<LMenuDescriptor>(LMenuDescriptor::ParseMenuDefinitionStrings(entries)));
}

TQResult LPopupMenu::SetSkin(ConstRCPtr<LControlDescriptor> const& descriptor)
{
    TQResult const result = LCheckedListBox::SetSkin(descriptor);
    // The rows are rebuilt only after a successful skin change on a menu that already has items,
    // because the new skin may change row sizes and fonts; the stale selection is dropped first.
    if (!Result::Failed(result) && !!mMenu) {
        ClearSelection();
        UpdateMenu();
    }
    return result;
}

NotificationHandlerResultCode LPopupMenu::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                             ConstRCPtr<LNotification> const& notification)
{
    // This popup's own handler, which receives the rows' hover notifications, is asked first; the
    // base sees only what that handler leaves unhandled.
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LCheckedListBox::HandleNotification(distributor, notification);
}

TQResult LPopupMenu::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                 NotificationIDText id)
{
    // The id is removed from this popup's handler as well as from the base, so neither keeps
    // delivering it.
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LCheckedListBox::ForceUnregisterNotification(distributor, id);
}

// ---- The menu ----

RCPtr<LMenuItemDescriptor> LPopupMenu::ItemAt(unsigned long item) const
{
    // Returns null when no menu is installed; for an out-of-range index the result is whatever
    // GetItemAt gives.
    return !mMenu ? RCPtr<LMenuItemDescriptor>() : mMenu->GetItemAt(item);
}

TQResult LPopupMenu::SetMenuDescriptor(ConstRCPtr<LMenuDescriptor> const& menu)
{
    if (!menu)
        return Result::InvalidArgument;
    // Any open sub-menu was built from the old items, so it is closed before the new menu is
    // installed. The popup keeps menu->Clone(), not the caller's descriptor.
    RemoveSubmenu();
    return InstallMenu(menu->Clone());
}

TQResult LPopupMenu::InstallMenu(RCPtr<LMenuDescriptor> const& menu)
{
    mMenu = menu;
    // Hot-key texts are filled in before UpdateMenu so that the measured item widths already
    // include them.
    UpdateHotKeyText(mMenu);
    return UpdateMenu();
}

// A sub-menu uses the parent's item itself as its whole menu, without cloning it, so state set
// here lands in the same descriptor tree the parent holds.
TQResult LPopupMenu::SetMenuDescriptorFromParent(unsigned long item)
{
    RCPtr<LPopupMenu> const parent = GetParentMenu();
    RCPtr<LMenuItemDescriptor> const source = !parent ? RCPtr<LMenuItemDescriptor>() : parent->ItemAt(item);
    if (!source || !source->IsParent())
        return Result::InvalidArgument;
    // Fails with InvalidArgument when there is no parent popup or when the item is not a parent
    // item.
    return InstallMenu(RCPtr<LMenuDescriptor>(source));
}

TQResult LPopupMenu::GetMenuItemState(unsigned long item, MenuItemState& state) const
{
    if (!mMenu) {
        // The state is cleared so that a caller reading it after a failure sees no leftover
        // fields.
        state.Clear();
        return Result::InvalidArgument;
    }
    return mMenu->GetMenuItemState(item, state);
}

TQResult LPopupMenu::SetMenuItemState(unsigned long item, MenuItemState const& state)
{
    RCPtr<LMenuItemDescriptor> const descriptor = ItemAt(item);
    if (!descriptor)
        return Result::InvalidArgument;
    MenuItemState current;
    // mMenu cannot be null here, because ItemAt returned a descriptor.
    mMenu->GetMenuItemState(item, current);
    // Returns 1 and leaves the row untouched when nothing changes; CallCommandUpdater's final
    // refresh relies on this.
    if (current == state)
        return 1;
    descriptor->SetEnabled(state.enabled);
    descriptor->SetChecked(state.checked);
    // The list box's check mark is taken back from the descriptor after setting it, so the row
    // shows what the descriptor holds.
    SetChecked(item, descriptor->IsChecked());
    // The whole menu is rebuilt only when the text changes, because only the text can change
    // widths; otherwise just this item's row is refreshed.
    if (descriptor->GetText() != state.text) {
        descriptor->SetText(state.text);
        UpdateMenu();
    }
    UpdateItemControlState(item);
    return Result::OK;
}

// ---- Rows ----

RCPtr<LMenuListBoxItem> LPopupMenu::GetMenuListBoxItemControlAt(unsigned long row) const
{
    // Returns null when the row at this index is not a menu row.
    return RCPtr<LMenuListBoxItem>::Downcast(RCPtr<LListBoxItem>(GetListBoxItemControlAt(row)));
}

TQResult LPopupMenu::UpdateMenu()
{
    if (!mMenu)
        return Result::OK;
    unsigned long const count = mMenu->GetItemCount();
    // The last existing row control serves as a measuring sample. Without any row control, 1 is
    // returned and nothing is measured.
    SetItemCount(count);
    RCPtr<LMenuListBoxItem> const last =
        GetItemControlCount() == 0 ? RCPtr<LMenuListBoxItem>() : GetMenuListBoxItemControlAt(GetItemControlCount() - 1);
    if (!last)
        return 1;
    // The base width is measured once after each reset to -1. The separator height is measured on
    // every rebuild.
    if (GetItemBaseWidth() < 0)
        MeasureExtraWidth(*last);
    // This temporarily turns the sample row into an empty separator; the refresh at the end of
    // this method shows every row from the menu again.
    MeasureSeparatorHeight(*last);

    mSeparatorCount = 0;
    int widest = 0;
    for (unsigned long i = 0; i < count; ++i) {
        RCPtr<LMenuItemDescriptor> const item = ItemAt(i);
        SetListBoxItemState(i, ItemData(item), 0.0, item->IsParent(), item->IsSeparator());
        SetChecked(i, item->IsChecked());
        mSeparatorCount += item->IsSeparator() ? 1 : 0;
        // Only items that currently have a row control get a negative-free index here; other items
        // are counted and measured but no rect is recalculated for them.
        if (long const row = GetItemControlIndexForItem(i); row >= 0)
            GetListBoxItemControlAt(static_cast<unsigned long>(row))->CalculateControlRect();
        widest = std::max(widest, GetItemWidth(i));
    }
    SetMaxItemWidth(widest);
    // The menu is as wide as its widest item plus the truncated corner width. For example, widest
    // 140 and corner 6.4 give 146.
    SetWidth(widest + std::trunc(GetCurrentCornerSize().width));
    FollowItemsWithHeight();
    // This runs last, so every row shown from the top line matches the menu, including the sample
    // row changed above.
    UpdateItemControlStateRange(GetTopLineIndex());
    return Result::OK;
}

// The base width covers everything in a row except its two texts: the space right of the hot-key
// label, the check box's right edge and a margin. For example, a row 200 wide, a label ending at
// 170 and a box ending at 22 give 30 + 22 + kExtraWidthMargin.
void LPopupMenu::MeasureExtraWidth(LMenuListBoxItem& row)
{
    double const width = row.GetSize().width;
    RCPtr<LLabel> const label = row.GetHotKeyLabel();
    RCPtr<LButton> const box = row.GetCheckBox();
    double const besideKeys = !label ? 0.0 : std::trunc(width - label->GetRect().GetRight());
    double const boxRight = !box ? 0.0 : std::trunc(box->GetRect().GetRight());
    SetItemBaseWidth(static_cast<int>(besideKeys + boxRight) + kExtraWidthMargin);
}

void LPopupMenu::MeasureSeparatorHeight(LMenuListBoxItem& row)
{
    row.SetIsSeparator(true);
    row.SetControlText(StringT<>(), true);
    row.CalculateControlRect();
    // The row's truncated height as a separator becomes the height used for every separator in
    // GetItemsExtentHeight.
    mSeparatorHeight = static_cast<int>(std::trunc(row.GetSize().height));
    row.SetIsSeparator(false);
}

// Every item is measured with the fonts of the last row control and its hot-key label, not with
// its own row. Returns 0 when the item or that row is missing.
int LPopupMenu::GetItemWidth(unsigned long item) const
{
    RCPtr<LMenuItemDescriptor> const descriptor = ItemAt(item);
    RCPtr<LMenuListBoxItem> const last =
        GetItemControlCount() == 0 ? RCPtr<LMenuListBoxItem>() : GetMenuListBoxItemControlAt(GetItemControlCount() - 1);
    if (!descriptor || !last)
        return 0;
    RCPtr<LLabel> const label = last->GetHotKeyLabel();
    double const texts = TextWidth(descriptor->GetText(), last->GetFont()) +
                         (!label ? 0.0 : TextWidth(descriptor->GetHotKeyText(), label->GetFont()));
    // The item text and hot-key text widths are added, rounded, and the base width is added. For
    // example, 84.4 + 30.3 = 114.7 rounds to 115, and with a base of 52 that gives 167.
    return static_cast<int>(std::lround(texts)) + GetItemBaseWidth();
}

int LPopupMenu::GetItemsExtentHeight() const
{
    long const count = static_cast<long>(GetItemCount());
    // Separators count at the separator height and all other items at the item height. For
    // example, 10 items with 2 separators, separator height 5 and item height 20 give 10 + 160 =
    // 170.
    return mSeparatorCount * mSeparatorHeight + static_cast<int>(count - mSeparatorCount) * GetItemHeight();
}

bool LPopupMenu::CanItemActivate(unsigned long item) const
{
    RCPtr<LMenuItemDescriptor> const descriptor = ItemAt(item);
    // Only enabled items that are not separators can be chosen by click, by SelectFirstItem or by
    // keyboard activation.
    return !!descriptor && descriptor->IsEnabled() && !descriptor->IsSeparator();
}

// Left empty: checked and enabled states live in mMenu's descriptors, so the list box's swaps move
// nothing here.
void LPopupMenu::SwapItemStates(unsigned long, unsigned long) {}

TQResult LPopupMenu::AddItemControl()
{
    TQResult const result = LCheckedListBox::AddItemControl();
    if (Result::Failed(result))
        return result;
    // The row just added is the last one; its hover changes drive the status-bar help text in
    // OnMenuItemHoverConditionChanged.
    RCPtr<LListBoxItem> const row = GetListBoxItemControlAt(GetItemControlCount() - 1);
    TQ_CHECK_RESULT(mHandler->RegisterForNotification(&LPopupMenu::OnMenuItemHoverConditionChanged,
                                                      RCPtr<LNotificationDistributor>(row),
                                                      ControlNotifications::kHoverConditionChange, 0));
    return result;
}

TQResult LPopupMenu::UpdateItemControlState(unsigned long item)
{
    // Returns 1 when the item has no row control, that is, when it is scrolled out of view.
    long const rowIndex = GetItemControlIndexForItem(item);
    RCPtr<LMenuListBoxItem> const row =
        rowIndex < 0 ? RCPtr<LMenuListBoxItem>() : GetMenuListBoxItemControlAt(static_cast<unsigned long>(rowIndex));
    if (!row)
        return 1;
    RCPtr<LMenuItemDescriptor> const descriptor = item < GetItemCount() ? ItemAt(item) : RCPtr<LMenuItemDescriptor>();
    // A row past the end of the menu is blanked: no hot-key text, disabled, with look 0.
    if (!descriptor) {
        row->SetHotKeyText(StringT<>());
        row->SetEnabled(false);
        row->SetActiveLook(0, true);
    } else {
        row->SetHotKeyText(descriptor->GetHotKeyText());
        // The hot-key text and the separator flag are set before the base update so that the base
        // works with them. The enabled state and the check look are set after it, so they are
        // applied last.
        row->SetIsSeparator(descriptor->IsSeparator());
    }
    TQResult const result = LCheckedListBox::UpdateItemControlState(item);
    RCPtr<LButton> const box = row->GetCheckBox();
    unsigned long checkLook = kCheckLookNone;
    if (!!descriptor) {
        row->SetEnabled(descriptor->IsEnabled());
        // A checked item shows the hover look while the pointer is over its row, and an unchecked
        // one shows no mark. A look is only applied when the box has it.
        if (descriptor->IsChecked())
            checkLook = row->IsMouseOver() ? kCheckLookCheckedHover : kCheckLookChecked;
    }
    if (!!box && box->HasLookAt(checkLook))
        box->SetActiveLook(checkLook, true);
    // The hot-key label takes the text foreground part of the row's current look, so both texts on
    // the row get the same foreground.
    if (RCPtr<LLook> const& look = row->GetLook(-1); !!look && !!look->GetTextForegroundPart())
        row->SetHotKeyLabelTextForegroundPart(look->GetTextForegroundPart());
    return result;
}

// ---- Hot-key texts ----

TQResult LPopupMenu::UpdateHotKeyText(RCPtr<LMenuDescriptor> const& menu)
{
    // Fails without a menu or receiver. Hot keys are looked up in three places in order: the
    // receiver control's local keys, a root window's global keys, and the application's global
    // keys.
    RCPtr<LNotificationReceiver> const receiver = GetNotificationReceiver();
    if (!menu || !receiver)
        return Result::Fail;
    RCPtr<LRootWindow> const window = GetRootWindow();
    RCPtr<LControl> control;
    RCPtr<LGlobalHotKeyManager> windowKeys;
    // Without an explicit queue, the receiver is an ancestor control, so its local keys and its
    // root window's keys apply. With a queue, the window keys apply only when the queue is this
    // popup's root window, and no local keys apply.
    if (!mReceiver) {
        control = RCPtr<LControl>::Downcast(receiver);
        RCPtr<LRootWindow> const controlWindow = !control ? RCPtr<LRootWindow>() : control->GetRootWindow();
        if (!!controlWindow)
            windowKeys = controlWindow->GetTheGlobalHotKeyManager();
    } else if (!window) {
        return Result::Fail;
    } else if (mReceiverQueue == static_cast<LNotificationQueue const*>(window.Get())) {
        windowKeys = window->GetTheGlobalHotKeyManager();
    }
    LFrameworkApp* const app = GetTheApp();
    RCPtr<LGlobalHotKeyManager> const appKeys = !app ? RCPtr<LGlobalHotKeyManager>() : app->GetTheGlobalHotKeyManager();
    auto const lookUp = [&](StringT<> const& command) -> StringT<> {
        if (!!control && control->GetLocalHotKeys().HasHotKeys(command))
            return CKeyUtils::KeyCodeToFriendlyString(control->GetLocalHotKeys().GetHotKeyFor(command));
        if (!!windowKeys && windowKeys->HasHotKeys(command))
            return CKeyUtils::KeyCodeToFriendlyString(windowKeys->GetHotKeyFor(command));
        if (!!appKeys && appKeys->HasHotKeys(command))
            return CKeyUtils::KeyCodeToFriendlyString(appKeys->GetHotKeyFor(command));
        return StringT<>();
    };
    auto const fill = [&](auto const& self, LMenuDescriptor& level) -> void {
        // The fill recurses into parent items. It fills only items that have a command and no
        // hot-key text yet, so texts set earlier, by the definition or by an earlier fill, are
        // kept.
        for (unsigned long i = 0; i < level.GetItemCount(); ++i) {
            RCPtr<LMenuItemDescriptor> const& item = level.GetItemAt(i);
            if (item->IsParent())
                self(self, *item);
            else if (item->GetHotKeyText().IsEmpty() && !item->GetCommand().IsEmpty())
                item->SetHotKeyText(lookUp(item->GetCommand()));
        }
    };
    // The lambda passes itself as its first argument because a lambda cannot name itself for
    // recursion.
    fill(fill, *menu);
    return Result::OK;
}

// ---- Receiver and updater ----

TQResult LPopupMenu::SetNotificationQueue(RCPtr<LNotificationQueue> const& queue)
{
    if (!queue)
        return Result::InvalidArgument;
    // The queue can be set only once; a second call fails and keeps the first receiver.
    if (!!mReceiver)
        return Result::Fail;
    mReceiver = RCPtr<LNotificationReceiver>(queue->GetPostingReceiver());
    // The queue is kept only as a raw pointer, for the identity comparison in UpdateHotKeyText.
    mReceiverQueue = queue.Get();
    if (!!mMenu) {
        // The lookup places change with the receiver, so empty hot-key texts are filled again and
        // the widths are remeasured.
        UpdateHotKeyText(mMenu);
        UpdateMenu();
    }
    return Result::OK;
}

RCPtr<LNotificationReceiver> LPopupMenu::GetNotificationReceiver() const
{
    if (!!mReceiver)
        return mReceiver;
    // The nearest ancestor that is not a popup is returned, so a whole sub-menu chain delivers to
    // the same control as its top menu. The result is null when there is none.
    for (RCPtr<LControl> control = GetParent(); !!control; control = control->GetParent())
        if (!RCPtr<LPopupMenu>::Downcast(control))
            return RCPtr<LNotificationReceiver>(control);
    return RCPtr<LNotificationReceiver>();
}

TQResult LPopupMenu::AttachMenuItemUpdater(ConstRCPtr<LMenuItemUpdater> const& updater)
{
    // A null updater clears the attachment, so the next GetAttachedMenuItemUpdater falls back to
    // the owner's updater.
    mUpdater = updater;
    return Result::OK;
}

ConstRCPtr<LMenuItemUpdater> LPopupMenu::GetAttachedMenuItemUpdater()
{
    // The updater is fetched lazily from the receiving control and cached; it stays null when the
    // receiver is not a control.
    if (!mUpdater) {
        if (RCPtr<LControl> const owner = RCPtr<LControl>::Downcast(GetNotificationReceiver()); !!owner)
            mUpdater = ConstRCPtr<LMenuItemUpdater>(owner->GetOrCreateMenuItemUpdater());
    }
    return mUpdater;
}

void LPopupMenu::CallCommandUpdater()
{
    ConstRCPtr<LMenuItemUpdater> const updater = GetAttachedMenuItemUpdater();
    if (!updater || !mMenu)
        return;
    // Items run from last to first, skipping parent items and separators. Each item's current
    // state is handed to the updater, which may change it before SetMenuItemState applies it.
    ClearSelection();
    for (unsigned long i = mMenu->GetItemCount(); i > 0; --i) {
        RCPtr<LMenuItemDescriptor> const item = ItemAt(i - 1);
        if (item->IsParent() || item->IsSeparator())
            continue;
        MenuItemState state;
        mMenu->GetMenuItemState(i - 1, state);
        const_cast<LMenuItemUpdater&>(*updater).UpdateMenuItemState(ConstRCPtr<LMenuDescriptor>(mMenu), i - 1,
                                                                    item->GetCommand(), state);
        SetMenuItemState(i - 1, state);
    }
    // An item may have been changed in the menu itself meanwhile, by another view of it (the
    // system menu bar's mirror); an equal state leaves its row as it was, so every row is shown
    // again from the menu.
    UpdateItemControlStateRange(GetTopLineIndex());
}

// ---- Showing and closing ----

TQResult LPopupMenu::Show()
{
    RCPtr<LRootWindow> const window = GetRootWindow();
    if (!!window) {
        // The top-left corner goes at the pointer, clamped into the root window. For example,
        // pointer x 900, width 200 and room 1000 give 800, and a result below 0 becomes 0. Without
        // a root window the popup stays where it is.
        PointT<long> const mouse = window->GetMousePosition();
        SizeT<long> const rootSize = window->GetSize();
        RCPtr<LControl> const parent = GetParent();
        PointT<double> offset;
        if (!!parent) {
            PointT<double> const origin = parent->GetPositionRootCoordinates();
            RectT<double> const client = parent->GetClientRect(-1);
            // The window position is turned into the parent's client coordinates: subtract the
            // parent's truncated root origin less its client left, plus its scroll offset.
            offset.x = std::trunc(origin.x) - client.GetLeft() + parent->GetClientScrollOffset().x;
            offset.y = std::trunc(origin.y) - client.GetTop() + parent->GetClientScrollOffset().y;
        }
        long const wanted[2] = {mouse.x, mouse.y};
        long const room[2] = {rootSize.width, rootSize.height};
        long const size[2] = {static_cast<long>(std::trunc(GetSize().width)), static_cast<long>(std::trunc(GetSize().height))};
        double const shift[2] = {offset.x, offset.y};
        for (int dimension = 0; dimension < 2; ++dimension) {
            long value = wanted[dimension];
            if (value + size[dimension] > room[dimension])
                value = room[dimension] - size[dimension];
            value = std::max(value, 0L);
            LayoutPosition position;
            LayoutSize layoutSize;
            GetLayout(dimension, position, layoutSize);
            position.absolute = value - shift[dimension];
            position.relative = 0.0f;
            position.docked = true;
            SetLayout(dimension, position, layoutSize);
        }
    }
    SetVisible(true);
    if (!HasFocus())
        SetFocus(true);
    return Result::OK;
}

void LPopupMenu::SelfDestruct()
{
    // Holds a reference so the popup survives the parent's removal. Every menu in the chain is
    // flagged, but only the top one does the closing.
    RCPtr<LControl> const self(this);
    mSelfDestructInProgress = true;
    if (RCPtr<LPopupMenu> const parent = GetParentMenu(); !!parent) {
        parent->SelfDestruct();
        return;
    }
    // The top menu stops the pending delay, closes its sub-menus and asks its parent to detach it
    // later rather than at once.
    CancelSubmenuDelay();
    RemoveSubmenu();
    if (RCPtr<LControl> const parent = GetParent(); !!parent)
        parent->MarkChildForUnparenting(self);
}

TQResult LPopupMenu::SetFocus(bool first)
{
    // Only a shown menu that holds the focus itself closes: while a popup or its sub-menu is
    // built, their parts hand the focus up to it.
    if (IsInitialized() && IsVisible(kScopeSelf) && HasFocus() && !mClosingSubmenu && CanSelfDestruct())
        SelfDestruct();
    // The flag is cleared after the check, so the exemption made by RemoveSubmenu covers only the
    // focus change made while it runs.
    mClosingSubmenu = false;
    return LCheckedListBox::SetFocus(first);
}

void LPopupMenu::ProcessConditionChange(RCPtr<LConditionsParam> const& conditions)
{
    LCheckedListBox::ProcessConditionChange(conditions);
    bool const focusChanged = conditions->IsKeyboardFocusChanged() || conditions->ContainsKeyboardFocusChanged();
    // Only a top-level, shown menu closes when focus leaves it and everything inside it. Moves
    // made through MoveFocusInsideChain do not count.
    if (focusChanged && !mFocusMovingInside && !HasParentMenu() && !HasOrContainsFocus() && IsVisible(kScopeSelf) && CanSelfDestruct())
        SelfDestruct();
    if (conditions->IsBecomingVisible())
        CallCommandUpdater();
    if (conditions->IsBecomingInvisible() && !HasParentMenu())
        RemoveSubmenu();
}

// The child and the event are ignored, and success is reported.
TQResult LPopupMenu::OnNonFocusableChildMouseDown(ConstRCPtr<LControl> const&)
{
    return Result::OK;
}

// ---- Activation ----

void LPopupMenu::ProcessLeftMouseUp(RCPtr<LMouseButtonParam> const& record)
{
    long const item = GetItemIndexFromPoint(record->GetPoint());
    // The item under the release point is selected first, if it can be chosen, so the base's
    // handling of the release works with that item.
    if (item >= 0 && item != GetSelectedIndex() && CanItemActivate(static_cast<unsigned long>(item)))
        SetSelected(item, -1, true);
    LCheckedListBox::ProcessLeftMouseUp(record);
}

void LPopupMenu::ProcessItemActivate()
{
    long const selected = GetSelectedIndex();
    RCPtr<LMenuItemDescriptor> const item = selected < 0 ? RCPtr<LMenuItemDescriptor>() : ItemAt(static_cast<unsigned long>(selected));
    if (!item)
        return;
    // A leaf item is activated. A parent item opens its sub-menu only if that sub-menu is not
    // already open, and then the first choosable item in the sub-menu is selected.
    if (!item->IsParent()) {
        ItemActivated(item);
    } else if (mOpenSubmenuItem.Get() != item.Get() && CreateSubmenu(static_cast<unsigned long>(selected)) == Result::OK &&
               !!mOpenSubmenu) {
        mOpenSubmenu->SelectFirstItem();
    }
}

void LPopupMenu::SelectFirstItem()
{
    // Selects the first item that can be chosen. When no item qualifies, the selection is left as
    // it was.
    for (unsigned long i = 0; i < GetItemCount(); ++i) {
        if (CanItemActivate(i)) {
            SetSelected(static_cast<long>(i), -1, true);
            return;
        }
    }
}

void LPopupMenu::GiveFocusBackFromMenuBar()
{
    // Only the nearest menu-bar ancestor is used. Focus goes back to the control it remembers only
    // while that control is still in a window.
    for (RCPtr<LControl> control = GetParent(); !!control; control = control->GetParent()) {
        if (IMenuBar* const bar = dynamic_cast<IMenuBar*>(control.Get())) {
            RCPtr<LControl> const previous = bar->GetPreviouslyFocusedControl();
            if (!!previous && !!previous->GetRootWindow())
                previous->SetFocus(true);
            return;
        }
    }
}

void LPopupMenu::ItemActivated(RCPtr<LMenuItemDescriptor> const& item)
{
    // Holds a reference because the notification, the synchronous command and the closing may
    // detach this popup.
    RCPtr<LControl> const self(this);
    GiveFocusBackFromMenuBar();
    if (CanSelfDestruct())
        SetVisible(false);
    if (RCPtr<LNotificationReceiver> const receiver = GetNotificationReceiver(); !!receiver) {
        // Clients are notified and the command is sent only when there is a receiver. The
        // parameter carries the menu and the selected index, and the popup is hidden before the
        // send.
        DeliverNotificationAllClients(LNotification::Create(ListBoxNotifications::kItemActivated));
        RCPtr<LMenuActivationParam> const param = LMenuActivationParam::Create(
            ConstRCPtr<LMenuDescriptor>(mMenu), static_cast<unsigned long>(GetSelectedIndex()));
        SendSynchronous(receiver, item->GetCommand(), RCPtr<LRefCountedObject>(param));
    }
    if (CanSelfDestruct())
        SelfDestruct();
}

// ---- Keys ----

TQResult LPopupMenu::ProcessKey(RCPtr<LKeyParam> const& param)
{
    KeyCode const& key = param->GetKey();
    // Each key matches only with modifier value 0. Left in a sub-menu makes the parent close it;
    // in a top menu, Left is consumed and does nothing.
    if (key == KeyCode(VirtualKeys::kLeft, 0)) {
        if (RCPtr<LPopupMenu> const parent = GetParentMenu(); !!parent)
            parent->RemoveSubmenu();
        return Result::OK;
    }
    if (key == KeyCode(VirtualKeys::kRight, 0)) {
        long const selected = GetSelectedIndex();
        RCPtr<LMenuItemDescriptor> const item = selected < 0 ? RCPtr<LMenuItemDescriptor>() : ItemAt(static_cast<unsigned long>(selected));
        // Right opens the selected parent item's sub-menu, recreating it even when it is already
        // open.
        if (!!item && item->IsParent() && CreateSubmenu(static_cast<unsigned long>(selected)) == Result::OK &&
            !!mOpenSubmenu)
            mOpenSubmenu->SelectFirstItem();
        return Result::OK;
    }
    if (key == KeyCode(VirtualKeys::kEscape, 0)) {
        if (CanSelfDestruct()) {
            SelfDestruct();
        } else if (dynamic_cast<IMenuBarTitle*>(GetParent().Get())) {
            // A menu-bar title's popup is closed as choosing an item closes it: the focus goes
            // back first, so that the title does not take it while its popup is still open
            // (and take the next press on it for the one that closes it).
            RCPtr<LControl> const self(this);
            GiveFocusBackFromMenuBar();
            SetVisible(false);
        }
        return Result::OK;
    }
    return LCheckedListBox::ProcessKey(param);
}

// ---- Sub-menus ----

RCPtr<LPopupMenu> LPopupMenu::GetParentMenu() const
{
    return RCPtr<LPopupMenu>::Downcast(GetParent());
}

bool LPopupMenu::IsSubOrParentMenu(RCPtr<LPopupMenu> const& popup) const
{
    if (!popup)
        return false;
    // Searches down the open sub-menu chain and then up the parent chain. The popup itself, and
    // any popup outside its chain, gives false.
    for (RCPtr<LPopupMenu> sub = mOpenSubmenu; !!sub; sub = sub->mOpenSubmenu)
        if (sub.Get() == popup.Get())
            return true;
    for (RCPtr<LPopupMenu> parent = GetParentMenu(); !!parent; parent = parent->GetParentMenu())
        if (parent.Get() == popup.Get())
            return true;
    return false;
}

TQResult LPopupMenu::CreateSubmenu(unsigned long item)
{
    RCPtr<LMenuItemDescriptor> const descriptor = ItemAt(item);
    if (!descriptor || !descriptor->IsParent())
        return Result::InvalidArgument;
    // Fails when there is no application, factory, skin or layout. The new popup gets a copy of
    // this skin with a cloned layout, so placing it does not move this menu's layout.
    RemoveSubmenu();
    LFrameworkApp* const app = GetTheApp();
    ConstRCPtr<LControlDescriptor> const& own = GetControlDescriptor();
    if (!app || !app->GetControlFactory() || !own || !own->GetLayoutDescriptor())
        return Result::Fail;
    LControlFactory const& factory = *app->GetControlFactory();
    ConstRCPtr<LControlDescriptor> const descriptorCopy =
        factory.GetControlDescriptorWithLayout(own, own->GetLayoutDescriptor()->Clone(), StringT<>(SUBMENU_NAME));
    // Children already marked for detaching, such as a sub-menu closed by RemoveSubmenu, are
    // processed before the new child is added.
    ProcessChildrenMarkedForUnparenting();
    RCPtr<LPopupMenu> const submenu =
        RCPtr<LPopupMenu>::Downcast(factory.CreateControl(descriptorCopy, RCPtr<LControl>(this)));
    if (!submenu)
        return Result::Fail;
    mOpenSubmenu = submenu;
    mOpenSubmenuItem = RCPtr<LMenuDescriptor>(descriptor);
    submenu->mReceiver = mReceiver;
    submenu->mReceiverQueue = mReceiverQueue;
    // The sub-menu inherits the receiver, queue and self-destruct permission so that it delivers
    // and closes like this menu.
    submenu->mAllowSelfDestruct = mAllowSelfDestruct;
    submenu->SetMenuDescriptorFromParent(item);
    // Placement comes after the menu is installed, because installing sets the sub-menu's width
    // and height, which placement uses.
    PlaceSubmenu(*submenu, item);
    submenu->AttachMenuItemUpdater(GetAttachedMenuItemUpdater());
    submenu->SetVisible(true);
    // Keys follow the deepest open menu: Left in it closes it, Escape the whole chain.
    if (!submenu->HasFocus())
        MoveFocusInsideChain([&] { submenu->SetFocus(true); });
    return Result::OK;
}

LPopupMenu& LPopupMenu::TopMenu()
{
    LPopupMenu* top = this;
    // Follows parent popups up to the chain's top. A top menu returns itself.
    for (RCPtr<LPopupMenu> parent = top->GetParentMenu(); !!parent; parent = top->GetParentMenu())
        top = parent.Get();
    return *top;
}

template <class Move>
void LPopupMenu::MoveFocusInsideChain(Move const& move)
{
    RCPtr<LPopupMenu> const top(&TopMenu());
    // The previous value is restored afterwards, so a nested move inside another move does not
    // clear the flag early.
    bool const moving = top->mFocusMovingInside;
    top->mFocusMovingInside = true;
    move();
    top->mFocusMovingInside = moving;
}

// Positions are relative to this menu, since the sub-menu is its child. For example, origin x 700,
// row right 150, width 200 and room 1000 give 1050 > 1000, so x becomes -200, which lands at 500
// and fits.
void LPopupMenu::PlaceSubmenu(LPopupMenu& submenu, unsigned long item) const
{
    RCPtr<LRootWindow> const window = GetRootWindow();
    SizeT<long> const room = !window ? SizeT<long>() : window->GetSize();
    PointT<double> const origin = GetPositionRootCoordinates();
    RectT<double> const row = GetItemRect(item);
    SizeT<double> const size = submenu.GetSize();

    double x = std::trunc(row.GetRight());
    if (x + size.width + origin.x > room.width) {
        x = -size.width;
        if (origin.x + x < 0)
            x = std::trunc(row.GetRight());
    }
    double y = std::trunc(row.GetTop());
    // A sub-menu overflowing the bottom is raised to end at the window's bottom. If that pushes it
    // above the window top, it is aligned with this menu's top.
    if (y + size.height + origin.y > room.height)
        y = room.height - (origin.y + size.height);
    if (origin.y + y < 0)
        y = 0;

    double const values[2] = {x, y};
    for (int dimension = 0; dimension < 2; ++dimension) {
        LayoutPosition position;
        LayoutSize layoutSize;
        submenu.GetLayout(dimension, position, layoutSize);
        position.relative = 0.0f;
        position.absolute = values[dimension];
        submenu.SetLayout(dimension, position, layoutSize);
    }
}

// Closes the chain from the deepest sub-menu upward. Each sub-menu is hidden as an in-chain focus
// move and is detached later. The delay and the remembered item are always cleared.
TQResult LPopupMenu::RemoveSubmenu()
{
    CancelSubmenuDelay();
    if (!!mOpenSubmenu) {
        RCPtr<LPopupMenu> const submenu = mOpenSubmenu;
        mClosingSubmenu = true;
        submenu->RemoveSubmenu();
        MoveFocusInsideChain([&] { submenu->SetVisible(false); });
        MarkChildForUnparenting(RCPtr<LControl>(submenu));
        mOpenSubmenu.SetNull();
        mClosingSubmenu = false;
    }
    mOpenSubmenuItem.SetNull();
    return Result::OK;
}

void LPopupMenu::ProcessSelectionChanged()
{
    long const selected = GetSelectedIndex();
    RCPtr<LMenuItemDescriptor> const item =
        selected < 0 || !IsSelected(static_cast<unsigned long>(selected)) ? RCPtr<LMenuItemDescriptor>()
                                                                          : ItemAt(static_cast<unsigned long>(selected));
    if (!item)
        return;
    // Tells the parent that the pointer is in this sub-menu, so the parent keeps its own item
    // selected and stops its switch timer.
    if (RCPtr<LPopupMenu> const parent = GetParentMenu(); !!parent)
        parent->OnSubmenuHover();
    if (item->IsParent()) {
        // Selecting the parent item whose sub-menu is open cancels a pending switch. Another
        // parent item starts the timer only when the pointer is over it, so keyboard selection
        // alone does not open it.
        if (mOpenSubmenuItem.Get() == item.Get())
            CancelSubmenuDelay();
        else if (IsPointerOverItem(static_cast<unsigned long>(selected)))
            StartSubmenuDelay();
    } else if (!!mOpenSubmenu) {
        // Moving to a leaf item while a sub-menu is open starts the timer, after which ProcessIdle
        // closes that sub-menu.
        StartSubmenuDelay();
    }
}

bool LPopupMenu::IsPointerOverItem(unsigned long item) const
{
    RCPtr<LRootWindow> const window = GetRootWindow();
    if (!window)
        return false;
    PointT<double> const origin = GetPositionRootCoordinates();
    PointT<long> const mouse = window->GetMousePosition();
    // The window's pointer position is turned into this popup's coordinates by subtracting the
    // floored root origin.
    PointT<long> const local(mouse.x - static_cast<long>(std::floor(origin.x)),
                             mouse.y - static_cast<long>(std::floor(origin.y)));
    return GetItemIndexFromPoint(local) == static_cast<long>(item);
}

void LPopupMenu::OnSubmenuHover()
{
    if (!mMenu || !mOpenSubmenuItem)
        return;
    // Reselects the item whose sub-menu is open only if it is not already selected, then stops any
    // pending switch.
    for (unsigned long i = 0; i < mMenu->GetItemCount(); ++i) {
        if (ItemAt(i).Get() == mOpenSubmenuItem.Get()) {
            if (GetSelectedIndex() != static_cast<long>(i) || !IsSelected(i))
                SetSelected(static_cast<long>(i), -1, true);
            break;
        }
    }
    CancelSubmenuDelay();
}

void LPopupMenu::StartSubmenuDelay()
{
    // Each call restarts the delay from now. Idle time is requested only on the first call, and
    // the flag keeps RequestIdle and ReleaseIdle in pairs.
    mSubmenuDelayStart = NowMSecs();
    if (!mSubmenuDelayRunning) {
        mSubmenuDelayRunning = true;
        RequestIdle();
    }
}

void LPopupMenu::CancelSubmenuDelay()
{
    if (!mSubmenuDelayRunning)
        return;
    mSubmenuDelayRunning = false;
    ReleaseIdle();
}

void LPopupMenu::ProcessIdle()
{
    LCheckedListBox::ProcessIdle();
    // Nothing happens until more than kSubmenuDelayMSecs have passed since the last restart.
    if (!mSubmenuDelayRunning || static_cast<std::uint32_t>(NowMSecs() - mSubmenuDelayStart) <= kSubmenuDelayMSecs)
        return;
    RCPtr<LControl> const self(this);
    // RemoveSubmenu also cancels the delay and releases idle time. Then the selected item, if it
    // is a parent item, gets a new sub-menu.
    RemoveSubmenu();
    long const selected = GetSelectedIndex();
    RCPtr<LMenuItemDescriptor> const item =
        selected < 0 || !IsSelected(static_cast<unsigned long>(selected)) ? RCPtr<LMenuItemDescriptor>()
                                                                          : ItemAt(static_cast<unsigned long>(selected));
    if (!!item && item->IsParent())
        CreateSubmenu(static_cast<unsigned long>(selected));
}

// ---- Pointer ----

void LPopupMenu::ProcessMouseMove(RCPtr<LPointWithModifiersParam> const& record)
{
    LCheckedListBox::ProcessMouseMove(record);
    PointT<double> const point = record->GetPoint();
    // Only when a left-button drag leaves the popup's bounds is the drag handed over.
    bool const outside = point.x < 0 || point.y < 0 || point.x >= GetSize().width || point.y >= GetSize().height;
    if (outside && IsLeftMouseDragging())
        HandOverDrag(PointT<long>(static_cast<long>(std::floor(point.x)), static_cast<long>(std::floor(point.y))));
}

void LPopupMenu::HandOverDrag(PointT<long> const&)
{
    // Uses the window's current pointer position, not the point passed in.
    RCPtr<LRootWindow> const window = GetRootWindow();
    if (!window)
        return;
    PointT<long> local;
    RCPtr<LControl> const under = window->GetControlFromPoint(window->GetMousePosition(), local, false);
    if (!under)
        return;
    // A menu-bar title under the pointer takes the left-button capture, so a drag can move between
    // bar titles.
    if (!!dynamic_cast<IMenuBarTitle*>(under.Get())) {
        under->SetMouseCapture(MouseButtons::Left, PointT<long>(0, 0));
        return;
    }
    for (RCPtr<LControl> control = under; !!control; control = control->GetParent()) {
        // Only the nearest popup ancestor is considered, and it takes the capture only when it
        // belongs to this popup's chain.
        if (RCPtr<LPopupMenu> const popup = RCPtr<LPopupMenu>::Downcast(control); !!popup) {
            if (IsSubOrParentMenu(popup))
                popup->SetMouseCapture(MouseButtons::Left, PointT<long>(0, 0));
            return;
        }
    }
}

NotificationHandlerResultCode LPopupMenu::OnMenuItemHoverConditionChanged(
    RCPtr<LNotificationDistributor> const& distributor, ConstRCPtr<LNotification> const& notification)
{
    RCPtr<LListBoxItem> const row = RCPtr<LListBoxItem>::Downcast(distributor);
    RCPtr<LConditionsParam> const conditions = RCPtr<LConditionsParam>::Downcast(notification->GetData());
    LFrameworkApp* const app = GetTheApp();
    if (!row || !conditions || !app)
        return kNotificationNotHandled;
    long const index = GetItemIndex(row);
    RCPtr<LMenuItemDescriptor> const item = index < 0 ? RCPtr<LMenuItemDescriptor>() : ItemAt(static_cast<unsigned long>(index));
    // Hovering onto an item with help text shows that text in the status bar, and leaving a row
    // restores the default text. Hovering onto an item without help text changes nothing.
    if (conditions->IsHoverIn() && !!item && !item->GetHelpText().IsEmpty())
        app->SetStatusText(item->GetHelpText(), 0);
    else if (conditions->IsHoverOut())
        app->SetDefaultStatusText(0);
    // Always reports the notification as unhandled, so the base and other handlers still process
    // hover changes.
    return kNotificationNotHandled;
}

}  // namespace TQ
