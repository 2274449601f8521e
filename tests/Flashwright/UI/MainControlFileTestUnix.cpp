// File > Select Firmware File... answered in the GTK chooser as a user would: the searching
// screen drawn at once, the wait cursor during the search, then the versions and the state the
// engine's checks give; a cancelled dialog changes nothing.
#include <gtk/gtk.h>

#include "TQFramework/Controls/ComboMenu.h"
#include "TQFramework/Controls/MainMenu.h"
#include "TQFramework/System/VirtualKeyCodes.h"
#include "tests/Flashwright/UI/ScreenFixture.h"
#include "tests/TQFramework/Controls/PopupRowPoint.h"
#include "tests/support/DialogDriverUnix.h"

namespace TQTest {
namespace {

using Names = std::set<std::string>;

class MainControlFile : public ScreenFixture {
protected:
    void SetUp() override
    {
        // Skips every test of this fixture when no display can be opened for the GTK dialogs.
        if (!DialogDriver::OpenDisplay())
            GTEST_SKIP() << "no display";
    }
    // Chooses the file in the chooser once it shows, after noting its title.
    void ChooseWhenShown(TQ::StringT<> const& path)
    {
        std::string const file = path.Narrow();
        // Registers the handler before the dialog opens. The handler records the title, selects
        // the file, and responds Accept only once the chooser reports that same path as selected.
        DialogDriver::WhenShown(GTK_TYPE_FILE_CHOOSER_DIALOG, [this, file](GtkWidget* dialog) {
            mShownTitle = gtk_window_get_title(GTK_WINDOW(dialog));
            gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(dialog), file.c_str());
            DialogDriver::WhenTrue(
                [dialog, file] {
                    // gtk_file_chooser_get_filename returns a newly allocated string, or null
                    // while nothing is selected; it is freed whether or not it matches.
                    gchar* const selected = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
                    bool const ready = selected && file == selected;
                    g_free(selected);
                    return ready;
                },
                [dialog] { gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT); });
        });
    }
    void SelectFile(TQ::StringT<> const& path)
    {
        ChooseWhenShown(path);
        // Clearing the recorded host calls first means the redraw and cursor counts seen
        // afterwards come only from this selection.
        host->calls.clear();
        ChooseMenuCommand(TQ::MainControlNotifications::kMenuSelectFirmwareFile);
    }
    std::string Versions() const
    {
        return TextOf("labelDeviceFirmwareVersion") + " | " + TextOf("labelFileFirmwareVersion");
    }

    std::string mShownTitle;
};

TEST_F(MainControlFile, AChosenFileIsCheckedWhileTheSearchingScreenShows)
{
    Plug(0x1002, "DJ-SIM");
    // Starting with a file that does not exist puts the screen into its missing-file state before
    // any file is chosen.
    Start(CommandLineFor(folder.PathOf("absent.bin")));
    ASSERT_EQ(VisibleStateControls(), (Names{"buttonExit", "labelFirmwareFileMissingOrCorrupt", kShownRelaunchLabel}));
    // The file's number is higher than the plugged device's, so the checks end in the ready state
    // with Update and Exit shown.
    SelectFile(WriteFirmware(0x1003, "new.bin"));
    EXPECT_EQ(mShownTitle, "Select Firmware File");
    // The searching screen was drawn before the search, under the wait cursor.
    EXPECT_EQ(host->CountOf("OS_RedrawWindow"), 1u);
    EXPECT_GE(host->CountOf("OS_SetMouseCursor"), 2u);
    EXPECT_EQ(VisibleStateControls(), (Names{"buttonNext", "buttonExit", "labelDeviceReady"}));
    EXPECT_EQ(Versions(), "Device Firmware Version: 1.2.0 | File Firmware Version: 1.3.0");
    EXPECT_EQ(TextOf("labelDeviceName"), "Device ID: DJ-SIM");
}

TEST_F(MainControlFile, AFileForAnAbsentDeviceEndsInDeviceNotFoundWithTheFilesModel)
{
    Start(CommandLineFor(folder.PathOf("absent.bin")));
    // No device is plugged; the device name still shows the model read from the chosen file.
    SelectFile(WriteFirmware(0x1003, "other.bin", "DJ-OTHER"));
    EXPECT_EQ(VisibleStateControls(), (Names{"buttonExit", "labelDeviceNotFound", kShownRelaunchLabel}));
    EXPECT_EQ(TextOf("labelDeviceName"), "Device ID: DJ-OTHER");
}

