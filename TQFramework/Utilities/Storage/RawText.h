// The C library's text functions for NUL-terminated texts of any unit type (UTF-8 bytes,
// UTF-16 units, wide characters), so that one string template serves every width.
#pragma once

#include <cstddef>
#include <type_traits>

namespace TQ::RawText {

// The number of units before the NUL, at most maxUnits.
template <class C>
unsigned long Length(C const* text, unsigned long maxUnits)
{
    unsigned long length = 0;
    while (length < maxUnits && text[length] != 0)
        ++length;
    return length;
}

// The first unit equal to `unit` (the NUL itself included), or null.
template <class C>
C const* FindUnit(C const* text, C unit)
{
    for (;; ++text) {
        if (*text == unit)
            return text;
        if (*text == 0)
            return nullptr;
    }
}

// The last unit equal to `unit`, or null.
template <class C>
C const* FindLastUnit(C const* text, C unit)
{
    C const* found = nullptr;
    for (; *text != 0; ++text) {
        if (*text == unit)
            found = text;
    }
    return unit == 0 ? text : found;
}

// The first occurrence of `pattern`; an empty pattern is found at the start.
template <class C>
C const* Find(C const* text, C const* pattern)
{
    for (;; ++text) {
        unsigned long matched = 0;
        while (pattern[matched] != 0 && text[matched] == pattern[matched])
            ++matched;
        if (pattern[matched] == 0)
            return text;
        if (*text == 0)
            return nullptr;
    }
}

// The number of leading units that are not in `set`.
template <class C>
unsigned long SpanNotIn(C const* text, C const* set)
{
    unsigned long length = 0;
    while (text[length] != 0 && !FindUnit(set, text[length]))
        ++length;
    return length;
}

// The first unit that is in `set`, or null.
template <class C>
C const* FindAny(C const* text, C const* set)
{
    C const* found = text + SpanNotIn(text, set);
    return *found != 0 ? found : nullptr;
}

// Three-way comparison of the unit values, as strcmp compares bytes.
template <class C>
int Compare(C const* a, C const* b)
{
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    using Unsigned = std::make_unsigned_t<C>;
    Unsigned const left = static_cast<Unsigned>(*a);
    Unsigned const right = static_cast<Unsigned>(*b);
    return left < right ? -1 : (left > right ? 1 : 0);
}

}  // namespace TQ::RawText
