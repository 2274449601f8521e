// Skins and string tables embedded in this test program as "TQXML" resources (TestResources.rc).
#include <gtest/gtest.h>

#include "TQFramework/ControlBase/ControlFactory.h"

namespace TQ {
namespace {

std::string Text(RCPtr<LStringTable> const& table, char const* id)
{
    StringT<> text("<absent>");
    if (!!table)
        table->GetString(id, text);
    return text.Narrow();
}

TEST(ControlFactoryResourcesTest, StringTablesComeFromTheResourcesWithTheLocalePasses)
{
    struct Case {
        int lcid;
        char const* title;
        char const* remaining;
    } const cases[] = {
        {2052, "\xE5\x9B\xBA\xE4\xBB\xB6\xE6\x9B\xB4\xE6\x96\xB0", "\xE5\x89\xA9\xE4\xBD\x99"},  // pass 2 finds 4
        {1028, "Firmware Updater", "Remaining"},  // through 0x7C04 to 9
        {1031, "Firmware Updater", "Remaining"},  // the framework follows the application into English
    };
    for (Case const& c : cases) {
        RCPtr<LControlFactory> const factory = LControlFactory::Create("Cindrel");
        EXPECT_EQ(factory->LoadStringTables("::APP_STRINGS", "::FRAMEWORK_STRINGS", c.lcid), 0);
        EXPECT_EQ(Text(factory->GetAppStringTable(), "TITLE"), c.title) << c.lcid;
        EXPECT_EQ(Text(factory->GetFrameworkStringTable(), "REMAINING"), c.remaining) << c.lcid;
    }
}

TEST(ControlFactoryResourcesTest, ResourceNamesIgnoreCaseAndTakeDotsAndBlanksForUnderscores)
{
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
    EXPECT_EQ(factory->LoadStringTables("::NO_SUCH_STRINGS", "::EMPTY_DOCUMENT", 1031), 0);
    EXPECT_TRUE(!factory->GetAppStringTable());
    EXPECT_TRUE(!factory->GetFrameworkStringTable());
    EXPECT_EQ(factory->GetLocaleID(), 1031);  // no pass ran
    EXPECT_TRUE(factory->GetLastErrorText().IsEmpty());
}

}  // namespace
}  // namespace TQ
