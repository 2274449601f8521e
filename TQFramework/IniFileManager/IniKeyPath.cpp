/*
 * Resolves dotted key paths such as Window.Sizes[2] inside a version's section. The path is split
 * at dots and each part names a dictionary key. A part ending in ']' also picks array elements by
 * index, one bracket per level. One walk class serves both lookup and storing: without a value it
 * only follows entries that exist. With a value it creates each missing key (an empty array for an
 * indexed part, the value itself for the last part, a default value in between) and replaces the
 * final entry. Indices must name existing elements, so a walk never grows an array.
 */
#include "TQFramework/IniFileManager/IniKeyPath.h"

#include <charconv>

#include "TQFramework/Utilities/Storage/StringT.h"
#include "TQFramework/Utilities/Storage/TQArray.h"

namespace TQ {
namespace {

using Utf8String = StringT<char, unsigned short>;

bool SplitPath(std::string const& path, Array<Utf8String>& parts)
{
    if (path.empty())
        return false;
    Utf8String(path.c_str()).Split(parts, Utf8String("."));
    // A path with more than kMaxKeyPathParts parts is refused before any walk.
    return parts.GetCount() <= static_cast<unsigned long>(kMaxKeyPathParts);
}

bool EndsWithBracket(std::string const& text)
{
    return !text.empty() && text.back() == ']';
}

// Takes "[n]" off the front of `rest` into `index`; false when `rest` starts otherwise or n is
// not a whole number.
bool TakeIndex(std::string& rest, long& index)
{
    std::size_t const close = rest.find(']');
    if (rest.empty() || rest.front() != '[' || close == std::string::npos)
        return false;
    char const* const first = rest.data() + 1;
    char const* const last = rest.data() + close;
    // from_chars takes a leading minus but no plus sign or spaces, so [-1] parses and the range
    // check refuses it later, while [+1] and [ 1] fail here.
    auto const [end, error] = std::from_chars(first, last, index);
    if (first == last || error != std::errc() || end != last)
        return false;
    // Drops the bracket pair so the loop can read the next one: [2][0] leaves [0].
    rest.erase(0, close + 1);
    return true;
}

// One walk, with or without a value to store (`value` null: look only).
class KeyPathWalk {
public:
    KeyPathWalk(PropertyListValue const* value, bool& changed) : mValue(value), mChanged(changed) {}

    PropertyListValue* Walk(PropertyListValue& section, std::string const& path);

private:
    PropertyListValue* EnterKey(PropertyListValue& dictionary, std::string const& key, bool last, bool indexed);
    PropertyListValue* EnterIndices(PropertyListValue* entry, std::string rest, bool last);
    void Replace(PropertyListValue& entry, bool last);

    // Null for a lookup; otherwise the value placed at the last part.
    PropertyListValue const* mValue;
    // Set whenever the walk creates or replaces an entry and never cleared, including for entries
    // created before a later part fails.
    bool& mChanged;
};

void KeyPathWalk::Replace(PropertyListValue& entry, bool last)
{
    // Only the final part is replaced; intermediate entries and lookups stay as they are.
    if (!last || !mValue)
        return;
    entry = *mValue;
    mChanged = true;
}

PropertyListValue* KeyPathWalk::EnterKey(PropertyListValue& dictionary, std::string const& key, bool last, bool indexed)
{
    auto& entries = dictionary.GetDictionary();
    auto const found = entries.find(key);
    if (found != entries.end()) {
        // For an indexed part the key names the array, which is kept; EnterIndices replaces the
        // chosen element instead.
        if (!indexed)
            Replace(found->second, last);
        return &found->second;
    }
    // A lookup stops at the first missing key.
    if (!mValue)
        return nullptr;
    PropertyListValue fresh;
    if (indexed)
        fresh = PropertyListValue::MakeArray();
    else if (last)
        fresh = *mValue;
    mChanged = true;
    // find missed the key, so emplace inserts it and returns the new entry.
    return &entries.emplace(key, std::move(fresh)).first->second;
}

PropertyListValue* KeyPathWalk::EnterIndices(PropertyListValue* entry, std::string rest, bool last)
{
    while (EndsWithBracket(rest)) {
        long index = 0;
        // Each bracket needs an array at that level: a[1][0] needs a[1] to be an array as well.
        if (!entry->IsArray() || !TakeIndex(rest, index))
            return nullptr;
        auto& elements = entry->GetArray();
        // A negative or past-the-end index fails; no elements are ever appended.
        if (index < 0 || static_cast<unsigned long>(index) >= elements.size())
            return nullptr;
        entry = &elements[static_cast<std::size_t>(index)];
    }
    if (!rest.empty())
        return nullptr;
    Replace(*entry, last);
    return entry;
}

PropertyListValue* KeyPathWalk::Walk(PropertyListValue& section, std::string const& path)
{
    Array<Utf8String> parts;
    if (!SplitPath(path, parts))
        return nullptr;
    PropertyListValue* dictionary = &section;
    PropertyListValue* entry = nullptr;
    unsigned long const count = parts.GetCount();
    for (unsigned long i = 0; i < count; ++i) {
        if (!dictionary)
            return nullptr;  // parts remain under something that is not a dictionary
        std::string const part(parts.GetAt(i).CStr(), parts.GetAt(i).GetLength());
        bool const last = i + 1 == count;
        // In a part such as Sizes[2] the key is the text before the first '['.
        bool const indexed = EndsWithBracket(part);
        std::size_t const open = indexed ? part.find('[') : std::string::npos;
        // The part ends in ']' but has no '[', as in Sizes].
        if (indexed && open == std::string::npos)
            return nullptr;
        entry = EnterKey(*dictionary, indexed ? part.substr(0, open) : part, last, indexed);
        if (entry && indexed)
            entry = EnterIndices(entry, part.substr(open), last);
        if (!entry)
            return nullptr;
        // In A.B.C, if A holds a string, B cannot be entered.
        dictionary = entry->IsDictionary() ? entry : nullptr;
    }
    return entry;
}

}  // namespace

PropertyListValue const* FindKeyPath(PropertyListValue const& section, std::string const& path)
{
    bool unchanged = false;
    // Without a value to store the walk changes nothing.
    return KeyPathWalk(nullptr, unchanged).Walk(const_cast<PropertyListValue&>(section), path);
}

// True when the value was placed; `changed` tells whether anything was created or replaced along
// the way.
bool StoreAtKeyPath(PropertyListValue& section, std::string const& path, PropertyListValue const& value, bool& changed)
{
    return KeyPathWalk(&value, changed).Walk(section, path) != nullptr;
}

}  // namespace TQ
