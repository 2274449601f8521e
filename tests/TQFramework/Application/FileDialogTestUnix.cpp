// The open dialog driven as a user would: the test answers the GTK chooser from inside its
// modal loop.
#include <gtest/gtest.h>

#include "TQFramework/Application/FileDialog.h"
#include "tests/support/DialogDriverUnix.h"
#include "tests/support/TempFolder.h"

namespace {

// Description and pattern alternate between the bars, giving two pairs: firmware files by *.bin,
// and every file.
char const kUpdaterFilter[] = "Firmware Files (*.bin)|*.bin|All files (*.*)|*.*";

class FileDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Without a display no chooser can open, so each test is skipped rather than failed.
        if (!DialogDriver::OpenDisplay())
            GTEST_SKIP() << "no display";
        // The extension is upper case so that the case-free filter is exercised; notes.txt is a
        // file the filter should hide.
        mFirmware = mFolder.Write("Firmware.BIN", {1, 2, 3});
        mFolder.Write("notes.txt", {4});
    }

    // Chooses `path` once the chooser shows it selected, then presses Open.
    static void ChooseWhenShown(std::string const& path, std::string const& screenshot = std::string())
    {
        // The callbacks run later, inside FileOpenDoModal's modal loop, after this function has
        // returned, hence path and screenshot are captured by value.
        DialogDriver::WhenShown(GTK_TYPE_FILE_CHOOSER_DIALOG, [path, screenshot](GtkWidget* dialog) {
            gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(dialog), path.c_str());
            // Selecting is not taken as done at once: the chosen name is read back repeatedly
            // until it matches, and only then is Open pressed.
            DialogDriver::WhenTrue(
                [dialog, path] {
                    gchar* const selected = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
                    // The chooser may report no file yet, giving null; the copy from GTK is freed
                    // either way.
                    bool const ready = selected && path == selected;
                    g_free(selected);
                    return ready;
                },
                [dialog, screenshot] {
                    if (!screenshot.empty())
                        DialogDriver::ScreenshotIfAsked(screenshot);
                    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
                });
        });
    }

    static void CancelWhenShown()
    {
        DialogDriver::WhenShown(GTK_TYPE_FILE_CHOOSER_DIALOG, [](GtkWidget* dialog) {
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        });
    }

    TempFolder mFolder;
    TQ::StringT<> mFirmware;
};

TEST_F(FileDialogTest, GivesTheChosenFileAndStartsInTheInitialFolder)
{
    // The title is read at once; the folder only once the chooser reports one, and the choosing
    // step is registered only after that.
    std::string shownTitle, shownFolder;
    // The chooser names its folder once it has begun loading it; then the file is chosen.
    DialogDriver::WhenShown(GTK_TYPE_FILE_CHOOSER_DIALOG, [&](GtkWidget* dialog) {
        shownTitle = gtk_window_get_title(GTK_WINDOW(dialog));
        DialogDriver::WhenTrue(
            [dialog, &shownFolder] {
                gchar* const folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(dialog));
                shownFolder = folder ? folder : "";
                g_free(folder);
                return !shownFolder.empty();
            },
            [this] { ChooseWhenShown(mFirmware.Narrow(), "file-dialog"); });
    });

    // Before any dialog has run, the file name is empty.
    TQ::RCPtr<TQ::LFileDialog> const dialog = TQ::LFileDialog::Create(TempFolder::ToString(mFolder.Path()));
    EXPECT_TRUE(dialog->GetFileName().IsEmpty());
    EXPECT_EQ(dialog->FileOpenDoModal(kUpdaterFilter, "*.bin", "Select the firmware file", false), TQ::Result::OK);
    EXPECT_EQ(dialog->GetFileName().Narrow(), mFirmware.Narrow());
    EXPECT_EQ(shownTitle, "Select the firmware file");
    // The chooser must start in the folder given to Create.
    EXPECT_EQ(shownFolder, mFolder.Path().string());
}

