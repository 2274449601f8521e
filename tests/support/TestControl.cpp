/*
 * Implements a test control that records what the control base asks of it. Each overridden hook
 * calls Record, which appends the event to the control's own events list and, prefixed with the
 * control's name, to one static log shared by every test control; most hooks then forward to the
 * LControl implementation. Register and Make build controls through LControl::Create, and Of
 * recovers the TestControl by dynamic_cast. MapPing and MapCommand bind OnPing and OnCommand on
 * the control's notification handler, and the destructor logs "~<name>" so teardown order shows
 * beside the other events.
 */
#include "tests/support/TestControl.h"

namespace TQTest {

void TestControl::Register(TQ::LControlFactory& factory, std::vector<char const*> const& classNames)
{
    // Every name in the list gets the same creator, so several skin classes can all produce a
    // TestControl.
    for (char const* name : classNames)
        factory.RegisterControlClass(TQ::StringT<>(name), &LControl::Create<TestControl>);
}

TestControl* TestControl::Of(TQ::RCPtr<TQ::LControl> const& control)
{
    // The cast yields null for any other class, so callers must check the result before use.
    return dynamic_cast<TestControl*>(control.Get());
}

TQ::RCPtr<TQ::LControl> TestControl::Make(TQ::RCPtr<TQ::LControl> const& parent,
                                          TQ::ConstRCPtr<TQ::LControlDescriptor> const& descriptor)
{
    return LControl::Create<TestControl>(parent, descriptor);
}

TestControl::~TestControl()
{
    // Only the shared log is written here, because the events member dies with this object.
    SharedLog().push_back("~" + GetName().Narrow());
}

TQ::TQResult TestControl::MapPing()
{
    // Without a handler there is nothing to register with, so the mapping fails instead of
    // dereferencing null.
    if (!GetNotificationHandler())
        return TQ::Result::Fail;
    return GetNotificationHandler()->RegisterForNotification(
        static_cast<TQ::LNotificationHandler<TQ::LControl>::MemberFunction>(&TestControl::OnPing), "NID_TEST_PING");
}

TQ::NotificationHandlerResultCode TestControl::OnPing(TQ::RCPtr<TQ::LNotificationDistributor> const&,
                                                      TQ::ConstRCPtr<TQ::LNotification> const&)
{
    Record("OnPing");
    return TQ::kNotificationHandled;
}

TQ::TQResult TestControl::MapCommand(char const* id)
{
    if (!GetNotificationHandler())
        return TQ::Result::Fail;
    return GetNotificationHandler()->RegisterForNotification(
        static_cast<TQ::LNotificationHandler<TQ::LControl>::MemberFunction>(&TestControl::OnCommand), id);
}

TQ::NotificationHandlerResultCode TestControl::OnCommand(TQ::RCPtr<TQ::LNotificationDistributor> const&,
                                                         TQ::ConstRCPtr<TQ::LNotification> const& notification)
{
    // For example, after MapCommand("X"), a notification named X records "Command(X)".
    Record("Command(" + notification->GetName().Narrow() + ")");
    return TQ::kNotificationHandled;
}

TQ::TQResult TestControl::ProcessKey(TQ::RCPtr<TQ::LKeyParam> const& key)
{
    Record("ProcessKey(" + std::to_string(key->GetKey().GetVirtualKey()) + ")");
    // Lets a test choose the result of key handling; it defaults to 1.
    return processKeyAnswer;
}

std::vector<std::string>& TestControl::SharedLog()
{
    // This is a function-local static, so one log serves every test control; nothing in this file
    // clears it.
    static std::vector<std::string> log;
    return log;
}

void TestControl::Record(std::string const& event)
{
    events.push_back(event);
    // For example, a control named "a" recording "Initialize" adds "Initialize" to its own events
    // and "a:Initialize" to the shared log.
    SharedLog().push_back(GetName().Narrow() + ":" + event);
}

TQ::TQResult TestControl::Initialize()
{
    // The count is taken before the base Initialize runs, so it shows whether the children existed
    // when the hook fired.
    childrenAtInitialize = GetChildCount();
    Record("Initialize");
    return LControl::Initialize();
}

TQ::TQResult TestControl::InitializeSkin()
{
    Record("InitializeSkin");
    return LControl::InitializeSkin();
}

bool TestControl::SetVisible(bool visible)
{
    Record(visible ? "SetVisible(1)" : "SetVisible(0)");
    return LControl::SetVisible(visible);
}

TQ::TQResult TestControl::SetFocus(bool first)
{
    Record("SetFocus");
    return LControl::SetFocus(first);
}

TQ::TQResult TestControl::InvalidateRect(TQ::RectT<double> const& rect, bool includeTopmost)
{
    // The position comes from GetPosition, not from the rect's origin; a control at (10,20)
    // invalidating 30 by 40 logs "Invalidate(10,20,30,40)".
    TQ::RectT<long> const r(rect);
    TQ::PointT<long> const at(GetPosition());
    Record("Invalidate(" + std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height) + ")");
    return LControl::InvalidateRect(rect, includeTopmost);
}

void TestControl::ProcessFontChange()
{
    // This hook does not forward, so the base's handling of font changes never runs for test
    // controls.
    Record("ProcessFontChange");
}

void TestControl::ProcessChildRemoved(TQ::RCPtr<TQ::LControl> const& child, unsigned long index)
{
    // This hook does not forward to the base either, so only the recording happens.
    Record("ChildRemoved(" + child->GetName().Narrow() + "," + std::to_string(index) + ")");
}

TQ::TQResult TestControl::OnParentResized(TQ::SizeT<long> const& size)
{
    Record("OnParentResized");
    return LControl::OnParentResized(size);
}

void TestControl::ProcessRectChange()
{
    Record("ProcessRectChange");
    LControl::ProcessRectChange();
}

void TestControl::ProcessRootWindowAquired()
{
    Record("ProcessRootWindowAquired");
    LControl::ProcessRootWindowAquired();
}

}  // namespace TQTest
