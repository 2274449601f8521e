// The framework's string table as shipped: its 35 ids in nine languages, loaded through the
// factory's reader, with the English texts as the framework writes them.
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/ControlFactory.h"
#include "tests/Flashwright/Resources/LocalisedTextChecks.h"
#include "tests/Flashwright/Resources/ShippedResources.h"
#include "tests/support/TempFolder.h"

namespace TQTest {
namespace {

using TQ::LControlFactory;
using TQ::RCPtr;

// One id and the English text it must have. The table's size must equal this array's count, so no
// extra id can hide.
struct Text {
    char const* id;
    char const* english;
};

// clang-format off
Text const kFrameworkTexts[] = {
    {"UNDO_IN_PROGRESS", "Undo in progress..."},
    {"REDO_IN_PROGRESS", "Redo in progress..."},
    {"EXCEPTION_ID", "The application has encountered Error ID %d.  Please contact Zelvo Technical Support."},
    {"EDIT_CUT", "Cut"},
    {"EDIT_COPY", "Copy"},
    {"EDIT_PASTE", "Paste"},
    {"EDIT_DELETE", "Delete"},
    {"STARTUP_ERROR", "The application encountered problems during startup and will now close."},
    {"STARTUP_ERROR_CAPTION", "Error"},
    {"ERRORPNG_OPEN", "[read_png_file] File %s could not be opened for reading"},
    {"ERRORPNG_NOT_PNG", "[read_png_file] File %s is not recognized as a PNG file"},
    {"ERRORPNG_READ_STRUCT", "[read_png_file] png_create_read_struct failed"},
    {"ERRORPNG_INFO_STRUCT_READ", "[read_png_file] png_create_info_struct failed"},
    {"ERRORPNG_INIT_IO", "[read_png_file] Error during init_io"},
    {"ERRORPNG_READ_IMAGE", "[read_png_file] Error during read_image"},
    {"ERRORPNG_OPEN_FOR_WRITING", "[write_png_file] File %s could not be opened for writing"},
    {"ERRORPNG_WRITE_STRUCT", "[write_png_file] png_create_write_struct failed"},
    {"ERRORPNG_INFO_STRUCT_WRITE", "[write_png_file] png_create_info_struct failed"},
    {"ERRORPNG_WRITE_HEADER", "[write_png_file] Error during writing header"},
    {"ERRORPNG_WRITE_BYTES", "[write_png_file] Error during writing bytes"},
    {"ERRORPNG_END_OF_WRITE", "[write_png_file] Error during end of write"},
    {"GL_ERROR_CAPTION", "OpenGL Error"},
    {"GL_ERROR_MESSAGE_GET_PROC_ADDRESS", "wglGetProcAddress(\\\"wglGetExtensionsStringARB\\\") failed with error %d: %s."},
    {"GL_ERROR_MESSAGE_MAKE_CONTEXT_CURRENT", "wglMakeCurrent failed with error %d: %s."},
    {"GL_ERROR_MESSAGE_SET_PIXEL_FORMAT", "SetPixelFormat failed."},
    {"GL_ERROR_MESSAGE_CREATE_CONTEXT", "wglCreateContext failed."},
    {"GL_ERROR_MESSAGE_CHOOSE_PIXEL_FORMAT", "ChoosePixelFormat failed."},
    {"GL_ERROR_UPDATE_DRIVER", "Updating your video card driver, with the latest driver from the manufacturer of your "
                               "video card, may solve this issue."},
    {"HOURS_SINGULAR", "Hour"},
    {"HOURS_PLURAL", "Hours"},
    {"MINUTES_SINGULAR", "Minute"},
    {"MINUTES_PLURAL", "Minutes"},
    {"SECONDS_SINGULAR", "Second"},
    {"SECONDS_PLURAL", "Seconds"},
    {"REMAINING", "Remaining"},
};
// clang-format on

constexpr int kEnglish = 9;

struct Language {
    int lcid;
    bool beyondAscii;  // its script is not Latin
};
// Eight languages, which with kEnglish make nine. beyondAscii marks those whose texts must contain
// a non-ASCII byte.
Language const kTranslations[] = {{0x000A, false}, {0x0007, false}, {0x0011, true}, {0x000C, false},
                                  {0x0010, false}, {0x0012, true},  {0x7C04, true}, {0x0004, true}};

// The framework table in one language. The framework file is read in the language its
// application file settled on, so it stands in as the application file here, beside a
// framework file without tables.
RCPtr<TQ::LStringTable> FrameworkTableIn(int lcid)
{
    // The temporary folder and its Empty.xml exist only until this function returns, so the table
    // must be fully read by then.
    TempFolder const folder;
    // A root element with no tables.
    std::string const empty = "<Zelvo_StringTable_Definitions/>";
    RCPtr<LControlFactory> const factory = LControlFactory::Create("Cindrel");
    // The framework file is passed in the application-file slot and the empty file in the
    // framework slot, with 0 as success. Only EXPECT is used, so callers still check the returned
    // table for null.
    EXPECT_EQ(factory->LoadStringTables(
                  ShippedResources::FrameworkStrings(),
                  folder.Write("Empty.xml", std::vector<std::uint8_t>(empty.begin(), empty.end())), lcid),
              0);
    return factory->GetFrameworkStringTable();
}

std::string TextOf(RCPtr<TQ::LStringTable> const& table, char const* id)
{
    // Starts from a sentinel; the tests treat getting it back as the id being absent.
    TQ::StringT<> text("<absent>");
    table->GetString(id, text);
    return text.Narrow();
}

TEST(ShippedFrameworkStrings, EnglishTextsAreTheFrameworksOwn)
{
    RCPtr<TQ::LStringTable> const table = FrameworkTableIn(kEnglish);
    ASSERT_TRUE(!!table);
    TQ::LStringTable::StringPairs all;
    table->GetStrings(all);
    // Equal counts mean the shipped table has no ids beyond the 35 listed.
    EXPECT_EQ(all.GetCount(), std::size(kFrameworkTexts));
    for (Text const& text : kFrameworkTexts)
        EXPECT_EQ(TextOf(table, text.id), text.english) << text.id;
}

TEST(ShippedFrameworkStrings, EveryIdIsTranslatedIntoTheEightOtherLanguages)
{
    for (Language const& language : kTranslations) {
        RCPtr<TQ::LStringTable> const table = FrameworkTableIn(language.lcid);
        ASSERT_TRUE(!!table) << language.lcid;
        TQ::LStringTable::StringPairs all;
        table->GetStrings(all);
        EXPECT_EQ(all.GetCount(), std::size(kFrameworkTexts)) << language.lcid;
        for (Text const& text : kFrameworkTexts) {
            std::string const translated = TextOf(table, text.id);
            std::string const english = text.english;
            SCOPED_TRACE(std::to_string(language.lcid) + " " + text.id + ": " + translated);
            EXPECT_NE(translated, "<absent>");
            // The literal text 111111 is rejected as a translation.
            EXPECT_NE(translated, "111111");
            EXPECT_FALSE(translated.empty());
            // A single word may be spelt alike ("Error", "Minute"); anything longer is translated.
            if (english.find(' ') != std::string::npos) {
                EXPECT_NE(translated, english);
            }
            // A non-Latin script must show at least one byte at or above 0x80.
            if (language.beyondAscii) {
                EXPECT_TRUE(HasNonAscii(translated));
            }
            // The printf conversions must survive in order. "Error ID %d" gives "%d " on both
            // sides, and the wglGetProcAddress text gives "%d %s ".
            EXPECT_EQ(Conversions(translated), Conversions(english));
        }
    }
}

// A Chinese system (2052) finds the application's Chinese texts and so reads the progress
// bar's words in Chinese too.
TEST(ShippedFrameworkStrings, FollowTheApplicationsLanguage)
{
    RCPtr<LControlFactory> const factory = LControlFactory::Create("Cindrel");
    // The application's own strings come first, and language 2052 is used. The framework table
    // follows the language settled from them.
    ASSERT_EQ(factory->LoadStringTables(ShippedResources::AppStrings(), ShippedResources::FrameworkStrings(), 2052), 0);
    RCPtr<TQ::LStringTable> const table = factory->GetFrameworkStringTable();
    ASSERT_TRUE(!!table);
    EXPECT_EQ(TextOf(table, "REMAINING"), "\xE5\x89\xA9\xE4\xBD\x99");              // 剩余
    EXPECT_EQ(TextOf(table, "STARTUP_ERROR_CAPTION"), "\xE9\x94\x99\xE8\xAF\xAF");  // 错误
}

}  // namespace
}  // namespace TQTest
