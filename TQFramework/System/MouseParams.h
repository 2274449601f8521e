// Notification data of mouse buttons and wheels. Both pooled.
#pragma once

#include "TQFramework/System/InputTypes.h"
#include "TQFramework/System/PointParams.h"

namespace TQ {

// Adds the event button, the double-click flag and the held buttons to the point and modifiers. It
// needs its own pool: lookup would otherwise find the base's operator new, whose pool serves any
// size but its own from the heap.
class LMouseButtonParam : public LPointWithModifiersParam {
public:
    // A release carries the double-click flag of the press it ends.
    static RCPtr<LMouseButtonParam> Create(MouseButton eventButton, PointT<long> const& point,
                                           KeyboardModifiers modifiers, bool doubleClick, MouseButton buttonState)
    {
        return RCPtr<LMouseButtonParam>(new LMouseButtonParam(eventButton, point, modifiers, doubleClick, buttonState));
    }

    // The button of the event.
    MouseButton const& GetEventButton() const { return mEventButton; }
    bool IsDoubleClick() const { return mDoubleClick; }
    // The buttons held.
    MouseButton GetButtonState() const { return mButtonState; }

    // These hide the pair of LPointWithModifiersParam, so records of this class come from the
    // sReuseAllocator below.
    static void* operator new(std::size_t size) { return RecordPool<LMouseButtonParam>::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept
    {
        RecordPool<LMouseButtonParam>::Free(block, size);
    }

private:
    // Private: records are made only through Create, which hands each one out in an RCPtr.
    LMouseButtonParam(MouseButton eventButton, PointT<long> const& point, KeyboardModifiers modifiers, bool doubleClick,
                      MouseButton buttonState)
        : LPointWithModifiersParam(point, modifiers), mEventButton(eventButton), mDoubleClick(doubleClick),
          mButtonState(buttonState)
    {}

    // The friend lets RecordPool<LMouseButtonParam> reach the private pool, whose definition is in
    // NotificationParams.cpp.
    friend class RecordPool<LMouseButtonParam>;
    static ReuseAllocator<LMouseButtonParam, 4> sReuseAllocator;

    MouseButton mEventButton;
    bool mDoubleClick;
    MouseButton mButtonState;
};

// Follows the same pooling arrangement as LMouseButtonParam, with a pool of its own so that
// requests of sizeof(LMouseWheelParam) are the pooled size.
class LMouseWheelParam : public LPointWithModifiersParam {
public:
    static RCPtr<LMouseWheelParam> Create(PointT<long> const& point, KeyboardModifiers modifiers,
                                          MouseWheelDirection direction)
    {
        return RCPtr<LMouseWheelParam>(new LMouseWheelParam(point, modifiers, direction));
    }

    // Returns a reference into the record, so it stays valid only while the record is alive.
    MouseWheelDirection const& GetDirection() const { return mDirection; }

    static void* operator new(std::size_t size) { return RecordPool<LMouseWheelParam>::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept
    {
        RecordPool<LMouseWheelParam>::Free(block, size);
    }

private:
    LMouseWheelParam(PointT<long> const& point, KeyboardModifiers modifiers, MouseWheelDirection direction)
        : LPointWithModifiersParam(point, modifiers), mDirection(direction)
    {}

    friend class RecordPool<LMouseWheelParam>;
    static ReuseAllocator<LMouseWheelParam, 4> sReuseAllocator;

    MouseWheelDirection mDirection;
};

}  // namespace TQ
