// The Linux application services: folders and language from the environment, clocks, the
// interface font, message boxes answered from inside their modal loop, cursors and the mouse.
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "TQFramework/Application/ApplicationServicesUnix.h"
#include "TQFramework/Application/LocaleUnix.h"
#include "TQFramework/Application/ThemeCursorsUnix.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/Utilities/Storage/TQFile.h"
#include "tests/support/DialogDriverUnix.h"
#include "tests/support/ScopedEnvironmentUnix.h"
#include "tests/support/TempFolder.h"

namespace {

// ServicesApp is the smallest concrete services object the tests can build: no control factory, no
// string table and an empty third argument, with fixed answers for the INI version and main
// control name and an event loop that returns at once.
class ServicesApp : public TQ::LApplicationServicesUnix {
public:
    ServicesApp() : LApplicationServicesUnix(TQ::RCPtr<TQ::LControlFactory>(), TQ::RCPtr<TQ::LStringTable>(), "") {}
    TQ::StringT<> GetIniFileVersion() const override { return "1"; }
    TQ::StringT<> GetMainControlName() const override { return "main"; }
    void RunApplicationEventLoop() override {}
};

// One row of the locale table: the locale string fed to both lookups, then the language id and the
// font language expected from it.
struct LocaleCase {
    char const* locale;
    unsigned long languageId;
    char const* fontLanguage;
};

// gtest calls this to label a parameter in test output, so a failing row is named by its quoted
// locale alone.
void PrintTo(LocaleCase const& c, std::ostream* os)
{
    *os << '"' << c.locale << '"';
}

class LocaleTable : public testing::TestWithParam<LocaleCase> {};

// Both lookups read the same string, and the locale is streamed after each check so a failure
// names its row.
TEST_P(LocaleTable, GivesTheLanguageIdAndFontLanguage)
{
    EXPECT_EQ(TQ::Locale::LanguageId(GetParam().locale), GetParam().languageId) << GetParam().locale;
    EXPECT_EQ(TQ::Locale::FontLanguage(GetParam().locale), GetParam().fontLanguage) << GetParam().locale;
}

// Per this table, a codeset (".UTF-8", ".EUC-KR") or modifier ("@euro") after the name is ignored,
// and "DE_AT" still matches de. Chinese is split by region: CN and SG give one id, TW, HK and MO
// another, and a bare "zh" or an unknown region a third. Unlisted languages such as pt, plus "C",
// "POSIX" and the empty string, all fall back to the same values as en_US. The font language is
// "en" except for ja, ko and zh.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleTable,
                         testing::Values(LocaleCase{"en_US.UTF-8", 9, "en"}, LocaleCase{"en_GB", 9, "en"},
                                         LocaleCase{"fr_FR.UTF-8", 12, "en"}, LocaleCase{"de_DE@euro", 7, "en"},
                                         LocaleCase{"DE_AT", 7, "en"}, LocaleCase{"ja_JP.UTF-8", 17, "ja"},
                                         LocaleCase{"it_IT", 16, "en"}, LocaleCase{"ko_KR.EUC-KR", 18, "ko"},
                                         LocaleCase{"es_ES", 10, "en"}, LocaleCase{"zh_CN.UTF-8", 2052, "zh-cn"},
                                         LocaleCase{"zh_SG", 2052, "zh-cn"}, LocaleCase{"zh_TW.Big5", 3076, "zh-tw"},
                                         LocaleCase{"zh_HK.UTF-8", 3076, "zh-tw"}, LocaleCase{"zh_MO", 3076, "zh-tw"},
                                         LocaleCase{"zh", 4, "zh-cn"}, LocaleCase{"zh_XX", 4, "zh-cn"},
                                         LocaleCase{"pt_BR.UTF-8", 9, "en"}, LocaleCase{"C", 9, "en"},
                                         LocaleCase{"C.UTF-8", 9, "en"}, LocaleCase{"POSIX", 9, "en"},
                                         LocaleCase{"", 9, "en"}));

