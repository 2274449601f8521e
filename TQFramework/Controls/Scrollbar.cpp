/*
 * A scroll bar control that keeps a 0..1 value in the base control and places its thumb from that
 * value along a track measured in the channel's client area. Changes pass through SetValue, which
 * holds a value back during a thumb drag, and then SetValueInternal, which clamps the value and
 * moves the thumb. The thumb's length comes from its proportion with a skin-given minimum, and its
 * position from the value times the travel the track leaves. Arrow, page, Home and End keys from
 * siblings are matched against a table and become the same line and page steps.
 */
#include "TQFramework/Controls/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/Controls/Button.h"
#include "TQFramework/System/KeyParams.h"
#include "TQFramework/Utilities/Computation/MathUtils.h"
#include "TQFramework/System/VirtualKeyCodes.h"

namespace TQ {

namespace {

// The keys the bar takes from its siblings: the key (without modifiers), its mask bit, the
// orientation it needs and what it does.
enum class KeyAction { LineBack, LineOn, PageBack, PageOn, Start, End };
enum class KeyOrientation { Vertical, Horizontal, Either };
// One row per sibling key: the key, its bit in the handled-keys mask, the orientation the bar must
// have and the step it takes.
struct SiblingKey {
    VirtualKey key;
    unsigned bit;
    KeyOrientation orientation;
    KeyAction action;
};
// OnSiblingKey searches this table in order, and each key appears once, so a key's single row
// decides what it does.
constexpr SiblingKey kSiblingKeys[] = {
    {VirtualKeys::kUp, LScrollbar::kSiblingKeyUp, KeyOrientation::Vertical, KeyAction::LineBack},
    {VirtualKeys::kDown, LScrollbar::kSiblingKeyDown, KeyOrientation::Vertical, KeyAction::LineOn},
    {VirtualKeys::kLeft, LScrollbar::kSiblingKeyLeft, KeyOrientation::Horizontal, KeyAction::LineBack},
    {VirtualKeys::kRight, LScrollbar::kSiblingKeyRight, KeyOrientation::Horizontal, KeyAction::LineOn},
    {VirtualKeys::kPageUp, LScrollbar::kSiblingKeyPageUp, KeyOrientation::Vertical, KeyAction::PageBack},
    {VirtualKeys::kPageDown, LScrollbar::kSiblingKeyPageDown, KeyOrientation::Vertical, KeyAction::PageOn},
    {VirtualKeys::kHome, LScrollbar::kSiblingKeyHome, KeyOrientation::Either, KeyAction::Start},
    {VirtualKeys::kEnd, LScrollbar::kSiblingKeyEnd, KeyOrientation::Either, KeyAction::End},
};

}  // namespace

LScrollbar::LScrollbar(RCPtr<LControl> const& parent, StringT<> const& name) : LControl(parent, name)
{
    LControl::SetRange(0.0, 100.0, kRangeLinear);
}

LScrollbar::~LScrollbar() = default;

// mHandler is created before the part notifications and sibling keys are registered, because
// SetHandleScrollBarSiblingKeys registers only when a handler exists. The orientation is decided
// before the track is measured, since the measurement uses the throw axis.
TQResult LScrollbar::Initialize()
{
    if (Result::Failed(LControl::Initialize()))
        return Result::Fail;
    mHandler = LNotificationHandler<LScrollbar>::Create(this);
    RegisterPartNotifications();
    DecideOrientation();
    ProcessRectChange();
    SetHandleScrollBarSiblingKeys(kAllSiblingKeys);
    return Result::OK;
}

void LScrollbar::DecideOrientation()
{
    RCPtr<LControl> const dec = GetChild("dec");
    RCPtr<LControl> const inc = GetChild("inc");
    if (!dec || !inc)
        return;
    PointT<double> const step = inc->GetPosition() - dec->GetPosition();
    // Example: "inc" 100 pixels below "dec" gives a step of (0, 100) and a vertical bar, while 100
    // pixels to the right gives (100, 0) and a horizontal one. Equal coordinates count as
    // vertical.
    mOrientation = step.x <= step.y ? kVertical : kHorizontal;
}

TQResult LScrollbar::InitializeSkin()
{
    LControl::InitializeSkin();
    SetNotFocusable(true);
    RCPtr<LControl> const channel = Channel();
    for (RCPtr<LControl> const& part : {GetChild("dec"), GetChild("inc"), channel, RCPtr<LControl>(mThumb)}) {
        if (!!part)
            part->SetNotFocusable(true);
    }
    // The thumb's thickness across the track becomes its minimum length, and the track is measured
    // again so the new minimum takes effect.
    if (!!mThumb)
        mMinimumThumbLength = mThumb->GetSize()[GetNonThrowDimension()];
    ProcessRectChange();
    return Result::OK;
}

NotificationHandlerResultCode LScrollbar::HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                             ConstRCPtr<LNotification> const& notification)
{
    // The bar's own handler answers first, and the base sees only the notifications it leaves
    // unhandled.
    NotificationHandlerResultCode const result = AskOwnHandler(mHandler, IsInitialized(), distributor, notification);
    if (result != kNotificationNotHandled)
        return result;
    return LControl::HandleNotification(distributor, notification);
}

