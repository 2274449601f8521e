/*
 * Moves a splitter bar along one axis and resizes the sibling its layout refers to. A left-drag
 * start sets the drag type. OnDragBegin records the start position, then narrows the position
 * limits using the resized sibling and the later siblings linked by name. GetDragLimitRect turns
 * those limits, shifted by the grab offset taken at mouse down, into the rectangle the drag may
 * move in. Each drag move rewrites the resized sibling's absolute size, and OnDragEnd makes the
 * splitter's position refer to that sibling again.
 */
#include "TQFramework/Controls/Splitter.h"

#include <algorithm>

#include "TQFramework/Application/Cursors.h"
#include "TQFramework/Controls/ButtonLook.h"

namespace TQ {

namespace {

// 2^52: no practical upper limit.
constexpr double kUnlimitedPosition = 4503599627370496.0;

}  // namespace

LSplitterBase::~LSplitterBase() = default;
LSplitterH::~LSplitterH() = default;
LSplitterV::~LSplitterV() = default;

TQResult LSplitterBase::Initialize()
{
    TQResult const result = LControl::Initialize();
    // A vertical bar moves along X, so it gets the west-east sizing cursor; a horizontal bar gets
    // the north-south one. The cursor is set whatever the base's result was.
    SetMouseCursor(Cursors::GetCursorHandle(mOrientation == kVertical ? Cursors::SIZE_WE : Cursors::SIZE_NS));
    return result;
}

// The first seven looks of a button, which is never on.
TQResult LSplitterBase::UpdateLook()
{
    ButtonLook::State state;
    state.enabled = IsEnabled(kScopeWithAncestors);
    state.focused = HasFocus();
    state.captured = IsMouseCaptured();
    state.leftHeld = IsLeftMouseDragging();
    state.pointerOver = IsMouseOver();
    SetActiveLook(ButtonLook::Choose(state), true);
    return Result::OK;
}

void LSplitterBase::ProcessConditionChange(RCPtr<LConditionsParam> const& conditions)
{
    // At each left-drag start, the base is asked for a drag limited to the bar's one axis: X for a
    // vertical bar, Y for a horizontal one.
    if (conditions->IsLeftDraggingStart())
        SetDragType(kDragMoveScrollingParent, mOrientation == kVertical ? kDragX : kDragY);
    // At the drag's end, the reference to the resized sibling is dropped.
    if (conditions->IsLeftDraggingEnd())
        mResizedSibling.SetNull();
    // The look is chosen again after every condition change, so hover and pressed states follow
    // the mouse.
    UpdateLook();
}

void LSplitterBase::ProcessLeftMouseDown(RCPtr<LMouseButtonParam> const& record)
{
    // The pointer's coordinate along the axis is kept. GetDragLimitRect adds it to the limits so
    // that the limits apply to the bar and not to the pointer. For example, a bar grabbed 3 units
    // in with a minimum position of 100 gives the pointer a low bound of 103.
    mGrabOffset = record->GetPoint()[Axis()];
}

// ---- Drag ----

void LSplitterBase::OnDragBegin()
{
    // The position is read before TakeResizedSibling makes the layout absolute, so the absolute
    // position equals the current one and the bar does not jump.
    double const position = GetPosition()[Axis()];
    mDragStartPosition = position;
    // The limits are reset to the widest range first, because both helpers below only narrow them
    // with max and min.
    mMinimumPosition = 0.0;
    mMaximumPosition = kUnlimitedPosition;
    mResizedSibling.SetNull();
    TakeResizedSibling(position);
    LimitByLinkedSiblings(position);
    LControl::OnDragBegin();
}

void LSplitterBase::TakeResizedSibling(double position)
{
    int const axis = Axis();
    LayoutPosition own;
    LayoutSize ownSize;
    GetLayout(axis, own, ownSize);
    // Only a position given relative to a sibling yields a resized sibling. Otherwise drag moves
    // resize nothing, and only linked siblings limit the bar.
    if (own.reference != LayoutPosition::kSibling || !HasParent())
        return;
    // The sibling is looked up in the parent by the layout's reference name. A missing name leaves
    // the splitter's layout untouched.
    mResizedSibling = GetParent()->GetChild(own.referenceName);
    if (!mResizedSibling)
        return;
    // The saved absolute and relative parts are put back by OnDragEnd.
    mSavedPositionAbsolute = own.absolute;
    mSavedPositionRelative = own.relative;
    own.reference = LayoutPosition::kClient;
    own.absolute = position;
    own.relative = 0.0f;
    SetLayout(axis, own, ownSize);

    LayoutPosition siblingPosition;
    LayoutSize siblingSize;
    mResizedSibling->GetLayout(axis, siblingPosition, siblingSize);
    mResizedSiblingStartSize = siblingSize.absolute;
    // The limits come from the size the sibling has, as for the linked siblings: its absolute
    // part alone is 0 for a sibling sized relatively to the container.
    double const size = mResizedSibling->GetSize()[axis];
    double const minimum = mResizedSibling->GetCurrentMinSize()[axis];
    double const maximum = mResizedSibling->GetCurrentMaxSize()[axis];
    // Example: at position 300, a sibling of size 200 with minimum 50 may shrink by 150, giving a
    // minimum position of 150. A maximum of 400 gives a maximum position of 500. A maximum of 0
    // sets no upper limit.
    mMinimumPosition = std::max(mMinimumPosition, position - (size - minimum));
    if (maximum > 0.0)
        mMaximumPosition = std::min(mMaximumPosition, position + (maximum - size));
}

bool LSplitterBase::IsLinked(LayoutPosition const& position, LayoutSize const& size) const
{
    // A child is linked when its size refers to the splitter by name, or when its position refers
    // to it and its size reference is anything but kSelf.
    if (size.reference == LayoutSize::kSibling && size.referenceName == GetName())
        return true;
    return position.reference == LayoutPosition::kSibling && position.referenceName == GetName() &&
           size.reference != LayoutSize::kSelf;
}

// A linked sibling whose far edge follows the splitter (relative part 0) shrinks as the
// splitter moves towards smaller positions and grows the other way; one placed after the
// splitter does the opposite.
void LSplitterBase::LimitByLinkedSiblings(double position)
{
    RCPtr<LControl> const parent = GetParent();
    if (!parent)
        return;
    int const axis = Axis();
    // Children whose index is not above the splitter's layout order are skipped, as is the
    // splitter itself. Without a descriptor the order is 0, so child 0 is always skipped.
    long const layoutOrder = !!GetLayoutDescriptor() ? GetLayoutDescriptor()->GetLayoutOrder() : 0;
    for (unsigned long i = 0; i < parent->GetChildCount(); ++i) {
        RCPtr<LControl> const child = parent->GetChildAt(i);
        if (static_cast<long>(i) <= layoutOrder || child.Get() == this)
            continue;
        LayoutPosition childPosition;
        LayoutSize childSize;
        child->GetLayout(axis, childPosition, childSize);
        if (!IsLinked(childPosition, childSize))
            continue;
        bool const sizeNamesSplitter =
            childSize.reference == LayoutSize::kSibling && childSize.referenceName == GetName();
        // The relative part comes from the size when the size names the splitter, otherwise from
        // the position.
        float const relative = sizeNamesSplitter ? childSize.relative : childPosition.relative;
        double const size = child->GetSize()[axis];
        double const minimum = child->GetCurrentMinSize()[axis];
        double const maximum = child->GetCurrentMaxSize()[axis];
        if (relative == 0.0f) {
            mMinimumPosition = std::max(mMinimumPosition, position - (size - minimum));
            if (maximum > 0.0)
                mMaximumPosition = std::min(mMaximumPosition, position + (maximum - size));
        } else {
            // Example for a sibling placed after the bar: at position 300, size 200 and minimum 50
            // give a maximum position of 450, and a maximum of 250 gives a minimum position of
            // 250.
            mMaximumPosition = std::min(mMaximumPosition, position + (size - minimum));
            if (maximum > 0.0)
                mMinimumPosition = std::max(mMinimumPosition, position - (maximum - size));
        }
    }
}

void LSplitterBase::GetDragLimitRect(RectT<double>& rect) const
{
    int const axis = Axis();
    double const offeredLow = axis == 0 ? rect.GetLeft() : rect.GetTop();
    double const offeredHigh = axis == 0 ? rect.GetRight() : rect.GetBottom();
    // Example: an offered range of 0 to 800, limits of 150 to 500 and a grab offset of 3 give 153
    // to 503.
    double low = std::max(offeredLow, mMinimumPosition + mGrabOffset);
    double high = std::min(offeredHigh, mMaximumPosition + mGrabOffset);
    // When the limits cross, both ends are pinned to the start position plus the grab offset. The
    // resulting width of 0 keeps the bar in place.
    if (low > high)
        low = high = mDragStartPosition + mGrabOffset;
    if (axis == 0) {
        rect.x = low;
        rect.width = high - low;
    } else {
        rect.y = low;
        rect.height = high - low;
    }
}

void LSplitterBase::ProcessDragMove(RCPtr<LPointWithModifiersParam> const&)
{
    // Without a resized sibling nothing is resized.
    if (!mResizedSibling)
        return;
    int const axis = Axis();
    LayoutPosition position;
    LayoutSize size;
    mResizedSibling->GetLayout(axis, position, size);
    // Only the absolute size part moves. Example: a start size of 200 and a drag offset of +40
    // give 240. The sibling's position and relative size part are kept.
    size.absolute = mResizedSiblingStartSize + GetLastDragOffset()[axis];
    mResizedSibling->SetLayout(axis, position, size);
}

void LSplitterBase::OnDragEnd()
{
    if (!!mResizedSibling) {
        int const axis = Axis();
        LayoutPosition position;
        LayoutSize size;
        GetLayout(axis, position, size);
        // The splitter's size layout is kept. Only its position reference and the saved parts are
        // restored.
        position.reference = LayoutPosition::kSibling;
        position.referenceName = mResizedSibling->GetName();
        position.absolute = mSavedPositionAbsolute;
        position.relative = mSavedPositionRelative;
        SetLayout(axis, position, size);
    }
    LControl::OnDragEnd();
}

}  // namespace TQ
