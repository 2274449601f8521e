// An array of framework strings with sorting and lookup; what StringT::Split returns.
#pragma once

#include "TQFramework/Utilities/Storage/StringT.h"
#include "TQFramework/Utilities/Storage/TQArray.h"

namespace TQ {

class StringArrayT : public Array<StringT<>> {
public:
    using String = StringT<>;

    StringArrayT() = default;
    StringArrayT(StringArrayT const&) = default;
    StringArrayT& operator=(StringArrayT const&) = default;
    ~StringArrayT() override = default;

    TQResult Sort(bool caseSensitive)
    {
        Array<String>::Sort(caseSensitive ? &CompareCaseSensitive : &CompareCaseInsensitive);
        return 0;
    }

    // The index of the first element equal to the string; -1 when there is none.
    long FindString(String const& string, bool caseSensitive) const
    {
        for (unsigned long i = 0; i < GetCount(); ++i) {
            String const& element = GetAt(i);
            if (caseSensitive ? element.IsEqual(string) : element.Compare(string, false) == 0)
                return static_cast<long>(i);
        }
        return -1;
    }

    // The index of the last element whose text is `text` itself (identity, not content); -1 when none.
    long FindContained(String::CharType const* text) const
    {
        for (unsigned long i = GetCount(); i-- > 0;) {
            if (GetAt(i).CStr() == text)
                return static_cast<long>(i);
        }
        return -1;
    }

    static bool CompareCaseSensitive(String const& a, String const& b) { return String::Compare(a, b, true) < 0; }
    static bool CompareCaseInsensitive(String const& a, String const& b) { return String::Compare(a, b, false) < 0; }
};

template <class C, class O>
StringArrayT StringT<C, O>::Split(StringT const& separators, int partLimit) const
{
    StringArrayT parts;
    Split(parts, separators, partLimit);
    return parts;
}

}  // namespace TQ
