/*
 * Checks two containers of drawing input: PolylineT, a list of points with a line width, and
 * ColorRectListT, rectangles each paired with one colour and read back scaled. Both keep a dirty
 * flag that GetAndClearIsDirty reports and resets, and both expose a handle.
 */
#include "TQFramework/Utilities/Computation/ColorRectListT.h"
#include "TQFramework/Utilities/Computation/PolylineT.h"

#include <gtest/gtest.h>

namespace TQ {
namespace {

TEST(PolylineT, PointsLieAsCoordinatePairs)
{
    PolylineT<float> line;
    // An empty polyline gives a null data pointer.
    EXPECT_EQ(line.GetData(), nullptr);
    line.AddPoint(PointT<float>(1, 2));
    line.AddPoint(PointT<float>(3, 4));
    ASSERT_EQ(line.GetPointCount(), 2u);
    EXPECT_EQ(line.GetPoint(1), PointT<float>(3, 4));
    // GetData gives the points as consecutive x, y pairs in one float array.
    float const* const data = line.GetData();
    EXPECT_EQ(data[0], 1.0f);
    EXPECT_EQ(data[1], 2.0f);
    EXPECT_EQ(data[2], 3.0f);
    EXPECT_EQ(data[3], 4.0f);
}

TEST(PolylineT, EveryChangeMarksItDirtyOnce)
{
    PolylineT<float> line;
    // A new polyline starts dirty, and reading the flag clears it, so the second call is false.
    // Setting the width, adding a point and clearing each set it again.
    EXPECT_TRUE(line.GetAndClearIsDirty());
    EXPECT_FALSE(line.GetAndClearIsDirty());
    line.SetLineWidth(2.5f);
    EXPECT_EQ(line.GetLineWidth(), 2.5f);
    EXPECT_TRUE(line.GetAndClearIsDirty());
    line.AddPoint(PointT<float>());
    EXPECT_TRUE(line.GetAndClearIsDirty());
    line.Clear();
    EXPECT_TRUE(line.GetAndClearIsDirty());
    EXPECT_EQ(line.GetPointCount(), 0u);
}

TEST(PolylineT, TheHandleIsTheObjectsIdentity)
{
    PolylineT<float> const a, b;
    // Repeated calls on one object give the same handle, and two objects give different ones.
    EXPECT_EQ(PolylineT<float>::GetHandle(a), PolylineT<float>::GetHandle(a));
    EXPECT_NE(PolylineT<float>::GetHandle(a), PolylineT<float>::GetHandle(b));
}

TEST(ColorRectListT, ScalesRectanglesAndKeepsOneColourEach)
{
    ColorRectListT<float> list;
    list.AddRect(RectT<float>(1, 2, 3, 4), ColorF(1, 0, 0, 1));
    list.AddRect(RectT<float>(0, 0, 1, 1), ColorF(0, 1, 0, 1));
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetRectScaled(0), RectT<float>(1, 2, 3, 4));
    list.SetScale(SizeT<float>(2, 0.5f));
    // After SetScale, GetRectScaled multiplies by the scale: (1, 2, 3, 4) times (2, 0.5) gives (2,
    // 1, 6, 2).
    EXPECT_EQ(list.GetRectScaled(0), RectT<float>(2, 1, 6, 2));
    EXPECT_EQ(list.GetColor(1), ColorF(0, 1, 0, 1));
    EXPECT_TRUE(list.GetAndClearIsDirty());
    EXPECT_FALSE(list.GetAndClearIsDirty());
    list.Clear();
    EXPECT_TRUE(list.GetAndClearIsDirty());
    EXPECT_EQ(list.GetCount(), 0u);
    // A live list has a non-zero handle.
    EXPECT_NE(ColorRectListT<float>::GetHandle(list), 0u);
}

}  // namespace
}  // namespace TQ
