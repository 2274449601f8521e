// Notification data of mouse positions: a point, and a point with the keyboard modifiers held.
#pragma once

#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/System/KeyCode.h"
#include "TQFramework/System/RecordPool.h"
#include "TQFramework/Utilities/Computation/PointT.h"

namespace TQ {

// Declares no operator new of its own, unlike its subclasses, so it is not pooled.
class LPointParam : public virtual LRefCountedObject {
public:
    static RCPtr<LPointParam> Create(PointT<long> const& point) { return RCPtr<LPointParam>(new LPointParam(point)); }

    PointT<long> const& GetPoint() const { return mPoint; }
    // A receiving control moves the point into its own coordinates.
    void SetPoint(PointT<long> const& point) { mPoint = point; }

protected:
    explicit LPointParam(PointT<long> const& point) : mPoint(point) {}

private:
    PointT<long> mPoint;
};

// Pooled: every mouse move makes one.
class LPointWithModifiersParam : public LPointParam {
public:
    static RCPtr<LPointWithModifiersParam> Create(PointT<long> const& point, KeyboardModifiers modifiers)
    {
        return RCPtr<LPointWithModifiersParam>(new LPointWithModifiersParam(point, modifiers));
    }

    // The two tests below mask one flag each, so other modifiers held alongside do not change
    // their answer: with Ctrl+Shift both are true.
    KeyboardModifiers const& GetModifiers() const { return mModifiers; }
    bool HasShiftModifier() const { return (mModifiers & Modifier::Shift) != 0; }
    bool HasCtrlModifier() const { return (mModifiers & Modifier::Ctrl) != 0; }

    // A subclass without its own pair would inherit this one and, being larger, be served from the
    // heap instead of a pool.
    static void* operator new(std::size_t size) { return RecordPool<LPointWithModifiersParam>::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept
    {
        RecordPool<LPointWithModifiersParam>::Free(block, size);
    }

protected:
    // Protected so that LMouseButtonParam and LMouseWheelParam can build the base part.
    LPointWithModifiersParam(PointT<long> const& point, KeyboardModifiers modifiers)
        : LPointParam(point), mModifiers(modifiers)
    {}

private:
    // The pool is private; the friend gives RecordPool<LPointWithModifiersParam> access to it
    // through Pool().
    friend class RecordPool<LPointWithModifiersParam>;
    static ReuseAllocator<LPointWithModifiersParam, 4> sReuseAllocator;

    KeyboardModifiers mModifiers;
};

}  // namespace TQ
