// Controls and a root window for tests of the control base and the controls built on it.
//
// TestControl records what the control base asks of it (its hooks, visibility, focus and
// invalidation requests) in its own event list and, in order across controls, in a shared
// log. Their windows come from FakeWindowServices.
#pragma once

#include <string>
#include <vector>

#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/ControlFactory.h"

namespace TQTest {

class TestControl : public TQ::LControl {
public:
    TestControl(TQ::RCPtr<TQ::LControl> const& parent, TQ::StringT<> const& name) : LControl(parent, name) {}
    ~TestControl() override;

    // Registers the creator under each class name (the first registration of a name stays).
    static void Register(TQ::LControlFactory& factory, std::vector<char const*> const& classNames);
    // The test control of a tree, or null for another class.
    static TestControl* Of(TQ::RCPtr<TQ::LControl> const& control);
    // A control without skin or parent, built through the creator from a descriptor.
    static TQ::RCPtr<TQ::LControl> Make(TQ::RCPtr<TQ::LControl> const& parent,
                                        TQ::ConstRCPtr<TQ::LControlDescriptor> const& descriptor);

    // The control's own events, and every test control's in order.
    std::vector<std::string> events;
    static std::vector<std::string>& SharedLog();
    // The number of children when Initialize ran.
    unsigned long childrenAtInitialize = 0;
    // Makes this control an edit target.
    bool editTarget = false;

    TQ::TQResult Initialize() override;
    TQ::TQResult InitializeSkin() override;
    bool SetVisible(bool visible) override;
    TQ::TQResult SetFocus(bool first) override;
    TQ::TQResult InvalidateRect(TQ::RectT<double> const& rect, bool includeTopmost) override;
    void ProcessFontChange() override;
    void ProcessChildRemoved(TQ::RCPtr<TQ::LControl> const& child, unsigned long index) override;
    TQ::TQResult OnParentResized(TQ::SizeT<long> const& size) override;
    void ProcessRectChange() override;
    void ProcessRootWindowAquired() override;
    bool IsEditTarget() const override { return editTarget; }

    // What ProcessKey answers; it records "ProcessKey(<virtual key>)".
    TQ::TQResult processKeyAnswer = 1;
    TQ::TQResult ProcessKey(TQ::RCPtr<TQ::LKeyParam> const& key) override;
    // Whether the control lets the focus go.
    bool canLoseFocus = true;
    TQ::TQResult CheckCanLoseFocus() override { return canLoseFocus ? 1 : 0; }

    void Record(std::string const& event);
    // Maps a command sent synchronously to the control (as its local hot keys do) to a
    // handler that records "Command(<id>)".
    TQ::TQResult MapCommand(char const* id);
    TQ::NotificationHandlerResultCode OnCommand(TQ::RCPtr<TQ::LNotificationDistributor> const& distributor,
                                                TQ::ConstRCPtr<TQ::LNotification> const& notification);
    // Maps the synchronous "NID_TEST_PING" to OnPing on the control's own handler.
    TQ::TQResult MapPing();
    TQ::NotificationHandlerResultCode OnPing(TQ::RCPtr<TQ::LNotificationDistributor> const& distributor,
                                             TQ::ConstRCPtr<TQ::LNotification> const& notification);
};

}  // namespace TQTest
