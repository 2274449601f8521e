// Comparison, search, editing, trimming, numbers and code points of the framework string.
#include "TQFramework/Utilities/Storage/StringT.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace TQ {
namespace {

using String = StringT<>;
using Unit = String::CharType;

// A string of this build's width from ASCII text.
String S(char const* ascii)
{
    // Copies the terminating NUL as well (strlen plus one), so the vector holds a complete
    // NUL-terminated text. Each ASCII char widens to exactly one unit.
    std::vector<Unit> const units(ascii, ascii + std::strlen(ascii) + 1);
    return String(units.data());
}

// Collects the parts of a split as narrow texts.
struct Parts {
    // Resizes the list to n parts and returns n as the count.
    long SetCount(unsigned long n)
    {
        texts.resize(n);
        return static_cast<long>(n);
    }
    // Stores each part as narrow text, so the cases can compare against plain std::string, and
    // returns the new number of parts.
    long AppendItem(String const& part)
    {
        texts.push_back(part.Narrow());
        return static_cast<long>(texts.size());
    }
    unsigned long GetCount() const { return static_cast<unsigned long>(texts.size()); }
    std::vector<std::string> texts;
};

TEST(StringOperations, CompareIsThreeWayWithOrWithoutCase)
{
    // With false, case is ignored: abc against abd differs at c < d, so the result is negative.
    // With true, units compare as they are: 'a' (97) against 'A' (65) gives a positive result.
    EXPECT_LT(String::Compare(S("abc"), S("ABD"), false), 0);
    EXPECT_GT(String::Compare(S("abc"), S("ABD"), true), 0);
    EXPECT_EQ(S("Hello").Compare(S("hELLO"), false), 0);
    EXPECT_EQ(S("").Compare(S(""), true), 0);
    // A proper prefix sorts first: ab ends where abc still has a c.
    EXPECT_LT(S("ab").Compare(S("abc")), 0);
    EXPECT_TRUE(S("a") < S("b"));
    EXPECT_FALSE(S("b") < S("a"));
}

TEST(StringOperations, EqualityIsExactAndEmptyEqualsOnlyEmpty)
{
    EXPECT_TRUE(S("abc") == S("abc"));
    EXPECT_TRUE(S("abc") != S("abC"));
    String const text = S("abc");
    // Copies the three units and the NUL into a separate buffer, so equality is tested on content
    // and not on the pointer.
    std::vector<Unit> const same(text.CStr(), text.CStr() + 4);
    EXPECT_TRUE(same.data() == text);
    EXPECT_TRUE(text == same.data());
    EXPECT_FALSE(S("x").CStr() == text);
    // A null pointer counts as empty text, so an empty String equals both null and an empty raw
    // text. A non-empty string never equals null.
    EXPECT_TRUE(String().IsEqual(static_cast<Unit const*>(nullptr)));
    EXPECT_TRUE(String().IsEqual(S("").CStr()));
    EXPECT_FALSE(String().IsEqual(S("x")));
    EXPECT_FALSE(S("x").IsEqual(static_cast<Unit const*>(nullptr)));
}

TEST(StringOperations, IsExactMeansTheSameBuffer)
{
    String const a = S("same");
    String const b = S("same");
    String const copy = a;
    // Equal content in two separate buffers is not exact. Only a copy, which shares the buffer,
    // is.
    EXPECT_FALSE(a.IsExact(b));
    EXPECT_TRUE(a.IsExact(copy));
}

TEST(StringOperations, SearchGivesUnitIndices)
{
    String const text = S("abcabc");
    EXPECT_EQ(text.IndexOf(S("bc")), 1);
    // Starting at index 2 skips the first bc at 1 and finds the one at 4.
    EXPECT_EQ(text.IndexOf(S("bc"), 2), 4);
    EXPECT_EQ(text.IndexOf(S("x")), -1);
    // An empty needle matches at the start.
    EXPECT_EQ(text.IndexOf(S("")), 0);
    EXPECT_EQ(text.IndexOf(Unit('c')), 2);
    EXPECT_EQ(text.IndexOf(Unit('c'), 3), 5);
    EXPECT_EQ(text.IndexOf(Unit(0), 3), 3);
    // A start of 7 lies past the length of 6, so the result is -1.
    EXPECT_EQ(text.IndexOf(Unit('a'), 7), -1);
    // Gives the first position holding any unit of the set: x never occurs, and c is first met at
    // 2.
    EXPECT_EQ(text.IndexOfAny(S("xc")), 2);
    EXPECT_EQ(text.IndexOfAny(S("xy")), -1);
    // Searches from the end, so it finds the second a at 3, not the one at 0.
    EXPECT_EQ(text.LastIndexOf(Unit('a')), 3);
    EXPECT_EQ(text.LastIndexOf(Unit('z')), -1);
}

TEST(StringOperations, SubStrings)
{
    struct Case {
        long start, count;
        char const* expected;
    };
    // A negative start counts back from the end, and a count is clipped to the text. On abcdef
    // (length 6), -3 becomes 3, giving de. The range -10 to -2 covers only indices 0 to 3, giving
    // abcd. The range -10 to -8 lies wholly before the text, giving an empty result.
    Case const cases[] = {
        {-3, 2, "de"}, {-10, 8, "abcd"}, {6, 1, ""}, {2, 0, ""}, {2, 100, "cdef"}, {0, 6, "abcdef"}, {-10, 2, ""},
    };
    String const text = S("abcdef");
    for (Case const& c : cases)
        EXPECT_EQ(text.GetSubString(c.start, c.count).Narrow(), c.expected) << c.start << "," << c.count;
    EXPECT_EQ(text.GetSubString(4).Narrow(), "ef");
    // With no count, the substring runs to the end; -2 starts two units before it.
    EXPECT_EQ(text.GetSubString(-2).Narrow(), "ef");
    EXPECT_EQ(text.Left(3).Narrow(), "abc");
    EXPECT_EQ(text.Narrow(), "abcdef");
}

TEST(StringOperations, Insert)
{
    String text = S("abc");
    // Position 7 lies past the length of 3, so the insert is refused and the text stays as it was.
    EXPECT_EQ(text.Insert(7, S("x").CStr(), 1), Result::InvalidArgument);
    EXPECT_EQ(text.Narrow(), "abc");
    // Only the given count of 2 units is taken from xyz, so xy goes in after the a.
    EXPECT_EQ(text.Insert(1, S("xyz").CStr(), 2), Result::OK);
    EXPECT_EQ(text.Narrow(), "axybc");
    EXPECT_EQ(text.Insert(0, S(">")), Result::OK);
    // Inserting at GetLength appends.
    EXPECT_EQ(text.Insert(text.GetLength(), S("<")), Result::OK);
    EXPECT_EQ(text.Narrow(), ">axybc<");
    // Inserting a string into itself reads the text before it changes.
    text = S("ab");
    text.Insert(1, text);
    // ab with ab inserted at 1 gives a, then ab, then b.
    EXPECT_EQ(text.Narrow(), "aabb");
}

TEST(StringOperations, InsertConvertsTextOfTheOtherWidth)
{
    using Other = String::OtherCharType;
    String text = S("[]");
    std::vector<Other> const other = {'x', 'y', 'z', 0};
    // OtherCharType is the width this build does not store. Its first two units, x and y, are
    // converted before they go in.
    EXPECT_EQ(text.Insert(1, other.data(), 2), Result::OK);
    EXPECT_EQ(text.Narrow(), "[xy]");
}

TEST(StringOperations, AppendingNeverWritesASharedBuffer)
{
    String const first = S("ab");
    String second = first;
    // second still shares first's buffer here, so each append must move it to its own buffer
    // before writing. Appends take a String, a Unit or a unit of the other width.
    second += S("cd");
    second += Unit('e');
    second += String::OtherCharType('f');
    EXPECT_EQ(first.Narrow(), "ab");
    EXPECT_EQ(second.Narrow(), "abcdef");
    EXPECT_EQ((first + S("!")).Narrow(), "ab!");
}

TEST(StringOperations, AppendingToALockedStringGrowsItsOwnBuffer)
{
    String text = S("ab");
    Unit* units = text.Lock(0);
    ASSERT_NE(units, nullptr);
    // Lock(0) gave a buffer sized for ab. The append still grows to 2 + 4 = 6 units, and the
    // string stays locked until Release.
    text += S("cdef");
    EXPECT_TRUE(text.IsLocked());
    EXPECT_EQ(text.GetLength(), 6u);
    text.Release();
    EXPECT_EQ(text.Narrow(), "abcdef");
}

TEST(StringOperations, Remove)
{
    String text = S("abcd");
    // Removing 2 from index 3 would reach past the length of 4. A start equal to the length is
    // refused even with a count of zero. Both return false and leave the text alone.
    EXPECT_FALSE(text.Remove(3, 2));
    EXPECT_FALSE(text.Remove(4, 0));
    EXPECT_EQ(text.Narrow(), "abcd");
    EXPECT_TRUE(text.Remove(1, 2));
    EXPECT_EQ(text.Narrow(), "ad");
    EXPECT_TRUE(text.Remove(0, 2));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(StringOperations, ReplaceEveryUnitOfASet)
{
    String text = S("a:b/c?.txt");
    String const shared = text;
    // Every unit found in the set :/? becomes _. The copy taken beforehand keeps the old text, so
    // Replace writes only into a buffer of its own.
    text.Replace(S(":/?"), Unit('_'));
    EXPECT_EQ(text.Narrow(), "a_b_c_.txt");
    EXPECT_EQ(shared.Narrow(), "a:b/c?.txt");
    // A NUL replacement leaves the text unchanged.
    text.Replace(S("_"), Unit(0));
    EXPECT_EQ(text.Narrow(), "a_b_c_.txt");
}

TEST(StringOperations, CaseMapping)
{
    // Only letters change case; the digit and the dash pass through.
    EXPECT_EQ(S("aBc1-z").ToUpper().Narrow(), "ABC1-Z");
    EXPECT_EQ(S("aBc1-Z").ToLower().Narrow(), "abc1-z");
    EXPECT_EQ(String::ToUpper(Unit('q')), Unit('Q'));
    EXPECT_EQ(String::ToLower(Unit('Q')), Unit('q'));
}

TEST(StringOperations, Trimming)
{
    EXPECT_EQ(S("  x ").TrimStart().Narrow(), "x ");
    EXPECT_EQ(S("   ").TrimStart().Narrow(), "   ");
    EXPECT_EQ(S("   ").Trim().Narrow(), "");
    // Tab, CR and LF are trimmed along with spaces; the inner space stays.
    EXPECT_EQ(S("\t\r\n x y \n").Trim().Narrow(), "x y");
    // TrimEnd with a set strips any mix of its units from the end, and an empty set strips
    // nothing.
    EXPECT_EQ(S("x..;").TrimEnd(S(".;")).Narrow(), "x");
    EXPECT_EQ(S("..").TrimEnd(S(".")).Narrow(), "");
    EXPECT_EQ(S("x..").TrimEnd(S("")).Narrow(), "x..");
}

TEST(StringOperations, Split)
{
    struct Case {
        char const* text;
        std::vector<std::string> parts;
    };
    // Every unit of ,; is a separator. Two adjacent separators give an empty part, and a leading
    // one gives an empty first part. A trailing separator adds no empty last part. An empty text
    // still gives one empty part.
    Case const cases[] = {
        {"a,,b", {"a", "", "b"}}, {",a", {"", "a"}}, {"a,", {"a"}}, {"abc", {"abc"}}, {"", {""}},
        {"a;b,c", {"a", "b", "c"}},
    };
    for (Case const& c : cases) {
        Parts parts;
        // Split returns the number of parts it produced.
        EXPECT_EQ(S(c.text).Split(parts, S(",;"), 0), static_cast<long>(c.parts.size()));
        EXPECT_EQ(parts.texts, c.parts) << c.text;
    }
}

TEST(StringOperations, ParsesNumbersLikeTheCLibraryInTheCLocale)
{
    struct Case {
        char const* text;
        int integer;
        double real;
    };
    Case const cases[] = {
        {"42", 42, 42.0},        {"  -7xyz", -7, -7.0}, {"+3", 3, 3.0},          {"abc", 0, 0.0},
        {"", 0, 0.0},            {"2.5", 2, 2.5},       {"\t 0.125e1", 0, 1.25}, {"+-1", 0, 0.0},
        {"99999999999", INT_MAX, 99999999999.0},
        // Integers saturate however many digits they have.
        {"2147483647", INT_MAX, 2147483647.0},   {"2147483648", INT_MAX, 2147483648.0},
        {"-2147483648", INT_MIN, -2147483648.0}, {"-2147483649", INT_MIN, -2147483649.0},
        {"123456789012345678901234567890", INT_MAX, 1.2345678901234568e29},
        {"-000000000000000000000000000000000000000042", -42, -42.0},
        {"-123456789012345678901234567890", INT_MIN, -1.2345678901234568e29},
        // Hexadecimal reals; integers stop at the x.
        {"0x10", 0, 16.0}, {" -0X1p4", 0, -16.0}, {"0x.8", 0, 0.5}, {"0x", 0, 0.0}, {"0xg", 0, 0.0},
        {"0x-1", 0, 0.0}, {"--1", 0, 0.0}, {".5", 0, 0.5}, {"5.", 5, 5.0}, {"1e", 1, 1.0}, {"1e+2x", 1, 100.0},
        // Out of the double range: infinity above, zero below, with the sign.
        {"1e400", 1, HUGE_VAL}, {"-1e400", -1, -HUGE_VAL}, {"1e-400", 1, 0.0}, {"0.0001e-320", 0, 0.0},
        {"100000000000000000000e290", INT_MAX, HUGE_VAL}, {"0x1p99999", 0, HUGE_VAL}, {"0x1p-99999", 0, 0.0},
        {"inf", 0, HUGE_VAL}, {"-Infinity", 0, -HUGE_VAL},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(S(c.text).ToInt(), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(S(c.text).ToDouble(), c.real) << c.text;
    }
    // Underflow keeps the sign, so -1e-400 is negative zero. EXPECT_DOUBLE_EQ cannot tell that
    // apart from +0, so signbit checks it.
    EXPECT_TRUE(std::signbit(S("-1e-400").ToDouble()));
    // NaN is unequal to itself, so it is checked with isnan instead of in the table.
    EXPECT_TRUE(std::isnan(S("nan").ToDouble()));
}

TEST(StringOperations, FormatNumber)
{
    // An integer argument is read as scaled by 10 to the given power, with no zero before the
    // point: 5 with 2 places gives .05, and 123 gives 1.23.
    EXPECT_EQ(String::FormatNumber(5, 2).Narrow(), ".05");
    EXPECT_EQ(String::FormatNumber(123, 2).Narrow(), "1.23");
    EXPECT_EQ(String::FormatNumber(7, 0).Narrow(), "7");
    EXPECT_EQ(String::FormatNumber(-5, 2).Narrow(), "-.05");
    EXPECT_EQ(String::FormatNumber(-1234L, 1).Narrow(), "-123.4");
    // A double argument gets exactly the given number of decimals, six for -1, and is rounded:
    // 99.5 with none gives 100.
    EXPECT_EQ(String::FormatNumber(2.5, 3).Narrow(), "2.500");
    EXPECT_EQ(String::FormatNumber(2.5, -1).Narrow(), "2.500000");
    EXPECT_EQ(String::FormatNumber(99.5, 0).Narrow(), "100");
}

TEST(StringOperations, FormatWithANarrowFormat)
{
    String text;
    text.Format("%d-%s-%.1f", 12, "ab", 0.5);
    EXPECT_EQ(text.Narrow(), "12-ab-0.5");
    // A caller's text goes in as an argument, never as the format.
    text.Format("%s", "100%s %n");
    EXPECT_EQ(text.Narrow(), "100%s %n");
}

TEST(StringOperations, FormatCutsLongOutput)
{
    std::string const longText(20000, 'x');
    String text;
    text.Format("%s", longText.c_str());
    // Output far longer than the limit is cut to exactly kMaxFormattedUnits units.
    EXPECT_EQ(text.GetLength(), String::kMaxFormattedUnits);
}

TEST(StringOperations, StringToStringIsACopy)
{
    String const text = S("abc");
    String const copy = StringToString(text);
    EXPECT_EQ(copy.Narrow(), "abc");
    // The result shares the source's buffer, so IsExact holds.
    EXPECT_TRUE(copy.IsExact(text));
}

TEST(StringOperations, RawTextFunctions)
{
    String const text = S("ab,cd");
    // StrLen stops at the cap when the text is longer: 3 here, but 5 with a cap of 100.
    EXPECT_EQ(String::StrLen(text.CStr(), 3), 3u);
    EXPECT_EQ(String::StrLen(text.CStr(), 100), 5u);
    Unit copy[4];
    // The destination holds 4 units, so at most 3 are copied plus a NUL, giving ab, even though 10
    // were allowed.
    String::StrCopy(copy, 4, text.CStr(), 10);
    EXPECT_EQ(String(copy).Narrow(), "ab,");
    // A source limit of 1 copies just a, then the NUL.
    String::StrCopy(copy, 4, text.CStr(), 1);
    EXPECT_EQ(String(copy).Narrow(), "a");
    // StrStr, StrPBrk and StrRChr return pointers into the searched text: cd at offset 3, the
    // first comma at 2, the last c at 3.
    EXPECT_EQ(String::StrStr(text.CStr(), S("cd").CStr()), text.CStr() + 3);
    EXPECT_EQ(String::StrPBrk(text.CStr(), S(",").CStr()), text.CStr() + 2);
    EXPECT_EQ(String::StrRChr(text.CStr(), Unit('c')), text.CStr() + 3);
    EXPECT_EQ(String::StrCSpn(text.CStr(), S(",").CStr()), 2u);
    // StrSPNP points at the first unit not in the set: the comma at 2. It gives null when every
    // unit is in the set, or when the text is null.
    EXPECT_EQ(String::StrSPNP(text.CStr(), S("ba").CStr()), text.CStr() + 2);
    EXPECT_EQ(String::StrSPNP(S("aaa").CStr(), S("a").CStr()), nullptr);
    EXPECT_EQ(String::StrSPNP(nullptr, S("a").CStr()), nullptr);
}

}  // namespace
}  // namespace TQ
