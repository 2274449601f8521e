// The small text box shown near the pointer while it rests on a control that has a tool-tip
// text. The control base makes one from the skin's "toolTip" control for each showing, gives
// it the text and calls Show; Dismiss ends it and takes it out of the tree.
//
// Timing runs on the application's 32-bit millisecond clock, in unsigned differences, so the
// clock may wrap: a tip waits more than 500 ms before it shows, shows at once when another tip
// was dismissed less than 50 ms before, and goes away by itself after more than 5000 ms.
//
// User-interface thread only; the last dismissal time is shared by every tip of the process.
#pragma once

#include <cstdint>

#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/ToolTipPresenter.h"

namespace TQ {

class LToolTip : public LControl, public IToolTipPresenter {
public:
    enum State { kHidden = 0, kWaiting = 1, kShown = 2 };

    static constexpr std::uint32_t kShowAtOnceMSecs = 50;
    static constexpr std::uint32_t kShowDelayMSecs = 500;
    static constexpr std::uint32_t kShowDurationMSecs = 5000;
    // The tip sits this far below the pointer, and leaves this much of the window's width free.
    static constexpr long kPointerGap = 20;
    static constexpr long kWindowWidthMargin = 8;

    LToolTip(RCPtr<LControl> const& parent, StringT<> const& name) : LControl(parent, name) {}

    // Opaque at every point.
    bool IsPointTransparent(PointT<long> const&) const override { return false; }
    // Shows when waited long enough, dismisses when shown long enough.
    void ProcessIdle() override;
    ~LToolTip() override;
    // Only makes the tip not focusable; the common create parameters are not read. 0.
    TQResult ParseCreateParameters() override;
    // Hidden until Show makes it visible. 0.
    TQResult InitializeSkin() override;

    // Limits the width to the window's, then shows at once or starts waiting. 0.
    TQResult Show() override;
    // Stops the timing, records the time when the tip was visible, and asks the parent to take
    // the tip out of the tree. 0.
    TQResult Dismiss() override;
    // Places the tip below the pointer, inside the window.
    void SetPosition();

    State GetState() const { return mState; }

    // The last dismissal of a visible tip is now.
    static void UpdateLastTooltipHideMSecs();
    // No tip was dismissed yet (the state at start-up): the next tip waits the full delay.
    static void ResetLastTooltipHideMSecs();

private:
    static std::uint32_t NowMSecs();
    std::uint32_t MSecsInState() const { return static_cast<std::uint32_t>(NowMSecs() - mStateMSecs); }
    bool WasTipDismissedJustNow() const;
    void BecomeShown();
    void LimitWidthToWindow();

    State mState = kHidden;
    std::uint32_t mStateMSecs = 0;

    static std::uint32_t sLastTooltipHideMSecs;
    // Without it, a clock that starts near 0 would show the first tip at once.
    static bool sTooltipWasHidden;
};

}  // namespace TQ
