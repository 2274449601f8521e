// The splitter bars: a thin bar between two areas of a container that the user drags to share
// the space between them. LSplitterV (a vertical bar, moved left and right) and LSplitterH (a
// horizontal bar, moved up and down) only choose the orientation; LSplitterBase does the work.
//
// A splitter works through its siblings' layouts. It is placed relative to the sibling before
// it (the resized sibling), whose absolute size it changes while dragged; siblings laid out
// later that refer to it by name follow it and limit how far it may go, as do the resized
// sibling's minimum and maximum sizes. During a drag the splitter's own position is absolute
// (so that it can move freely); at the end it refers to the resized sibling again, keeping it
// at that sibling's new edge.
//
// The limits keep the bar itself (not merely the point where it was grabbed) inside them and
// inside the container. When they cross (conflicting minimum sizes) the bar stays where it is.
// A maximum size of a linked sibling limits the direction in which that sibling grows.
//
// Looks: 0 normal, 1 hover, 2 pressed, 3 to 5 the same with the keyboard focus, 6 disabled.
// Skins create them as "Framework.SplitterV" and "Framework.SplitterH". User-interface thread only.
#pragma once

#include "TQFramework/ControlBase/Control.h"

namespace TQ {

class LSplitterBase : public LControl {
public:
    // 0 a horizontal bar (moves along Y), 1 a vertical bar (moves along X).
    enum Orientation { kHorizontal = 0, kVertical = 1 };

    // Narrows the rectangle to the limits along the splitter's axis.
    void GetDragLimitRect(RectT<double>& rect) const override;
    // The resized sibling's size follows the drag.
    void ProcessDragMove(RCPtr<LPointWithModifiersParam> const& record) override;
    ~LSplitterBase() override;
    // The base's result; the sizing cursor of the orientation.
    TQResult Initialize() override;

    Orientation GetOrientation() const { return mOrientation; }
    // The limits of the splitter's position along its axis found when the drag began.
    double GetMinimumPosition() const { return mMinimumPosition; }
    double GetMaximumPosition() const { return mMaximumPosition; }
    // Activates the look of the current state. 0.
    TQResult UpdateLook();

protected:
    LSplitterBase(RCPtr<LControl> const& parent, StringT<> const& name, Orientation orientation)
        : LControl(parent, name), mOrientation(orientation)
    {}

    // The limits, the resized sibling and the splitter's position made absolute; then the base.
    void OnDragBegin() override;
    // The splitter's position refers to the resized sibling again; then the base.
    void OnDragEnd() override;
    // Left dragging makes the drag move the bar along its axis; its end forgets the sibling.
    void ProcessConditionChange(RCPtr<LConditionsParam> const& conditions) override;
    // Where the bar was grabbed.
    void ProcessLeftMouseDown(RCPtr<LMouseButtonParam> const& record) override;

private:
    // 0 (X) for a vertical bar, 1 (Y) for a horizontal one.
    int Axis() const { return mOrientation == kVertical ? 0 : 1; }
    // From a sibling-relative position: the resized sibling, its start size and its limits.
    void TakeResizedSibling(double position);
    // The siblings laid out after the splitter that refer to it by name.
    void LimitByLinkedSiblings(double position);
    bool IsLinked(LayoutPosition const& position, LayoutSize const& size) const;

    Orientation mOrientation;
    double mMinimumPosition = 0.0;
    double mMaximumPosition = 0.0;
    double mSavedPositionAbsolute = 0.0;
    float mSavedPositionRelative = 0.0f;
    RCPtr<LControl> mResizedSibling;
    // The resized sibling's absolute size part at the drag's start: the drag moves that part
    // and leaves a relative part as it is.
    double mResizedSiblingStartSize = 0.0;
    // Along the axis: the splitter's position when the drag began, and where in the bar it was
    // grabbed.
    double mDragStartPosition = 0.0;
    double mGrabOffset = 0.0;
};

class LSplitterH : public LSplitterBase {
public:
    LSplitterH(RCPtr<LControl> const& parent, StringT<> const& name) : LSplitterBase(parent, name, kHorizontal) {}
    ~LSplitterH() override;
};

class LSplitterV : public LSplitterBase {
public:
    LSplitterV(RCPtr<LControl> const& parent, StringT<> const& name) : LSplitterBase(parent, name, kVertical) {}
    ~LSplitterV() override;
};

}  // namespace TQ
