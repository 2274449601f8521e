// The scroll bar: a composite control whose skin supplies the parts, wired together here.
//
// Children, each optional (a missing one disables what it serves): the buttons "dec" and
// "inc" step the value by a line, the track "channel" pages towards a press in it, and the
// channel's child "thumb" is dragged along the track. The value runs from 0.0 (thumb at the
// top or left) to 1.0 (bottom or right); every change is announced as "NID_VALUE_CHANGE".
// The bar is vertical unless "inc" lies to the right of "dec".
//
// The channel's look 0 is its normal look and look 1 its look for the part being paged; while
// paging, look 1 is clipped to the paged part and look 0 to the rest.
//
// Timed paging runs from the window's idle tick on the application clock in seconds; the bar
// holds one idle request exactly while a press in the track pages. User-interface thread only.
#pragma once

#include "TQFramework/ControlBase/Control.h"

namespace TQ {

class LButton;

class LScrollbar : public LControl {
public:
    enum ScrollBarOrientation { kHorizontal = 0, kVertical = 1 };
    enum ScrollDirection { kTowardsStart = 0, kTowardsEnd = 1 };
    // The keys the bar takes from its siblings, as bits of a one-byte mask.
    enum ScrollBarSiblingKeys : unsigned {
        kSiblingKeyUp = 0x01,
        kSiblingKeyDown = 0x02,
        kSiblingKeyLeft = 0x04,
        kSiblingKeyRight = 0x08,
        kSiblingKeyPageUp = 0x10,
        kSiblingKeyPageDown = 0x20,
        kSiblingKeyHome = 0x40,
        kSiblingKeyEnd = 0x80,
        kAllSiblingKeys = 0xFF,
    };
    // Where a point of the channel lies: on the thumb or outside the track, in the track before
    // the thumb, or after it. Also which side is being paged.
    enum ChannelPointType { kNotInTrack = 0, kBeforeThumb = 1, kAfterThumb = 2 };

    // Seconds between page steps while the track is held, and before the first repeated one.
    static constexpr double kPagingRepeatInterval = 0.2;
    static constexpr double kPagingInitialDelay = 0.4;

    LScrollbar(RCPtr<LControl> const& parent, StringT<> const& name);

    // During a thumb drag the value is kept for the drag's end (a value outside 0..1, or not a
    // number, is then dropped); otherwise SetValueInternal. The current value.
    double SetValue(double value) override;
    // Keeps the ranged value: the value is rescaled into the new range. The base's result; a
    // refused range changes nothing.
    TQResult SetRange(double minimum, double maximum, RangeType type) override;
    // The track and the thumb follow the channel.
    void ProcessRectChange() override;
    // A page step when the paging delay ran out and the pointer is still on the paged side.
    void ProcessIdle() override;
    ~LScrollbar() override;
    // The base's failure gives Result::Fail and nothing else; otherwise the parts are looked up
    // and wired, the orientation decided and every sibling key taken. 0.
    TQResult Initialize() override;
    // The bar and its parts are not focusable; the thumb's thickness becomes the minimum thumb
    // length. 0.
    TQResult InitializeSkin() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;

    // Clamps into 0..1, sets the value and places the thumb; a value that is not finite (a
    // step or a range gone wrong) leaves the value as it was. The current value.
    double SetValueInternal(double value);
    // The steps of a line ("dec", "inc", arrow keys) and of a page (a press in the track, Page
    // Up and Down), as fractions of the whole range. Each returns what it stored.
    double SetLineSize(double size) { return mLineSize = size; }
    double SetPageSize(double size) { return mPageSize = size; }
    double GetLineSize() const { return mLineSize; }
    double GetPageSize() const { return mPageSize; }
    // The fraction of the track the thumb covers; the thumb is resized.
    double SetThumbProportion(double proportion);
    double GetThumbProportion() const { return mThumbProportion; }
    // One step through the virtual SetValue, towards 0.0 for direction 0. 0.
    TQResult ScrollByLine(ScrollDirection direction);
    TQResult ScrollByPage(ScrollDirection direction);
    // The sibling keys handled (the low byte of the mask is kept); the first non-zero mask
    // registers for them. Result::InvalidArgument for a mask that does not fit in a byte.
    TQResult SetHandleScrollBarSiblingKeys(unsigned keys);
    unsigned GetHandleScrollBarSiblingKeys() const { return mSiblingKeys; }

