// The application's string tables as shipped: every text the screen, its menu and the progress
// bar read, in English exactly as the screen is written and in Simplified Chinese, loaded
// through the factory's own reader and language fallback.
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

#include "TQFramework/ControlBase/ControlFactory.h"
#include "tests/Flashwright/Resources/LocalisedTextChecks.h"
#include "tests/Flashwright/Resources/ShippedResources.h"
#include "tests/Flashwright/Resources/XMLOutline.h"

namespace TQTest {
namespace {

using TQ::LControlFactory;
using TQ::RCPtr;

// One expected string per entry: the table's ID, the string's ID within that table, and the exact
// English text. A table and control may appear more than once with different string IDs, as
// labelDeviceName does for LABEL and LABEL_SEARCHING.
struct Text {
    char const* table;
    char const* id;
    char const* english;
};

// Adjacent string literals join, so MAIN "buttonExit" becomes the table ID
// "Flashwright.MainControl|buttonExit"; the macro is undefined right after the array so it cannot
// leak into later code.
#define MAIN "Flashwright.MainControl|"
// clang-format off
Text const kScreenTexts[] = {
    {"|Cindrel", "SELECT_FIRMWARE_FILE_DIALOG_TITLE", "Select Firmware File"},
    {"|Cindrel", "WINDOW_MENU", "Window"},
    {"|Cindrel", "WINDOW_MENU_MINIMIZE", "Minimize"},
    {"Cindrel|mainControl", "LABEL", "RAVIK DJ Firmware Updater"},
    {MAIN "buttonExit", "LABEL", "Exit"},
    {MAIN "buttonNext", "LABEL", "Update"},
    {MAIN "labelDeviceNotFound", "LABEL", "The RAVIK DJ device was not found. Please ensure that the device is attached "
        "to your computer and is in firmware update mode, and then run this update again."},
    {MAIN "labelUpdateNotNeeded", "LABEL", "Your RAVIK DJ device already has the latest firmware installed. Press the "
        "Exit button to close this application."},
    {MAIN "labelDeviceReady", "LABEL", "This application will update your RAVIK DJ device to the latest firmware "
        "version. To perform the update, please press the Next button. Note: during this update, you must not turn off "
        "or disconnect your RAVIK DJ device from your computer, as this may cause permanent damage to your device. In "
        "addition, if your computer is running on battery power, it is recommended that you switch to wall power before "
        "starting this update. If you wish to update your device at a later time, please click the Exit button to exit "
        "the application."},
    {MAIN "labelUpdateInProcess", "LABEL", "Uploading new firmware: Please do not unplug or detach your RAVIK DJ device. "},
    {MAIN "labelFirmwareFileMissingOrCorrupt", "LABEL", "Please select a firmware file for the device you wish to "
        "update from the File menu. If you have already selected a file, the file did not contain valid Ravik DJ "
        "firmware."},
    {MAIN "labelFirmwareUpdateFailed", "LABEL", "The firmware update failed. Please power-cycle your RAVIK DJ device to "
        "retry the update. If the firmware update fails again, please uninstall and then reinstall the latest RAVIK DJ "
        "device driver package."},
    {MAIN "labelFirmwareUpdateSucceed", "LABEL", "Your RAVIK DJ device was successfully updated to the latest firmware "
        "and is restarting. Press the Exit button to exit this application."},
    {MAIN "labelRelaunchInstructionsWin", "LABEL", "To launch this application at a later time, please launch "
        "\"Flashwright\" from RAVIK DJ > Firmware Updater in the Windows Start Menu."},
    {MAIN "labelRelaunchInstructionsMac", "LABEL", "To launch this application at a later time, please launch "
        "\"RAVIK DJ Firmware Updater\" from your applications folder."},
    {MAIN "labelFirmwareImageUploadComplete", "LABEL", "Verifying the new firmware and reprogramming the device. Do "
        "not power off or detach your RAVIK DJ device."},
    {MAIN "labelDriverIsTooOld", "LABEL", "The installed driver package is not compatible with this firmware updater "
        "application. Please install RAVIK DJ device driver installer package 1.0.16 or greater, and then run this "
        "updater again."},
    {MAIN "labelNoCommandLineParams", "LABEL", "The RAVIK DJ Firmware Updater cannot be manually launched. Another "
        "application will launch the RAVIK DJ Firmware Updater automatically when a firmware update is needed. Press "
        "the exit button to exit this application."},
    {MAIN "labelDeviceFirmwareVersion", "LABEL", "Device Firmware Version: %s"},
    {MAIN "labelFileFirmwareVersion", "LABEL", "File Firmware Version: %s"},
    {MAIN "labelDeviceName", "LABEL", "Device ID: %s"},
    {MAIN "labelDeviceName", "LABEL_SEARCHING", "Searcing for Device..."},
    {MAIN "labelDevicePictureText", "LABEL", "RAVIK DJ"},
    {MAIN "mainMenu", "MENU_LABEL.00", "File"},
    {MAIN "mainMenu", "CONTEXT_MENU0.00.NID_MENU_FILE_SELECT", "Select Firmware File..."},
    {MAIN "mainMenu", "CONTEXT_MENU0.01.-", "-"},
    {MAIN "mainMenu", "CONTEXT_MENU0.02.NID_MENU_FILE_EXIT_REQ", "Exit|Exit Firmware Updater"},
    {MAIN "mainMenu", "MENU_LABEL.01", "Options"},
    {MAIN "mainMenu", "CONTEXT_MENU1.00.NID_MENU_OPTIONS_ALLOW_DOWNGRADE", "Allow Downgrade"},
    {"Framework.ProgressBar|percentCompleteLabel", "LABEL", "0%"},
    {"Framework.ProgressBar|labelPercentComplete", "LABEL", "%"},
    {"Framework.ProgressBar|timeRemainingLabel", "LABEL", "0sec"},
};
// clang-format on
#undef MAIN

// Texts that read the same in every language: the brand, a separator, the percent sign.
std::set<std::string> const kLanguageNeutral = {"RAVIK DJ", "-", "%", "0%"};

// The locale IDs the factory must report after loading, whatever ID was requested; each test
// checks GetLocaleID against these.
constexpr int kEnglish = 9;
constexpr int kSimplifiedChinese = 4;

class ShippedStringTables : public ::testing::Test {
protected:
    // The application tables as the factory loads them for a language id.
    void Load(int lcid)
    {
        // Each Load replaces mFactory with a fresh factory, so a loop that loads several languages
        // in turn checks each language on its own.
        mFactory = LControlFactory::Create("Cindrel");
        // A fatal assertion inside this void helper returns only from Load, not from the test, so
        // the caller goes on reading texts from whatever the factory holds.
        ASSERT_EQ(
            mFactory->LoadStringTables(ShippedResources::AppStrings(), ShippedResources::FrameworkStrings(), lcid), 0);
    }

