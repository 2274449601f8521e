// Skins and string tables embedded in this test program as "TQXML" resources (TestResources.rc).
#include <gtest/gtest.h>

#include "TQFramework/ControlBase/ControlFactory.h"

namespace TQ {
namespace {

// Looks id up in the table; a null table yields "<absent>", so a missing table shows up in the
// failure message instead of being dereferenced.
std::string Text(RCPtr<LStringTable> const& table, char const* id)
{
    StringT<> text("<absent>");
    if (!!table)
        table->GetString(id, text);
    return text.Narrow();
}

// Each case loads both tables from the embedded resources for one locale ID and checks one text
// from each; the first case's expected texts are written as raw UTF-8 bytes.
TEST(ControlFactoryResourcesTest, StringTablesComeFromTheResourcesWithTheLocalePasses)
{
    struct Case {
        int lcid;
        char const* title;
        char const* remaining;
    } const cases[] = {
        {2052, "\xE5\x9B\xBA\xE4\xBB\xB6\xE6\x9B\xB4\xE6\x96\xB0", "\xE5\x89\xA9\xE4\xBD\x99"},  // pass 2 finds 4
        {1028, "Firmware Updater", "Remaining"},                                                 // through 0x7C04 to 9
        {1031, "Firmware Updater", "Remaining"},  // the framework follows the application into English
    };
    for (Case const& c : cases) {
        // A fresh factory per case, so no table or locale carries over from the case before.
        RCPtr<LControlFactory> const factory = LControlFactory::Create("Cindrel");
        EXPECT_EQ(factory->LoadStringTables("::APP_STRINGS", "::FRAMEWORK_STRINGS", c.lcid), 0);
        EXPECT_EQ(Text(factory->GetAppStringTable(), "TITLE"), c.title) << c.lcid;
        EXPECT_EQ(Text(factory->GetFrameworkStringTable(), "REMAINING"), c.remaining) << c.lcid;
    }
}

TEST(ControlFactoryResourcesTest, ResourceNamesIgnoreCaseAndTakeDotsAndBlanksForUnderscores)
{
    // The application table's path in three spellings; each must find the same resource as
    // "::APP_STRINGS".
    for (char const* path : {"::app_strings", "::App.Strings", "::app strings"}) {
        RCPtr<LControlFactory> const factory = LControlFactory::Create("Cindrel");
        EXPECT_EQ(factory->LoadStringTables(path, "::framework.strings", 9), 0);
        EXPECT_EQ(Text(factory->GetAppStringTable(), "TITLE"), "Firmware Updater") << path;
        EXPECT_EQ(Text(factory->GetFrameworkStringTable(), "REMAINING"), "Remaining") << path;
    }
}

TEST(ControlFactoryResourcesTest, MissingOrEmptyStringResourcesAreSkipped)
{
    RCPtr<LControlFactory> const factory = LControlFactory::Create("Cindrel");
    // Neither resource yields a table, yet the call returns 0.
    EXPECT_EQ(factory->LoadStringTables("::NO_SUCH_STRINGS", "::EMPTY_DOCUMENT", 1031), 0);
    EXPECT_TRUE(!factory->GetAppStringTable());
    EXPECT_TRUE(!factory->GetFrameworkStringTable());
    EXPECT_EQ(factory->GetLocaleID(), 1031);  // no pass ran
    EXPECT_TRUE(factory->GetLastErrorText().IsEmpty());
}

TEST(ControlFactoryResourcesTest, SkinsComeFromTheResources)
{
    for (char const* path : {"::APP_SKINS", "::app_skins", "::App.Skins"}) {
        RCPtr<LControlFactory> const factory = LControlFactory::Create("App");
        // With "::" as the resource folder, image paths are taken as names of embedded resources.
        factory->SetResourceFolder("::");
        EXPECT_EQ(factory->LoadSkins(path), 0) << path;
        EXPECT_EQ(factory->GetApplicationSkinCount(), 1u) << path;
        EXPECT_TRUE(!!factory->GetControlDescriptor("mainControl")) << path;
        // Images of an embedded skin are embedded resources too.
        EXPECT_EQ(factory->GetPartDescriptor("logo")->GetImage().fileName, "::logo.png");
    }
}

TEST(ControlFactoryResourcesTest, AMissingOrEmptySkinResourceFailsAndKeepsTheLoadedSkins)
{
    RCPtr<LControlFactory> const factory = LControlFactory::Create("App");
    ASSERT_EQ(factory->LoadSkins("::APP_SKINS"), 0);
    // An empty resource and a missing one both return this failure code, whereas the string tables
    // skip them.
    EXPECT_EQ(factory->LoadSkins("::EMPTY_DOCUMENT"), static_cast<TQResult>(0x80004005));
    EXPECT_EQ(factory->LoadSkins("::NO_SUCH_SKINS"), static_cast<TQResult>(0x80004005));
    // The skin from the first load is still there.
    EXPECT_EQ(factory->GetApplicationSkinCount(), 1u);
    EXPECT_TRUE(!!factory->GetControlDescriptor("mainControl"));
}

TEST(ControlFactoryResourcesTest, LoadResourcesOfTheResourceFolder)
{
    RCPtr<LControlFactory> const factory = LControlFactory::Create("App");
    // LoadResources both records the folder and loads the strings and skins from it.
    EXPECT_EQ(factory->LoadResources("::", 2052), 0);
    EXPECT_EQ(factory->GetResourceFolder(), "::");
    EXPECT_EQ(Text(factory->GetAppStringTable(), "TITLE"), "\xE5\x9B\xBA\xE4\xBB\xB6\xE6\x9B\xB4\xE6\x96\xB0");
    EXPECT_TRUE(!!factory->GetControlDescriptor("mainControl"));
}

}  // namespace
}  // namespace TQ
