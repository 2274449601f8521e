// Formatting with a format of the Windows build's own width.
#include "TQFramework/Utilities/Storage/StringT.h"

#include <gtest/gtest.h>

#include <string>

namespace TQ {
namespace {

TEST(StringWideFormat, FormatsWideArguments)
{
    StringT<> text;
    // %ls takes a wide argument; Narrow turns each U+00E9 into the UTF-8 pair C3 A9.
    text.Format(L"%d:%ls", 7, L"\u00E9t\u00E9");
    EXPECT_EQ(text.Narrow(), "7:\xC3\xA9t\xC3\xA9");
}

TEST(StringWideFormat, CutsLongOutput)
{
    std::wstring const longText(20000, L'x');
    StringT<> text;
    // Wide output longer than the limit is also cut to exactly kMaxFormattedUnits.
    text.Format(L"%ls", longText.c_str());
    EXPECT_EQ(text.GetLength(), StringT<>::kMaxFormattedUnits);
}

TEST(StringWideFormat, NarrowFormatsConvertTheirOutput)
{
    StringT<> text;
    text.Format("%s=%d", "\xC3\xA9", 3);
    // UTF-8 output of a narrow format is converted to wide units: the two bytes of é become one
    // unit, so the length is 3.
    EXPECT_EQ(text.GetLength(), 3u);
    EXPECT_EQ(text.Narrow(), "\xC3\xA9=3");
}

}  // namespace
}  // namespace TQ
