/*
 * Turns floating-point values into whole numbers and compares them with tolerances, and it is the
 * numeric layer under the coordinate types' rounding and conversions. Every conversion to an
 * integer goes through SaturatingTruncate, so out-of-range values and NaN never reach a plain
 * cast. The other rounding modes only shift the value before that truncation. The comparisons use
 * fixed absolute tolerances built from each type's epsilon.
 */
#include "TQFramework/Utilities/Computation/MathUtils.h"

#include <cmath>
#include <limits>

namespace TQ {
namespace MathUtils {
namespace {

constexpr double kDoubleEpsilon = 2.220446049250313e-16;  // 2^-52
constexpr float kFloatEpsilon = 1.1920929e-7f;             // 2^-23
constexpr double kWholeNumberTolerance = 3.552713678800501e-15;  // 2^-48

// Truncates toward zero into I; values beyond I's range saturate and NaN gives 0.
template <class I>
I SaturatingTruncate(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double kLow = static_cast<double>(std::numeric_limits<I>::min());
    // For int32 this is 2^31; any value at or above it saturates to the maximum.
    constexpr double kHigh = -kLow;  // one past the largest value, exactly representable
    if (value <= kLow)
        return std::numeric_limits<I>::min();
    if (value >= kHigh)
        return std::numeric_limits<I>::max();
    return static_cast<I>(value);
}

double MoveAwayFromZero(double value, double amount)
{
    return std::signbit(value) ? value - amount : value + amount;
}

}  // namespace

std::int32_t ToIntNearest(double value)
{
    // Adds half away from zero, then truncates: 2.5 gives 3.0, so 3, and -2.5 gives -3.0, so -3.
    return SaturatingTruncate<std::int32_t>(value < 0 ? value - 0.5 : value + 0.5);
}

std::int32_t ToIntNearest(float value)
{
    return ToIntNearest(static_cast<double>(value));
}

std::int64_t DoubleToInt64(double value, Rounding mode)
{
    switch (mode) {
    case TowardZero:
        // 2.9999999999999996 plus 2^-48 truncates to 3, while 2.9 still gives 2.
        return SaturatingTruncate<std::int64_t>(MoveAwayFromZero(value, kWholeNumberTolerance));
    case AwayFromZero:
        // 2.1 becomes about 3.1, so 3, and 2.0 stays just under 3, so 2.
        return SaturatingTruncate<std::int64_t>(MoveAwayFromZero(value, 1.0 - kWholeNumberTolerance));
    default:
        return SaturatingTruncate<std::int64_t>(MoveAwayFromZero(value, 0.5));
    }
}

double RoundNearest(double value)
{
    return static_cast<double>(DoubleToInt64(value, Nearest));
}

float RoundNearest(float value)
{
    return static_cast<float>(ToIntNearest(value));
}

double RoundNegative(double value)
{
    double const tolerance = value * kDoubleEpsilon;
    // -2.5 becomes about -3.5 and truncates to -3; -2.0 becomes -2.9999999999999996 and stays -2.
    return std::trunc(value < 0 ? value - (tolerance + 1.0) : value + tolerance);
}

float RoundNegative(float value)
{
    float const tolerance = value * kFloatEpsilon;
    return std::trunc(value < 0 ? value - (tolerance + 1.0f) : value + tolerance);
}

bool IsSignBitSet(double value)
{
    return std::signbit(value);
}

bool IsEquivalent(double a, double b)
{
    // The tolerance is absolute, not scaled by the operands' size.
    return std::fabs(a - b) < 10 * kDoubleEpsilon;
}

bool IsEquivalent(float a, float b)
{
    return std::fabs(a - b) < 10 * kFloatEpsilon;
}

bool IsEmptyExtent(double extent)
{
    // Negative extents also count as empty.
    return extent <= kDoubleEpsilon;
}

bool IsEmptyExtent(float extent)
{
    return extent <= kFloatEpsilon;
}

}  // namespace MathUtils
}  // namespace TQ
