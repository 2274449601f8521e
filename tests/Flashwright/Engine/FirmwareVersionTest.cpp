/*
 * Tests FirmwareVersion. Parse reads up to three dot-separated numbers. An empty or non-numeric
 * field gives 0, a number followed by letters keeps its digits, fields after the third are dropped
 * and a minus sign is kept. FromPacked splits a 16-bit value into major and minor and sets build
 * to 0. IsNewerThan compares major, then minor, then build as signed numbers.
 */
#include "Flashwright/Engine/FirmwareVersion.h"

#include <gtest/gtest.h>

namespace {

using String = TQ::StringT<>;

struct ParseCase {
    char const* text;
    FirmwareVersion expected;
};

TEST(FirmwareVersion, ParsesDottedText)
{
    ParseCase const cases[] = {
        {"1.2.3", {1, 2, 3}},  {"1..2", {1, 2, 0}},   {"4", {4, 0, 0}},        {"9.9.9", {9, 9, 9}},
        {"", {0, 0, 0}},       {"..5", {0, 5, 0}},    {"1.2.3.4", {1, 2, 3}},  {"10.x.7", {10, 0, 7}},
        {"2.10b.1", {2, 10, 1}}, {"-1.2.3", {-1, 2, 3}}, {"1.2.", {1, 2, 0}},   {".5.6", {0, 5, 6}},
    };
    for (auto const& c : cases) {
        FirmwareVersion const v = FirmwareVersion::Parse(String(c.text));
        EXPECT_EQ(v.major, c.expected.major) << c.text;
        EXPECT_EQ(v.minor, c.expected.minor) << c.text;
        EXPECT_EQ(v.build, c.expected.build) << c.text;
    }
}

TEST(FirmwareVersion, FromPackedSplitsMajorAndMinor)
{
    // The top four bits give the major number and the low twelve the minor number, so 0xFFFF gives
    // 15.4095.0 and 0x200A gives 2.10.0.
    FirmwareVersion const v = FirmwareVersion::FromPacked(0x1234);
    EXPECT_EQ(v.major, 1);
    EXPECT_EQ(v.minor, 0x234);
    EXPECT_EQ(v.build, 0);
    EXPECT_EQ(FirmwareVersion::FromPacked(0x200A).ToString().Narrow(), "2.10.0");
    EXPECT_EQ(FirmwareVersion::FromPacked(0xFFFF).ToString().Narrow(), "15.4095.0");
}

struct CompareCase {
    FirmwareVersion file, device;
    bool newer;
};

TEST(FirmwareVersion, NewerComparesMajorThenMinorThenBuild)
{
    // Equal versions are not newer. Negative majors compare as signed values, so 1 is newer than
    // -1 and -2 is not.
    CompareCase const cases[] = {
        {{1, 4, 9}, {1, 5, 0}, false}, {{2, 0, 0}, {1, 9, 9}, true}, {{1, 5, 0}, {1, 5, 0}, false},
        {{1, 5, 1}, {1, 5, 0}, true},  {{1, 6, 0}, {1, 5, 9}, true}, {{0, 0, 0}, {0, 0, 0}, false},
        {{1, 0, 0}, {-1, 0, 0}, true}, {{-2, 9, 9}, {-1, 0, 0}, false},
    };
    for (auto const& c : cases)
        EXPECT_EQ(c.file.IsNewerThan(c.device), c.newer) << c.file.ToString().Narrow() << " vs " << c.device.ToString().Narrow();
}

}  // namespace
