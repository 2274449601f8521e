// A width and height over long, float or double.
#pragma once

#include "TQFramework/Utilities/Computation/MathUtils.h"

namespace TQ {

template <class T>
struct PointT;

template <class T>
struct SizeT {
    T width = 0;
    T height = 0;

    SizeT() = default;
    SizeT(T widthValue, T heightValue) : width(widthValue), height(heightValue) {}
    // Converts each extent by the clamping conversion of MathUtils::FitMaxInteger.
    template <class U>
    SizeT(SizeT<U> const& other)
        : width(MathUtils::FitMaxInteger<T>(other.width)), height(MathUtils::FitMaxInteger<T>(other.height))
    {
    }
    explicit SizeT(PointT<T> const& point) : width(point.x), height(point.y) {}

    // width for 0, height for any other index.
    T& operator[](int index) { return index == 0 ? width : height; }
    T const& operator[](int index) const { return index == 0 ? width : height; }

    SizeT operator+(SizeT const& other) const { return SizeT(width + other.width, height + other.height); }
    SizeT operator-(SizeT const& other) const { return SizeT(width - other.width, height - other.height); }
    template <class U>
    SizeT operator+(SizeT<U> const& other) const
    {
        return *this + SizeT(other);
    }
    template <class U>
    SizeT operator-(SizeT<U> const& other) const
    {
        return *this - SizeT(other);
    }
    // Scaled in double and converted back, so a long size rounds to whole numbers.
    SizeT operator*(double factor) const
    {
        return SizeT(SizeT<double>(static_cast<double>(width) * factor, static_cast<double>(height) * factor));
    }

    // Both extents at least those of the other.
    bool Contains(SizeT const& other) const { return width >= other.width && height >= other.height; }
    bool IsEmpty() const { return MathUtils::IsEmptyExtent(width) || MathUtils::IsEmptyExtent(height); }

    // Within the type's tolerance (exact for long).
    bool Equals(SizeT const& other) const
    {
        return MathUtils::IsEquivalent(width, other.width) && MathUtils::IsEquivalent(height, other.height);
    }
    bool operator==(SizeT const& other) const { return Equals(other); }
    bool operator!=(SizeT const& other) const { return !Equals(other); }
};

}  // namespace TQ

#include "TQFramework/Utilities/Computation/PointT.h"
