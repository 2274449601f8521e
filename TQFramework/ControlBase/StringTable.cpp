/*
 * Implements the string table over a std::map from id to text; lookups and SetString go straight
 * to the map, and both listing calls share one prefix filter.
 */
#include "TQFramework/ControlBase/StringTable.h"

namespace TQ {

RCPtr<LStringTable> LStringTable::Create(StringMap const& strings)
{
    return RCPtr<LStringTable>(new LStringTable(strings));
}

bool LStringTable::GetString(char const* id, StringT<>& text) const
{
    auto const found = mStrings.find(StringT<>(id));
    if (found == mStrings.end())
        return false;
    text = found->second;
    return true;
}

bool LStringTable::HasString(char const* id) const
{
    return mStrings.count(StringT<>(id)) != 0;
}

TQResult LStringTable::SetString(char const* id, StringT<> const& text)
{
    StringT<> const key(id);
    if (key.IsEmpty())
        return Result::InvalidArgument;
    // insert_or_assign reports true for a new key (giving 0) and false for a replaced text (giving
    // 1).
    auto const inserted = mStrings.insert_or_assign(key, text);
    return inserted.second ? 0 : 1;
}

TQResult LStringTable::GetStrings(StringPairs& out) const
{
    return GetStringsThatBeginWith(StringT<>(), out);
}

TQResult LStringTable::GetStringsThatBeginWith(StringT<> const& prefix, StringPairs& out) const
{
    out.SetCount(0);
    long const prefixLength = static_cast<long>(prefix.GetLength());
    // The map's order is the ids' order, so the pairs come out sorted.
    for (auto const& entry : mStrings) {
        // An empty prefix has length 0, so Left(0) matches it and every entry is kept; prefix
        // "LAB" keeps "LABEL".
        if (entry.first.Left(prefixLength) == prefix)
            out.AppendItem(Pair<StringT<>, StringT<>>(entry.first, entry.second));
    }
    return 0;
}

}  // namespace TQ
