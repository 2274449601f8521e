#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TQFramework/Application/ArgumentCommandLine.h"

namespace {

using String = TQ::StringT<>;
using Arguments = std::vector<std::string>;

std::vector<String> ToStrings(Arguments const& arguments)
{
    std::vector<String> strings;
    for (std::string const& argument : arguments)
        strings.emplace_back(argument.c_str());
    return strings;
}

// Split's arguments as text, to compare and print with the expected ones.
Arguments SplitText(String const& line)
{
    Arguments texts;
    for (String const& argument : TQ::ArgumentCommandLine::Split(line))
        texts.push_back(argument.Narrow());
    return texts;
}

std::string Printed(Arguments const& arguments)
{
    std::string text;
    for (std::string const& argument : arguments)
        text += '[' + argument + ']';
    return text;
}

struct RoundTripCase {
    Arguments arguments;
    char const* joined;  // the line the join writes
};

void PrintTo(RoundTripCase const& c, std::ostream* os)
{
    *os << Printed(c.arguments);
}

class ArgumentRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(ArgumentRoundTrip, EveryArgumentComesBackExactly)
{
    String const line = TQ::ArgumentCommandLine::Join(ToStrings(GetParam().arguments));
    EXPECT_EQ(line.Narrow(), GetParam().joined);
    EXPECT_EQ(SplitText(line), GetParam().arguments);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Arguments, ArgumentRoundTrip, testing::Values(
    RoundTripCase{{}, ""},
    RoundTripCase{{"prog"}, "prog"},
    RoundTripCase{{"prog", "-SILENT", "-X=1"}, "prog -SILENT -X=1"},
    RoundTripCase{{"/opt/a b/prog", "-X=/tmp/My Firmware/fw.bin"}, "\"/opt/a b/prog\" \"-X=/tmp/My Firmware/fw.bin\""},
    RoundTripCase{{"prog", ""}, "prog \"\""},
    RoundTripCase{{"", "", ""}, "\"\" \"\" \"\""},
    RoundTripCase{{"prog", " "}, "prog \" \""},
    RoundTripCase{{"prog", "  two  blanks  "}, "prog \"  two  blanks  \""},
    // quotes inside, at the start, at the end, left open, alone
    RoundTripCase{{"prog", "-X=/tmp/old\" -SILENT -ALWAYS_UPDATE \"x/fw.bin"},
                  "prog \"-X=/tmp/old\\\" -SILENT -ALWAYS_UPDATE \\\"x/fw.bin\""},
    RoundTripCase{{"prog", "\"-SILENT\""}, "prog \"\\\"-SILENT\\\"\""},
    RoundTripCase{{"prog", "-X=\"1.3", "-Y=x -SILENT y"}, "prog \"-X=\\\"1.3\" \"-Y=x -SILENT y\""},
    RoundTripCase{{"prog", "-X=1.3\"", "-SILENT"}, "prog \"-X=1.3\\\"\" -SILENT"},
    RoundTripCase{{"prog", "\""}, "prog \"\\\"\""},
    RoundTripCase{{"prog", "\"\""}, "prog \"\\\"\\\"\""},
    RoundTripCase{{"My \"Best\" Firmware/Firmware.bin"}, "\"My \\\"Best\\\" Firmware/Firmware.bin\""},
    // backslashes: alone, at the end, before a quote, doubled
    RoundTripCase{{"prog", "\\"}, "prog \"\\\\\""},
    RoundTripCase{{"prog", "a\\", "-SILENT"}, "prog \"a\\\\\" -SILENT"},
    RoundTripCase{{"prog", "a\\\" -SILENT"}, "prog \"a\\\\\\\" -SILENT\""},
    RoundTripCase{{"prog", "C:\\\\x\\y"}, "prog \"C:\\\\\\\\x\\\\y\""},
    // tabs, newlines, non-ASCII text and bytes that are no UTF-8 stay inside their argument
    RoundTripCase{{"prog", "a\tb\nc -SILENT"}, "prog \"a\tb\nc -SILENT\""},
    RoundTripCase{{"prog", "a\tb\n-SILENT"}, "prog a\tb\n-SILENT"},
    RoundTripCase{{"prog", u8"/home/jürgen/固件.bin"}, u8"prog /home/jürgen/固件.bin"}));
// clang-format on

#ifndef _WIN32
// Linux arguments are bytes: those that are no UTF-8 come back as they were.
INSTANTIATE_TEST_SUITE_P(Bytes, ArgumentRoundTrip,
                         testing::Values(RoundTripCase{{"prog", "\xff\xfe \x80\"\xc3"},
                                                       "prog \"\xff\xfe \x80\\\"\xc3\""}));
#endif

struct ReadCase {
    char const* line;  // one the join does not write
    Arguments arguments;
};

void PrintTo(ReadCase const& c, std::ostream* os)
{
    *os << '"' << c.line << '"';
}

class ArgumentRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ArgumentRead, AnyLineIsReadTheSameWay)
{
    EXPECT_EQ(SplitText(String(GetParam().line)), GetParam().arguments);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lines, ArgumentRead, testing::Values(
    ReadCase{"   ", {}},
    ReadCase{"  a   b  ", {"a", "b"}},
    // a quote or backslash that does not begin an argument is a character like any other
    ReadCase{"old\" -SILENT x\"", {"old\"", "-SILENT", "x\""}},
    ReadCase{"a\\\" b", {"a\\\"", "b"}},
    ReadCase{"-X=\"1 2\"", {"-X=\"1", "2\""}},
    // an enclosed argument: left open it runs to the end, whatever follows its quote is its own
    ReadCase{"\"a b", {"a b"}},
    ReadCase{"\"", {""}},
    ReadCase{"a \"", {"a", ""}},
    ReadCase{"\"a\"b\"c d", {"ab\"c", "d"}},
    ReadCase{"\"\"\" x", {"\"", "x"}},
    // a backslash escapes only a quote or a backslash; one at the end is kept
    ReadCase{"\"a\\", {"a\\"}},
    ReadCase{"\"a\\\"", {"a\""}},
    ReadCase{"\"a\\x\\\\\" y", {"a\\x\\", "y"}}));
