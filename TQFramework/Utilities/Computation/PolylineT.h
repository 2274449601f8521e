// A list of points with a line width: the argument of the renderer's path and polygon drawing.
//
// Renderers cache a display list per polyline, keyed by GetHandle; every change sets the dirty
// flag, which tells the renderer to rebuild it.
#pragma once

#include <cstdint>

#include "TQFramework/Utilities/Computation/PointT.h"
#include "TQFramework/Utilities/Storage/TQArray.h"

namespace TQ {

template <class T>
class PolylineT {
    static_assert(sizeof(PointT<T>) == 2 * sizeof(T), "points lie as consecutive x, y pairs");

public:
    // The object's address: a cache key that stays while the object lives.
    static std::uintptr_t GetHandle(PolylineT const& polyline) { return reinterpret_cast<std::uintptr_t>(&polyline); }

    void AddPoint(PointT<T> const& point)
    {
        mPoints.AppendItem(point);
        mDirty = true;
    }
    void Clear()
    {
        mPoints.Clear();
        mDirty = true;
    }
    void SetLineWidth(T width)
    {
        mLineWidth = width;
        mDirty = true;
    }

    unsigned long GetPointCount() const { return mPoints.GetCount(); }
    PointT<T> const& GetPoint(unsigned long index) const { return mPoints.GetAt(index); }
    T GetLineWidth() const { return mLineWidth; }
    // The coordinates as x, y pairs; null when there are no points.
    T const* GetData() const { return mPoints.IsEmpty() ? nullptr : &mPoints.GetPtr()->x; }

    // True once after each change (and for a new polyline).
    bool GetAndClearIsDirty() const
    {
        bool const dirty = mDirty;
        mDirty = false;
        return dirty;
    }

private:
    Array<PointT<T>> mPoints;
    T mLineWidth = 1;
    mutable bool mDirty = true;
};

}  // namespace TQ