TEST_F(MainControlFile, ADamagedFileEndsInFileMissingWithNoDeviceName)
{
    Plug(0x1002);
    Start(CommandLineFor(WriteFirmware(0x1003)));
    ASSERT_EQ(TextOf("labelDeviceName"), "Device ID: DJ-SIM");
    // 100 bytes of 0x5A are not valid firmware, so the device name is cleared and both versions
    // read N/A.
    SelectFile(folder.Write("damaged.bin", std::vector<std::uint8_t>(100, 0x5A)));
    EXPECT_EQ(VisibleStateControls(), (Names{"buttonExit", "labelFirmwareFileMissingOrCorrupt", kShownRelaunchLabel}));
    EXPECT_EQ(TextOf("labelDeviceName"), "");
    EXPECT_EQ(Versions(), "Device Firmware Version: N/A | File Firmware Version: N/A");
}

TEST_F(MainControlFile, ACancelledDialogChangesNothing)
{
    Plug(0x1002);
    Start(CommandLineFor(WriteFirmware(0x1003)));
    Names const ready = VisibleStateControls();
    std::string const versions = Versions();
    DialogDriver::WhenShown(GTK_TYPE_FILE_CHOOSER_DIALOG, [](GtkWidget* dialog) {
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    });
    // With the calls cleared, a redraw count of zero shows that the cancelled dialog drew nothing.
    host->calls.clear();
    ChooseMenuCommand(TQ::MainControlNotifications::kMenuSelectFirmwareFile);
    EXPECT_EQ(VisibleStateControls(), ready);
    EXPECT_EQ(Versions(), versions);
    EXPECT_EQ(TextOf("labelDeviceName"), "Device ID: DJ-SIM");
    EXPECT_EQ(host->CountOf("OS_RedrawWindow"), 0u);
}

// The shipped File menu opened with a click on its title: the pointer rests on Select Firmware
// File..., Down moves the selection to Exit, and a click where the pointer is opens the dialog.
TEST_F(MainControlFile, AClickInTheFileMenuChoosesTheRowUnderThePointerNotTheKeyedOne)
{
    Plug(0x1002);
    Start(CommandLineFor(WriteFirmware(0x1003)));
    TQ::RCPtr<TQ::LMainMenu> const bar = TQ::RCPtr<TQ::LMainMenu>::Downcast(screen->GetChild("mainMenu"));
    ASSERT_TRUE(!!bar && !!bar->GetMenuAt(0));
    TQ::RCPtr<TQ::LRootWindow> const window = host->GetRootWindow();
    // Moves the pointer there before pressing. The host's mouse position and buttons are set so
    // that queries made during the press see the left button down; the buttons are cleared before
    // the release.
    auto const click = [&](TQ::PointT<long> const& at) {
        window->OnMouseMove(at, 0);
        host->mouse = at;
        host->buttons = TQ::MouseButtons::Left;
        window->OnMouseButton(TQ::MouseTypePress, TQ::MouseButtons::Left, 0, at);
        host->buttons = 0;
        window->OnMouseButton(TQ::MouseTypeRelease, TQ::MouseButtons::Left, 0, at);
    };
    TQ::PointT<double> const title = bar->GetMenuAt(0)->GetPositionRootCoordinates();
    // Offset into the title by 10 pixels so the click lands inside it rather than on its corner.
    click(TQ::PointT<long>(static_cast<long>(title.x) + 10, static_cast<long>(title.y) + 10));
    TQ::RCPtr<TQ::LPopupMenu> const popup = bar->GetMenuAt(0)->GetPopupMenu();
    ASSERT_TRUE(bar->GetMenuAt(0)->IsPopupMenuOpen());

    TQ::PointT<long> const selectFile = RowPoint(*popup, 0);
    window->OnMouseMove(selectFile, 0);
    host->mouse = selectFile;
    ASSERT_EQ(popup->GetSelectedIndex(), 0);
    // Down skips the separator at index 1 and selects Exit at index 2, while the pointer stays
    // over row 0.
    window->OnKey(TQ::LKeyParam::Create(TQ::KeyCode(TQ::VirtualKeys::kDown, 0), false));
    ASSERT_EQ(popup->GetSelectedIndex(), 2);  // Exit, past the separator

    // Cancels the dialog so the chosen file and state stay unchanged; only the recorded title
    // shows that Select Firmware File..., not Exit, was chosen.
    DialogDriver::WhenShown(GTK_TYPE_FILE_CHOOSER_DIALOG, [this](GtkWidget* dialog) {
        mShownTitle = gtk_window_get_title(GTK_WINDOW(dialog));
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    });
    click(selectFile);
    Tick();
    EXPECT_EQ(mShownTitle, "Select Firmware File");
}

}  // namespace
}  // namespace TQTest
