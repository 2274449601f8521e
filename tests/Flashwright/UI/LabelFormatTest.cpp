// The label formats are texts from a file: only their one "%s" takes the value.
#include "Flashwright/UI/LabelFormat.h"

#include <gtest/gtest.h>

namespace {

// Only the first %s is replaced. "%%" collapses to "%", other conversions such as %d or %*s and a
// trailing lone % are kept literally, and a later %s is left as it is. Non-ASCII bytes pass
// through unchanged.
TEST(LabelFormat, OnlyTheFirstStringConversionTakesTheValue)
{
    struct Case {
        char const* format;
        char const* expected;
    };
    Case const cases[] = {
        {"Device ID: %s", "Device ID: DJ-9"},
        {"%s", "DJ-9"},
        {"no conversion", "no conversion"},
        {"", ""},
        {"100%% %s", "100% DJ-9"},
        {"%s and %s", "DJ-9 and %s"},
        {"%d %x %n %p %s", "%d %x %n %p DJ-9"},
        {"%*s %s", "%*s DJ-9"},
        {"ends in %", "ends in %"},
        {"\xE8\xAE\xBE\xE5\xA4\x87 ID\xEF\xBC\x9A%s", "\xE8\xAE\xBE\xE5\xA4\x87 ID\xEF\xBC\x9A" "DJ-9"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(TQ::FormatLabel(c.format, "DJ-9").Narrow(), c.expected) << c.format;
}

TEST(LabelFormat, TheValueIsNeverReadAsAFormat)
{
    // The value is inserted verbatim: its own %s, %n and %% are not expanded.
    EXPECT_EQ(TQ::FormatLabel("Version: %s", "%s%n%%").Narrow(), "Version: %s%n%%");
}

}  // namespace
