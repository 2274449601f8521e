#include <gtest/gtest.h>

#include "TQFramework/Application/QuotedCommandLine.h"

namespace {

using String = TQ::StringT<>;

struct WordCase {
    char const* line;
    char const* name;  // a value switch when it ends in "=" or ":"
    bool found;
    char const* value;
};

void PrintTo(WordCase const& c, std::ostream* os)
{
    *os << '"' << c.line << "\" " << c.name;
}

bool IsValueSwitch(std::string const& name)
{
    return name.back() == '=' || name.back() == ':';
}

class QuotedCommandLine : public testing::TestWithParam<WordCase> {};

TEST_P(QuotedCommandLine, FindTheSwitchAsAWordOfItsOwn)
{
    WordCase const& c = GetParam();
    String value("left over");
    if (IsValueSwitch(c.name)) {
        EXPECT_EQ(TQ::QuotedCommandLine::FindValueSwitch(String(c.line), String(c.name), value), c.found);
        EXPECT_EQ(value.Narrow(), c.value);
    } else {
        EXPECT_EQ(TQ::QuotedCommandLine::HasPlainSwitch(String(c.line), String(c.name)), c.found);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lines, QuotedCommandLine, testing::Values(
    WordCase{"", "-SILENT", false, ""},
    WordCase{"   ", "-SILENT", false, ""},
    WordCase{"  -SILENT", "-SILENT", true, ""},
    WordCase{"prog -silent", "-SILENT", true, ""},
    WordCase{"prog -SILENT_IF_UPDATE_NOT_NEEDED -SILENT", "-SILENT", true, ""},
    WordCase{"prog x-SILENT", "-SILENT", false, ""},
    // an argument enclosed whole is one word, up to the quote followed by a blank or the end
    WordCase{"prog \"-SILENT\"", "-SILENT", true, ""},
    WordCase{"prog \"a \"b -SILENT c\"", "-SILENT", false, ""},
    WordCase{"prog \"a \"b c\" -SILENT", "-SILENT", true, ""},
    WordCase{"prog \"a -SILENT", "-SILENT", false, ""},
    // a quote right after the first "=" opens a value that blanks do not end
    WordCase{"prog -X=\"a -SILENT b\"", "-SILENT", false, ""},
    WordCase{"prog -X=\"a -SILENT b\" -SILENT", "-SILENT", true, ""},
    WordCase{"prog -X=\"a -SILENT b\"", "-X=", true, "a -SILENT b"},
    WordCase{"prog -X=\"a b\"tail -Y=1", "-X=", true, "a b"},
    WordCase{"prog -X=\"a b\"tail -Y=1", "-Y=", true, "1"},
    WordCase{"prog -X=\"a -Y=1", "-Y=", false, ""},
    WordCase{"prog -X=\"a -Y=1", "-X=", true, "\"a -Y=1"},
    // a quote anywhere else is a character of the word, as a path may hold one
    WordCase{"prog -X=/tmp/a\"b -SILENT", "-SILENT", true, ""},
    WordCase{"prog -X=/tmp/a\"b -SILENT", "-X=", true, "/tmp/a\"b"},
    WordCase{"prog -X=a=\"b c\" -SILENT", "-SILENT", true, ""},
    WordCase{"prog -X=a=\"b c\" -SILENT", "-X=", true, "a=\"b"},
    // a separator other than "=" opens no quoted value
    WordCase{"prog -PORT:9000:host -SILENT", "-PORT:", true, "9000:host"},
    WordCase{"prog -PORT:\"9000 -SILENT", "-SILENT", true, ""},
    WordCase{"prog -PORT: 9000", "-PORT:", false, ""},
    WordCase{"prog -PORT:", "-PORT:", true, ""},
    WordCase{"prog -port:9000 -PORT:9001", "-PORT:", true, "9000"},
    WordCase{"prog \"-PORT:9000 x\"", "-PORT:", true, "9000 x"}));
// clang-format on

}  // namespace
