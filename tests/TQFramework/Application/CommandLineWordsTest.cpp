/*
 * Checks that TQ::CommandLine reads a line by the build's platform rule: QuotedCommandLine on
 * Windows, ArgumentCommandLine elsewhere, as chosen through PlatformRule. Each test first asserts
 * that the two rules disagree on its line. A match with PlatformRule therefore cannot come from
 * both rules giving the same answer.
 */
#include <gtest/gtest.h>

#include "TQFramework/Application/ArgumentCommandLine.h"
#include "TQFramework/Application/CommandLineWords.h"
#include "TQFramework/Application/QuotedCommandLine.h"

namespace {

using String = TQ::StringT<>;

#ifdef _WIN32
namespace PlatformRule = TQ::QuotedCommandLine;
#else
namespace PlatformRule = TQ::ArgumentCommandLine;
#endif

// Lines the two rules read differently, so each shows which rule the build applies.
constexpr char kQuoteBeforeABlank[] = "prog \"a\\\" -SILENT \\\"b\"";
// The argument rule splits -X="1 2" at the blank and takes the value "1 with its quote, which
// differs from the value the quoted rule reads.
constexpr char kQuotedValue[] = "prog -X=\"1 2\"";

TEST(CommandLineWords, ReadTheLineByThePlatformsRule)
{
    String const line(kQuoteBeforeABlank);
    String const name("-SILENT");
    // This assertion guards the test itself: if both rules agreed on this line, the platform check
    // below would prove nothing.
    ASSERT_NE(TQ::QuotedCommandLine::HasPlainSwitch(line, name), TQ::ArgumentCommandLine::HasPlainSwitch(line, name));
    EXPECT_EQ(TQ::CommandLine::HasPlainSwitch(line, name), PlatformRule::HasPlainSwitch(line, name));
}

TEST(CommandLineWords, ReadTheValueByThePlatformsRule)
{
    String const line(kQuotedValue);
    String const name("-X=");
    String quoted, argument, platform, read;
    ASSERT_TRUE(TQ::QuotedCommandLine::FindValueSwitch(line, name, quoted));
    ASSERT_TRUE(TQ::ArgumentCommandLine::FindValueSwitch(line, name, argument));
    ASSERT_NE(quoted.Narrow(), argument.Narrow());
    // Both the found flag and the value read must match those of the platform's rule.
    EXPECT_EQ(TQ::CommandLine::FindValueSwitch(line, name, read), PlatformRule::FindValueSwitch(line, name, platform));
    EXPECT_EQ(read.Narrow(), platform.Narrow());
}

}  // namespace
