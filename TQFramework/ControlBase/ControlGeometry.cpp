/*
 * Places each control inside its parent, or places a top control against the screen through a
 * window, and carries the effects of a new rectangle through the tree. CalculateControlRect
 * measures the layout, clamps it to the minimum and maximum and hands it to SetRectInternal.
 * SetRectInternal resizes the looks, lets children re-measure when the size changed and then
 * recomputes the later siblings. RecomputeChildrenFrom redoes those siblings in a walk kept in
 * mChildRecompute: children measured during the walk queue themselves, and their FinishRectChange
 * runs only after the walk ends, while requests to start over arrive as walk.again. The layout
 * setters write through mLayout, re-measure and report whether the values read back match those
 * given; the rest converts points and rectangles between coordinate spaces.
 */
#include <algorithm>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/Control.h"

namespace TQ {

namespace {

bool SameLayout(LayoutPosition const& position, LayoutSize const& size, LayoutPosition const& readPosition,
                LayoutSize const& readSize)
{
    return position == readPosition && size == readSize;
}

}  // namespace

TQResult LControl::CalculateControlRect()
{
    // Every path here needs the layout; without one, nothing is measured and the rectangle stays
    // as it was.
    if (!mLayout)
        return Result::Fail;
    RectT<double> rect;
    if (!!mParent) {
        // A child measures against its parent, so the desktop, window size and mouse arguments are
        // only filled in for a top control.
        CalculateControlRect(mLayout, mParent, RectT<double>(), SizeT<double>(), PointT<double>(), rect);
    } else {
        RCPtr<LRootWindow> const window = WindowToMeasureAgainst();
        if (!window)
            return Result::Fail;
        LFrameworkApp const* const app = GetTheApp();
        PointT<double> const windowOrigin(window->WindowToScreen(PointT<long>(0, 0)));
        RectT<double> desktop = app ? RectT<double>(app->GetDesktopRect()) : RectT<double>();
        // Desktop and mouse are moved into the window's coordinates: with the window's screen
        // origin at (100, 50), a mouse at screen (130, 70) becomes (30, 20).
        desktop.SetLocation(-windowOrigin);
        PointT<double> const mouse = app ? PointT<double>(app->GetMousePosition()) - windowOrigin : PointT<double>();
        CalculateControlRect(mLayout, RCPtr<LControl>(), desktop, SizeT<double>(window->GetSize()), mouse, rect);
        // A rectangle measured in a borrowed window was never the own window's: the first one
        // measured there counts as a change, so that the window follows the control.
        if (HasRootWindow() && mRectMeasuredInBorrowedWindow)
            mRect = RectT<double>();
        // Remembered for the next measurement: true while the control still measures through a
        // window that is not its own.
        mRectMeasuredInBorrowedWindow = !HasRootWindow();
    }
    PointT<double> position = rect.GetLocation();
    SizeT<double> size = rect.GetSize();
    CheckControlRectMin(position, size);
    CheckControlRectMax(position, size);
    rect = RectT<double>(position, size);
    rect.Align();
    return SetRectInternal(rect.GetLocation(), rect.GetSize());
}

// A top control measures against the screen through its own window. One still being built
// has none yet and measures through the application's window, the active one first; once
// initialised, a top control without a window of its own has nothing to measure against.
RCPtr<LRootWindow> LControl::WindowToMeasureAgainst() const
{
    if (!!mRootWindow)
        return mRootWindow;
    LFrameworkApp const* const app = GetTheApp();
    if (mInitialized || !app)
        return RCPtr<LRootWindow>();
    RCPtr<LRootWindow> const& active = app->GetActiveRootWindow();
    return !!active ? active : app->GetRootWindow(0);
}

TQResult LControl::SetRectInternal(PointT<double> const& position, SizeT<double> const& size)
{
    RectT<double> const rect(position, size);
    // A return of 1 means nothing changed, and none of the notifications, invalidation or child
    // work below runs.
    if (rect == mRect)
        return 1;
    // Records the client rectangle before the change, so that ProcessRectChange can tell whether
    // the offscreen surface needs resizing.
    ProcessPreRectChange();
    // Taken before mRect is overwritten; a pure move leaves the children alone.
    bool const sizeChanged = size != mRect.GetSize();
    // Invalidates the old area; FinishRectChange invalidates the new one.
    InvalidateWithTopmost();
    mRect = rect;
    for (unsigned long i = 0; i < mLooks.GetCount(); ++i) {
        if (!!mLooks[i])
            mLooks[i]->SetSize(SizeT<long>(size));
    }
    // While mChildLayoutInProgress is set, OnChildRectChange skips its own re-measure, so the
    // children resized here do not each re-measure this control; it re-measures once, after all of
    // them.
    if (sizeChanged && !mChildLayoutInProgress) {
        ChildLayoutScope const scope(*this);
        for (unsigned long i = 0; i < GetChildCount(); ++i)
            GetChildAt(i)->OnParentResized(SizeT<long>(size));
        CalculateControlRect();  // its own minimum or maximum may follow the children
    }
    if (!!mParent) {
        ChildRecompute const& parentWalk = mParent->mChildRecompute;
        // This control is the child that the parent's walk is measuring right now: its finish is
        // left to the walk, which moves on to the later siblings by itself.
        if (!!parentWalk.changed && parentWalk.current.Get() == this) {
            parentWalk.changed->push_back(Self());
            return Result::OK;
        }
        RecomputeFollowingSiblings();
    } else if (HasRootWindow()) {
        // A top control with its own window keeps the window at its screen position and gives it
        // the new size.
        mRootWindow->SetRect(RectT<long>(mRootWindow->WindowToScreen(PointT<long>(0, 0)), SizeT<long>(size)));
    }
    FinishRectChange();
    return Result::OK;
}

void LControl::FinishRectChange()
{
    if (!!mParent)
        mParent->OnChildRectChange(Self());
    SizeT<double> const size = mRect.GetSize();
    // A control shrunk to nothing cannot keep the keyboard, so the parent's SetFocus(true) moves
    // the focus forward to a child that can take it. This is skipped while GetCurrentMinSize is
    // sizing this control or an ancestor.
    if ((size.width <= 0 || size.height <= 0) && !!mParent && HasOrContainsFocus() && !IsMeasuringMinimum())
        mParent->SetFocus(true);
    InvalidateWithTopmost();
    ProcessRectChange();
}

// Later siblings may be placed relative to this one.
void LControl::RecomputeFollowingSiblings()
{
    long const index = mParent->GetIndexOf(ConstRCPtr<LControl>(this));
    if (index >= 0)
        mParent->RecomputeChildrenFrom(static_cast<unsigned long>(index) + 1);
}

// A child that cannot be laid out (it has no layout) ends the walk: the children after it
// keep their rectangles, as they always have.
void LControl::RecomputeChildrenFrom(unsigned long first)
{
    ChildRecompute& walk = mChildRecompute;
    // A walk is already running in this control: instead of starting a nested walk, it is asked to
    // start over from first.
    if (!!walk.changed) {
        AskWalkToRecomputeFrom(first);
        return;
    }
    std::vector<RCPtr<LControl>> changed;
    {
        // Resets the walk state on every way out of this block, exceptions included, before the
        // deferred finishes below run.
        struct WalkEnd {
            ChildRecompute& walk;
            ~WalkEnd() { walk = ChildRecompute(); }
        } const end{walk};
        walk.changed = &changed;
        for (unsigned long position = first; position < GetChildCount();) {
            walk.current = GetChildAt(position);
            // Taken before measuring, because measuring can move or remove the current child;
            // WalkPositionAfter uses both to decide where to go on.
            RCPtr<LControl> const following =
                position + 1 < GetChildCount() ? GetChildAt(position + 1) : RCPtr<LControl>();
            if (Result::Failed(walk.current->CalculateControlRect()))
                break;
            position = WalkPositionAfter(position, following);
        }
    }
    // The deferred finishes run once the walk is over, the last one queued first.
    for (auto last = changed.rbegin(); last != changed.rend(); ++last)
        (*last)->FinishRectChange();
}

unsigned long LControl::WalkPositionAfter(unsigned long position, RCPtr<LControl> const& following)
{
    ChildRecompute& walk = mChildRecompute;
    unsigned long next = position;
    // Positions are searched from the current index on. If the current child moved from 4 to 6,
    // next is 7. If it left the list, the child that followed it is taken at its new place. If
    // neither is found, the same index is read again.
    if (long const current = mChildren->PositionOf(walk.current.Get(), position); current >= 0)
        next = static_cast<unsigned long>(current) + 1;
    else if (long const follower = !!following ? mChildren->PositionOf(following.Get(), position) : -1; follower >= 0)
        next = static_cast<unsigned long>(follower);
    // A child asked to restart from an earlier position: with next at 7 and again at position 2,
    // the walk resumes at 2. The request is used once.
    if (!!walk.again) {
        long const again = mChildren->PositionOf(walk.again.Get(), 0);
        walk.again.SetNull();
        if (again >= 0)
            next = std::min(next, static_cast<unsigned long>(again));
    }
    return next;
}

void LControl::AskWalkToRecomputeFrom(unsigned long first)
{
    // A position past the last child has nothing to redo.
    if (first >= GetChildCount())
        return;
    ChildRecompute& walk = mChildRecompute;
    long const asked = !!walk.again ? mChildren->PositionOf(walk.again.Get(), 0) : -1;
    // Only the earliest request is kept. A pending request at 3 stays when 5 is asked and becomes
    // 1 when 1 is asked; a pending child that has left the list is replaced.
    if (asked < 0 || static_cast<unsigned long>(asked) > first)
        walk.again = GetChildAt(first);
}

bool LControl::IsMeasuringMinimum() const
{
    // The flag set by GetCurrentMinSize on any ancestor counts too, so a child resized while its
    // parent is measured is treated as measured with it.
    for (LControl const* control = this; control; control = control->mParent.Get()) {
        if (control->mMeasuringMinimum)
            return true;
    }
    return false;
}

void LControl::ProcessPreRectChange()
{
    mClientRectBeforeChange = GetClientRect(-1);
    mPreRectChangePending = true;
}

void LControl::ProcessRectChange()
{
    mPreRectChangePending = false;
    // The offscreen surface follows the client size only; a pure move leaves it as it is.
    if (mOffscreen.enabled && GetClientRect(-1).GetSize() != mClientRectBeforeChange.GetSize())
        UpdateOffscreenSurfaceRect();
}

TQResult LControl::OnParentResized(SizeT<long> const&)
{
    CalculateControlRect();
    return Result::OK;
}

TQResult LControl::OnParentScrolled(PointT<double> const&, PointT<double> const&)
{
    // Only docked controls re-measure on a scroll; the others move with the scrolled content.
    if (IsDocked(kDockedAny))
        CalculateControlRect();
    return Result::OK;
}

TQResult LControl::OnChildRectChange(RCPtr<LControl> const& child)
{
    // During SetRectInternal's child pass, the parent re-measures once after all the children
    // instead.
    if (!mChildLayoutInProgress)
        CalculateControlRect();
    ProcessChildRectChange(child);
    return Result::OK;
}

// ---- Layout changes ----

TQResult LControl::GetLayout(int dimension, LayoutPosition& position, LayoutSize& size) const
{
    return !!mLayout ? mLayout->GetLayout(dimension, position, size) : Result::Fail;
}

TQResult LControl::SetLayout(int dimension, LayoutPosition const& position, LayoutSize const& size)
{
    if (!mLayout)
        return Result::Fail;
    if (dimension == 0 || dimension == 1) {
        // The Z order counts docked dimensions.
        if (position.docked != mLayout->position[dimension].docked && !!mParent)
            mParent->InvalidateSort();
    }
    TQResult const written = mLayout->SetLayout(dimension, position, size);
    if (Result::Failed(written))
        return written;
    CalculateControlRect();
    LayoutPosition readPosition;
    LayoutSize readSize;
    GetLayout(dimension, readPosition, readSize);
    // Returns 0 when the layout reads back exactly what was given and 1 when it adjusted the
    // values; a failure is returned only when writing failed.
    return SameLayout(position, size, readPosition, readSize) ? 0 : 1;
}

TQResult LControl::SetLayout(LayoutPosition const& positionX, LayoutSize const& sizeX, LayoutPosition const& positionY,
                             LayoutSize const& sizeY)
{
    if (!mLayout)
        return Result::Fail;
    bool const dockingChanges =
        positionX.docked != mLayout->position[0].docked || positionY.docked != mLayout->position[1].docked;
    if (dockingChanges && !!mParent)
        mParent->InvalidateSort();
    // Both dimensions are written before the single re-measure, so the rectangle is never computed
    // from a half-changed layout.
    mLayout->SetLayout(0, positionX, sizeX);
    mLayout->SetLayout(1, positionY, sizeY);
    CalculateControlRect();
    LayoutPosition readPosition[2];
    LayoutSize readSize[2];
    GetLayout(0, readPosition[0], readSize[0]);
    GetLayout(1, readPosition[1], readSize[1]);
    bool const same = SameLayout(positionX, sizeX, readPosition[0], readSize[0]) &&
                      SameLayout(positionY, sizeY, readPosition[1], readSize[1]);
    return same ? 0 : 1;
}

TQResult LControl::GetMinMaxSize(int dimension, LayoutMinMaxSize& min, LayoutMinMaxSize& max) const
{
    return !!mLayout ? mLayout->GetMinMaxSize(dimension, min, max) : Result::Fail;
}

TQResult LControl::SetMinMaxSize(int dimension, LayoutMinMaxSize const& min, LayoutMinMaxSize const& max)
{
    if (!mLayout)
        return Result::Fail;
    TQResult const written = mLayout->SetMinMaxSize(dimension, min, max);
    if (Result::Failed(written))
        return written;
    CalculateControlRect();
    LayoutMinMaxSize readMin, readMax;
    GetMinMaxSize(dimension, readMin, readMax);
    return min == readMin && max == readMax ? 0 : 1;
}

SizeT<double> LControl::GetCurrentMinSize()
{
    SizeT<double> result;
    if (!mLayout)
        return result;
    // Only the minimum rules size the control while it is measured; a size of 0 on the way
    // must not take the keyboard focus away from it.
    bool const wasMeasuring = mMeasuringMinimum;
    mMeasuringMinimum = true;
    for (int d = 0; d < 2; ++d) {
        LayoutPosition position;
        LayoutSize size;
        GetLayout(d, position, size);
        // The size is reduced to the control's own content, with no relative or fixed part. Each
        // SetLayout re-measures, so the size read in between is that minimum, and then the
        // original layout is restored.
        LayoutSize selfOnly = size;
        selfOnly.reference = LayoutSize::kSelf;
        selfOnly.relative = 0.0f;
        selfOnly.absolute = 0.0;
        SetLayout(d, position, selfOnly);
        result[d] = GetSize()[d];
        SetLayout(d, position, size);
    }
    // Restored rather than cleared, so a nested measurement leaves an outer one still active.
    mMeasuringMinimum = wasMeasuring;
    return result;
}

SizeT<double> LControl::GetCurrentMaxSize() const
{
    SizeT<double> result;
    if (!mLayout)
        return result;
    for (int d = 0; d < 2; ++d) {
        // A maximum tied to another control is left at 0.
        if (!mLayout->maxSize[d].otherControl)
            result[d] = mLayout->maxSize[d].absolute;
    }
    return result;
}

// ---- Coordinates ----

RectT<double> LControl::CalcNotDockedChildrenRect() const
{
    // Edges kept in double: the start values span more than 32 bits.
    double left = 2147483647.0, top = 2147483647.0, right = -2147483648.0, bottom = -2147483648.0;
    // Without any undocked child, the start values remain, which gives a rectangle of negative
    // width and height.
    for (unsigned long i = GetChildCount(); i > 0; --i) {
        ConstRCPtr<LControl> const child = GetChildAt(i - 1);
        if (child->IsDocked(kDockedAny))
            continue;
        LTRB_Rect const edges = child->GetRect().GetLTRB_Rect();
        left = std::min(left, static_cast<double>(edges.left));
        top = std::min(top, static_cast<double>(edges.top));
        right = std::max(right, static_cast<double>(edges.right));
        bottom = std::max(bottom, static_cast<double>(edges.bottom));
    }
    return RectT<double>(left, top, right - left, bottom - top);
}

PointT<double> LControl::GetPositionInParentOuterCoordinates() const
{
    PointT<double> position = GetPosition();
    // Example: a position of (10, 20), a parent scrolled by (0, 5) and a parent client area at (2,
    // 2) give (12, 17).
    if (!!mParent)
        position = position - mParent->mClientScrollOffset + mParent->GetClientRect(-1).GetLocation();
    return position;
}

RectT<double> LControl::GetParentRectSelfOuterCoordinates() const
{
    // The parent's rectangle as seen from this control, so its origin lies at minus this control's
    // position.
    PointT<double> const location = -GetPositionInParentOuterCoordinates();
    if (!!mParent)
        return RectT<double>(location, mParent->GetSize());
    if (HasRootWindow())
        return RectT<double>(location, SizeT<double>(mRootWindow->GetSize()));
    return RectT<double>(GetSize());
}

void LControl::ConvertCoordinates(ConstRCPtr<LControl> const& other, PointT<double>& point) const
{
    // Positions are made whole before subtracting. Example: with other at (50, 50) and this
    // control at (10, 10), a point (5, 5) in other's coordinates becomes (45, 45) here.
    PointT<long> const otherPosition(other->GetPositionRootCoordinates());
    PointT<long> const ownPosition(GetPositionRootCoordinates());
    point = point + PointT<double>(otherPosition - ownPosition);
}

TQResult LControl::GetClientToWindowOffset(PointT<double>& offset) const
{
    PointT<double> parentOffset;
    // Recurses up to the top control, adding each level's parent-to-child offset on the way back
    // down.
    if (!!mParent)
        mParent->GetClientToWindowOffset(parentOffset);
    offset = parentOffset + GetParentToChildOuterCoordOffset();
    return Result::OK;
}

TQResult LControl::GetWindowToClientOffset(PointT<double>& offset) const
{
    GetClientToWindowOffset(offset);
    offset = -offset;
    return Result::OK;
}

TQResult LControl::ClientRectToWindowRect(RectT<double> const& in, RectT<double>& out) const
{
    PointT<double> offset;
    GetClientToWindowOffset(offset);
    out = in + offset;
    return Result::OK;
}

TQResult LControl::WindowRectToClientRect(RectT<double> const& in, RectT<double>& out) const
{
    PointT<double> offset;
    GetWindowToClientOffset(offset);
    out = in + offset;
    return Result::OK;
}

}  // namespace TQ
