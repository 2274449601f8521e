// The base of the controls that open a panel below themselves when pressed (the combo box, the
// title of a menu bar, the combo slider). It holds no panel: it decides from the focus and the
// left button when the panel opens and closes, and leaves showing it to IsDropDownVisible and
// ShowDropDown, which every subclass defines.
//
// A left press on the control runs three steps in this order: the control takes the focus,
// "NID_MOUSE_DOWN" is delivered, the mouse is captured (the left-drag-able condition turns on).
// Taking the focus closes an open panel and remembers that it did; the press that closed it
// then does not open it again at its capture step. So a press opens a closed panel, a press on
// an open one closes it, and only the left button opens. A control that cannot take the focus
// is never given it on a press, so for it every press opens the panel.
//
// User-interface thread only.
#pragma once

#include "TQFramework/ControlBase/Control.h"

namespace TQ {

class LDropDownControl : public LControl {
public:
    // The seven looks of the drop-down controls that show their focus (the combo box, the combo
    // slider); a menu-bar title has four of its own.
    enum Look : unsigned long {
        kLookClosed = 0,
        kLookFocus = 1,
        kLookHover = 2,
        kLookFocusHover = 3,
        kLookOpen = 4,
        kLookOpenHover = 5,
        kLookDisabled = 6,
    };

    // Hides the panel, then the base's RemoveFocus (its result).
    TQResult RemoveFocus() override;
    // The base's SetFocus (its result); then an open panel is closed and the close remembered
    // for the press that may follow; otherwise that memory is cleared. Whether the focus is
    // being given or taken.
    TQResult SetFocus(bool first) override;
    ~LDropDownControl() override;
    // The base's Initialize (its result); the handler with OnMouseDown for the control's own
    // "NID_MOUSE_DOWN".
    TQResult Initialize() override;
    // The control's own press handling stays callable beside the notification handler below.
    using LControl::OnMouseDown;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;

    // True while the panel is shown.
    virtual bool IsDropDownVisible() const = 0;
    // Shows (true) or hides (false) the panel.
    virtual TQResult ShowDropDown(bool show) = 0;

protected:
    LDropDownControl(RCPtr<LControl> const& parent, StringT<> const& name) : LControl(parent, name) {}

    // When the left-drag-able condition has just turned on: opens the panel, unless this press
    // closed it.
    void ProcessConditionChange(RCPtr<LConditionsParam> const& conditions) override;
    // Of the seven looks, the one for the present state: disabled (the control or an ancestor),
    // open (with the pointer over it) or closed (with the focus in it, the pointer over it).
    unsigned long StateLook() const;

private:
    // A left press that follows a focus change which closed the panel must not open it. Not
    // handled.
    NotificationHandlerResultCode OnMouseDown(RCPtr<LNotificationDistributor> const& distributor,
                                              ConstRCPtr<LNotification> const& notification);

    RCPtr<LNotificationHandler<LDropDownControl>> mHandler;
    // The panel was open when the focus was last set, and was closed by that.
    bool mOpenAtFocusChange = false;
    // The left press under way must not open the panel at its capture step.
    bool mIgnoreNextPress = false;
};

}  // namespace TQ
