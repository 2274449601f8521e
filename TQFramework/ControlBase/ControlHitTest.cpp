// Hit testing: which control of a tree lies under a point. Children are asked in Z order from
// the top, through each visible look's client area; a topmost (unclipped) descendant may be hit
// outside its ancestors, and among topmost controls the higher Z order wins. A control answers
// only where one of its visible looks is opaque.
#include <climits>

#include "TQFramework/ControlBase/Control.h"

namespace TQ {

namespace {
// The Z order of a tree whose controls all clip to their parents.
constexpr int kAllClipped = INT_MIN;

// A position made whole as PointT's conversion does it (halves away from zero), without its
// saturation: positions lie well inside the range. Hit testing converts one per child under a
// point, so this stays inline.
long Whole(double value)
{
    return static_cast<long>(value < 0 ? value - 0.5 : value + 0.5);
}
PointT<long> Whole(PointT<double> const& point)
{
    return PointT<long>(Whole(point.x), Whole(point.y));
}
}  // namespace

int LControl::GetTopmostZOrder() const
{
    int zOrder = kAllClipped;
    for (LControl const* control = this; control; control = control->mParent.Get()) {
        if (!control->ClipsToParent() && control->GetZOrder() > zOrder)
            zOrder = control->GetZOrder();
    }
    return zOrder;
}

bool LControl::HitTest(PointT<long> const& point) const
{
    return mRect.Contains(PointT<double>(point) + GetPosition());
}

Color LControl::GetColorAtPoint(PointT<long> const& point, unsigned long look) const
{
    ConstRCPtr<LLook> const chosen = GetLook(static_cast<int>(look));
    return !!chosen ? chosen->GetColorAtPoint(point) : LVisualPart::GetTransparentColor();
}

bool LControl::IsPointTransparent(PointT<long> const& point) const
{
    for (unsigned long i = 0; i < GetLookCount(); ++i) {
        if (IsLookVisible(i) && !GetColorAtPoint(point, i).IsTransparent())
            return false;
    }
    return true;
}

RCPtr<LControl> LControl::GetControlFromPoint(PointT<long> const& point, bool inside, PointT<long>& localPoint,
                                              int& zOrder)
{
    localPoint = PointT<long>(0, 0);
    mPreemptedChild.SetNull();
    bool const hit = HitTest(point);
    if ((!hit && !HasTopmostChildren()) || !IsVisible(kScopeSelf))
        return RCPtr<LControl>();

    int const ownZOrder = GetTopmostZOrder();
    RCPtr<LControl> found;
    PointT<long> foundPoint;
    int foundZOrder = kAllClipped;
    // Once a child answered, only topmost descendants could still be examined and win.
    auto const searchDone = [&found, this] { return !!found && !HasTopmostChildren(); };
    if (GetChildCount() > 0 && GetLookCount() > 0) {
        for (unsigned long look = 0; look < GetLookCount() && !searchDone(); ++look) {
            if (!IsLookVisible(look))
                continue;
            RectT<long> const client(GetClientRect(static_cast<int>(look)));
            bool const inClient = client.Contains(point);
            PointT<long> const clientPoint = point - client.GetLocation() + PointT<long>(mClientScrollOffset);
            for (unsigned long i = GetChildCount(); i > 0 && !searchDone(); --i) {
                RCPtr<LControl> const& child = GetChildAt(i - 1, kZOrder);
                bool const examined =
                    (!found && ((hit && inside && (inClient || child->IsDocked(kDockedBoth))) || ownZOrder != kAllClipped)) ||
                    !child->ClipsToParent() || child->HasTopmostChildren();
                if (!examined)
                    continue;
                PointT<long> childPoint;
                RCPtr<LControl> const answer = child->GetControlFromPoint(
                    clientPoint - Whole(child->GetPosition()), hit && inside, childPoint, zOrder);
                if (!answer)
                    continue;
                int const answerZOrder = answer->GetTopmostZOrder();
                if (!found || answerZOrder > foundZOrder) {
                    found = answer;
                    foundPoint = childPoint;
                    foundZOrder = answerZOrder;
                }
            }
        }
    }

    if (!!found) {
        if (!mPreemptiveResponder) {
            zOrder = foundZOrder;
            localPoint = foundPoint;
            return found;
        }
        mPreemptedChild = found;
        mPreemptedChildPoint = foundPoint;
        mPreemptedChildZOrder = foundZOrder;
    }

    bool outside = false;
    if (!!mParent && !IsDocked(kDockedBoth) && ClipsToParent()) {
        PointT<double> inParent(point);
        mParent->ConvertCoordinates(ConstRCPtr<LControl>(this), inParent);
        outside = !mParent->GetClientRect(-1).Contains(inParent);
    }
    if (IsPointTransparent(point) || !hit || mTransparentToHitTest || outside)
        return RCPtr<LControl>();
    if (ownZOrder == kAllClipped ? !inside : ownZOrder <= zOrder)
        return RCPtr<LControl>();
    localPoint = point;
    zOrder = ownZOrder;
    return Self();
}

}  // namespace TQ
