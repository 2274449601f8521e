// Storage, sharing, locking and conversion of the framework string.
#include "TQFramework/Utilities/Storage/StringT.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace TQ {
namespace {

using String = StringT<>;
using Unit = String::CharType;

// Builds a text of this build's unit type from ASCII.
std::basic_string<Unit> Units(char const* ascii)
{
    // Widens each ASCII char to one unit; c_str adds the terminating NUL.
    return std::basic_string<Unit>(ascii, ascii + std::strlen(ascii));
}

String Make(char const* ascii)
{
    return String(Units(ascii).c_str());
}

bool Holds(String const& string, char const* ascii)
{
    // Checks both the units up to the first NUL and the stored length, so a length that disagrees
    // with the text fails.
    return std::basic_string<Unit>(string.CStr()) == Units(ascii) && string.GetLength() == std::strlen(ascii);
}

TEST(StringT, DefaultAndClearedStringsShareTheEmptyBuffer)
{
    String empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetLength(), 0u);
    // Default-built, cleared and empty-assigned strings all point at the one shared empty buffer.
    EXPECT_EQ(empty.CStr(), String::GetEmpty().CStr());
    String text = Make("abc");
    text.Clear();
    EXPECT_EQ(text.CStr(), String::GetEmpty().CStr());
    text = Make("");
    EXPECT_EQ(text.CStr(), String::GetEmpty().CStr());
    EXPECT_TRUE(String(String::Empty).IsEmpty());
}

TEST(StringT, CopiesShareTheBufferAndAssignmentsTakeTheText)
{
    String const first = Make("hello");
    String copy(first);
    EXPECT_EQ(copy.CStr(), first.CStr());
    String assigned;
    assigned = first;
    EXPECT_EQ(assigned.CStr(), first.CStr());

    // first still reads the shared hello, so Lock must give copy a buffer of its own before the
    // write.
    Unit* writable = copy.Lock(0);
    writable[0] = 'j';
    copy.Release();
    EXPECT_TRUE(Holds(first, "hello"));
    EXPECT_TRUE(Holds(copy, "jello"));
}

TEST(StringT, AssignTakesAtMostMaxUnits)
{
    String string;
    // Takes at most the given number of units; a count of 0 or a null pointer gives the empty
    // string.
    string.Assign(Units("abcdef").c_str(), 3);
    EXPECT_TRUE(Holds(string, "abc"));
    string.Assign(Units("abcdef").c_str(), 0);
    EXPECT_TRUE(string.IsEmpty());
    string.Assign(nullptr, 5);
    EXPECT_TRUE(string.IsEmpty());
}

TEST(StringT, SingleUnitConstructors)
{
    EXPECT_TRUE(Holds(String(Unit('x')), "x"));
    // A lone NUL unit makes an empty string.
    String const nul{Unit(0)};
    EXPECT_EQ(nul.GetLength(), 0u);
}