// The locale comes from the first set variable of LC_ALL, LC_MESSAGES and LANG, and an empty value
// counts as unset.
TEST(MessagesLocale, IsTheFirstOfLcAllLcMessagesAndLangThatIsSet)
{
    ScopedEnvironment environment;
    // All three are cleared first so the environment of the machine running the test cannot decide
    // the first result.
    environment.Set("LC_ALL", nullptr);
    environment.Set("LC_MESSAGES", nullptr);
    environment.Set("LANG", nullptr);
    EXPECT_EQ(TQ::Locale::MessagesLocale(), "");
    environment.Set("LANG", "de_DE.UTF-8");
    EXPECT_EQ(TQ::Locale::MessagesLocale(), "de_DE.UTF-8");
    environment.Set("LC_MESSAGES", "ja_JP.UTF-8");
    EXPECT_EQ(TQ::Locale::MessagesLocale(), "ja_JP.UTF-8");
    // LC_ALL set to the empty string is skipped, so LC_MESSAGES still decides.
    environment.Set("LC_ALL", "");
    EXPECT_EQ(TQ::Locale::MessagesLocale(), "ja_JP.UTF-8");
    environment.Set("LC_ALL", "zh_TW.UTF-8");
    // A freshly built app reads the same environment, so zh_TW from LC_ALL gives the same id as
    // the zh_TW rows of the locale table.
    EXPECT_EQ(ServicesApp().GetLocale(), 3076u);
}

// The vendor string is a fixed value, the app name equals the product string, and the product name
// and version are never empty.
TEST(ApplicationServices, VersionDataComeFromTheBuild)
{
    ServicesApp const app;
    EXPECT_EQ(app.GetVendorString().Narrow(), "Telso");
    EXPECT_EQ(app.GetAppName().Narrow(), app.GetProductString().Narrow());
    EXPECT_FALSE(app.GetProductString().IsEmpty());
    EXPECT_FALSE(app.GetProductVersion().IsEmpty());
}

// Suffix is the "/vendor/product" tail the tests expect below each data folder, with both parts
// passed through MakeLegalFileName. The members are built in order: temp folder, environment, app.
class Folders : public testing::Test {
protected:
    std::string Legal(TQ::StringT<> const& name) { return TQ::File::MakeLegalFileName(name).Narrow(); }
    std::string Suffix() { return "/" + Legal(mApp.GetVendorString()) + "/" + Legal(mApp.GetProductString()); }

    TempFolder mTemp;
    ScopedEnvironment mEnvironment;
    ServicesApp mApp;
};

// Folder 0 is the directory of the running executable, found through /proc/self/exe. Folder 1 is
// that path with "/../Resources" appended as text, not resolved.
TEST_F(Folders, ProgramAndResourceFolders)
{
    std::string const program = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    EXPECT_EQ(mApp.GetFolder(0).Narrow(), program);
    EXPECT_EQ(mApp.GetFolder(1).Narrow(), program + "/../Resources");
}

// Folder 2 takes only the first entry of the colon-separated XDG_DATA_DIRS. Its trailing slash is
// dropped ("first/" becomes "first" + Suffix), and the folder is created on disk.
TEST_F(Folders, SharedFolderIsBelowTheFirstDataDirAndCreated)
{
    std::string const first = mTemp.Path().string() + "/first";
    mEnvironment.Set("XDG_DATA_DIRS", (first + "/:/usr/share").c_str());
    EXPECT_EQ(mApp.GetFolder(2).Narrow(), first + Suffix());
    EXPECT_TRUE(std::filesystem::is_directory(first + Suffix()));
}

// Folder 3 sits below XDG_DATA_HOME and is created there. With that variable unset it falls back
// to $HOME/.local/share, and folder 4 is $HOME itself.
TEST_F(Folders, UserFolderIsBelowDataHomeOrTheHomesLocalShare)
{
    std::string const dataHome = mTemp.Path().string() + "/data";
    mEnvironment.Set("XDG_DATA_HOME", dataHome.c_str());
    EXPECT_EQ(mApp.GetFolder(3).Narrow(), dataHome + Suffix());
    EXPECT_TRUE(std::filesystem::is_directory(dataHome + Suffix()));

    mEnvironment.Set("XDG_DATA_HOME", nullptr);
    mEnvironment.Set("HOME", mTemp.Path().c_str());
    EXPECT_EQ(mApp.GetFolder(3).Narrow(), mTemp.Path().string() + "/.local/share" + Suffix());
    EXPECT_EQ(mApp.GetFolder(4).Narrow(), mTemp.Path().string());
}

