// The list box's mouse: presses on its rows, their hover and left-drag conditions passed on to
// the clients with the item each row shows, and menu mode, where the rows hand their capture
// to the list so that a drag over the rows selects and a release chooses.
#include <cmath>

#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Controls/ComboBox.h"
#include "TQFramework/Controls/ComboMenu.h"
#include "TQFramework/Controls/ListBox.h"
#include "TQFramework/Controls/ListBoxItemConditionsParam.h"

namespace TQ {

// ---- Rows ----

NotificationHandlerResultCode LListBox::OnItemMouseDown(RCPtr<LNotificationDistributor> const& distributor,
                                                        ConstRCPtr<LNotification> const& notification)
{
    RCPtr<LControl> const row = RCPtr<LControl>::Downcast(distributor);
    RCPtr<LMouseButtonParam> const press = RCPtr<LMouseButtonParam>::Downcast(notification->GetData());
    // In menu mode presses are left to the list's own move and release handlers, since rows pass
    // their capture to it. Only left presses select.
    if (mMenuMode || !row || !press || press->GetEventButton() != MouseButtons::Left)
        return kNotificationHandled;
    PointT<double> const offset = row->GetParentToChildOuterCoordOffset();
    // The point moves from row to list coordinates with a rounded offset, e.g. a press at (4, 7)
    // in a row at offset (0, 60) becomes (4, 67).
    PointT<long> const point(press->GetPoint().x + std::lround(offset.x), press->GetPoint().y + std::lround(offset.y));
    ProcessChildLeftClick(row, LMouseButtonParam::Create(press->GetEventButton(), point, press->GetModifiers(),
                                                         press->IsDoubleClick(), press->GetButtonState()));
    return kNotificationHandled;
}

void LListBox::ProcessChildLeftClick(RCPtr<LControl> const& row, RCPtr<LMouseButtonParam> const& record)
{
    // A row that shows no item is ignored.
    long const item = GetItemIndex(row);
    if (!IsItem(item))
        return;
    // Holds a counted reference so the list stays alive through the notifications sent below.
    RCPtr<LControl> const self(this);
    // Selects just this item exclusively. A double click also tells the clients.
    SetSelected(item, item, true);
    if (record->IsDoubleClick())
        DeliverNotificationAllClients(LNotification::Create(ListBoxNotifications::kItemDoubleClicked));
}

NotificationHandlerResultCode LListBox::OnItemLeftDragConditionChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                                       ConstRCPtr<LNotification> const& notification)
{
    SendItemConditions(distributor, notification, ListBoxNotifications::kItemLeftDragConditionChange);
    return kNotificationHandled;
}

NotificationHandlerResultCode LListBox::OnItemHoverConditionChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                                    ConstRCPtr<LNotification> const& notification)
{
    RCPtr<LListBoxItem> const row = RCPtr<LListBoxItem>::Downcast(distributor);
    RCPtr<LConditionsParam> const conditions = RCPtr<LConditionsParam>::Downcast(notification->GetData());
    // Rows disabled by themselves or an ancestor are ignored.
    if (!row || !conditions || !row->IsEnabled(kScopeWithAncestors))
        return kNotificationHandled;
    RCPtr<LControl> const self(this);
    long const item = GetItemIndex(row);
    // In menu mode the pointer entering a row that shows an item selects it, without changing the
    // anchor.
    if (mMenuMode && conditions->IsHoverIn() && item >= 0)
        SetSelected(item, -1, true);
    SendItemConditions(distributor, notification, ListBoxNotifications::kItemHoverConditionChange);
    return kNotificationHandled;
}

void LListBox::SendItemConditions(RCPtr<LNotificationDistributor> const& distributor,
                                  ConstRCPtr<LNotification> const& notification, char const* id)
{
    RCPtr<LListBoxItem> const row = RCPtr<LListBoxItem>::Downcast(distributor);
    RCPtr<LConditionsParam> const conditions = RCPtr<LConditionsParam>::Downcast(notification->GetData());
    if (!row || !conditions || !row->IsEnabled(kScopeWithAncestors))
        return;
    // The record carries the row's item index, its current look and whether the pointer is over
    // it, along with the original condition record's data.
    RCPtr<LItemConditionsParam> const record = LItemConditionsParam::Create(
        static_cast<int>(GetItemIndex(row)), static_cast<int>(row->GetActiveLookIndex()), row->IsMouseOver(),
        conditions->GetFormerConditions(), conditions->GetConditions(), conditions->GetDragStartPoint());
    DeliverNotificationAllClients(LNotification::Create(id, RCPtr<LRefCountedObject>(record.Get())));
}

void LListBox::RefreshHoverAfterScroll()
{
    RCPtr<LRootWindow> const window = GetRootWindow();
    if (!window)
        return;
    RCPtr<LControl> const under = window->GetMouseInControl();
    // Only a row of this list that shows an item is affected.
    if (!under || under->GetParent().Get() != this || GetItemIndex(under) < 0)
        return;
    // The row stays under the pointer while it shows another item. Without its hover, the
    // window's search for the control under the still pointer at the end of the scroll gives
    // the hover back to it, for the item it shows now.
    window->UpdateMouseInControl(RCPtr<LControl>());
}

// ---- Menu mode ----

void LListBox::ProcessMouseMove(RCPtr<LPointWithModifiersParam> const& record)
{
    // The base handles the move first; menu-mode selection follows only during a captured left
    // drag.
    LScrollView::ProcessMouseMove(record);
    if (!mMenuMode || !IsMouseCaptured() || !IsLeftMouseDragging())
        return;
    long const item = GetItemIndexFromPoint(record->GetPoint());
    // Over an item that cannot activate, the selection stays. Off every item, it is cleared.
    if (item >= 0 && CanItemActivate(static_cast<unsigned long>(item)))
        SetSelected(item, -1, true);
    else if (item < 0)
        ClearSelection();
}

void LListBox::ProcessLeftMouseUp(RCPtr<LMouseButtonParam> const& record)
{
    LScrollView::ProcessLeftMouseUp(record);
    if (!mMenuMode)
        return;
    long const item = GetItemIndexFromPoint(record->GetPoint());
    // A release over an item activates it, which in menu mode also hides the list.
    if (item >= 0 && HasParent()) {
        OnItemActivate(static_cast<unsigned long>(item));
        return;
    }
    // Off every item, the list hides only under a combo parent and only when the release falls
    // outside that parent.
    if (!HasComboParent())
        return;
    RCPtr<LControl> const parent = GetParent();
    PointT<double> const offset = GetParentToChildOuterCoordOffset();
    PointT<double> const inParent(record->GetPoint().x + offset.x, record->GetPoint().y + offset.y);
    // E.g. a release at (10, 30) at offset (0, 20) becomes (10, 50), outside a 100 x 20 parent, so
    // the list hides.
    if (!RectT<double>(PointT<double>(0, 0), parent->GetSize()).Contains(inParent))
        SetVisible(false);
}

bool LListBox::HasComboParent() const
{
    // A missing parent casts to null on both tests, giving false.
    LControl const* const parent = GetParent().Get();
    return dynamic_cast<LComboBox const*>(parent) || dynamic_cast<LComboMenu const*>(parent);
}

}  // namespace TQ
