// Rounding, clamping and tolerant comparison of the coordinate types long, float and double.
//
// Coordinates change type only through FitMaxInteger, which clamps a value to the range in
// which the target type still holds whole numbers exactly and then rounds (to long) or
// converts (to float or double). Rounding to whole numbers takes halves away from zero.
#pragma once

#include <cstdint>
#include <type_traits>

#include "TQFramework/Utilities/Computation/Limit.h"

namespace TQ {
namespace MathUtils {

// Any value other than these behaves as Nearest.
enum Rounding { Nearest = 0, TowardZero = 1, AwayFromZero = 2 };

// Nearest 32-bit integer, halves away from zero. Values outside the 32-bit range saturate
// and NaN gives 0, so no input converts with undefined behaviour.
std::int32_t ToIntNearest(double value);
std::int32_t ToIntNearest(float value);

// Whole number by the mode: toward and away from zero tolerate a fraction of 2^-48, so a
// value a hair off a whole number still gives it. Saturates outside the 64-bit range.
std::int64_t DoubleToInt64(double value, Rounding mode);

double RoundNearest(double value);
float RoundNearest(float value);
inline long RoundNearest(long value) { return value; }

// The largest whole number not above the value, with a relative tolerance of one unit in
// the last place, so a value a hair below a whole number still gives it.
double RoundNegative(double value);
float RoundNegative(float value);
inline long RoundNegative(long value) { return value; }

bool IsSignBitSet(double value);

inline bool IsEquivalent(long a, long b) { return a == b; }
bool IsEquivalent(double a, double b);
bool IsEquivalent(float a, float b);

// A width or height that makes an extent empty: below 1 for long, not above the type's
// epsilon for float and double.
inline bool IsEmptyExtent(long extent) { return extent < 1; }
bool IsEmptyExtent(double extent);
bool IsEmptyExtent(float extent);

template <class T>
T MinInteger();
template <class T>
T MaxInteger();
template <>
inline long MinInteger<long>() { return -2147483647L - 1; }
template <>
inline long MaxInteger<long>() { return 2147483647L; }

// To long by ToIntNearest; to float or double by the plain conversion.
template <class To>
To Convert(double value)
{
    return static_cast<To>(value);
}
template <>
inline long Convert<long>(double value) { return ToIntNearest(value); }

namespace Detail {
// The range in which a type holds every whole number exactly (for long: its 32-bit range).
template <class T>
struct ExactRange;
template <>
struct ExactRange<long> {
    static constexpr double kLow = -2147483648.0;
    static constexpr double kHigh = 2147483647.0;
};
template <>
struct ExactRange<float> {
    static constexpr double kLow = -8388608.0;  // 2^23
    static constexpr double kHigh = 8388608.0;
};
template <>
struct ExactRange<double> {
    static constexpr double kLow = -4503599627370496.0;  // 2^52
    static constexpr double kHigh = 4503599627370496.0;
};
}  // namespace Detail

// The value clamped to the target's exact range, then converted; long to double and a type
// to itself need no clamp.
template <class To, class From>
To FitMaxInteger(From value)
{
    if constexpr (std::is_same_v<To, From>) {
        return value;
    } else if constexpr (std::is_same_v<To, double> && std::is_same_v<From, long>) {
        return static_cast<double>(value);
    } else {
        double const clamped = limit(static_cast<double>(value), Detail::ExactRange<To>::kLow,
                                     Detail::ExactRange<To>::kHigh);
        return Convert<To>(clamped);
    }
}

}  // namespace MathUtils
}  // namespace TQ
