// Clamping a value into a closed range.
#pragma once

#include <cstdint>

namespace TQ {

// The low bound when value < low, else the high bound when value > high, else the value.
template <class T>
T const& limit(T const& value, T const& low, T const& high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

// Iterator handles are untyped addresses; they compare as unsigned numbers.
template <>
inline void* const& limit<void*>(void* const& value, void* const& low, void* const& high)
{
    auto const address = [](void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); };
    if (address(value) < address(low))
        return low;
    if (address(value) > address(high))
        return high;
    return value;
}

}  // namespace TQ