// A regular file stands where XDG_DATA_HOME points, so no directory can be made beneath it.
// GetFolder still returns the path instead of failing.
TEST_F(Folders, AFolderThatCannotBeCreatedIsStillNamed)
{
    std::string const file = TempFolder::ToString(mTemp.Path()).Narrow() + "/plain-file";
    mTemp.Write("plain-file", {0});
    mEnvironment.Set("XDG_DATA_HOME", file.c_str());
    EXPECT_EQ(mApp.GetFolder(3).Narrow(), file + Suffix());
}

// Ids outside 0 to 4 throw an exception whose message contains "Unknown Path ID."; if the call
// returns instead, ADD_FAILURE marks that id as failed.
TEST_F(Folders, AnotherIdThrows)
{
    for (int id : {-1, 5}) {
        try {
            mApp.GetFolder(id);
            ADD_FAILURE() << id;
        } catch (std::exception const& error) {
            EXPECT_NE(std::string(error.what()).find("Unknown Path ID."), std::string::npos) << error.what();
        }
    }
}

// GetSystemTime is seconds since the app was built, so it reads under one second right after
// construction. After a busy wait of 20 ms on the millisecond clock it has moved at least 0.019 s,
// which leaves room for rounding.
TEST(ApplicationServices, SystemTimeCountsFromConstruction)
{
    ServicesApp app;
    double const first = app.GetSystemTime();
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 1.0);
    unsigned long const start = app.GetSystemTimeMSecs();
    while (app.GetSystemTimeMSecs() - start < 20) {}
    double const later = app.GetSystemTime();
    EXPECT_GE(later - first, 0.019);
    EXPECT_LT(later - first, 1.0);
}

TEST(ApplicationServices, DateTimeIsTheLocalTimeWithMondayOne)
{
    ScopedEnvironment environment;
    environment.Set("TZ", "UTC");
    // tzset makes the C library reread TZ. With TZ set to UTC, local time equals gmtime, so
    // gmtime_r gives the expected fields. TZ is cleared and reread at the end.
    tzset();
    ServicesApp app;
    TQ::DateTime now;
    std::time_t const before = std::time(nullptr);
    ASSERT_EQ(app.GetSystemDateTime(now), TQ::Result::OK);
    std::tm expected{};
    gmtime_r(&before, &expected);
    EXPECT_EQ(now.year, expected.tm_year + 1900);
    EXPECT_EQ(now.month, expected.tm_mon + 1);
    EXPECT_EQ(now.day, expected.tm_mday);
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so taking it modulo 7 turns Sunday into
    // tm_wday 0 and leaves the other days as they are.
    EXPECT_EQ(now.dayOfWeek % 7, expected.tm_wday);
    EXPECT_GE(now.dayOfWeek, 1);
    EXPECT_LE(now.dayOfWeek, 7);
    EXPECT_LT(now.milliseconds, 1000);
    environment.Set("TZ", nullptr);
    tzset();
}

// GetKeyState reports OK, yet both flags keep the true they were given, so it writes neither
// output.
TEST(ApplicationServices, KeyStateLeavesItsOutputs)
{
    ServicesApp const app;
    bool down = true, toggled = true;
    EXPECT_EQ(app.GetKeyState(0x41, down, toggled), TQ::Result::OK);
    EXPECT_TRUE(down);
    EXPECT_TRUE(toggled);
}

struct CursorCase {
    char const* name;
    unsigned long id;
};

void PrintTo(CursorCase const& c, std::ostream* os)
{
    *os << '"' << c.name << '"';
}

class CursorTable : public testing::TestWithParam<CursorCase> {};

