/*
 * Tests for sorting and searching an array of StringT, and for splitting a string into such an
 * array. S turns an ASCII literal into the string's own units, and Texts narrows each element back
 * for comparison.
 */
#include "TQFramework/Utilities/Storage/StringArrayT.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace TQ {
namespace {

using String = StringT<>;

String S(char const* ascii)
{
    // strlen + 1 copies the terminator too, since the constructor is handed a bare pointer.
    std::vector<String::CharType> const units(ascii, ascii + std::strlen(ascii) + 1);
    return String(units.data());
}

std::vector<std::string> Texts(StringArrayT const& array)
{
    std::vector<std::string> texts;
    for (unsigned long i = 0; i < array.GetCount(); ++i)
        texts.push_back(array.GetAt(i).Narrow());
    return texts;
}

StringArrayT Make(std::vector<char const*> const& texts)
{
    StringArrayT array;
    for (char const* text : texts)
        array.AppendItem(S(text));
    return array;
}

TEST(StringArrayT, SortsWithOrWithoutCase)
{
    StringArrayT array = Make({"b", "B", "a", "C"});
    EXPECT_EQ(array.Sort(true), 0);
    // With true the sort is case-sensitive, so every capital comes before every lowercase letter.
    EXPECT_EQ(Texts(array), (std::vector<std::string>{"B", "C", "a", "b"}));
    array = Make({"b", "a", "C"});
    array.Sort(false);
    EXPECT_EQ(Texts(array), (std::vector<std::string>{"a", "b", "C"}));
}

TEST(StringArrayT, FindStringGivesTheFirstMatch)
{
    StringArrayT const array = Make({"one", "Two", "two"});
    // Case-sensitive, so only the exact "two" at index 2 matches.
    EXPECT_EQ(array.FindString(S("two"), true), 2);
    // Ignoring case, the first match is "Two" at index 1.
    EXPECT_EQ(array.FindString(S("two"), false), 1);
    EXPECT_EQ(array.FindString(S("three"), false), -1);
    EXPECT_EQ(StringArrayT().FindString(S("x"), true), -1);
}

TEST(StringArrayT, FindContainedComparesTextPointers)
{
    StringArrayT const array = Make({"id", "id"});
    // FindContained compares pointers, not text: equal text stored elsewhere gives -1.
    EXPECT_EQ(array.FindContained(array.GetAt(0).CStr()), 0);
    EXPECT_EQ(array.FindContained(array.GetAt(1).CStr()), 1);
    EXPECT_EQ(array.FindContained(S("id").CStr()), -1);
}

TEST(StringArrayT, SplitReturnsAnArray)
{
    // Empty fields between adjacent separators are kept.
    EXPECT_EQ(Texts(S("a,,b").Split(S(","))), (std::vector<std::string>{"a", "", "b"}));
    StringArrayT parts = Make({"old"});
    // Splitting into an existing array replaces its contents and returns the number of parts.
    EXPECT_EQ(S("x y").Split(parts, S(" "), 0), 2);
    EXPECT_EQ(Texts(parts), (std::vector<std::string>{"x", "y"}));
}

}  // namespace
}  // namespace TQ
