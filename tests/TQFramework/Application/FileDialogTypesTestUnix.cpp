#include <gtest/gtest.h>

#include "TQFramework/Application/FileDialogTypesUnix.h"

using TQ::FileDialogTypes::CaseFreePattern;
using TQ::FileDialogTypes::FromFilter;
using Types = std::vector<std::string>;

namespace {

struct FilterCase {
    char const* filter;
    char const* defaultExtension;
    Types expected;
};

void PrintTo(FilterCase const& c, std::ostream* os)
{
    *os << '"' << c.filter << "\" / \"" << c.defaultExtension << '"';
}

class FileTypesFromFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(FileTypesFromFilter, ListsThePatternsExtensions)
{
    EXPECT_EQ(FromFilter(GetParam().filter, GetParam().defaultExtension), GetParam().expected)
        << GetParam().filter << " / " << GetParam().defaultExtension;
}

INSTANTIATE_TEST_SUITE_P(Filters, FileTypesFromFilter,
                         testing::Values(
                             // The updater's own filter: only bin, the "All files" pattern adds nothing.
                             FilterCase{"Firmware Files (*.bin)|*.bin|All files (*.*)|*.*", "*.bin", {"bin"}},
                             FilterCase{"All files (*.*)|*.*", "*.bin", {"bin"}},
                             FilterCase{"All files (*.*)|*.*", "", {}},
                             FilterCase{"Images (*.png;*.jpg)|*.png;*.jpg|All (*.*)|*.*", "", {"png", "jpg"}},
                             // Dots in descriptions are never read; repeats stay.
                             FilterCase{"a.b.c|*.x|d.e|*.x;*.y", "", {"x", "x", "y"}},
                             // A pattern at the very end without a closing bar, and an empty pattern.
                             FilterCase{"Text|*.txt", "*.bin", {"txt"}}, FilterCase{"Nothing|", "*.bin", {"bin"}},
                             FilterCase{"", "*.bin", {"bin"}}, FilterCase{"", "bin", {}}, FilterCase{"", "*.*", {}},
                             // A description without a pattern gives nothing.
                             FilterCase{"Only a description", "", {}}));

TEST(FileTypePattern, MatchesTheExtensionInAnyCase)
{
    EXPECT_EQ(CaseFreePattern("bin"), "*.[bB][iI][nN]");
    EXPECT_EQ(CaseFreePattern("mp3"), "*.[mM][pP][3]");
}

}  // namespace
