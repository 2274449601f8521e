// A list box's item widths as last measured, in item order, with how many items have each
// width, so that the widest width is found again in logarithmic time when the widest item goes
// or changes, instead of by measuring every item.
//
// An entry is unmeasured until a width is stored for it; the list box stores what it measures
// and forgets an entry whose text it replaces. Widths hold only for what they were measured
// with, the measuring context: when the context or the item count differs from the one last
// followed, every entry is forgotten (the count differs when states were inserted or removed
// without the entries following; the widths are then measured again rather than misplaced).
//
// User-interface thread only, as the list box.
#pragma once

#include <limits>
#include <map>
#include <vector>

namespace TQ {

class LListBoxItemWidths {
public:
    // What an item's width depends on besides its text.
    struct Context {
        bool hasRow = false;             // without rows every width is 0
        int fontID = 0;                  // the measured row's font (LFont::GetUniqueID)
        void const* measurer = nullptr;  // the application's measurement renderer
        int baseWidth = 0;               // the item base width
        bool operator==(Context const& other) const;
        bool operator!=(Context const& other) const { return !(*this == other); }
    };

    // Forgets every width when the context or the count differs from the last ones.
    void Follow(Context const& context, unsigned long count);
    // Every entry unmeasured, `count` of them, under that context.
    void Reset(Context const& context, unsigned long count);

    // Entries follow the items; an index past the entries changes nothing (the count then
    // differs at the next Follow).
    void Insert(unsigned long index);
    void Erase(unsigned long index);
    void Swap(unsigned long a, unsigned long b);
    void Forget(unsigned long index);
    void Store(unsigned long index, int width);

    unsigned long GetCount() const { return static_cast<unsigned long>(mWidths.size()); }
    bool IsMeasured(unsigned long index) const { return index < mWidths.size() && mWidths[index] != kUnmeasured; }
    // The stored width; only for a measured entry.
    int GetAt(unsigned long index) const { return mWidths[index]; }
    bool AreAllMeasured() const { return mMeasuredCount == mWidths.size(); }
    // The largest stored width, 0 when none is stored.
    int GetWidest() const { return mCounts.empty() ? 0 : mCounts.rbegin()->first; }

private:
    static constexpr int kUnmeasured = std::numeric_limits<int>::min();

    void Count(int width);
    void Uncount(int width);

    Context mContext;
    std::vector<int> mWidths;
    // Width -> number of measured entries with it.
    std::map<int, unsigned long> mCounts;
    unsigned long mMeasuredCount = 0;
};

}  // namespace TQ