TEST_F(FileDialogTest, CancelFailsAndKeepsTheEarlierChoice)
{
    TQ::RCPtr<TQ::LFileDialog> const dialog = TQ::LFileDialog::Create(TempFolder::ToString(mFolder.Path()));
    ChooseWhenShown(mFirmware.Narrow());
    // A successful first choice sets the name that the cancel below must leave in place.
    ASSERT_EQ(dialog->FileOpenDoModal(kUpdaterFilter, "*.bin", "Open", false), TQ::Result::OK);

    CancelWhenShown();
    EXPECT_EQ(dialog->FileOpenDoModal(kUpdaterFilter, "*.bin", "Open", false), TQ::Result::Fail);
    EXPECT_EQ(dialog->GetFileName().Narrow(), mFirmware.Narrow());
}

// Only an accepted answer counts, even though the chooser has a file selected.
TEST_F(FileDialogTest, ClosingWithAFileSelectedChoosesNothing)
{
    // Closing the window gives GTK_RESPONSE_DELETE_EVENT, which is neither accept nor cancel,
    // while a file is selected.
    DialogDriver::WhenShown(GTK_TYPE_FILE_CHOOSER_DIALOG, [this](GtkWidget* dialog) {
        gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(dialog), mFirmware.CStr());
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT);
    });
    TQ::RCPtr<TQ::LFileDialog> const dialog = TQ::LFileDialog::Create(TempFolder::ToString(mFolder.Path()));
    EXPECT_EQ(dialog->FileOpenDoModal(kUpdaterFilter, "*.bin", "Open", false), TQ::Result::Fail);
    EXPECT_TRUE(dialog->GetFileName().IsEmpty());
}

// present is false when the chooser has no active filter; matches pairs each probed name with
// whether the filter let it through.
struct ShownFilter {
    bool present = false;
    std::vector<std::pair<std::string, bool>> matches;
};

// Asks the chooser's own filter which names it lets through.
ShownFilter RunAndReadFilter(char const* filter, char const* defaultExtension)
{
    ShownFilter shown;
    DialogDriver::WhenShown(GTK_TYPE_FILE_CHOOSER_DIALOG, [&shown](GtkWidget* dialog) {
        GtkFileFilter* const active = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(dialog));
        shown.present = active != nullptr;
        for (char const* name : {"fw.bin", "FW.BIN", "fw.Bin", "fw.bin.txt", "fwbin", "notes.txt"}) {
            // Only the display name is filled in and flagged as present, so the filter judges each
            // name by its text alone.
            GtkFileFilterInfo info = {};
            info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
            info.display_name = name;
            // With no active filter every name is recorded as not matching.
            shown.matches.emplace_back(name, active && gtk_file_filter_filter(active, &info));
        }
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    });
    // The dialog is always cancelled above, so its result is not checked; only what the chooser
    // showed counts.
    TQ::LFileDialog::Create("")->FileOpenDoModal(filter, defaultExtension, "Open", false);
    return shown;
}

TEST_F(FileDialogTest, OffersTheFiltersTypesInAnyCase)
{
    ShownFilter const shown = RunAndReadFilter(kUpdaterFilter, "*.bin");
    ASSERT_TRUE(shown.present);
    // The three spellings of .bin pass; fw.bin.txt fails because the pattern must end the name,
    // and fwbin fails for lack of the dot.
    std::vector<std::pair<std::string, bool>> const expected = {{"fw.bin", true}, {"FW.BIN", true},
                                                                {"fw.Bin", true}, {"fw.bin.txt", false},
                                                                {"fwbin", false}, {"notes.txt", false}};
    EXPECT_EQ(shown.matches, expected);
}

TEST_F(FileDialogTest, OffersEveryFileWhenTheFilterNamesNoType)
{
    // A filter of only *.* with no default extension gives no types, so no filter is set and every
    // file is shown.
    EXPECT_FALSE(RunAndReadFilter("All files (*.*)|*.*", "").present);
}

}  // namespace
