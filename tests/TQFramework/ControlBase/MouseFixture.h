// The environment of the mouse tests: probes (test controls with opaque looks, so that hit
// testing finds them) that record their mouse hooks in the shared log, a client that logs the
// notifications it hears there too, and a window whose platform side says whether it is active,
// where the mouse is and which buttons are held after each event.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "tests/TQFramework/ControlBase/ControlFixture.h"

namespace TQTest {

inline char const* const kProbeClass = "Test.MouseProbe";

// Records its mouse hooks; its wheel hook answers `wheelAnswer`.
class MouseProbe : public TestControl {
public:
    using TestControl::TestControl;

    static MouseProbe* Of(TQ::RCPtr<TQ::LControl> const& control) { return dynamic_cast<MouseProbe*>(control.Get()); }

    TQ::TQResult wheelAnswer = 1;
    // The points of the records the hooks saw, "x,y", in order.
    std::vector<std::string> points;
    // The last release's record.
    TQ::RCPtr<TQ::LMouseButtonParam> lastRelease;

    TQ::TQResult OnMouseIn() override
    {
        Record("OnMouseIn");
        return LControl::OnMouseIn();
    }
    TQ::TQResult OnMouseOut() override
    {
        Record("OnMouseOut");
        return LControl::OnMouseOut();
    }
    using LControl::SetMinDragDelta;

protected:
    void ProcessLeftMouseDown(TQ::RCPtr<TQ::LMouseButtonParam> const& r) override { Hook("ProcessLeftMouseDown", r); }
    void ProcessLeftMouseUp(TQ::RCPtr<TQ::LMouseButtonParam> const& r) override
    {
        lastRelease = r;
        Hook("ProcessLeftMouseUp", r);
    }
    void ProcessRightMouseDown(TQ::RCPtr<TQ::LMouseButtonParam> const& r) override { Hook("ProcessRightMouseDown", r); }
    void ProcessRightMouseUp(TQ::RCPtr<TQ::LMouseButtonParam> const& r) override
    {
        lastRelease = r;
        Hook("ProcessRightMouseUp", r);
    }
    void ProcessMouseMove(TQ::RCPtr<TQ::LPointWithModifiersParam> const& r) override { Hook("ProcessMouseMove", r); }
    void ProcessLeftClick(TQ::RCPtr<TQ::LMouseButtonParam> const& r) override { Hook("ProcessLeftClick", r); }
    void ProcessRightClick(TQ::RCPtr<TQ::LMouseButtonParam> const& r) override { Hook("ProcessRightClick", r); }
    TQ::TQResult ProcessMouseWheel(TQ::RCPtr<TQ::LMouseWheelParam> const& r) override
    {
        Hook("ProcessMouseWheel", r);
        return wheelAnswer;
    }
    TQ::TQResult ProcessMouseHWheel(TQ::RCPtr<TQ::LMouseWheelParam> const& r) override
    {
        Hook("ProcessMouseHWheel", r);
        return wheelAnswer;
    }

private:
    void Hook(char const* name, TQ::RCPtr<TQ::LPointWithModifiersParam> const& record)
    {
        Record(name);
        points.push_back(std::to_string(record->GetPoint().x) + "," + std::to_string(record->GetPoint().y));
    }
};

// Logs "<control>:<id>" in the shared log for every notification it hears; a capture change is
// logged with whether the window then holds the control as its capture control.
class LoggingClient : public TQ::LNotificationClient {
public:
    static TQ::RCPtr<LoggingClient> Create() { return TQ::RCPtr<LoggingClient>(new LoggingClient); }

    // Listens to the control's mouse and condition notifications.
    void Listen(TQ::RCPtr<TQ::LControl> const& control)
    {
        namespace Ids = TQ::ControlNotifications;
        for (char const* id : {Ids::kMouseDown, Ids::kMouseMove, Ids::kMouseUp, Ids::kLeftClick, Ids::kMiddleClick,
                               Ids::kRightClick, Ids::kConditionChange, Ids::kHasFocusConditionChange,
                               Ids::kHoverConditionChange, Ids::kCaptureConditionChange,
                               Ids::kLeftDragConditionChange, Ids::kRightDragConditionChange})
            RegisterForNotification(control, id);
    }

