// Operations of the UTF-8 string of the Linux build that read the bytes as UTF-8.
#include "TQFramework/Utilities/Storage/StringT.h"

#include <gtest/gtest.h>

#include <string>

namespace TQ {
namespace {

using Utf8String = StringT<char, unsigned short>;

TEST(StringUtf8, GetUCS4CharDecodesAndAdvances)
{
    Utf8String const text("\x41\xE2\x82\xAC");
    unsigned long index = 0;
    EXPECT_EQ(text.GetUCS4Char(index), 0x41u);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(text.GetUCS4Char(index), 0x20ACu);
    EXPECT_EQ(index, 4u);
    EXPECT_EQ(text.GetUCS4Char(index), 0u);
    EXPECT_EQ(index, 4u);
}

TEST(StringUtf8, GetUCS4CharNeverReadsPastTheText)
{
    struct Case {
        char const* bytes;
        unsigned long value;
        unsigned long next;
    };
    Case const cases[] = {
        {"\x9F", 0x1F, 1},                  // stray continuation byte: its low seven bits
        {"\xE2\x82", 0x82, 2},              // cut by the end: the bytes that exist
        {"\xF0\x9F\x98\x80", 0x1F600, 4},   // four bytes
        {"\xC3", 0x03, 1},                  // a lead byte alone
    };
    for (Case const& c : cases) {
        Utf8String const text(c.bytes);
        unsigned long index = 0;
        EXPECT_EQ(text.GetUCS4Char(index), c.value) << c.bytes;
        EXPECT_EQ(index, c.next);
    }
}

TEST(StringUtf8, CaseMappingLeavesMultiByteSequencesAlone)
{
    EXPECT_EQ(Utf8String("\xC3\xA9z").ToUpper().Narrow(), "\xC3\xA9Z");
}

TEST(StringUtf8, CopyToPascalString)
{
    unsigned char out[256];
    EXPECT_FALSE(Utf8String("abc").CopyToPascalString(out));
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), 3), "abc");
    EXPECT_FALSE(Utf8String().CopyToPascalString(out));
    EXPECT_EQ(out[0], 0);
    std::string const longText(300, 'q');
    EXPECT_TRUE(Utf8String(longText.c_str()).CopyToPascalString(out));
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[255], 'q');
}

}  // namespace
}  // namespace TQ
