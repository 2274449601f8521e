// A dialog: a control used as the root control of a window shown as a dialog, usually run
// modally. Its end can be vetoed: before its window closes it sends "NID_DIALOG_CLOSING" with
// an LCancelArgs to its listeners, any of which may cancel; when none does, it closes its root
// window with the result and sends "NID_DIALOG_CLOSED". Both are delivered at once, not posted.
//
// The caption's close button of a window other than the main window reaches the root window's
// OnSysClose, which ends a dialog root control with result 2 (through the veto) and closes any
// other window with result 0.
//
// User-interface thread only.
#pragma once

#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/WindowOSServices.h"

namespace TQ {

inline constexpr char const kDialogClosing[] = "NID_DIALOG_CLOSING";
inline constexpr char const kDialogClosed[] = "NID_DIALOG_CLOSED";
// The results of a window's default close and of a dialog closed by the system close command.
inline constexpr DialogResult kDialogResultDefault = 0;
inline constexpr DialogResult kDialogResultSystemClose = 2;

// The data of "NID_DIALOG_CLOSING": listeners set the flag to keep the dialog open.
class LCancelArgs : public virtual LRefCountedObject {
public:
    static RCPtr<LCancelArgs> Create() { return RCPtr<LCancelArgs>(new LCancelArgs); }

    bool IsCancelled() const { return mCancel; }
    void SetCancel(bool cancel) { mCancel = cancel; }

private:
    LCancelArgs() = default;
    bool mCancel = false;
};

class LDialog : public LControl {
public:
    LDialog(RCPtr<LControl> const& parent, StringT<> const& name) : LControl(parent, name) {}

    // Delivers "NID_DIALOG_CLOSING" to the dialog's listeners; the arguments they saw.
    RCPtr<LCancelArgs> NotifyClosing();
    // Stores the result; unless a listener cancels, asks the tree's root window to close with
    // it at its next periodic step, delivers "NID_DIALOG_CLOSED" and calls OnDialogClosed.
    void EndDialog(DialogResult result);
    DialogResult GetDialogResult() const { return mDialogResult; }

protected:
    // The dialog has been asked to close and its listeners were told; nothing here.
    virtual void OnDialogClosed() {}

private:
    DialogResult mDialogResult = kDialogResultDefault;
};

}  // namespace TQ