TEST(StringT, LockGivesAWritableBufferOfTheAskedSize)
{
    String string = Make("abc");
    Unit* buffer = string.Lock(0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(string.IsLocked());
    // Lock(0) keeps the current size: the buffer holds abc and its NUL, 4 units.
    EXPECT_EQ(std::basic_string<Unit>(buffer, 4), std::basic_string<Unit>(Units("abc").c_str(), 4));
    // A second Lock while locked gives null.
    EXPECT_EQ(string.Lock(10), nullptr);
    // Release gives 0 when it ends a lock and 1 when nothing was locked.
    EXPECT_EQ(string.Release(), 0);
    EXPECT_EQ(string.Release(), 1);

    buffer = string.Lock(100);
    buffer[0] = 'x';
    buffer[1] = 'y';
    buffer[2] = 0;
    // GetLength reads up to the first NUL even while the string is locked, so it is 2 in a
    // 100-unit buffer.
    EXPECT_EQ(string.GetLength(), 2u);
    string.Release();
    EXPECT_TRUE(Holds(string, "xy"));
    EXPECT_FALSE(string.IsLocked());
}

TEST(StringT, ReleaseOfAnEmptyTextSharesTheEmptyString)
{
    String string = Make("abc");
    // Writing a NUL first leaves the text empty, so Release switches to the shared empty buffer.
    string.Lock(10)[0] = 0;
    string.Release();
    EXPECT_EQ(string.CStr(), String::GetEmpty().CStr());
}

TEST(StringT, ReleaseOfABufferFilledWithoutANulTerminatesIt)
{
    String string;
    Unit* buffer = string.Lock(3);
    for (int i = 0; i < 3; ++i)
        buffer[i] = 'q';  // overwrites the NUL that Lock put last
    string.Release();
    EXPECT_TRUE(Holds(string, "qqq"));
}

TEST(StringT, CopiesOfALockedStringTakeTheTextOfThatMoment)
{
    String locked = Make("hello");
    Unit* buffer = locked.Lock(50);

    // A locked buffer can't be shared, so the copy and the assignment each take hello into their
    // own buffer. Later writes through the lock don't reach them.
    String copy(locked);
    String assigned = Make("other");
    assigned = locked;
    EXPECT_NE(copy.CStr(), locked.CStr());
    EXPECT_NE(assigned.CStr(), locked.CStr());

    buffer[0] = 'J';
    EXPECT_TRUE(Holds(copy, "hello"));
    EXPECT_TRUE(Holds(assigned, "hello"));
    EXPECT_FALSE(copy.IsLocked());
    locked.Release();
    EXPECT_TRUE(Holds(locked, "Jello"));
}

TEST(StringT, AssigningToALockedStringCopiesIntoItsOwnBuffer)
{
    String locked = Make("hello");
    Unit* buffer = locked.Lock(0);
    // Assigning to a locked string writes into the locked buffer and keeps its pointer. Lock(0)
    // sized that buffer for hello, so longer text is cut to 5 units.
    locked = Make("ab");
    EXPECT_EQ(locked.CStr(), buffer);
    EXPECT_TRUE(Holds(locked, "ab"));
    locked = Make("much longer than the buffer");
    EXPECT_EQ(locked.GetLength(), 5u);  // cut to the locked buffer
    locked.Clear();
    EXPECT_TRUE(locked.IsEmpty());
    EXPECT_TRUE(locked.IsLocked());
    locked.Release();
}

TEST(StringT, ConvertsFromTheOtherWidth)
{
    using Other = String::OtherCharType;
    // "A" and U+00E9 in the other width.
    std::basic_string<Other> text;
    // Picks UTF-16 units or UTF-8 bytes at compile time. Either form converts to the UTF-8 bytes
    // 41 C3 A9.
    if constexpr (sizeof(Other) == 2)
        text = {Other(0x41), Other(0xE9)};
    else
        text = {Other(0x41), Other(0xC3), Other(0xA9)};
    String const converted(text.c_str());
    EXPECT_EQ(converted.Narrow(), "A\xC3\xA9");

    String const fromUnit{Other('z')};
    EXPECT_EQ(fromUnit.Narrow(), "z");
    EXPECT_TRUE(String(static_cast<Other const*>(nullptr)).IsEmpty());
}

TEST(StringT, ConversionStopsTheTextAtAnEmbeddedNul)
{
    using Other = String::OtherCharType;
    Other const text[] = {'a', 0, 'b'};
    RCPtr<LIBuffer> buffer;
    // Three units are given, but conversion ends at the NUL after a. The buffer holds a and a NUL:
    // 2 units.
    EXPECT_EQ(String::ConvertToCharType(buffer, text, 3), 0);
    EXPECT_EQ(buffer->GetSizeBytes(), 2 * sizeof(Unit));
}

TEST(StringT, PointerToStringGivesTheTargetsText)
{
    RCPtr<LIBuffer> buffer = LByteBuffer::Create(1, 0, true);
    EXPECT_FALSE(buffer.ToString().IsEmpty());
}

}  // namespace
}  // namespace TQ