TQResult LScrollbar::ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                 NotificationIDText id)
{
    if (!!mHandler)
        mHandler->UnmapNotification(distributor, id);
    return LControl::ForceUnregisterNotification(distributor, id);
}

// ---- Value and range ----

double LScrollbar::SetValue(double value)
{
    // Line, page and key steps all pass through here, so during a drag they are deferred as well.
    if (mDragging) {
        mPendingValue = value;
        return GetValue();
    }
    return SetValueInternal(value);
}

double LScrollbar::SetValueInternal(double value)
{
    // Example: a line step that takes 0.99 to 1.01 stores 1.0. While dragging,
    // CalcThumbPosFromValue leaves the thumb where the pointer put it.
    LControl::SetValue(std::clamp(value, 0.0, 1.0));
    CalcThumbPosFromValue();
    return GetValue();
}

TQResult LScrollbar::SetRange(double minimum, double maximum, RangeType type)
{
    // The ranged value is read under the old range and set again under the new one, so it is the
    // 0..1 value that moves.
    double const ranged = GetRangedValue();
    TQResult const result = LControl::SetRange(minimum, maximum, type);
    // A refused range changes nothing: mapping the ranged value back through the same range
    // could still move the value by a rounding step.
    if (Result::Failed(result))
        return result;
    SetRangedValue(ranged);
    CalcThumbPosFromValue();
    return result;
}

double LScrollbar::SetThumbProportion(double proportion)
{
    mThumbProportion = proportion;
    CalcThumbSize();
    return mThumbProportion;
}

TQResult LScrollbar::ScrollByLine(ScrollDirection direction)
{
    // The step is a fraction of the whole range, and SetValue clamps, so stepping past either end
    // stops at 0 or 1.
    SetValue(GetValue() + (direction == kTowardsStart ? -mLineSize : mLineSize));
    return Result::OK;
}

TQResult LScrollbar::ScrollByPage(ScrollDirection direction)
{
    SetValue(GetValue() + (direction == kTowardsStart ? -mPageSize : mPageSize));
    return Result::OK;
}

// ---- Track and thumb ----

void LScrollbar::ProcessRectChange()
{
    LControl::ProcessRectChange();
    UpdateTrackGeometry();
}

void LScrollbar::UpdateTrackGeometry()
{
    // The track always starts at 0 and spans the channel's client size along the throw axis.
    // Without a thumb or a channel, the old geometry is kept. The size is computed before the
    // position because the travel depends on the thumb length.
    RCPtr<LControl> const channel = Channel();
    if (!mThumb || !channel)
        return;
    int const dimension = GetThrowDimension();
    RectT<double> const client = channel->GetClientRect(-1);
    mChannelClientOrigin = channel->GetPosition()[dimension] + client.GetLocation()[dimension];
    mTrackStart = 0.0;
    mTrackEnd = client.GetSize()[dimension];
    CalcThumbSize();
    CalcThumbPosFromValue();
}

void LScrollbar::CalcThumbSize()
{
    if (!mThumb)
        return;
    // Example: a 200-pixel track at proportion 0.25 gives 50, while at 0.01 it gives 2, which is
    // raised to a 10-pixel minimum. Adding 0.5 before truncating rounds to whole pixels.
    mThumbLength = std::trunc(std::max(mMinimumThumbLength, (mTrackEnd - mTrackStart) * mThumbProportion) + 0.5);
    int const dimension = GetThrowDimension();
    LayoutPosition position;
    LayoutSize size;
    mThumb->GetLayout(dimension, position, size);
    size.absolute = MathUtils::RoundNearest(mThumbLength);
    mThumb->SetLayout(dimension, position, size);
    // A new length changes the travel, so the thumb is placed again.
    CalcThumbPosFromValue();
}

// A thumb as long as the track or longer has no room to move: it stays at the track's start
// and stands for the value 0, rather than dividing by a length of zero or less.
double LScrollbar::ThumbTravel() const
{
    return std::max(0.0, mTrackEnd - mTrackStart - mThumbLength);
}

void LScrollbar::CalcThumbPosFromValue()
{
    if (mDragging || !mThumb)
        return;
    // Example: a 200-pixel track with a 50-pixel thumb leaves 150 of travel, so the value 0.5 puts
    // the thumb at 75.
    MoveThumbTo(MathUtils::ToIntNearest(mTrackStart + ThumbTravel() * GetValue()));
}

