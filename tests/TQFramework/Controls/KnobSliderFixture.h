// Input for the tests of the knob, the slider and the combo slider: the pointer, the keys and
// the wheels through the root window as the platform window reports them, time through the
// test application's clocks, and a spy on a control's notifications.
#pragma once

#include <string>
#include <vector>

#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/Notification/Notification.h"
#include "TQFramework/Utilities/Storage/Holder.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"
#include "tests/support/SpyNotificationClient.h"

namespace TQTest {

class KnobSliderFixture : public ControlsFixture {
protected:
    // The pointer moves to a press; the button state is what it is after the event.
    void Move(TQ::PointT<long> const& point)
    {
        mWindow->mouse = point;
        mWindow->GetRootWindow()->OnMouseMove(point, 0);
    }
    void Press(TQ::PointT<long> const& point)
    {
        Move(point);
        mWindow->buttons |= TQ::MouseButtons::Left;
        mWindow->GetRootWindow()->OnMouseButton(TQ::MouseTypePress, TQ::MouseButtons::Left, 0, point);
    }
    void Release(TQ::PointT<long> const& point)
    {
        mWindow->mouse = point;
        mWindow->buttons &= ~TQ::MouseButtons::Left;
        mWindow->GetRootWindow()->OnMouseButton(TQ::MouseTypeRelease, TQ::MouseButtons::Left, 0, point);
    }
    void Click(TQ::PointT<long> const& point)
    {
        Press(point);
        Release(point);
    }
    // Time passes and the window's idle tick runs.
    void Wait(double seconds)
    {
        AdvanceSeconds(seconds);
        Tick();
    }
    TQ::TQResult Key(TQ::VirtualKey key, bool down = true, TQ::KeyboardModifiers modifiers = 0)
    {
        return mWindow->GetRootWindow()->OnKey(TQ::LKeyParam::Create(TQ::KeyCode(key, down, false, modifiers), true));
    }
    TQ::TQResult Wheel(TQ::PointT<long> const& point, TQ::MouseWheelDirection direction)
    {
        return mWindow->GetRootWindow()->OnMouseWheel(point, 0, direction);
    }

    // A spy registered on the control for each id.
    static TQ::RCPtr<TQ::Testing::SpyNotificationClient> Spy(TQ::RCPtr<TQ::LControl> const& control,
                                                            std::vector<char const*> const& ids)
    {
        TQ::RCPtr<TQ::Testing::SpyNotificationClient> const spy = TQ::Testing::SpyNotificationClient::Create();
        for (char const* id : ids)
            spy->RegisterForNotification(TQ::RCPtr<TQ::LNotificationDistributor>(control), id);
        return spy;
    }
    // The texts of the ids received, with "(true)"/"(false)" for a held flag and "()" without data.
    static std::vector<std::string> Received(TQ::Testing::SpyNotificationClient const& spy)
    {
        std::vector<std::string> texts;
        for (TQ::Testing::SpyNotificationClient::Received const& r : spy.received) {
            std::string text = TQ::StringT<>(r.id).Narrow();
            TQ::RCPtr<TQ::LHolder<bool>> const flag = TQ::RCPtr<TQ::LHolder<bool>>::Downcast(r.data);
            if (!!flag)
                text += *flag->Get() ? "(true)" : "(false)";
            else if (!r.data)
                text += "()";
            texts.push_back(text);
        }
        return texts;
    }
};

}  // namespace TQTest