// Several names share an id: APP_STARTING and WAIT both give 7, SIZE_WE and SPLIT_H give 17,
// SIZE_NS and SPLIT_V give 21. Names without a cursor of their own give 0, like ARROW. Matching is
// case sensitive, so "ui_cursor_hand" and "" also give 0.
TEST_P(CursorTable, GivesTheThemeCursorId)
{
    ServicesApp app;
    EXPECT_EQ(app.GetCursorHandle(GetParam().name), GetParam().id) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cursors, CursorTable,
                         testing::Values(CursorCase{"UI_CURSOR_APP_STARTING", 7}, CursorCase{"UI_CURSOR_ARROW", 0},
                                         CursorCase{"UI_CURSOR_IBEAM", 4}, CursorCase{"UI_CURSOR_WAIT", 7},
                                         CursorCase{"UI_CURSOR_CROSS", 5}, CursorCase{"UI_CURSOR_UP_ARROW", 19},
                                         CursorCase{"UI_CURSOR_SIZE_ALL", 0}, CursorCase{"UI_CURSOR_SIZE_NWSE", 0},
                                         CursorCase{"UI_CURSOR_SIZE_NESW", 0}, CursorCase{"UI_CURSOR_SIZE_WE", 17},
                                         CursorCase{"UI_CURSOR_SIZE_NS", 21}, CursorCase{"UI_CURSOR_HAND", 10},
                                         CursorCase{"UI_CURSOR_HELP", 0}, CursorCase{"UI_CURSOR_NO_DROP", 18},
                                         CursorCase{"UI_CURSOR_DROP_MOVE", 0}, CursorCase{"UI_CURSOR_DROP_COPY", 1},
                                         CursorCase{"UI_CURSOR_SPLIT_V", 21}, CursorCase{"UI_CURSOR_SPLIT_H", 17},
                                         CursorCase{"UI_CURSOR_ROTATE", 0}, CursorCase{"UI_CURSOR_DEFAULT", 0},
                                         CursorCase{"ui_cursor_hand", 0}, CursorCase{"", 0}));

// Capture starts before the call so the exact warning line can be compared; the call itself
// returns 0 for any resource id tried here.
TEST(ApplicationServices, LoadCursorIsNotSupported)
{
    ServicesApp const app;
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.LoadCursor(128), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "LoadCursor unimplemented\n");
}

// The services below need the display of the test run (Xvfb).
class WindowedServices : public testing::Test {
protected:
    // When no display can be opened, each windowed test is skipped rather than failed.
    void SetUp() override
    {
        if (!DialogDriver::OpenDisplay())
            GTEST_SKIP() << "no display";
    }
    ServicesApp mApp;
};

// Each id the cursor table produces must map, through CssNameOfId, to a cursor name the default
// GDK display knows. Each cursor found is unreferenced again.
TEST_F(WindowedServices, EveryThemeCursorShowsAsAGdkCursor)
{
    for (unsigned long id : {0ul, 1ul, 4ul, 5ul, 7ul, 10ul, 17ul, 18ul, 19ul, 21ul}) {
        GdkCursor* const cursor =
            gdk_cursor_new_from_name(gdk_display_get_default(), TQ::ThemeCursors::CssNameOfId(id));
        EXPECT_NE(cursor, nullptr) << id << " " << TQ::ThemeCursors::CssNameOfId(id);
        if (cursor)
            g_object_unref(cursor);
    }
}

// gtk-font-name holds "family style size". GetSystemFont splits it into the family, the point size
// and a style number; "Bold 13" gives 13 and style 0. g_object_get hands back a copy, which is
// restored into the setting and freed at the end.
TEST_F(WindowedServices, SystemFontIsTheInterfaceFontAsFontconfigMatchesIt)
{
    GtkSettings* const settings = gtk_settings_get_default();
    gchar* saved = nullptr;
    g_object_get(settings, "gtk-font-name", &saved, nullptr);
    g_object_set(settings, "gtk-font-name", "DejaVu Serif Bold 13", nullptr);
    TQ::StringT<> name;
    float size = 0;
    int style = -1;
    EXPECT_EQ(mApp.GetSystemFont(name, size, style), TQ::Result::OK);
    EXPECT_EQ(name.Narrow(), "DejaVu Serif");
    EXPECT_FLOAT_EQ(size, 13.0f);
    EXPECT_EQ(style, 0);
    // A family the machine lacks gives the font fontconfig puts in its place.
    g_object_set(settings, "gtk-font-name", "No Such Family 9", nullptr);
    EXPECT_EQ(mApp.GetSystemFont(name, size, style), TQ::Result::OK);
    EXPECT_FALSE(name.IsEmpty());
    EXPECT_NE(name.Narrow(), "No Such Family");
    EXPECT_FLOAT_EQ(size, 9.0f);
    g_object_set(settings, "gtk-font-name", saved, nullptr);
    g_free(saved);
}

// The work area must be non-empty and lie inside the root window's size.
TEST_F(WindowedServices, DesktopIsTheScreensWorkArea)
{
    TQ::RectT<long> const desktop = mApp.GetDesktopRect();
    GdkWindow* const screen = gdk_get_default_root_window();
    EXPECT_GT(desktop.width, 0);
    EXPECT_GT(desktop.height, 0);
    EXPECT_LE(desktop.x + desktop.width, gdk_window_get_width(screen));
    EXPECT_LE(desktop.y + desktop.height, gdk_window_get_height(screen));
}

