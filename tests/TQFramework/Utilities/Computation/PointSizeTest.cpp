/*
 * Checks PointT and SizeT, two-component coordinate templates. The tests cover construction,
 * indexing, arithmetic between them and with other coordinate types, and rounding. They also check
 * the differing equality rules: exact for points, tolerant for sizes. SizeT also scales by a
 * factor and answers containment and emptiness.
 */
#include "TQFramework/Utilities/Computation/PointT.h"
#include "TQFramework/Utilities/Computation/SizeT.h"

#include <gtest/gtest.h>

namespace TQ {
namespace {

TEST(PointT, DefaultsToZeroAndIndexesByDimension)
{
    PointT<long> p;
    EXPECT_EQ(p, PointT<long>::Empty);
    p[0] = 3;
    p[1] = 4;
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
    EXPECT_EQ(p[5], 4);  // any index but 0 is y
}

TEST(PointT, Arithmetic)
{
    PointT<long> const a(5, 7);
    EXPECT_EQ(a + PointT<long>(1, 2), PointT<long>(6, 9));
    EXPECT_EQ(a - PointT<long>(1, 2), PointT<long>(4, 5));
    // Subtracting a size moves the point by the width and height.
    EXPECT_EQ(a - SizeT<long>(5, 5), PointT<long>(0, 2));
    EXPECT_EQ(-a, PointT<long>(-5, -7));
}

TEST(PointT, OtherCoordinateTypesConvertToTheLeftOperandsType)
{
    PointT<long> const a(1, 1);
    // The right operand converts to the left's coordinate type first, so (1.5, -1.5) rounds to (2,
    // -2) before the add. Doubles out of range for long saturate at its bounds, and large doubles
    // going to float clamp at 2^23 while fractions survive.
    EXPECT_EQ(a + PointT<double>(1.5, -1.5), PointT<long>(3, -1));
    EXPECT_EQ(PointT<long>(PointT<double>(3.0e9, -3.0e9)), PointT<long>(2147483647L, -2147483647L - 1));
    EXPECT_EQ(PointT<float>(PointT<double>(1.0e7, 0.25)), PointT<float>(8388608.0f, 0.25f));
}

TEST(PointT, RoundAndAlign)
{
    PointT<double> p(2.5, -2.5);
    // Round takes halves away from zero, while Align floors each coordinate, so -2.2 becomes -3.
    p.Round();
    EXPECT_EQ(p, PointT<double>(3.0, -3.0));
    PointT<double> q(2.7, -2.2);
    q.Align();
    EXPECT_EQ(q, PointT<double>(2.0, -3.0));
}

TEST(PointT, EqualityIsExact)
{
    // Points 1e-15 apart are unequal even though the same gap counts as equal for SizeT below.
    EXPECT_NE(PointT<double>(1.0, 1.0), PointT<double>(1.0 + 1e-15, 1.0));
}

TEST(SizeT, EqualityUsesTheTypesTolerance)
{
    // SizeT equality uses the type's tolerance: 1e-15 apart is equal, 1e-14 is not, and long
    // compares exactly.
    EXPECT_EQ(SizeT<double>(1.0, 1.0), SizeT<double>(1.0 + 1e-15, 1.0));
    EXPECT_NE(SizeT<double>(1.0, 1.0), SizeT<double>(1.0 + 1e-14, 1.0));
    EXPECT_EQ(SizeT<float>(1.0f, 1.0f), SizeT<float>(1.000001f, 1.0f));
    EXPECT_NE(SizeT<long>(1, 1), SizeT<long>(1, 2));
}

TEST(SizeT, ArithmeticContainmentAndPointConversion)
{
    SizeT<long> const s(4, 6);
    EXPECT_EQ(s + SizeT<long>(1, 1), SizeT<long>(5, 7));
    EXPECT_EQ(s - SizeT<long>(1, 1), SizeT<long>(3, 5));
    // Scaling by a double rounds each side: 4 x 1.5 = 6 and 6 x 1.5 = 9.
    EXPECT_EQ(s * 1.5, SizeT<long>(6, 9));
    EXPECT_EQ(SizeT<long>(3, 3) * 0.5, SizeT<long>(2, 2));  // 1.5 rounds away from zero
    // Equal sides count as contained; a width of 5 against 4 fails even though the height 1 fits.
    EXPECT_TRUE(s.Contains(SizeT<long>(4, 6)));
    EXPECT_FALSE(s.Contains(SizeT<long>(5, 1)));
    EXPECT_EQ(PointT<long>(s), PointT<long>(4, 6));
    EXPECT_EQ(SizeT<long>(PointT<long>(2, 3)), SizeT<long>(2, 3));
    EXPECT_EQ(s[0], 4);
    EXPECT_EQ(s[1], 6);
}

TEST(SizeT, Emptiness)
{
    EXPECT_TRUE(SizeT<long>(0, 5).IsEmpty());
    EXPECT_FALSE(SizeT<long>(1, 1).IsEmpty());
    // A side equal to the type's epsilon already makes the size empty, while one just over twice
    // that does not; for long a zero side is empty.
    EXPECT_TRUE(SizeT<double>(2.220446049250313e-16, 1.0).IsEmpty());
    EXPECT_FALSE(SizeT<double>(4.5e-16, 1.0).IsEmpty());
    EXPECT_TRUE(SizeT<float>(1.0f, 1.1920929e-7f).IsEmpty());
    EXPECT_FALSE(SizeT<float>(1.0f, 3e-7f).IsEmpty());
}

}  // namespace
}  // namespace TQ
