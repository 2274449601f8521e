// Sorting of a range of any array, in place or through an index array.
//
// The comparer is a function object that returns true when its first argument goes before
// its second. The sorts are not stable: a comparer that needs a defined order breaks ties.
#pragma once

#include <algorithm>

#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Utilities/Storage/IArray.h"

namespace TQ {

namespace ArrayUtils {

namespace Detail {
inline bool RangeFits(unsigned long start, unsigned long count, unsigned long size)
{
    return start <= size && count <= size - start;
}
}  // namespace Detail

// Sorts the count elements from start on; a range outside the array throws, but a count
// below 2 changes nothing and is never tested.
template <class T, class Comparer>
void Sort(IArray<T>& array, unsigned long start, unsigned long count, Comparer comparer)
{
    if (count < 2)
        return;
    if (!Detail::RangeFits(start, count, array.GetCount()))
        TQ_THROW_NO_MESSAGE(OutOfRange);
    T* const first = &array[start];
    std::sort(first, first + count, comparer);
}

// Fills indices with start .. start + count - 1 ordered by the comparer, which compares two
// indices into array. The array is not changed; a range outside it throws for every count.
template <class T, class Comparer>
void SortIndecies(IArray<unsigned long>& indices, IArray<T> const& array, unsigned long start,
                  unsigned long count, Comparer comparer)
{
    if (!Detail::RangeFits(start, count, array.GetCount()))
        TQ_THROW_NO_MESSAGE(OutOfRange);
    TQResult const reached = indices.SetCount(count);
    if (reached != static_cast<TQResult>(count))
        TQ_CHECK_RESULT(Result::Failed(reached) ? reached : Result::Fail);
    for (unsigned long k = 0; k < count; ++k)
        indices[k] = start + k;
    if (count >= 2)
        std::sort(&indices[0], &indices[0] + count, comparer);
}

}  // namespace ArrayUtils

}  // namespace TQ
