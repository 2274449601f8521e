// The application's clipboard and its edit-command router.
//
// It holds the object last cut or copied, and, once initialised, listens on the default
// notification centre for the four edit requests, which it passes to the edit target of the
// focused control of the active root window. The control that edits stores and fetches the
// clipboard object itself (SetObject, GetObject).
//
// Where the object lives is the platform's (ClipboardUnix.cpp, ClipboardWin.cpp): in memory on
// Linux; on Windows text is also exchanged with the system clipboard, and any other object is
// announced there by a private marker format.
//
// Ownership: the application object creates and holds it. User-interface thread only.
#pragma once

#include <cstdint>

#include "TQFramework/Notification/NotificationClient.h"
#include "TQFramework/Notification/NotificationHandler.h"
#include "TQFramework/System/InputTypes.h"

// <windows.h> names GetObject as a macro for GetObjectW; the operation keeps its own name.
#ifdef GetObject
#undef GetObject
#endif

namespace TQ {

class LControl;

class LClipboard : public virtual LNotificationClient, public virtual LRefCountedObject {
public:
    static constexpr char const kEditCutRequestID[] = "NID_EDIT_CUT_REQ";
    static constexpr char const kEditCopyRequestID[] = "NID_EDIT_COPY_REQ";
    static constexpr char const kEditPasteRequestID[] = "NID_EDIT_PASTE_REQ";
    static constexpr char const kEditDeleteRequestID[] = "NID_EDIT_DELETE_REQ";

    static RCPtr<LClipboard> Create() { return RCPtr<LClipboard>(new LClipboard); }
    ~LClipboard() override;

    // Registers for the edit requests (cut, copy, paste, delete, in that order) on the
    // application's default centre. 0; Result::Fail when a registration failed: the later ones
    // are not made, those made stay, and the clipboard stays uninitialised.
    TQResult Initialize();
    bool IsInitialized() const { return mInitialized; }

    // The held object becomes `object` (null empties the clipboard). 0; on Windows also 1 when
    // called again while a call runs, Result::Fail when the system clipboard refused a step
    // (the object is held all the same).
    TQResult SetObject(RCPtr<LRefCountedObject> const& object);
    // The held object; on Windows brought up to date with the system clipboard first.
    RCPtr<LRefCountedObject> GetObject();

    // Whether the edit target of the active window's focused control can do the operation.
    bool CanEdit(EditOperation operation) const;
    // That target's PerformEdit; 1 (nothing done) without a target able to do it.
    TQResult PerformEdit(EditOperation operation);

    // The edit requests: PerformEdit with cut, copy, paste and delete. Handled, whatever the edit did.
    NotificationHandlerResultCode OnEditCutReq(RCPtr<LNotificationDistributor> const& distributor,
                                               ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnEditCopyReq(RCPtr<LNotificationDistributor> const& distributor,
                                                ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnEditPasteReq(RCPtr<LNotificationDistributor> const& distributor,
                                                 ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnEditDeleteReq(RCPtr<LNotificationDistributor> const& distributor,
                                                  ConstRCPtr<LNotification> const& notification);

    // Without a handler (before Initialize) it does nothing and answers handled; while not
    // initialised it ignores the notification; otherwise the handler calls the mapped request.
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    // Drops the handler's mapping, then the client's own registration.
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;

private:
    LClipboard() = default;

    // The focused control's edit target in the active root window, when it is an edit target.
    static RCPtr<LControl> FindEditTarget();

    RCPtr<LNotificationHandler<LClipboard>> mHandler;
    // The system clipboard's sequence number when this program last read or wrote it (Windows).
    std::uint32_t mSequenceNumber = 0;
    RCPtr<LRefCountedObject> mObject;
    bool mInitialized = false;
    // Set while SetObject runs: emptying the system clipboard calls it back (Windows).
    bool mSetting = false;
};

}  // namespace TQ
