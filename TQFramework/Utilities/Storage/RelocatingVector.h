// Inserting into and erasing from a standard vector by moving the later elements as bytes, with
// one memmove, instead of by one move assignment each.
//
// Only for element types whose objects may change place by a plain byte copy: plain values,
// counted pointers (RCPtr.h) and classes made only of these. A type says so by specialising
// IsByteRelocatable; the plain values need nothing.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "TQFramework/ObjectBase/RCPtr.h"

namespace TQ {

template <class T>
struct IsByteRelocatable : std::is_trivially_copyable<T> {};
template <class T>
struct IsByteRelocatable<ConstRCPtr<T>> : std::true_type {};
template <class T>
struct IsByteRelocatable<RCPtr<T>> : std::true_type {};

// Inserts value before index (at most the size).
template <class T>
void InsertRelocating(std::vector<T>& elements, std::size_t index, T value)
{
    static_assert(IsByteRelocatable<T>::value, "the elements move as bytes");
    elements.emplace_back();
    T* const slot = elements.data() + index;
    // The new last element holds nothing, so the bytes may cover it; the slot's old bytes now
    // belong to the element after it, so the value is built over them without a destruction.
    std::memmove(static_cast<void*>(slot + 1), slot, (elements.size() - 1 - index) * sizeof(T));
    new (static_cast<void*>(slot)) T(std::move(value));
}

// Erases the element at index (below the size). It is destroyed last, with the vector whole.
template <class T>
void EraseRelocating(std::vector<T>& elements, std::size_t index)
{
    static_assert(IsByteRelocatable<T>::value, "the elements move as bytes");
    T const erased = std::move(elements[index]);
    T* const slot = elements.data() + index;
    // The moved-from slot holds nothing, so the bytes may cover it. The last element's bytes
    // then belong to the one before it: it is made empty again without a destruction.
    std::memmove(static_cast<void*>(slot), slot + 1, (elements.size() - 1 - index) * sizeof(T));
    new (static_cast<void*>(elements.data() + elements.size() - 1)) T();
    elements.pop_back();
}

}  // namespace TQ
