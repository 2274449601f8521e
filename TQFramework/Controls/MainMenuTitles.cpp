/*
 * Turns sorted "MENU_LABEL.<n>" entries into a title list indexed by n. The list is accepted only
 * when its length is exactly menuCount.
 */
#include "TQFramework/Controls/MainMenuTitles.h"

#include <cstring>

namespace TQ::MainMenuTitles {

namespace {

// The title number of a key; `limit` for any number at or past it.
unsigned long TitleNumber(StringT<> const& key, unsigned long limit)
{
    unsigned long number = 0;
    for (unsigned long i = std::strlen(kLabelPrefix); i < key.GetLength(); ++i) {
        unsigned long const unit = key.GetCharAt(i);
        if (unit < '0' || unit > '9')
            break;
        number = number * 10 + (unit - '0');
        // Capping the number prevents overflow. With limit 3, "MENU_LABEL.12" reads 1, then 12,
        // and returns 3, which Collect refuses.
        if (number >= limit)
            return limit;
    }
    return number;
}

}  // namespace

bool Collect(LStringTable::StringPairs const& entries, unsigned long menuCount, Array<StringT<>>& titles)
{
    titles.Clear();
    unsigned long const entryCount = entries.GetCount();
    // With more entries than menus, the length would exceed menuCount.
    if (entryCount > menuCount)
        return false;
    unsigned long length = entryCount;
    for (unsigned long i = 0; i < entryCount; ++i) {
        unsigned long const number = TitleNumber(entries.GetAt(i).GetFirst(), menuCount);
        if (number >= menuCount)
            return false;
        if (number + 1 > length)
            length = number + 1;
    }
    // With menuCount 3, entries numbered 0 and 2 pass and title 1 stays empty; entries 0 and 1
    // fail.
    if (length != menuCount)
        return false;
    titles.SetCount(length);
    for (unsigned long i = 0; i < entryCount; ++i)
        titles.GetAt(TitleNumber(entries.GetAt(i).GetFirst(), menuCount)) = entries.GetAt(i).GetSecond();
    return true;
}

}  // namespace TQ::MainMenuTitles
