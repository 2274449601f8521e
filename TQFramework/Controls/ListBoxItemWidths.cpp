/*
 * Keeps the per-item widths and a width-to-count map in step. Store and Forget move an entry into
 * and out of the map through Count and Uncount, so GetWidest only reads the map's largest key.
 * Insert, Erase and Swap keep the entries aligned with the items.
 */
#include "TQFramework/Controls/ListBoxItemWidths.h"

#include <utility>

namespace TQ {

bool LListBoxItemWidths::Context::operator==(Context const& other) const
{
    return hasRow == other.hasRow && fontID == other.fontID && measurer == other.measurer &&
           baseWidth == other.baseWidth;
}

void LListBoxItemWidths::Follow(Context const& context, unsigned long count)
{
    if (context != mContext || count != mWidths.size())
        Reset(context, count);
}

void LListBoxItemWidths::Reset(Context const& context, unsigned long count)
{
    mContext = context;
    // Assigning also drops every old width, so the map and measured count are cleared with it.
    mWidths.assign(count, kUnmeasured);
    mCounts.clear();
    mMeasuredCount = 0;
}

void LListBoxItemWidths::Insert(unsigned long index)
{
    if (index <= mWidths.size())
        mWidths.insert(mWidths.begin() + static_cast<long>(index), kUnmeasured);
}

void LListBoxItemWidths::Erase(unsigned long index)
{
    if (index >= mWidths.size())
        return;
    // Forgetting first removes the width from the map before its entry disappears.
    Forget(index);
    mWidths.erase(mWidths.begin() + static_cast<long>(index));
}

void LListBoxItemWidths::Swap(unsigned long a, unsigned long b)
{
    // Swapping leaves the set of widths unchanged, so the counts need no update.
    if (a < mWidths.size() && b < mWidths.size())
        std::swap(mWidths[a], mWidths[b]);
}

void LListBoxItemWidths::Forget(unsigned long index)
{
    if (!IsMeasured(index))
        return;
    Uncount(mWidths[index]);
    mWidths[index] = kUnmeasured;
}

void LListBoxItemWidths::Store(unsigned long index, int width)
{
    if (index >= mWidths.size())
        return;
    Forget(index);
    mWidths[index] = width;
    Count(width);
}

void LListBoxItemWidths::Count(int width)
{
    ++mCounts[width];
    ++mMeasuredCount;
}

void LListBoxItemWidths::Uncount(int width)
{
    auto const found = mCounts.find(width);
    // Only measured entries are uncounted, so the width is in the map. E.g. with {80: 2},
    // forgetting one leaves {80: 1}; forgetting the other removes the key and GetWidest falls to
    // the next largest.
    if (--found->second == 0)
        mCounts.erase(found);
    --mMeasuredCount;
}

}  // namespace TQ
