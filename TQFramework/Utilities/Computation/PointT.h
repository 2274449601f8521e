// A point over long, float or double coordinates.
#pragma once

#include "TQFramework/Utilities/Computation/MathUtils.h"

namespace TQ {

template <class T>
struct SizeT;

template <class T>
struct PointT {
    T x = 0;
    T y = 0;

    static PointT const Empty;

    PointT() = default;
    PointT(T xValue, T yValue) : x(xValue), y(yValue) {}
    // Converts each coordinate by the clamping conversion of MathUtils::FitMaxInteger.
    template <class U>
    PointT(PointT<U> const& other) : x(MathUtils::FitMaxInteger<T>(other.x)), y(MathUtils::FitMaxInteger<T>(other.y))
    {
    }
    explicit PointT(SizeT<T> const& size);

    // x for 0, y for any other index.
    T& operator[](int index) { return index == 0 ? x : y; }
    T const& operator[](int index) const { return index == 0 ? x : y; }

    PointT operator+(PointT const& other) const { return PointT(x + other.x, y + other.y); }
    PointT operator-(PointT const& other) const { return PointT(x - other.x, y - other.y); }
    PointT operator-(SizeT<T> const& size) const;
    PointT operator-() const { return PointT(-x, -y); }
    template <class U>
    PointT operator+(PointT<U> const& other) const
    {
        return *this + PointT(other);
    }
    template <class U>
    PointT operator-(PointT<U> const& other) const
    {
        return *this - PointT(other);
    }

    void Offset(T dx, T dy)
    {
        x += dx;
        y += dy;
    }

    // Exact comparison, also for float and double.
    bool Equals(PointT const& other) const { return x == other.x && y == other.y; }
    bool operator==(PointT const& other) const { return Equals(other); }
    bool operator!=(PointT const& other) const { return !Equals(other); }

    // To the nearest whole numbers.
    void Round()
    {
        x = MathUtils::RoundNearest(x);
        y = MathUtils::RoundNearest(y);
    }
    // Down to whole numbers.
    void Align()
    {
        x = MathUtils::RoundNegative(x);
        y = MathUtils::RoundNegative(y);
    }
};

template <class T>
PointT<T> const PointT<T>::Empty;

}  // namespace TQ

#include "TQFramework/Utilities/Computation/SizeT.h"

namespace TQ {

template <class T>
PointT<T>::PointT(SizeT<T> const& size) : x(size.width), y(size.height)
{
}

template <class T>
PointT<T> PointT<T>::operator-(SizeT<T> const& size) const
{
    return PointT(x - size.width, y - size.height);
}

}  // namespace TQ
