// A rectangle over long, float or double: origin (left-top corner) and size.
//
// right = x + width and bottom = y + height; a negative width or height is kept until Align
// normalises it. Contains takes the left and top edges as inside, the right and bottom ones
// as outside.
#pragma once

#include <algorithm>
#include <cstdint>

#include "TQFramework/Utilities/Computation/GLRect.h"
#include "TQFramework/Utilities/Computation/LTRBRect.h"
#include "TQFramework/Utilities/Computation/MathUtils.h"
#include "TQFramework/Utilities/Computation/PointT.h"
#include "TQFramework/Utilities/Computation/SizeT.h"

namespace TQ {

template <class T>
struct RectT {
    T x = 0;
    T y = 0;
    T width = 0;
    T height = 0;

    RectT() = default;
    RectT(T xValue, T yValue, T widthValue, T heightValue) : x(xValue), y(yValue), width(widthValue), height(heightValue)
    {
    }
    RectT(PointT<T> const& location, SizeT<T> const& size) : RectT(location.x, location.y, size.width, size.height) {}
    explicit RectT(SizeT<T> const& size) : RectT(0, 0, size.width, size.height) {}
    explicit RectT(LTRB_Rect const& edges)
        : RectT(static_cast<T>(edges.left), static_cast<T>(edges.top), static_cast<T>(edges.Width()),
                static_cast<T>(edges.Height()))
    {
    }
    // Converts each field separately by the clamping conversion of MathUtils::FitMaxInteger.
    template <class U>
    RectT(RectT<U> const& other)
        : x(MathUtils::FitMaxInteger<T>(other.x)),
          y(MathUtils::FitMaxInteger<T>(other.y)),
          width(MathUtils::FitMaxInteger<T>(other.width)),
          height(MathUtils::FitMaxInteger<T>(other.height))
    {
    }

    T GetLeft() const { return x; }
    T GetTop() const { return y; }
    T GetRight() const { return x + width; }
    T GetBottom() const { return y + height; }
    PointT<T> GetLocation() const { return PointT<T>(x, y); }
    PointT<T> GetLeftTop() const { return GetLocation(); }
    PointT<T> GetLeftBottom() const { return PointT<T>(x, y + height); }
    void SetLocation(PointT<T> const& location)
    {
        x = location.x;
        y = location.y;
    }
    // Through a double size, so a float rectangle's size is clamped to the float exact range.
    SizeT<T> GetSize() const
    {
        return SizeT<T>(SizeT<double>(static_cast<double>(width), static_cast<double>(height)));
    }
    void SetSize(SizeT<T> const& size)
    {
        width = size.width;
        height = size.height;
    }

    // Moved origin, same size.
    template <class U>
    RectT operator+(PointT<U> const& offset) const
    {
        PointT<T> const moved = GetLocation() + offset;
        return RectT(moved.x, moved.y, width, height);
    }
    // x and width scaled by the size's width, y and height by its height.
    RectT operator*(SizeT<T> const& scale) const
    {
        return RectT(x * scale.width, y * scale.height, width * scale.width, height * scale.height);
    }
    void Offset(T dx, T dy)
    {
        x += dx;
        y += dy;
    }
    template <class U>
    void Offset(PointT<U> const& offset)
    {
        PointT<T> const converted(offset);
        Offset(converted.x, converted.y);
    }
    void Inflate(T dx, T dy)
    {
        x -= dx;
        y -= dy;
        width += 2 * dx;
        height += 2 * dy;
    }

    bool Contains(T px, T py) const { return x <= px && px < x + width && y <= py && py < y + height; }
    bool Contains(PointT<T> const& point) const { return Contains(point.x, point.y); }
    bool IsEmpty() const { return MathUtils::IsEmptyExtent(width) || MathUtils::IsEmptyExtent(height); }
    // Rectangles that only touch do not intersect.
    bool IntersectsWith(RectT const& other) const
    {
        return GetLeft() < other.GetRight() && GetTop() < other.GetBottom() && GetRight() > other.GetLeft() &&
               GetBottom() > other.GetTop();
    }

    // Exact comparison of all four fields, also for float and double.
    bool Equals(RectT const& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
    bool operator==(RectT const& other) const { return Equals(other); }
    bool operator!=(RectT const& other) const { return !Equals(other); }

    // The common part, kept even when its width or height is negative; true when not empty.
    static bool Intersect(RectT& out, RectT const& a, RectT const& b)
    {
        out = FromEdges(std::max(a.GetLeft(), b.GetLeft()), std::max(a.GetTop(), b.GetTop()),
                        std::min(a.GetRight(), b.GetRight()), std::min(a.GetBottom(), b.GetBottom()));
        return !out.IsEmpty();
    }
    // The enclosing rectangle; empty rectangles take part like any other. True when not empty.
    static bool Union(RectT& out, RectT const& a, RectT const& b)
    {
        out = FromEdges(std::min(a.GetLeft(), b.GetLeft()), std::min(a.GetTop(), b.GetTop()),
                        std::max(a.GetRight(), b.GetRight()), std::max(a.GetBottom(), b.GetBottom()));
        return !out.IsEmpty();
    }
    bool Intersect(RectT const& other) { return Intersect(*this, *this, other); }
    bool Union(RectT const& other) { return Union(*this, *this, other); }

    // Edges to the nearest whole numbers; the size follows from them.
    void Round()
    {
        T const right = MathUtils::RoundNearest(GetRight());
        T const bottom = MathUtils::RoundNearest(GetBottom());
        x = MathUtils::RoundNearest(x);
        y = MathUtils::RoundNearest(y);
        width = right - x;
        height = bottom - y;
    }
    // Normalises a negative size, then takes every edge down to a whole number.
    void Align()
    {
        Normalise(x, width);
        Normalise(y, height);
        T const right = MathUtils::RoundNegative(GetRight());
        T const bottom = MathUtils::RoundNegative(GetBottom());
        x = MathUtils::RoundNegative(x);
        y = MathUtils::RoundNegative(y);
        width = right - x;
        height = bottom - y;
    }

    // Edges rounded to the nearest whole numbers, halves away from zero.
    LTRB_Rect GetLTRB_Rect() const
    {
        LTRB_Rect edges;
        edges.left = ToEdge(x);
        edges.top = ToEdge(y);
        edges.right = Sum(edges.left, ToEdge(width));
        edges.bottom = Sum(edges.top, ToEdge(height));
        return edges;
    }
    void GetGLRect(GLRect& out) const
    {
        out.left = MathUtils::FitMaxInteger<float>(GetLeft());
        out.top = MathUtils::FitMaxInteger<float>(GetTop());
        out.right = MathUtils::FitMaxInteger<float>(GetRight());
        out.bottom = MathUtils::FitMaxInteger<float>(GetBottom());
    }

private:
    static RectT FromEdges(T left, T top, T right, T bottom) { return RectT(left, top, right - left, bottom - top); }

    static void Normalise(T& origin, T& extent)
    {
        if (extent < 0) {
            origin += extent;
            extent = -extent;
        }
    }

    static std::int32_t ToEdge(T value)
    {
        return static_cast<std::int32_t>(MathUtils::FitMaxInteger<long>(static_cast<double>(value)));
    }
    // Edge plus extent, kept inside the 32-bit range.
    static std::int32_t Sum(std::int32_t edge, std::int32_t extent)
    {
        std::int64_t const sum = static_cast<std::int64_t>(edge) + extent;
        return static_cast<std::int32_t>(limit<std::int64_t>(sum, INT32_MIN, INT32_MAX));
    }
};

}  // namespace TQ