    ScrollBarOrientation GetOrientation() const { return mOrientation; }
    // The axis along which the thumb moves (0 X, 1 Y), and the other one.
    int GetThrowDimension() const { return mOrientation == kVertical ? 1 : 0; }
    int GetNonThrowDimension() const { return mOrientation == kVertical ? 0 : 1; }
    // A point in the channel's client coordinates.
    ChannelPointType GetChannelPointType(PointT<double> const& point) const;
    // The thumb's length along the track in whole pixels; its minimum is the thumb's thickness.
    double GetThumbLength() const { return mThumbLength; }
    double GetMinimumThumbLength() const { return mMinimumThumbLength; }
    bool IsDragging() const { return mDragging; }
    ChannelPointType GetChannelPagingState() const { return mChannelPagingState; }

private:
    RCPtr<LControl> Channel() { return GetChild("channel"); }
    void DecideOrientation();
    void RegisterPartNotifications();
    void UpdateTrackGeometry();
    void CalcThumbSize();
    void CalcThumbPosFromValue();
    void CalcValueFromThumbPos();
    // The thumb's position along the track; writes its layout when it differs.
    void MoveThumbTo(double position);
    // The room the thumb moves in: the track less the thumb (not below 0).
    double ThumbTravel() const;

    NotificationHandlerResultCode OnSiblingKey(RCPtr<LNotificationDistributor> const& distributor,
                                               ConstRCPtr<LNotification> const& notification);

    // ---- Pointer input (ScrollbarInput.cpp) ----
    NotificationHandlerResultCode OnPartMouseDown(RCPtr<LNotificationDistributor> const& distributor,
                                                  ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnThumbLeftDragConditionChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                                  ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnThumbMouseMove(RCPtr<LNotificationDistributor> const& distributor,
                                                   ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnIncDecButtonAutoRepeat(RCPtr<LNotificationDistributor> const& distributor,
                                                           ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnChannelLeftDragConditionChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                                    ConstRCPtr<LNotification> const& notification);
    NotificationHandlerResultCode OnChannelHoverConditionChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                                 ConstRCPtr<LNotification> const& notification);
    bool IsPaging() const { return mChannelPagingState != kNotInTrack; }
    // One page towards the side given (nothing for kNotInTrack).
    void PageTowards(ChannelPointType side);
    // Whether the window's mouse lies on the channel, and where in its client coordinates.
    bool MouseInChannel(PointT<double>& channelClientPoint);
    // The mouse is on the channel, on the side being paged.
    bool MousePositionMatchesChannelStatus();
    // Look 1 over the paged part and look 0 over the rest, while the mouse is on that part.
    void UpdateChannelLook();
    void SetChannelLookNormal();

    RCPtr<LNotificationHandler<LScrollbar>> mHandler;
    ScrollBarOrientation mOrientation = kVertical;
    RCPtr<LButton> mThumb;
    double mLineSize = 0.02;
    double mPageSize = 0.2;
    double mThumbProportion = 0.1;
    double mMinimumThumbLength = 10.0;
    double mThumbLength = 0.0;
    // Along the throw dimension: the track in the channel's client coordinates, and where the
    // channel's client area starts in the bar.
    double mTrackStart = 0.0;
    double mTrackEnd = 0.0;
    double mChannelClientOrigin = 0.0;
    bool mDragging = false;
    // The press on the thumb in its own coordinates, and on the channel in its client ones.
    PointT<long> mGrabOffset;
    PointT<double> mChannelPressPoint;
    ChannelPointType mChannelPagingState = kNotInTrack;
    double mRepeatInterval = kPagingRepeatInterval;
    double mInitialDelay = kPagingInitialDelay;
    double mLastTime = 0.0;
    double mCountdown = 0.0;
    // A value set during a drag, applied at its end; below 0 for none.
    double mPendingValue = -1.0;
    unsigned mSiblingKeys = 0;
};

}  // namespace TQ
