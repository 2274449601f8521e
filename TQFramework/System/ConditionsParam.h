// Notification data of a control's condition change: the former and the new condition bits
// and a point (where a drag started). Each control keeps one and updates it in place before
// it sends its condition notifications. Pooled.
#pragma once

#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/System/InputTypes.h"
#include "TQFramework/System/RecordPool.h"
#include "TQFramework/Utilities/Computation/PointT.h"

namespace TQ {

// Holds two snapshots of the condition bits, so every query below is a bit test on them; each
// UpdateConditions moves the snapshots on, so a query describes only the latest change.
class LConditionsParam : public virtual LRefCountedObject {
public:
    // Goes through the class's operator new, so the object comes from RecordPool.
    static RCPtr<LConditionsParam> Create(ControlConditions former, ControlConditions conditions,
                                          PointT<double> const& point)
    {
        return RCPtr<LConditionsParam>(new LConditionsParam(former, conditions, point));
    }

    ControlConditions GetConditions() const { return mConditions; }
    ControlConditions GetFormerConditions() const { return mFormerConditions; }
    // Replaced on every update, whatever bits changed, so it is only meaningful for the update
    // that started a drag.
    PointT<double> const& GetDragStartPoint() const { return mPoint; }
    // The current conditions become the former ones.
    void UpdateConditions(ControlConditions conditions, PointT<double> const& point)
    {
        // The old value must be saved before it is overwritten. Example: current 0x5 (HasFocus,
        // MouseIn), update to 0x4: former becomes 0x5, current 0x4, so LostKeyboardFocus is true
        // and MouseOverChanged false.
        mFormerConditions = mConditions;
        mConditions = conditions;
        mPoint = point;
    }

    // The bit differs between the former and the current conditions.
    bool IsKeyboardFocusChanged() const { return Changed(Condition::HasFocus); }
    bool ContainsKeyboardFocusChanged() const { return Changed(Condition::ContainsFocus); }
    bool MouseOverChanged() const { return Changed(Condition::MouseIn); }
    bool IsCaptureChanged() const { return Changed(Condition::Capture); }
    bool IsLeftDragableChanged() const { return Changed(Condition::LeftDragable); }
    bool IsMiddleDragableChanged() const { return Changed(Condition::MiddleDragable); }
    bool IsRightDragableChanged() const { return Changed(Condition::RightDragable); }
    bool IsLeftDraggingChanged() const { return Changed(Condition::LeftDragging); }
    bool IsMiddleDraggingChanged() const { return Changed(Condition::MiddleDragging); }
    bool IsRightDraggingChanged() const { return Changed(Condition::RightDragging); }
    bool IsEnabledChanged() const { return Changed(Condition::Enabled); }
    bool IsVisibilityChanged() const { return Changed(Condition::Visible); }
    bool IsHoverChanged() const { return Changed(Condition::Hover); }

    // The bit is set now and was clear before (Gained), or the other way round (Lost).
    bool RecievedKeyboardFocus() const { return Gained(Condition::HasFocus); }
    bool LostKeyboardFocus() const { return Lost(Condition::HasFocus); }
    bool RecievedContainsKeyboardFocus() const { return Gained(Condition::ContainsFocus); }
    bool LostContainsKeyboardFocus() const { return Lost(Condition::ContainsFocus); }
    // True only for the update that set MouseIn: after a further update that keeps the bit, both
    // snapshots hold it and IsMouseIn is false.
    bool IsMouseIn() const { return Gained(Condition::MouseIn); }
    bool IsMouseOut() const { return Lost(Condition::MouseIn); }
    bool IsReleaseCapture() const { return Lost(Condition::Capture); }
    bool IsLeftDragableStart() const { return Gained(Condition::LeftDragable); }
    bool IsLeftDraggingStart() const { return Gained(Condition::LeftDragging); }
    bool IsLeftDraggingEnd() const { return Lost(Condition::LeftDragging); }
    // Reports the change to enabled, not the earlier state: true only when Enabled was clear and
    // is now set.
    bool WasEnabled() const { return Gained(Condition::Enabled); }
    bool IsBecomingVisible() const { return Gained(Condition::Visible); }
    bool IsBecomingInvisible() const { return Lost(Condition::Visible); }
    bool IsHoverIn() const { return Gained(Condition::Hover); }
    bool IsHoverOut() const { return Lost(Condition::Hover); }

    // The requested size is passed on to the pool, so a subclass object that inherits this
    // operator asks for its own, larger size.
    static void* operator new(std::size_t size) { return RecordPool<LConditionsParam>::Allocate(size); }
    // Sized delete hands the pool back the size that was requested for the block.
    static void operator delete(void* block, std::size_t size) noexcept
    {
        RecordPool<LConditionsParam>::Free(block, size);
    }

protected:
    // Subclasses add fields of their own.
    LConditionsParam(ControlConditions former, ControlConditions conditions, PointT<double> const& point)
        : mFormerConditions(former), mConditions(conditions), mPoint(point)
    {}

private:

    // XOR keeps the bits that differ. Example: former 0x401, current 0x001 gives 0x400, so Enabled
    // changed and HasFocus did not.
    bool Changed(ControlConditions bit) const { return ((mFormerConditions ^ mConditions) & bit) != 0; }
    // For the single bits passed here, Gained and Lost are the two directions of Changed, and
    // exactly one of them holds whenever Changed does.
    bool Gained(ControlConditions bit) const { return (mConditions & bit) != 0 && (mFormerConditions & bit) == 0; }
    bool Lost(ControlConditions bit) const { return (mFormerConditions & bit) != 0 && (mConditions & bit) == 0; }

    // Gives the pool access to the private members, sReuseAllocator among them.
    friend class RecordPool<LConditionsParam>;
    static ReuseAllocator<LConditionsParam, 4> sReuseAllocator;

    // Starts as the value given to Create; after that it holds the value of mConditions from
    // before the last update.
    ControlConditions mFormerConditions;
    ControlConditions mConditions;
    PointT<double> mPoint;
};

}  // namespace TQ
