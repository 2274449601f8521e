// One value of a property list as the settings files hold it: a dictionary, an array, a
// string, a signed integer, or a value of another kind (real, true, false, date, data) that
// is kept as it was read so that sections written by others survive a rewrite unchanged.
// Values own their children; copying a value copies the whole tree.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "TQFramework/Defs/Types/DocumentNesting.h"

namespace TQ {

class PropertyListValue {
public:
    enum class Kind { Dictionary, Array, String, Integer, Other };
    // Keys sorted by their bytes, the order the files are written in.
    using Dictionary = std::map<std::string, PropertyListValue>;
    using Array = std::vector<PropertyListValue>;

    // Containers nest at most this deep in a file, so that reading, writing and freeing a
    // tree never recurse without bound.
    static constexpr int kMaxNesting = kMaxDocumentNesting;

    PropertyListValue() = default;  // an empty dictionary

    static PropertyListValue MakeArray() { return PropertyListValue(Kind::Array); }
    static PropertyListValue MakeString(std::string text);
    static PropertyListValue MakeInteger(std::int64_t number);
    // `element` names the kind ("real", "true", ...); `text` is its unescaped content.
    static PropertyListValue MakeOther(std::string element, std::string text);

    Kind GetKind() const { return mKind; }
    bool IsDictionary() const { return mKind == Kind::Dictionary; }
    bool IsArray() const { return mKind == Kind::Array; }

    Dictionary& GetDictionary() { return mDictionary; }
    Dictionary const& GetDictionary() const { return mDictionary; }
    Array& GetArray() { return mArray; }
    Array const& GetArray() const { return mArray; }
    // The string's text, or the content of a value of another kind.
    std::string const& GetText() const { return mText; }
    std::int64_t GetInteger() const { return mInteger; }
    std::string const& GetElement() const { return mElement; }

private:
    explicit PropertyListValue(Kind kind) : mKind(kind) {}

    Kind mKind = Kind::Dictionary;
    Dictionary mDictionary;
    Array mArray;
    std::string mText;
    std::string mElement;
    std::int64_t mInteger = 0;
};

inline PropertyListValue PropertyListValue::MakeString(std::string text)
{
    PropertyListValue value(Kind::String);
    value.mText = std::move(text);
    return value;
}

inline PropertyListValue PropertyListValue::MakeInteger(std::int64_t number)
{
    PropertyListValue value(Kind::Integer);
    value.mInteger = number;
    return value;
}

inline PropertyListValue PropertyListValue::MakeOther(std::string element, std::string text)
{
    PropertyListValue value(Kind::Other);
    value.mElement = std::move(element);
    value.mText = std::move(text);
    return value;
}

}  // namespace TQ
