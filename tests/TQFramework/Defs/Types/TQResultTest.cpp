/*
 * Checks that TQResult is a signed 32-bit code in every build, that Result::Failed and
 * Result::Succeeded sort codes by sign alone, and that Result::IsQuietStartupExit accepts six
 * listed codes and none of their neighbours. The cases run through table loops, and any mismatch
 * prints the code in hex.
 */
#include "TQFramework/Defs/Types/TQResult.h"

#include <gtest/gtest.h>

namespace TQ {
namespace {

TEST(TQResult, IsThirtyTwoBitsSignedInEveryBuild)
{
    static_assert(sizeof(TQResult) == 4);
    // Comparing -1 with zero shows the type is signed, which the sign split in the next test
    // relies on.
    static_assert(TQResult(-1) < 0);
}

TEST(TQResult, NegativeCodesFailAndTheRestSucceed)
{
    struct Case {
        TQResult code;
        bool failed;
    };
    Case const cases[] = {
        {0, false},
        {1, false},
        {0x7FFFFFFF, false},
        {-1, true},
        {static_cast<TQResult>(0x80000008), true},
        {Result::Fail, true},
        {Result::InvalidArgument, true},
        {Result::NotImplemented, true},
        {Result::Unexpected, true},
        {Result::QuietExitA020, true},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(Result::Failed(c.code), c.failed) << std::hex << c.code;
        EXPECT_EQ(Result::Succeeded(c.code), !c.failed) << std::hex << c.code;
    }
}

TEST(TQResult, QuietStartupExitsAreExactlyTheSixCodes)
{
    for (unsigned code : {0x8000A000u, 0x8000A001u, 0x8000A002u, 0x8000A003u, 0x8000A010u, 0x8000A020u})
        EXPECT_TRUE(Result::IsQuietStartupExit(static_cast<TQResult>(code))) << std::hex << code;
    // These are one past each accepted group (A004, A011, A021), zero, and a failing code outside
    // the set; none may count as a quiet exit.
    for (unsigned code : {0u, 0x8000A004u, 0x8000A011u, 0x8000A021u, 0x80000008u})
        EXPECT_FALSE(Result::IsQuietStartupExit(static_cast<TQResult>(code))) << std::hex << code;
}

}  // namespace
}  // namespace TQ
