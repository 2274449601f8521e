/*
 * Ends a dialog through a veto by its listeners and routes the root window's system close through
 * that veto when the window's root control is a dialog.
 */
#include "TQFramework/ControlBase/Dialog.h"

#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Notification/Notification.h"

namespace TQ {

RCPtr<LCancelArgs> LDialog::NotifyClosing()
{
    RCPtr<LCancelArgs> const args = LCancelArgs::Create();
    DeliverNotificationAllClients(LNotification::Create(kDialogClosing, args));
    return args;
}

void LDialog::EndDialog(DialogResult result)
{
    // Stored before the closing notification, so listeners can read it through GetDialogResult; it
    // stays stored even when one of them cancels.
    mDialogResult = result;
    if (NotifyClosing()->IsCancelled())
        return;
    RCPtr<LRootWindow> const window = GetRootWindow();
    if (!!window)
        window->CloseWindow(result);
    DeliverNotificationAllClients(LNotification::Create(kDialogClosed, RCPtr<LRefCountedObject>()));
    OnDialogClosed();
}

// The system close command of a window other than the main window.
void LRootWindow::OnSysClose()
{
    RCPtr<LControl> const root = GetRootControl();
    if (LDialog* const dialog = dynamic_cast<LDialog*>(root.Get())) {
        dialog->EndDialog(kDialogResultSystemClose);
        return;
    }
    CloseWindow(kDialogResultDefault);
}

}  // namespace TQ
