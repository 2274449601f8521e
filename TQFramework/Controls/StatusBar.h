// The status strip: one line of text shown in its label "label1". Texts may be posted from any
// thread (SetStatusTextIndirect): they wait in the bar's own notification queue and the newest
// of them is shown at the next idle tick. A text set directly (SetStatusTextDirect) first lets
// the queued ones through, so an older queued text never overwrites it.
//
// The queue's distributor is the bar itself; that back-reference is counted as contained, so
// the queue does not keep the bar alive. A skin without a "label1" label still makes a bar:
// Initialize reports Result::Fail and the texts go nowhere.
//
// Skins create it as "Framework.StatusBar". User-interface thread, except SetStatusTextIndirect.
#pragma once

#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/Controls/Label.h"
#include "TQFramework/Notification/NotificationQueue.h"

namespace TQ {

namespace StatusBarNotifications {
// Posted on the bar's own queue; the text as an LStringWrapper.
inline constexpr char const kSetStatusText[] = "NID_SET_STATUS_TEXT";
}  // namespace StatusBarNotifications

class LStatusBar : public LControl, public LNotificationQueue {
public:
    LStatusBar(RCPtr<LControl> const& parent, StringT<> const& name) : LControl(parent, name) {}

    // Shows the newest text posted since the last tick.
    void ProcessIdle() override;
    // Releases the queue's distributor (dropping what is queued) and its contained reference,
    // then the control's own contained references.
    TQResult RemoveContainedReferences() override;
    ~LStatusBar() override;
    // The handler for the posted texts, the queue's distributor, an idle request for the bar's
    // whole life and the label. The base's failure, else Result::Fail without a "label1"
    // label, else 0.
    TQResult Initialize() override;
    // The base's parameters, then never focusable.
    TQResult ParseCreateParameters() override;
    TQResult InitializeSkin() override { return Result::OK; }
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;

    // Delivers what is queued, then shows the text and redraws the window at once. 0.
    TQResult SetStatusTextDirect(StringT<> const& text);
    // Any thread: posts a copy of the text on the bar's queue; the post's result.
    TQResult SetStatusTextIndirect(StringT<> const& text);
    // The label's "LABEL" string-table entry; empty when there is none.
    StringT<> GetDefaultStatusText() const;

private:
    NotificationHandlerResultCode OnSetStatusText(RCPtr<LNotificationDistributor> const& distributor,
                                                  ConstRCPtr<LNotification> const& notification);
    void ShowText(StringT<> const& text);

    RCPtr<LNotificationHandler<LStatusBar>> mHandler;
    RCPtr<LLabel> mLabel;
    // Whether the bar is its queue's distributor, a reference counted as contained.
    bool mDistributorHeld = false;
};

}  // namespace TQ