    TQ::NotificationHandlerResultCode HandleNotification(
        TQ::RCPtr<TQ::LNotificationDistributor> const& distributor,
        TQ::ConstRCPtr<TQ::LNotification> const& notification) override
    {
        auto* const control = dynamic_cast<TQ::LControl*>(distributor.Get());
        std::string entry = (control ? control->GetName().Narrow() : std::string("?")) + ":" +
                            TQ::StringT<>(notification->GetID()).Narrow();
        if (control && TQ::StringT<>(notification->GetID()) == TQ::ControlNotifications::kCaptureConditionChange) {
            TQ::RCPtr<TQ::LRootWindow> const window = control->GetRootWindow();
            entry += !!window && window->GetCaptureControl().Get() == control ? "(window holds)" : "(window free)";
        }
        TestControl::SharedLog().push_back(entry);
        return TQ::kNotificationHandled;
    }

private:
    LoggingClient() = default;
};

class MouseFixture : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        mFactory->RegisterControlClass(TQ::StringT<>(kProbeClass), &TQ::LControl::Create<MouseProbe>);
        mWindow = mHost.GetRootWindow();
    }
    void TearDown() override
    {
        if (!!mWindow)
            mWindow->SetRootControl(TQ::RCPtr<TQ::LControl>());
    }

public:
    // An opaque look; a frame of `inset` pixels around its client area.
    static TQ::RCPtr<TQ::LLookDescriptor> OpaqueLook(int inset = 0)
    {
        TQ::RCPtr<TQ::LLookDescriptor> const look = TQ::LLookDescriptor::Create("opaque");
        look->AddNonClientPart(Docked(ColourPart(0xFF202020, TQ::SizeT<long>(1, 1)), Docking(0xF)));
        look->SetClientPart(Docked(ColourPart(0xFFD0D0D0, TQ::SizeT<long>(1, 1)),
                                   Docking(0xF, inset, inset, -inset, -inset)));
        return look;
    }
    // A look that draws nothing: a control with only this look is never hit.
    static TQ::RCPtr<TQ::LLookDescriptor> ClearLook() { return TQ::LLookDescriptor::Create("clear"); }

    // A probe at (x, y) of its parent's client area, of that size, with one look.
    static TQ::RCPtr<TQ::LControlDescriptor> Box(char const* name, double x, double y, double width, double height,
                                                 std::initializer_list<TQ::RCPtr<TQ::LControlDescriptor>> children = {},
                                                 TQ::RCPtr<TQ::LLookDescriptor> const& look = OpaqueLook())
    {
        TQ::RCPtr<TQ::LControlDescriptor> const descriptor =
            TQ::LControlDescriptor::Create(kProbeClass, name, TQ::RCPtr<TQ::LControlDescriptor>());
        descriptor->SetLayout(TQ::LLayoutDescriptor::Create());
        for (TQ::RCPtr<TQ::LControlDescriptor> const& child : children)
            descriptor->AddChild(child);
        TQ::LLayoutDescriptor& layout = *descriptor->GetLayoutDescriptor();
        layout.position[0].absolute = x;
        layout.position[1].absolute = y;
        layout.size[0].absolute = width;
        layout.size[1].absolute = height;
        return WithLooks(descriptor, {look});
    }
    // The control no longer clips to its parent, with that Z order.
    static TQ::RCPtr<TQ::LControlDescriptor> Topmost(TQ::RCPtr<TQ::LControlDescriptor> const& descriptor, int zOrder)
    {
        descriptor->GetLayoutDescriptor()->clipToParent = false;
        descriptor->GetLayoutDescriptor()->zOrder = zOrder;
        return descriptor;
    }