// clang-format on

struct SwitchCase {
    Arguments arguments;
    char const* name;  // a value switch when it ends in "=" or ":"
    bool found;
    char const* value;
};

void PrintTo(SwitchCase const& c, std::ostream* os)
{
    *os << Printed(c.arguments) << ' ' << c.name;
}

class ArgumentSwitch : public testing::TestWithParam<SwitchCase> {};

TEST_P(ArgumentSwitch, IsAnArgumentOfItsOwnAndItsValueTheRestOfIt)
{
    SwitchCase const& c = GetParam();
    String const line = TQ::ArgumentCommandLine::Join(ToStrings(c.arguments));
    std::string const name(c.name);
    if (name.back() == '=' || name.back() == ':') {
        String value("left over");
        EXPECT_EQ(TQ::ArgumentCommandLine::FindValueSwitch(line, String(c.name), value), c.found);
        EXPECT_EQ(value.Narrow(), c.value);
    } else {
        EXPECT_EQ(TQ::ArgumentCommandLine::HasPlainSwitch(line, String(c.name)), c.found);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Arguments, ArgumentSwitch, testing::Values(
    SwitchCase{{}, "-SILENT", false, ""},
    SwitchCase{{"-SILENT"}, "-SILENT", true, ""},
    SwitchCase{{"prog", "-silent"}, "-SILENT", true, ""},
    SwitchCase{{"prog", "-SILENTX", "x-SILENT", "-SILENT="}, "-SILENT", false, ""},
    SwitchCase{{"prog", "\"-SILENT\"", "-SILENT\"", " -SILENT"}, "-SILENT", false, ""},
    SwitchCase{{"prog", "-X=a -SILENT b", "-X=\"c", "-SILENT \"d"}, "-SILENT", false, ""},
    SwitchCase{{"prog", "-X=a\" -SILENT \"b"}, "-X=", true, "a\" -SILENT \"b"},
    SwitchCase{{"prog", "-x=\"1.3", "-X=2"}, "-X=", true, "\"1.3"},
    SwitchCase{{"prog", "-X="}, "-X=", true, ""},
    SwitchCase{{"prog", "-X=", "-X=b"}, "-X=", true, ""},
    SwitchCase{{"prog", "-X", "=1", " -X=1", "\"-X=1\""}, "-X=", false, ""},
    SwitchCase{{"prog", "-PORT:9000:Host"}, "-PORT:", true, "9000:Host"},
    SwitchCase{{"prog", "-X=a\\b\\"}, "-X=", true, "a\\b\\"},
    SwitchCase{{"prog", "-X=\t\n"}, "-X=", true, "\t\n"}));
// clang-format on

}  // namespace