// Moving the pointer and reading it back gives the same point, and with no button held the button
// state is 0.
TEST_F(WindowedServices, MouseMovesWhereAsked)
{
    ASSERT_EQ(mApp.SetMousePosition(TQ::PointT<long>(123, 45)), TQ::Result::OK);
    TQ::PointT<long> const position = mApp.GetMousePosition();
    EXPECT_EQ(position.x, 123);
    EXPECT_EQ(position.y, 45);
    EXPECT_EQ(mApp.GetMouseButtonsState(), 0u);
}

// ShowMouseCursor returns a running display count that starts at 0. Each hide lowers it by one and
// each show raises it, so the balanced calls end back at 0.
TEST_F(WindowedServices, CursorDisplayCountFollowsShowsAndHides)
{
    EXPECT_EQ(mApp.ShowMouseCursor(false), -1);
    EXPECT_EQ(mApp.ShowMouseCursor(false), -2);
    EXPECT_EQ(mApp.ShowMouseCursor(true), -1);
    EXPECT_EQ(mApp.ShowMouseCursor(true), 0);
}

struct MessageBoxCase {
    char const* label;
    TQ::MessageBoxType type;
    int response;  // what the user does: a button's id, or closing the box
    bool hasCancel;
    long expected;
};

void PrintTo(MessageBoxCase const& c, std::ostream* os)
{
    *os << c.label;
}

// The fixture adds parameters to WindowedServices, so these cases are skipped too when no display
// opens.
class MessageBoxAnswers : public WindowedServices, public testing::WithParamInterface<MessageBoxCase> {};

// WhenShown runs its callback once a GTK message dialog appears inside MessageBox's modal loop.
// The callback records the title (primary text), the message (secondary text) and whether a widget
// for response 2 exists. It then answers with c.response, which ends the loop, and MessageBox
// returns the id checked below.
TEST_P(MessageBoxAnswers, GiveTheButtonsId)
{
    MessageBoxCase const c = GetParam();
    std::string primary, secondary;
    bool cancelShown = false;
    DialogDriver::WhenShown(GTK_TYPE_MESSAGE_DIALOG, [&](GtkWidget* dialog) {
        primary = DialogDriver::StringProperty(dialog, "text");
        secondary = DialogDriver::StringProperty(dialog, "secondary-text");
        cancelShown = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), 2) != nullptr;
        DialogDriver::ScreenshotIfAsked(std::string("message-box-") + c.label);
        gtk_dialog_response(GTK_DIALOG(dialog), c.response);
    });
    // "and more " is 9 characters, so 67 pieces make 603; the long message shows that the
    // secondary text is passed through unshortened.
    std::string longText;
    while (longText.size() < 600)
        longText += "and more ";
    EXPECT_EQ(mApp.MessageBox(("Startup failed " + longText).c_str(), "Error", c.type), c.expected);
    EXPECT_EQ(primary, "Error");
    EXPECT_EQ(secondary, "Startup failed " + longText);  // never cut
    EXPECT_EQ(cancelShown, c.hasCancel);
}

// Closing the box (GTK_RESPONSE_DELETE_EVENT) gives 1 when the box has no cancel button and 2 when
// it has one.
INSTANTIATE_TEST_SUITE_P(Answers, MessageBoxAnswers,
                         testing::Values(MessageBoxCase{"stop-ok", 16, 1, false, 1},
                                         MessageBoxCase{"stop-closed", 16, GTK_RESPONSE_DELETE_EVENT, false, 1},
                                         MessageBoxCase{"okcancel-ok", 1, 1, true, 1},
                                         MessageBoxCase{"okcancel-cancel", 1, 2, true, 2},
                                         MessageBoxCase{"okcancel-closed", 0x11, GTK_RESPONSE_DELETE_EVENT, true, 2}),
                         [](testing::TestParamInfo<MessageBoxCase> const& info) {
                             // gtest test names allow only letters, digits and underscores, so
                             // "stop-ok" becomes "stop_ok".
                             std::string name = info.param.label;
                             for (char& c : name)
                                 c = c == '-' ? '_' : c;
                             return name;
                         });

}  // namespace
