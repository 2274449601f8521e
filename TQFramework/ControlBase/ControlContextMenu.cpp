// A control's context menus: built from its string table, opened by a right click in the
// skin's popup "contextMenu", their commands forwarded to the global hot keys that stand for
// them, so that choosing an item reaches the same handlers as pressing its key.
#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/ContextMenuPopup.h"
#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/Controls/MenuDescriptor.h"
#include "TQFramework/Controls/MenuItemDescriptor.h"

namespace TQ {

namespace {

char const kContextMenuControlName[] = "contextMenu";

using StringPairs = LStringTable::StringPairs;

// The global hot-key manager that knows the command: the window's, else the application's.
RCPtr<LGlobalHotKeyManager> ManagerFor(RCPtr<LRootWindow> const& window, NotificationIDText id)
{
    if (!!window && !!window->GetTheGlobalHotKeyManager() && window->GetTheGlobalHotKeyManager()->HasHotKeys(id))
        return window->GetTheGlobalHotKeyManager();
    LFrameworkApp* const app = GetTheApp();
    if (!!app && !!app->GetTheGlobalHotKeyManager() && app->GetTheGlobalHotKeyManager()->HasHotKeys(id))
        return app->GetTheGlobalHotKeyManager();
    return RCPtr<LGlobalHotKeyManager>();
}

}  // namespace

TQResult LControl::ParseContextMenuDefinitionStrings(RCPtrArray<LMenuDescriptor>& out) const
{
    ConstRCPtr<LStringTable> const table = GetStringTable();
    return !table ? 1 : ParseContextMenuDefinitionStrings(*table, out);
}

TQResult LControl::ParseContextMenuDefinitionStrings(LStringTable const& table, RCPtrArray<LMenuDescriptor>& out)
{
    StringPairs entries;
    table.GetStringsThatBeginWith(StringT<>(LMenuDescriptor::kContextMenuPrefix), entries);
    LMenuDescriptor::ParseContextMenuDefinitions(entries, out);
    return 1;
}

TQResult LControl::ShowContextMenu(ConstRCPtr<LMenuDescriptor> const& menu)
{
    if (!menu)
        return Result::InvalidArgument;
    // A menu opened from a command of the one still open replaces it: the closing popup leaves
    // only at the next idle step, and would keep its name from the new one meanwhile.
    if (RCPtr<LControl> const open = GetChild(StringT<>(kContextMenuControlName)); !!open)
        open->UnParent();
    LFrameworkApp* const app = GetTheApp();
    RCPtr<LControlFactory> const factory = !app ? RCPtr<LControlFactory>() : app->GetControlFactory();
    RCPtr<LControlDescriptor> const descriptor =
        !factory ? RCPtr<LControlDescriptor>() : factory->GetControlDescriptor(StringT<>(kContextMenuControlName));
    RCPtr<LControl> const popup =
        !descriptor ? RCPtr<LControl>() : factory->CreateControl(ConstRCPtr<LControlDescriptor>(descriptor), Self());
    IContextMenuPopup* const presenter = dynamic_cast<IContextMenuPopup*>(popup.Get());
    if (!presenter) {
        if (!!popup)
            popup->UnParent();
        return Result::Fail;
    }
    popup->SetVisible(false);
    presenter->SetMenuDescriptor(menu);
    ProcessContextMenuOpening(popup);
    presenter->Show();
    // A popup the tree refused, or one that could not show, opened nothing.
    if (popup->GetParent().Get() != this || !popup->IsVisible(kScopeWithAncestors) || !popup->GetRootWindow()) {
        popup->UnParent();
        return Result::Fail;
    }
    return Result::OK;
}

TQResult LControl::SetContextMenuDescriptor(RCPtr<LMenuDescriptor> const& menu)
{
    if (!!mContextMenu)
        RegisterGlobalHotKeyNotifications(ConstRCPtr<LMenuDescriptor>(mContextMenu), false);
    mContextMenu = menu;
    if (!!mContextMenu)
        RegisterGlobalHotKeyNotifications(ConstRCPtr<LMenuDescriptor>(mContextMenu), true);
    return Result::OK;
}

ConstRCPtr<LMenuDescriptor> LControl::GetContextMenuDescriptor() const
{
    return ConstRCPtr<LMenuDescriptor>(mContextMenu);
}

TQResult LControl::RegisterGlobalHotKeyNotifications(ConstRCPtr<LMenuDescriptor> const& menu, bool registering)
{
    if (!menu)
        return Result::InvalidArgument;
    RCPtr<LRootWindow> const window = GetRootWindow();
    for (unsigned long i = 0; i < menu->GetItemCount(); ++i) {
        ConstRCPtr<LMenuItemDescriptor> const item = menu->GetItemAt(i);
        if (item->IsParent()) {
            RegisterGlobalHotKeyNotifications(ConstRCPtr<LMenuDescriptor>(item), registering);
            continue;
        }
        StringT<> const& command = item->GetCommand();
        if (command.IsEmpty() || !ManagerFor(window, command) || !mNotificationHandler)
            continue;
        if (registering)
            mNotificationHandler->RegisterForNotification(&LControl::OnForwardContextMenuGlobalHotKeyItem, command);
        else
            mNotificationHandler->UnregisterNotification(command);
    }
    return Result::OK;
}

NotificationHandlerResultCode LControl::OnForwardContextMenuGlobalHotKeyItem(RCPtr<LNotificationDistributor> const&,
                                                                            ConstRCPtr<LNotification> const& notification)
{
    NotificationIDText const id(notification->GetID());
    RCPtr<LRootWindow> const window = GetRootWindow();
    RCPtr<LGlobalHotKeyManager> manager;
    if (!!window && !!window->GetTheGlobalHotKeyManager() && window->GetTheGlobalHotKeyManager()->HasHotKeys(id))
        manager = window->GetTheGlobalHotKeyManager();
    else if (LFrameworkApp* const app = GetTheApp(); !!app)
        manager = app->GetTheGlobalHotKeyManager();
    if (!!manager && !!manager->GetNotificationReceiver())
        SendSynchronous(manager->GetNotificationReceiver(), id, RCPtr<LRefCountedObject>());
    return kNotificationHandled;
}

}  // namespace TQ