void LScrollbar::MoveThumbTo(double position)
{
    int const dimension = GetThrowDimension();
    if (position == mThumb->GetPosition()[dimension])
        return;
    LayoutPosition layoutPosition;
    LayoutSize size;
    mThumb->GetLayout(dimension, layoutPosition, size);
    layoutPosition.absolute = position;
    mThumb->SetLayout(dimension, layoutPosition, size);
}

void LScrollbar::CalcValueFromThumbPos()
{
    double const travel = ThumbTravel();
    double const position = mThumb->GetPosition()[GetThrowDimension()];
    // This is the inverse of CalcThumbPosFromValue: a thumb at 75 with 150 of travel gives 0.5. It
    // calls SetValueInternal directly, so the value is not deferred as pending during a drag.
    SetValueInternal(travel > 0.0 ? (position - mTrackStart) / travel : 0.0);
}

LScrollbar::ChannelPointType LScrollbar::GetChannelPointType(PointT<double> const& point) const
{
    if (!mThumb)
        return kNotInTrack;
    int const dimension = GetThrowDimension();
    double const c = point[dimension];
    double const thumbStart = mThumb->GetPosition()[dimension];
    double const thumbEnd = thumbStart + mThumb->GetSize()[dimension];
    // Example: on a track of 0..200 with the thumb at 75..125, 30 lies before the thumb, 150 after
    // it, and 100 on the thumb counts as not in the track. The bounds are inclusive, so 75 counts
    // as before.
    if (mTrackStart <= c && thumbStart >= c)
        return kBeforeThumb;
    if (c >= thumbEnd && mTrackEnd >= c)
        return kAfterThumb;
    return kNotInTrack;
}

// ---- Sibling keys ----

TQResult LScrollbar::SetHandleScrollBarSiblingKeys(unsigned keys)
{
    // Registration happens only when an empty mask first becomes non-empty and a handler exists:
    // once on the parent when there is one, and once with no distributor given. Clearing the mask
    // later unregisters nothing; OnSiblingKey simply finds no bits set.
    if (keys != 0 && mSiblingKeys == 0 && !!mHandler) {
        if (HasParent())
            mHandler->RegisterForNotification(&LScrollbar::OnSiblingKey, RCPtr<LNotificationDistributor>(GetParent()),
                                              ControlNotifications::kSiblingKey, 0);
        mHandler->RegisterForNotification(&LScrollbar::OnSiblingKey, ControlNotifications::kSiblingKey);
    }
    // Example: 0x1FF keeps 0xFF and returns Result::InvalidArgument.
    mSiblingKeys = keys & kAllSiblingKeys;
    return keys > kAllSiblingKeys ? Result::InvalidArgument : Result::OK;
}

// A key this bar does not act on is left to the base (its own local hot keys).
NotificationHandlerResultCode LScrollbar::OnSiblingKey(RCPtr<LNotificationDistributor> const&,
                                                       ConstRCPtr<LNotification> const& notification)
{
    RCPtr<LSiblingKeyParam> const record =
        !!notification ? RCPtr<LSiblingKeyParam>::Downcast(notification->GetData()) : RCPtr<LSiblingKeyParam>();
    // A bar that is hidden, itself or through an ancestor, passes every key on.
    if (!record || !IsVisible(kScopeWithAncestors))
        return kNotificationNotHandled;
    for (SiblingKey const& entry : kSiblingKeys) {
        // Only the bare key matches, with no modifiers, and only when its bit is in the mask.
        if (record->GetKey() != KeyCode(entry.key, 0) || (mSiblingKeys & entry.bit) == 0)
            continue;
        bool const vertical = mOrientation == kVertical;
        // A key for the other orientation, such as Up on a horizontal bar, ends the search
        // unhandled; Home and End act on either.
        if ((entry.orientation == KeyOrientation::Vertical && !vertical) ||
            (entry.orientation == KeyOrientation::Horizontal && vertical))
            return kNotificationNotHandled;
        switch (entry.action) {
        case KeyAction::LineBack: ScrollByLine(kTowardsStart); break;
        case KeyAction::LineOn: ScrollByLine(kTowardsEnd); break;
        case KeyAction::PageBack: ScrollByPage(kTowardsStart); break;
        case KeyAction::PageOn: ScrollByPage(kTowardsEnd); break;
        case KeyAction::Start: SetValue(0.0); break;
        case KeyAction::End: SetValue(1.0); break;
        }
        // The key's record is marked handled as well as the notification.
        record->SetResult(kKeyHandled);
        return kNotificationHandled;
    }
    return kNotificationNotHandled;
}

}  // namespace TQ
