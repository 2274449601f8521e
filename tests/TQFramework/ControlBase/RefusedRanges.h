// Ranges that every range setter refuses: a logarithmic bound not above 0, and every range with a ranged value that is not a finite number (a bound that is not, a span or a
// logarithmic ratio that overflows although both bounds are finite, a ratio that underflows to 0).
#pragma once

#include <cfloat>
#include <limits>

#include "TQFramework/ControlBase/Control.h"

namespace TQTest {

struct RangeCase {
    double minimum, maximum;
    TQ::LControl::RangeType type;
    char const* what;
};

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
inline constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

inline constexpr RangeCase kRefusedRanges[] = {
    {kNotANumber, 10.0, TQ::LControl::kRangeLinear, "NaN minimum"},
    {0.0, kNotANumber, TQ::LControl::kRangeLinear, "NaN maximum"},
    {0.0, kInfinity, TQ::LControl::kRangeLinear, "infinite maximum"},
    {-kInfinity, 0.0, TQ::LControl::kRangeLinear, "infinite minimum"},
    {kInfinity, kInfinity, TQ::LControl::kRangeLinear, "infinite bounds"},
    {-DBL_MAX, DBL_MAX, TQ::LControl::kRangeLinear, "span overflows"},
    {DBL_MAX, -DBL_MAX / 2.0, TQ::LControl::kRangeLinear, "reversed span overflows"},
    {1e-300, 1e300, TQ::LControl::kRangeLogarithmic, "ratio overflows"},
    {1e300, 1e-300, TQ::LControl::kRangeLogarithmic, "ratio underflows to 0"},
    {1.0, kInfinity, TQ::LControl::kRangeLogarithmic, "logarithmic infinite maximum"},
    {kNotANumber, 10.0, TQ::LControl::kRangeLogarithmic, "logarithmic NaN minimum"},
    {0.0, 100.0, TQ::LControl::kRangeLogarithmic, "logarithmic minimum 0"},
    {-1.0, 100.0, TQ::LControl::kRangeLogarithmic, "logarithmic minimum below 0"},
};

}  // namespace TQTest
