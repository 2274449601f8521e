/*
 * Checks the MathUtils rounding and range helpers. These cover floating-point to 32- and 64-bit
 * integer conversions under several rounding rules, with saturation and NaN handling, and floors
 * and nearest rounding that snap near-whole values. They also cover sign-bit and tolerance
 * comparisons, and FitMaxInteger, which clamps a value into the range a target type is expected to
 * hold.
 */
#include "TQFramework/Utilities/Computation/MathUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace TQ {
namespace MathUtils {
namespace {

TEST(MathUtils, ToIntNearestTakesHalvesAwayFromZero)
{
    struct Case {
        double value;
        std::int32_t expected;
    };
    // Halves go away from zero in both directions, and both int32 ends are reached exactly. The
    // low end is written -2147483647 - 1 because the literal 2147483648 does not fit in int32.
    for (Case const c : {Case{2.5, 3}, Case{-2.5, -3}, Case{2.4999, 2}, Case{-2.4999, -2}, Case{0.0, 0},
                         Case{-0.5, -1}, Case{2147483647.0, 2147483647}, Case{-2147483648.0, -2147483647 - 1}}) {
        EXPECT_EQ(ToIntNearest(c.value), c.expected) << c.value;
        // The float overload must agree with the double overload for the same float value, so both
        // widths share one rounding rule.
        EXPECT_EQ(ToIntNearest(static_cast<float>(c.value)), ToIntNearest(static_cast<double>(static_cast<float>(c.value))));
    }
}

TEST(MathUtils, ToIntNearestSaturatesOutsideTheRangeAndMapsNaNToZero)
{
    // Beyond the int32 range the result sticks at the nearest end, infinity included, while NaN
    // gives 0.
    EXPECT_EQ(ToIntNearest(1e300), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(ToIntNearest(-1e300), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ToIntNearest(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(ToIntNearest(std::numeric_limits<float>::infinity()), std::numeric_limits<std::int32_t>::max());
}

TEST(MathUtils, DoubleToInt64RoundsByMode)
{
    struct Case {
        double value;
        int mode;
        std::int64_t expected;
    };
    // TowardZero gives 3 for 2.9999999999999996, so a value within a tiny tolerance of a whole
    // number snaps to it before truncating. AwayFromZero gives 2 for 2.0000000000000004 for the
    // same reason. Mode 7, outside the named values, still turns -2.5 into -3, and 1e30 saturates
    // at the int64 maximum.
    for (Case const c : {Case{2.9999999999999996, TowardZero, 3}, Case{2.7, TowardZero, 2}, Case{-2.7, TowardZero, -2},
                         Case{2.5, AwayFromZero, 3}, Case{-2.5, AwayFromZero, -3},
                         Case{2.0000000000000004, AwayFromZero, 2}, Case{2.0, AwayFromZero, 2},
                         Case{-2.5, Nearest, -3}, Case{2.5, Nearest, 3}, Case{2.49, Nearest, 2},
                         Case{-2.5, 7, -3}, Case{1e30, Nearest, std::numeric_limits<std::int64_t>::max()}}) {
        EXPECT_EQ(DoubleToInt64(c.value, static_cast<Rounding>(c.mode)), c.expected) << c.value << " mode " << c.mode;
    }
}

TEST(MathUtils, RoundNegativeIsAFloorWithTolerance)
{
    // RoundNegative floors toward minus infinity but first snaps values just below a whole number.
    // So -2.5 gives -3, -0.2f gives -1 and 2.7 gives 2, yet 2.9999999999999996 and 2.9999999f give
    // 3. An integer passes through unchanged.
    EXPECT_EQ(RoundNegative(-2.5), -3.0);
    EXPECT_EQ(RoundNegative(2.9999999999999996), 3.0);
    EXPECT_EQ(RoundNegative(-3.0), -3.0);
    EXPECT_EQ(RoundNegative(2.7), 2.0);
    EXPECT_EQ(RoundNegative(-0.2f), -1.0f);
    EXPECT_EQ(RoundNegative(2.9999999f), 3.0f);
    EXPECT_EQ(RoundNegative(-5L), -5L);
}

TEST(MathUtils, RoundNearest)
{
    // Halves round away from zero, so -2.5 gives -3 and -0.5f gives -1.
    EXPECT_EQ(RoundNearest(-2.5), -3.0);
    EXPECT_EQ(RoundNearest(1.49), 1.0);
    EXPECT_EQ(RoundNearest(2.5f), 3.0f);
    EXPECT_EQ(RoundNearest(-0.5f), -1.0f);
}

TEST(MathUtils, SignBitAndEquivalence)
{
    EXPECT_TRUE(IsSignBitSet(-0.0));
    EXPECT_FALSE(IsSignBitSet(0.0));
    // Doubles 1e-15 apart count as equivalent and 3e-15 apart do not. Floats match at a difference
    // of 1e-6 but not 1e-5, and integers 1 apart differ.
    EXPECT_TRUE(IsEquivalent(1.0, 1.0 + 1e-15));
    EXPECT_FALSE(IsEquivalent(1.0, 1.0 + 3e-15));
    EXPECT_TRUE(IsEquivalent(1.0f, 1.000001f));
    EXPECT_FALSE(IsEquivalent(1.0f, 1.00001f));
    EXPECT_FALSE(IsEquivalent(1L, 2L));
}

TEST(MathUtils, IntegerBounds)
{
    // For long these give the 32-bit bounds.
    EXPECT_EQ(MinInteger<long>(), -2147483647L - 1);
    EXPECT_EQ(MaxInteger<long>(), 2147483647L);
}

TEST(MathUtils, FitMaxIntegerClampsToTheTargetsExactRange)
{
    // Integer targets round halves away from zero and saturate at the 32-bit bounds. Float targets
    // clamp to plus or minus 2^23 and double targets to 2^52, keeping fractions. NaN gives 0.
    EXPECT_EQ(FitMaxInteger<long>(3.0e9), 2147483647L);
    EXPECT_EQ(FitMaxInteger<long>(-3.0e9), -2147483647L - 1);
    EXPECT_EQ(FitMaxInteger<long>(1.5), 2L);
    EXPECT_EQ(FitMaxInteger<long>(-1.5f), -2L);
    EXPECT_EQ(FitMaxInteger<float>(1.0e7), 8388608.0f);
    EXPECT_EQ(FitMaxInteger<float>(-1.0e7), -8388608.0f);
    EXPECT_EQ(FitMaxInteger<float>(0.25), 0.25f);  // no rounding to whole numbers
    EXPECT_EQ(FitMaxInteger<float>(100000000L), 8388608.0f);
    EXPECT_EQ(FitMaxInteger<double>(1.0e30f), 4503599627370496.0);
    EXPECT_EQ(FitMaxInteger<double>(0.5f), 0.5);
    EXPECT_EQ(FitMaxInteger<double>(2147483647L), 2147483647.0);
    EXPECT_EQ(FitMaxInteger<long>(std::numeric_limits<double>::quiet_NaN()), 0L);
}

}  // namespace
}  // namespace MathUtils
}  // namespace TQ