    std::string TextOf(Text const& text) const
    {
        // Starts as "<absent>" so a table the factory does not have yields that marker, which the
        // Chinese test rejects.
        TQ::StringT<> found("<absent>");
        RCPtr<TQ::LStringTable> const table = mFactory->GetStringTableWithID(text.table);
        if (!!table)
            table->GetString(text.id, found);
        return found.Narrow();
    }

    RCPtr<LControlFactory> mFactory;
};

// Each listed ID, kEnglish itself included, must load as kEnglish and give every screen text
// exactly as kScreenTexts spells it, typos included.
TEST_F(ShippedStringTables, EnglishTextsAreTheScreensOwn)
{
    for (int const lcid : {kEnglish, 1033, 2057, 1031}) {
        Load(lcid);
        EXPECT_EQ(mFactory->GetLocaleID(), kEnglish) << lcid;
        EXPECT_EQ(mFactory->GetApplicationName(), "Cindrel");
        for (Text const& text : kScreenTexts)
            EXPECT_EQ(TextOf(text), text.english) << lcid << " " << text.table << " " << text.id;
    }
}

TEST_F(ShippedStringTables, SimplifiedChineseHasARealTextForEveryScreenText)
{
    // Every listed ID must resolve to kSimplifiedChinese, and every screen text must then be
    // present, not the "111111" placeholder, and truly translated.
    for (int const lcid : {kSimplifiedChinese, 2052, 4100}) {
        Load(lcid);
        EXPECT_EQ(mFactory->GetLocaleID(), kSimplifiedChinese) << lcid;
        for (Text const& text : kScreenTexts) {
            std::string const chinese = TextOf(text);
            SCOPED_TRACE(std::string(text.table) + " " + text.id + ": " + chinese);
            EXPECT_NE(chinese, "<absent>");
            EXPECT_NE(chinese, "111111");
            // Texts in kLanguageNeutral must come back unchanged in Chinese; all others must
            // differ from the English and pass HasNonAscii.
            if (kLanguageNeutral.count(text.english) != 0) {
                EXPECT_EQ(chinese, text.english);
            } else {
                EXPECT_NE(chinese, text.english);
                EXPECT_TRUE(HasNonAscii(chinese));
            }
            // The formats keep their one "%s"; the menu's help text stays behind its bar.
            EXPECT_EQ(Conversions(chinese), Conversions(text.english));
            // Only the presence of a bar is compared, not how many: "Exit|Exit Firmware Updater"
            // requires the Chinese text to contain at least one '|', and a text without one in
            // English must have none.
            EXPECT_EQ(chinese.find('|') == std::string::npos, std::string(text.english).find('|') == std::string::npos);
        }
    }
}

// The language fallback works per file: a string without a Chinese text would be missing from
// the Chinese screen altogether. So every string of the file carries both languages, once each,
// and nothing else, and no text is a placeholder.
TEST_F(ShippedStringTables, EveryStringCarriesEnglishAndChineseOnce)
{
    // Reads the application document itself rather than through the factory. It relies on document
    // order: a StringTable sets the current table, a String the current ID, and each Locale counts
    // against the most recent pair.
    std::vector<XMLElement> const outline = ReadOutline(ShippedResources::AppStrings());
    std::map<std::string, std::multiset<int>> languages;
    std::string table, id;
    for (XMLElement const& element : outline) {
        if (element.name == "StringTable") {
            table = element.Attribute("ID");
        } else if (element.name == "String") {
            id = element.Attribute("ID");
            // Creates an empty entry, so a String that has no Locale children still shows up and
            // fails the equality check below.
            languages[table + " " + id];
        } else if (element.name == "Locale") {
            // LCID is parsed as hexadecimal, so "A" would count as 10; a Locale listed twice is
            // counted twice in the multiset and fails the check.
            languages[table + " " + id].insert(std::stoi(element.Attribute("LCID"), nullptr, 16));
            EXPECT_NE(element.text, "111111") << table << " " << id;
            EXPECT_FALSE(element.text.empty()) << table << " " << id;
        }
    }
    // Only the number of distinct "table id" keys is compared with kScreenTexts, not which keys
    // they are.
    EXPECT_EQ(languages.size(), std::size(kScreenTexts));
    for (auto const& [key, found] : languages)
        EXPECT_EQ(found, (std::multiset<int>{kSimplifiedChinese, kEnglish})) << key;
}

// The labels wrap their text only at spaces. A Chinese sentence has none of its own, so each
// clause ends in a space after its punctuation: no run without a space is longer than a line of
// the narrowest message label (340 pixels) holds at the system font's size.
TEST_F(ShippedStringTables, ChineseTextsCanWrapWithinALabelsWidth)
{
    // The longest run of characters without a space allowed in any Chinese text.
    constexpr std::size_t kCharactersPerLine = 23;
    Load(kSimplifiedChinese);
    for (Text const& text : kScreenTexts) {
        std::string const chinese = TextOf(text);
        std::size_t run = 0, longest = 0;
        for (unsigned char const c : chinese) {
            // UTF-8 continuation bytes (10xxxxxx) are skipped, so a three-byte Chinese character
            // adds 1 to the run, not 3.
            if ((c & 0xC0) == 0x80)
                continue;  // a continuation byte of the character counted
            // Only an ASCII space ends a run; for "ab cd" the runs reach 2, then reset, then reach
            // 2, so longest is 2.
            run = c == ' ' ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        EXPECT_LE(longest, kCharactersPerLine) << text.table << " " << text.id << ": " << chinese;
    }
}

TEST_F(ShippedStringTables, DocumentsAreUtf16WithByteOrderMark)
{
    for (TQ::StringT<> const& path : {ShippedResources::AppStrings(), ShippedResources::FrameworkStrings()}) {
        std::vector<char> const bytes = ReadDocumentBytes(path);
        // Guards the four indexed reads below; a shorter document stops the whole test at this
        // point.
        ASSERT_GE(bytes.size(), 4u) << path.Narrow();
        // FF FE is the UTF-16 little-endian byte order mark, and '<' followed by a zero byte is
        // the first code unit of the markup in that encoding.
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF) << path.Narrow();
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFE) << path.Narrow();
        EXPECT_EQ(bytes[2], '<') << path.Narrow();
        EXPECT_EQ(bytes[3], '\0') << path.Narrow();
    }
}

}  // namespace
}  // namespace TQTest
