// The layout arithmetic: a rectangle from a layout and its references, and the minimum and
// maximum rules applied to it. All in double; round() is halves away from zero.
#include <cmath>

#include "TQFramework/ControlBase/Control.h"

namespace TQ {

namespace {

// Only the relative products are rounded here. Absolute offsets and anchor shifts stay unrounded
// until the final result.Round() in CalculateControlRect.
double Round(double value)
{
    return MathUtils::RoundNearest(value);
}

// A start and a length along one axis.
struct Span {
    double start = 0;
    double length = 0;
};

// What a calculation measures against, in the parent's client coordinates.
struct ReferenceFrames {
    RectT<double> parent;
    RectT<double> client;
    PointT<double> scroll;
};

// With no parent, the parent frame is `parentRect` as given, the client frame is `rootSize` at the
// origin, and the scroll stays zero. With a parent, both frames come from the parent's client
// rect.
ReferenceFrames FramesOf(ConstRCPtr<LControl> const& parent, RectT<double> const& parentRect,
                         SizeT<double> const& rootSize)
{
    ReferenceFrames frames;
    if (!parent) {
        frames.parent = parentRect;
        frames.client = RectT<double>(rootSize);
        return frames;
    }
    RectT<double> const client = parent->GetClientRect(-1);
    // The parent frame starts at minus the client origin, so it covers the parent's whole outer
    // box in client coordinates. A client area at (4,20) in a 100x80 parent gives a parent frame
    // of (-4,-20,100,80).
    frames.parent = RectT<double>(-client.GetLocation(), parent->GetSize());
    frames.client = RectT<double>(client.GetSize());
    frames.scroll = parent->GetClientScrollOffset();
    return frames;
}

// A named sibling's extent along the axis, moved against the scrolling when it is docked
// there; an empty span at the client origin when there is no such sibling.
Span SiblingSpan(ConstRCPtr<LControl> const& parent, StringT<> const& name, int dimension, PointT<double> const& scroll)
{
    ConstRCPtr<LControl> const sibling = parent->GetChild(name);
    if (!sibling)
        return Span();
    // The dock test follows the axis being measured: dimension 0 asks about X docking, anything
    // else about Y.
    bool const docked = sibling->IsDocked(dimension == 0 ? LControl::kDockedX : LControl::kDockedY);
    return Span{sibling->GetPosition()[dimension] - (docked ? scroll[dimension] : 0.0), sibling->GetSize()[dimension]};
}

// Gives the point the anchor is measured from. With a kParent reference, relative 0.5 against a
// width of 301 rounds 150.5 to 151; with absolute 10 and a frame starting at -4, the result is -4
// + 10 + 151 = 157. With kClient no frame origin is added, because the client frame always starts
// at 0.
double Position(LayoutPosition const& rule, int d, ConstRCPtr<LControl> const& parent, ReferenceFrames const& frames,
                PointT<double> const& mousePoint)
{
    switch (rule.reference) {
    case LayoutPosition::kParent:
        return frames.parent.GetLocation()[d] + rule.absolute + Round(rule.relative * frames.parent.GetSize()[d]);
    case LayoutPosition::kClient: return rule.absolute + Round(rule.relative * frames.client.GetSize()[d]);
    default:
        // Without a parent there are no siblings, so any other reference falls back to the mouse
        // point, and `relative` is ignored.
        if (!parent)
            return mousePoint[d] + rule.absolute;
        Span const sibling = SiblingSpan(parent, rule.referenceName, d, frames.scroll);
        return sibling.start + Round(rule.relative * sibling.length) + rule.absolute;
    }
}

// Gives the span the far edge is measured in. Without a parent it is a zero-length span at the
// mouse point, so only `absolute` counts.
Span SizeReference(LayoutSize const& rule, int d, ConstRCPtr<LControl> const& parent, ReferenceFrames const& frames,
                   PointT<double> const& mousePoint)
{
    switch (rule.reference) {
    case LayoutSize::kParent: return Span{frames.parent.GetLocation()[d], frames.parent.GetSize()[d]};
    case LayoutSize::kClient: return Span{frames.client.GetLocation()[d], frames.client.GetSize()[d]};
    default:
        if (!parent)
            return Span{mousePoint[d], 0};
        return SiblingSpan(parent, rule.referenceName, d, frames.scroll);
    }
}

// The size that puts the far edge at `gap` from the position, given how much of the control
// lies before the position (the anchor). The factors are single precision.
double SizeForGap(double gap, float anchor)
{
    if (gap > 0 && anchor >= 0.0f && anchor < 1.0f)
        return gap * static_cast<double>(1.0f / (1.0f - anchor));
    if (gap < 0 && anchor > 0.0f && anchor <= 1.0f)
        return gap * static_cast<double>(-1.0f / anchor);
    return 0;
}

LControl::DockType DockTypeOf(int dimension)
{
    return dimension == 0 ? LControl::kDockedX : LControl::kDockedY;
}

// One function-local static, built on first use, holds the special reference name compared against
// in the min/max rules.
StringT<> const& ChildrenName()
{
    static StringT<> const name("Children");
    return name;
}

}  // namespace

// Works one axis at a time: the position rule gives a point, the size rule gives a size, and the
// anchor then moves the point back by that fraction of the size. A null layout returns
// InvalidArgument and leaves `result` untouched; otherwise the result is OK.
TQResult LControl::CalculateControlRect(ConstRCPtr<LLayoutDescriptor> const& layout, ConstRCPtr<LControl> const& parent,
                                        RectT<double> const& parentRect, SizeT<double> const& rootSize,
                                        PointT<double> const& mousePoint, RectT<double>& result)
{
    if (!layout)
        return Result::InvalidArgument;
    ReferenceFrames const frames = FramesOf(parent, parentRect, rootSize);
    PointT<double> position;
    SizeT<double> size;
    for (int d = 0; d < 2; ++d) {
        LayoutPosition const& positionRule = layout->position[d];
        LayoutSize const& sizeRule = layout->size[d];
        float const anchor = positionRule.anchor;
        double p = Position(positionRule, d, parent, frames, mousePoint);
        double s = 0;
        if (sizeRule.reference == LayoutSize::kSelf) {
            // A kSelf size uses only `absolute`; a negative value becomes 0, and the anchor shift
            // below then has no effect.
            s = sizeRule.absolute < 0 ? 0 : sizeRule.absolute;
        } else {
            Span const reference = SizeReference(sizeRule, d, parent, frames, mousePoint);
            double const farEdge = reference.start + Round(sizeRule.relative * reference.length) + sizeRule.absolute;
            s = SizeForGap(farEdge - p, anchor);
        }
        p -= anchor * s;
        // Adding the scroll offset is the inverse of the subtraction SiblingSpan applies to docked
        // siblings.
        if (positionRule.docked)
            p += frames.scroll[d];
        position[d] = p;
        size[d] = s;
    }
    result = RectT<double>(position, size);
    // Rounds the finished rectangle, which takes in the unrounded absolute offsets and anchor
    // products.
    result.Round();
    return Result::OK;
}

// Without a look the client area is the whole control at the origin; otherwise it is the look's
// own client rect.
RectT<double> LControl::GetClientRect(int lookIndex) const
{
    ConstRCPtr<LLook> const look = GetLook(lookIndex);
    if (!look)
        return RectT<double>(GetSize());
    return RectT<double>(look->GetClientRect());
}

// Each ancestor adds its position and client origin and subtracts its scroll offset. A child at
// (5,5) under a root-level parent at (100,0), with client origin (2,10) and scroll (0,30), comes
// out at (107,-15).
PointT<double> LControl::GetPositionRootCoordinates() const
{
    PointT<double> position = GetPosition();
    for (LControl const* ancestor = mParent.Get(); ancestor; ancestor = ancestor->mParent.Get())
        position = position - ancestor->mClientScrollOffset + ancestor->GetClientRect(-1).GetLocation() +
                   ancestor->GetPosition();
    return position;
}

int LControl::GetZOrder() const
{
    return !!mLayout ? mLayout->zOrder : 0;
}

// Reads the two per-axis `docked` flags from the layout's position rules. kDockedOneDimension
// means exactly one axis is docked. No layout, or an unknown type, gives false.
bool LControl::IsDocked(int type) const
{
    if (!mLayout)
        return false;
    bool const x = mLayout->position[0].docked;
    bool const y = mLayout->position[1].docked;
    switch (type) {
    case kDockedX: return x;
    case kDockedY: return y;
    case kDockedOneDimension: return x != y;
    case kDockedBoth: return x && y;
    case kDockedAny: return x || y;
    default: return false;
    }
}

// ---- Minimum and maximum rules ----

RectT<double> LControl::ChildRectAt(ConstRCPtr<LControl> const& child, PointT<double> const& position, int dimension,
                                    bool withDockingMove) const
{
    // Only the axis `dimension` is moved against this control's scroll, and only when the child is
    // docked on that axis.
    RectT<double> rect(child->GetParentToChildOuterCoordOffset() + position, child->GetSize());
    if (withDockingMove && child->IsDocked(DockTypeOf(dimension))) {
        PointT<double> location = rect.GetLocation();
        location[dimension] -= mClientScrollOffset[dimension];
        rect.SetLocation(location);
    }
    return rect;
}

// The rectangle a minimum or maximum rule naming a control measures against: a child of
// that name, or the union of the children along the dimension for "Children". `skip` is set
// when the rule does not apply.
RectT<double> LControl::NamedReferenceRect(StringT<> const& name, int d, PointT<double> const& position, float anchor,
                                           bool forMaximum, bool& skip) const
{
    // A control with no children skips every named rule.
    skip = GetChildCount() == 0;
    if (skip)
        return RectT<double>();
    if (name != ChildrenName()) {
        ConstRCPtr<LControl> const child = GetChild(name);
        // A missing child yields an empty rectangle, which both callers ignore because its size is
        // not positive.
        return !!child ? ChildRectAt(child, position, d, true) : RectT<double>();
    }
    ConstRCPtr<LControl> const first = GetChildAt(0);
    // Maximum rules measured against "Children" do not apply when the first child is docked on
    // both axes.
    if (forMaximum && first->IsDocked(kDockedBoth)) {
        skip = true;
        return RectT<double>();
    }
    // The first child starts the union without the docking move, and it is never skipped as
    // topmost. Later children use the docking move.
    RectT<double> united = ChildRectAt(first, position, d, false);
    double start = united.GetLocation()[d];
    double end = start + united.GetSize()[d];
    // The union grows only along `d`; the other axis keeps the first child's extent.
    for (unsigned long i = 1; i < GetChildCount(); ++i) {
        ConstRCPtr<LControl> const child = GetChildAt(i);
        // Topmost children lie over the others and do not make room for themselves.
        if (!forMaximum && child->IsTopmost())
            continue;
        RectT<double> const rect = ChildRectAt(child, position, d, true);
        start = std::min(start, rect.GetLocation()[d]);
        end = std::max(end, rect.GetLocation()[d] + rect.GetSize()[d]);
    }
    SizeT<double> size = united.GetSize();
    size[d] = end - start;
    PointT<double> location = united.GetLocation();
    // The union is placed back so that the anchor fraction of it lies before `position`. A length
    // of 200 with anchor 0.5 at position 300 starts at 200.
    location[d] = position[d] - size[d] * anchor;
    return RectT<double>(location, size);
}

// What the look's frame adds around its client area along the dimension.
double LControl::NonClientExtent(int d) const
{
    // A control 120 wide with a 100-wide client area gives 20.
    return GetSize()[d] - GetClientRect(-1).GetSize()[d];
}

// The text-driven growth of a "Self" minimum, for text that expands (or wraps) the control.
TQResult LControl::CheckSelfMinimum(int d, double& minimum, SizeT<double> const& size) const
{
    // Returns 1 when text cannot grow the minimum: clipped overflow, no look, or no text. Width
    // also returns 1 unless overflow is kOverflowExpand.
    int const overflow = d == 0 ? mLayout->textOverflowX : mLayout->textOverflowY;
    ConstRCPtr<LLook> const look = GetLook(-1);
    if (overflow == LLayoutDescriptor::kOverflowClip || !look || !look->GetFontText())
        return 1;
    RCPtr<LFontText> const& text = look->GetFontText();
    RectT<float> const box = look->GetLookDescriptor()->GetTextBox(
        SizeT<float>(static_cast<float>(size.width), static_cast<float>(size.height)));
    PointT<float> const scale = look->GetLookDescriptor()->GetTextBoxPixelsPerPixel();
    if (d == 1) {
        float const missing =
            std::ceil(static_cast<float>(text->GetHeightAtWidth(static_cast<int>(box.width))) - box.height);
        if (missing > 0) {
            // The shortfall in text-box pixels is divided by the box's pixels-per-pixel scale.
            // Height 50, 12 missing and scale 2 give ceil(56) = 56.
            double const candidate = static_cast<int>(std::ceil(size.height + missing / scale.y));
            minimum = std::max(minimum, candidate);
        }
        return Result::OK;
    }
    if (overflow != LLayoutDescriptor::kOverflowExpand)
        return 1;
    // Wrapping is turned off to measure the unwrapped width. It stays off unless the maximum below
    // clamps the minimum.
    text->SetIsWrapToFit(false);
    float const missing = std::ceil(static_cast<float>(text->GetNaturalWidth()) - box.width);
    if (missing > 0) {
        double const candidate = static_cast<int>(std::ceil(size.width + missing / scale.x));
        minimum = std::max(minimum, candidate);
    }
    LayoutMinMaxSize const& maximum = mLayout->maxSize[0];
    // An absolute maximum width wins over the text. The minimum is cut to it and wrapping is
    // turned back on so the text fits within it.
    if (!maximum.otherControl && maximum.absolute > 0 && minimum > maximum.absolute) {
        minimum = maximum.absolute;
        text->SetIsWrapToFit(true);
    }
    return Result::OK;
}

// Returns OK when nothing changed, 1 when a rule moved the rectangle, and Fail when the anchor
// cannot satisfy a rule. Each dimension overwrites `result`, so the second axis decides the value.
// CheckSelfMinimum's return value is not used.
TQResult LControl::CheckControlRectMin(PointT<double>& position, SizeT<double>& size) const
{
    if (!mLayout)
        return Result::OK;
    TQResult result = Result::OK;
    for (int d = 0; d < 2; ++d) {
        LayoutMinMaxSize const& rule = mLayout->minSize[d];
        float const a = mLayout->position[d].anchor;
        if (!rule.otherControl) {
            double minimum = rule.absolute;
            CheckSelfMinimum(d, minimum, size);
            if (minimum > size[d]) {
                double const old = size[d];
                size[d] = minimum;
                // The growth is split by the anchor. Going from 80 to 100 with anchor 0.5 moves
                // the position back by 10.
                position[d] -= Round(a * (minimum - old));
                result = 1;
            }
            continue;
        }
        bool skip = false;
        RectT<double> const reference = NamedReferenceRect(rule.referenceName, d, position, a, false, skip);
        if (skip || reference.GetSize()[d] <= 0)
            continue;
        double const edge = reference.GetLocation()[d] + rule.relative * reference.GetSize()[d] + rule.absolute;
        // Keeps the anchor point fixed while moving the near edge onto the edge. From p=50 to edge
        // 40 with anchor 0.5, the size grows by 20. Anchor 0 cannot do this and fails.
        if (position[d] > edge) {
            if (a > 0.0f && a <= 1.0f) {
                double const old = position[d];
                position[d] = edge;
                size[d] += Round((old - edge) / a);
                result = 1;
            } else {
                result = Result::Fail;
            }
        } else if (position[d] + size[d] < edge) {
            if (a >= 0.0f && a < 1.0f) {
                double const farEdge = position[d] + size[d];
                // Grows forward to the edge and shifts back by a/(1-a) of the gap, which keeps the
                // anchor point. With a far edge of 100, an edge of 120 and anchor 0.5, the
                // position moves back 20 and the size grows by 40. Anchor 1 fails.
                position[d] -= Round((edge - farEdge) * a / (1.0f - a));
                size[d] = Round(edge) - position[d];
                result = 1;
            } else {
                result = Result::Fail;
            }
        }
        // For "Children" with a look, the look's frame extent is added on each call, whether or
        // not an edge above changed the size.
        if (!!GetLook(-1) && rule.referenceName == ChildrenName())
            size[d] += NonClientExtent(d);
    }
    return result;
}

TQResult LControl::CheckControlRectMax(PointT<double>& position, SizeT<double>& size) const
{
    if (!mLayout)
        return Result::OK;
    TQResult result = Result::OK;
    for (int d = 0; d < 2; ++d) {
        LayoutMinMaxSize const& rule = mLayout->maxSize[d];
        float const a = mLayout->position[d].anchor;
        if (!rule.otherControl) {
            // An absolute of 0 means no self maximum. Shrinking from 150 to 100 with anchor 1
            // moves the position forward by 50, keeping the far edge.
            if (rule.absolute != 0 && size[d] > rule.absolute) {
                double const old = size[d];
                size[d] = rule.absolute;
                position[d] += Round(a * (old - rule.absolute));
                result = 1;
            }
            continue;
        }
        bool skip = false;
        RectT<double> const reference = NamedReferenceRect(rule.referenceName, d, position, a, true, skip);
        // Unlike the minimum, which checks only axis `d`, this needs both axes of the reference to
        // be positive.
        if (skip || reference.width <= 0 || reference.height <= 0)
            continue;
        double const edge = reference.GetLocation()[d] + rule.relative * reference.GetSize()[d] + rule.absolute;
        // A maximum edge of 1 or less is applied like any other; the size does not go below 0.
        if (position[d] < edge && position[d] + size[d] > edge) {
            double const farEdge = position[d] + size[d];
            position[d] += Round(a * (farEdge - edge));
            size[d] = std::max(0.0, Round(edge) - position[d]);
            result = 1;
        }
        if (!!GetLook(-1) && rule.referenceName == ChildrenName())
            size[d] += NonClientExtent(d);
    }
    return result;
}

}  // namespace TQ
