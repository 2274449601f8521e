// The linear slider: a thumb button that travels on a straight line between two markers of the
// skin, a channel (the slider itself) that pages the value towards the pointer while it is held,
// the arrow keys (through the thumb, which passes them on) and both wheels, one step of 1/128.
//
// Children: the markers "thumbStart" (the thumb's position at value 0) and "thumbEnd" (at 1),
// hidden; the line between them is vertical (same X), horizontal (same Y) or slanted. The slider
// makes the thumb itself, a button named "thumb" skinned from "thumbStart"'s descriptor. A skin
// without either marker still makes a slider: Initialize reports Result::Fail and the operations
// that need the line leave the thumb and the value alone. The thumb stays between the markers
// whichever way round they lie; markers at one point give value 0.
//
// Looks: 0 normal, 1 while the slider contains the focus, 2 disabled. Paging waits 0.3 s, then
// pages every 0.1 s by at most 0.1 and never past the pointer, from the window's idle tick on the
// application clock in seconds; it pauses while the pointer is off the slider.
//
// Notifications to the clients: those of ValueAdjust.h ("NID_VALUE_CHANGE_CAPTURE" at the start
// and end of a thumb drag, the arrow keys' "NID_VALUE_CHANGE_KEY_DOWN" and "..._KEY_UP").
// User-interface thread only.
#pragma once

#include "TQFramework/Controls/Button.h"
#include "TQFramework/Controls/Panel.h"
#include "TQFramework/Controls/ValueAdjust.h"

namespace TQ {

class LSlider : public LPanel {
public:
    static constexpr double kDefaultIncrement = 0.0078125;
    static constexpr double kDefaultPageSize = 0.1;
    // Seconds before the first page of a held press, and between the pages after it.
    static constexpr double kPagingInitialDelay = 0.3;
    static constexpr double kPagingInterval = 0.1;

    LSlider(RCPtr<LControl> const& parent, StringT<> const& name) : LPanel(parent, name) {}

    // During a thumb drag the value waits for the drag's end (a value outside 0..1 is then
    // dropped); otherwise SetValueInternal. The current value.
    double SetValue(double value) override;
    // The thumb follows the markers.
    void ProcessRectChange() override;
    // Arrow keys the thumb passed on step the value and go no further (0); other keys go to the
    // panel.
    TQResult OnUnhandledChildKey(RCPtr<LKeyParam> const& key) override;
    // A page when the paging delay ran out and the pointer is on the slider.
    void ProcessIdle() override;
    ~LSlider() override;
    // The panel's failure gives Result::Fail; otherwise the thumb is made from "thumbStart", the
    // range set to 0..127 steps and a press drags at once. Result::Fail when a marker is
    // missing, else 0.
    TQResult Initialize() override;
    // A "thumb" the new skin does not describe is skinned from the new "thumbStart" (Result::Fail
    // without one); another child the new skin lacks gives Result::Fail; else the base's.
    TQResult SetChildSkin(RCPtr<LControl> child, ConstRCPtr<LControlDescriptor> const& descriptor) override;
    // Hides the markers and places the thumb. 0.
    TQResult InitializeSkin() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;

    // The range counts steps of that size: 0 to 1/step - 1. SetRange's result: a step that
    // makes that range not finite (0, or so small that 1/step overflows) is refused.
    TQResult SetIncrementSize(double step);
    // The control base's SetValue, then the thumb follows. The current value.
    double SetValueInternal(double value);
    bool IsVertical() const;
    bool IsHorizontal() const;
    // The thumb's position for the value (skipped during a thumb drag).
    void SetThumbPosFromValue();
    // The value for the thumb's position.
    void SetValueFromThumbPos();
    // The distance of p from the start marker over the markers' distance; 0 when they coincide
    // or one is missing.
    double CalcValueFromPos(PointT<long> const& point) const;
    // The thumb position for a pointer at p (slider coordinates) less the grab offset: on the
    // line, between the markers.
    PointT<long> CalcThumbPosFromMouse(PointT<long> const& point) const;
    // One page towards p, never past it.
    void ProcessPageAtPoint(PointT<long> const& point);

    RCPtr<LButton> const& GetThumb() const { return mThumb; }
    bool IsThumbDragging() const { return mThumbDragging; }
    bool IsPaging() const { return mPaging; }
    double GetPageSize() const { return mPageSize; }

protected:
    void ProcessConditionChange(RCPtr<LConditionsParam> const& conditions) override;
    // Up adds a step, every other direction takes one away. 0.
    TQResult ProcessMouseWheel(RCPtr<LMouseWheelParam> const& record) override;
    // Right adds a step, every other direction takes one away. 0.
    TQResult ProcessMouseHWheel(RCPtr<LMouseWheelParam> const& record) override;
    void ProcessLeftClick(RCPtr<LMouseButtonParam> const& record) override;

private:
    // The descriptor of the thumb: thumbStart's, under the name "thumb", with its layout
    // undocked, a tab stop and no anchors or relative parts. Null without thumbStart.
    ConstRCPtr<LControlDescriptor> MakeThumbDescriptor() const;
    void CreateThumb();
    void ListenToThumb();
    bool HasLine() const { return !!mThumbStart && !!mThumbEnd; }
    PointT<long> StartPoint() const;
    PointT<long> EndPoint() const;
    void MoveThumbTo(PointT<long> const& position);
    // Whether the window's pointer lies on the slider, and where in its coordinates.
    bool PointerOnSlider(PointT<long>& point) const;
    void StartPaging();
    void StopPaging();
    void UpdateLook();

    NotificationHandlerResultCode OnThumbMouseDown(RCPtr<LNotificationDistributor> const& distributor,
                                                   ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnThumbMouseMove(RCPtr<LNotificationDistributor> const& distributor,
                                                   ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnThumbLeftDragConditionChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                                  ConstRCPtr<LNotification> const& notification);

    RCPtr<LNotificationHandler<LSlider>> mHandler;
    RCPtr<LButton> mThumb;
    RCPtr<LControl> mThumbStart;
    RCPtr<LControl> mThumbEnd;
    bool mThumbDragging = false;
    // Where the thumb was grabbed, in its own coordinates.
    PointT<long> mGrabOffset;
    double mPageSize = kDefaultPageSize;
    bool mPaging = false;
    double mPagingClock = 0.0;
    double mPagingTimeLeft = 0.0;
    // A value set during a thumb drag; -1 for none.
    double mPendingValue = -1.0;
    ArrowKeyAdjuster mArrowKeys;
};

}  // namespace TQ