protected:
    // The tree becomes the window's content; the shared log starts empty.
    TQ::RCPtr<TQ::LControl> Install(TQ::RCPtr<TQ::LControlDescriptor> const& descriptor)
    {
        TQ::RCPtr<TQ::LControl> const root = Create(descriptor);
        mWindow->SetRootControl(root);
        TestControl::SharedLog().clear();
        return root;
    }

    // Two buttons side by side: `b` at (20, 20), 80 by 30, and its neighbour `c` at (200, 20).
    TQ::RCPtr<TQ::LControl> InstallButtons()
    {
        TQ::RCPtr<TQ::LControl> const root =
            Install(Box("root", 0, 0, 400, 300, {Box("b", 20, 20, 80, 30), Box("c", 200, 20, 80, 30)}));
        mB = root->GetChild("b");
        mC = root->GetChild("c");
        return root;
    }

    // The platform window (the fixture's unless another is named) reports a button event at
    // `point`, its button state already what it is after the event; the position it reports is
    // the last one it has seen, so a press away from it comes with a move first.
    TQ::TQResult Press(TQ::PointT<long> const& point, TQ::MouseButton button = TQ::MouseButtons::Left,
                       TQ::MouseType type = TQ::MouseTypePress)
    {
        return Press(mHost, point, button, type);
    }
    TQ::TQResult Press(FakeWindowServices& host, TQ::PointT<long> const& point,
                       TQ::MouseButton button = TQ::MouseButtons::Left, TQ::MouseType type = TQ::MouseTypePress)
    {
        host.buttons |= button;
        return Report(host, type, button, point);
    }
    TQ::TQResult Release(TQ::PointT<long> const& point, TQ::MouseButton button = TQ::MouseButtons::Left)
    {
        return Release(mHost, point, button);
    }
    TQ::TQResult Release(FakeWindowServices& host, TQ::PointT<long> const& point,
                         TQ::MouseButton button = TQ::MouseButtons::Left)
    {
        host.buttons &= ~button;
        return Report(host, TQ::MouseTypeRelease, button, point);
    }
    TQ::TQResult Move(TQ::PointT<long> const& point)
    {
        mHost.mouse = point;
        return mWindow->OnMouseMove(point, 0);
    }
    TQ::TQResult Report(TQ::MouseType type, TQ::MouseButton button, TQ::PointT<long> const& point)
    {
        return Report(mHost, type, button, point);
    }
    static TQ::TQResult Report(FakeWindowServices& host, TQ::MouseType type, TQ::MouseButton button,
                               TQ::PointT<long> const& point)
    {
        TQ::TQResult const result = host.GetRootWindow()->OnMouseButton(type, button, 0, point);
        host.mouse = point;
        return result;
    }

    // The shared log so far, which starts again empty.
    static std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log;
        log.swap(TestControl::SharedLog());
        return log;
    }

    // What a press and release at `point` of the host's window logged; the log starts again
    // empty.
    std::vector<std::string> ClickLog(FakeWindowServices& host, TQ::PointT<long> const& point)
    {
        TakeLog();
        Press(host, point);
        Release(host, point);
        return TakeLog();
    }

    // Whether a press and release at `point` (of the fixture's window unless another is named)
    // reached the control `name` as a click; the log starts again empty.
    bool Clicked(std::string const& name, TQ::PointT<long> const& point) { return Clicked(mHost, name, point); }
    bool Clicked(FakeWindowServices& host, std::string const& name, TQ::PointT<long> const& point)
    {
        std::vector<std::string> const log = ClickLog(host, point);
        return std::find(log.begin(), log.end(), name + ":ProcessLeftClick") != log.end();
    }

    FakeWindowServices mHost{TQ::RectT<long>(0, 0, 400, 300)};
    TQ::RCPtr<TQ::LRootWindow> mWindow;
    TQ::RCPtr<TQ::LControl> mB, mC;  // the buttons of InstallButtons
};

}  // namespace TQTest
