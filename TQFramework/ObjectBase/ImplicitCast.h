// A conversion that compiles only where the language would convert implicitly.
#pragma once

#include <type_traits>

namespace TQ {

template <class To, class From>
inline To implicit_cast(From const& value)
{
    static_assert(std::is_convertible_v<From const&, To>, "implicit_cast: no implicit conversion");
    return value;
}

}  // namespace TQ
