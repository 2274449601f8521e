// The resources the Windows program carries beside its documents and images: the version data
// the application reads its vendor, product and version from, the two drop cursors and the icon.
#include <gtest/gtest.h>
#include <windows.h>

#include "TQFramework/Application/VersionWin.h"

namespace TQTest {
namespace {

TEST(ResourceScript, VersionDataNameTheVendorProductAndVersion)
{
    TQ::Version const version(GetModuleHandleW(nullptr));
    EXPECT_EQ(version.get_company_name().Narrow(), "Telso");
    EXPECT_EQ(version.get_product_name().Narrow(), "Cindrel");
    EXPECT_EQ(version.get_product_version().Narrow(), FLASHWRIGHT_VERSION);
}

TEST(ResourceScript, CarriesTheDropCursorsAndTheIcon)
{
    HMODULE const program = GetModuleHandleW(nullptr);
    for (int const cursor : {102, 103})
        EXPECT_NE(LoadCursorW(program, MAKEINTRESOURCEW(cursor)), nullptr) << cursor;
    EXPECT_NE(LoadIconW(program, MAKEINTRESOURCEW(128)), nullptr);
}

}  // namespace
}  // namespace TQTest
