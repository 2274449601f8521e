// Rectangles with one colour each and a scale: the argument of the renderer's rectangle filling.
//
// Renderers cache a display list per list, keyed by GetHandle; every change sets the dirty
// flag, which tells the renderer to rebuild it.
#pragma once

#include <cstdint>

#include "TQFramework/Utilities/Computation/ColorF.h"
#include "TQFramework/Utilities/Computation/RectT.h"
#include "TQFramework/Utilities/Computation/SizeT.h"
#include "TQFramework/Utilities/Storage/TQArray.h"

namespace TQ {

template <class T>
class ColorRectListT {
public:
    // The object's address: a cache key that stays while the object lives.
    static std::uintptr_t GetHandle(ColorRectListT const& list) { return reinterpret_cast<std::uintptr_t>(&list); }

    void AddRect(RectT<T> const& rect, ColorF const& color)
    {
        mRects.AppendItem(rect);
        mColors.AppendItem(color);
        mDirty = true;
    }
    void Clear()
    {
        mRects.Clear();
        mColors.Clear();
        mDirty = true;
    }
    // x and width are scaled by the scale's width, y and height by its height.
    void SetScale(SizeT<T> const& scale)
    {
        mScale = scale;
        mDirty = true;
    }

    unsigned long GetCount() const { return mRects.GetCount(); }
    RectT<T> GetRectScaled(unsigned long index) const { return mRects.GetAt(index) * mScale; }
    ColorF const& GetColor(unsigned long index) const { return mColors.GetAt(index); }

    // True once after each change (and for a new list).
    bool GetAndClearIsDirty() const
    {
        bool const dirty = mDirty;
        mDirty = false;
        return dirty;
    }

private:
    Array<RectT<T>> mRects;
    Array<ColorF> mColors;
    SizeT<T> mScale{1, 1};
    mutable bool mDirty = true;
};

}  // namespace TQ
