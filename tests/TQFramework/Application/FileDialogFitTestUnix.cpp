// The open dialog on a screen smaller than the chooser GTK sizes from its font: with no
// window manager to move it, all of it must lie on the work area, its buttons included.
#include <gtest/gtest.h>

#include "TQFramework/Application/FileDialog.h"
#include "TQFramework/Application/GtkSessionUnix.h"
#include "tests/support/DialogDriverUnix.h"
#include "tests/support/PrivateDisplayUnix.h"

namespace {

bool Inside(GdkRectangle const& frame, TQ::RectT<long> const& area)
{
    return frame.x >= area.GetLeft() && frame.y >= area.GetTop() && frame.x + frame.width <= area.GetRight() &&
           frame.y + frame.height <= area.GetBottom();
}

TEST(FileDialogOnASmallScreen, LiesWithinTheWorkArea)
{
    ASSERT_TRUE(PrivateDisplay::Start("1024x768x24"));
    ASSERT_TRUE(DialogDriver::OpenDisplay());
    TQ::RectT<long> const workArea = TQ::GtkSession::WorkArea();
    ASSERT_EQ(workArea.width, 1024);

    GdkRectangle frame{};
    DialogDriver::WhenShown(GTK_TYPE_FILE_CHOOSER_DIALOG, [&](GtkWidget* dialog) {
        // The frame is read until it fits or the driver's few seconds have passed.
        DialogDriver::WhenTrue(
            [&, dialog] {
                gdk_window_get_frame_extents(gtk_widget_get_window(dialog), &frame);
                return Inside(frame, workArea);
            },
            [dialog] {
                DialogDriver::ScreenshotIfAsked("file-dialog-small-screen");
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
            });
    });
    TQ::RCPtr<TQ::LFileDialog> const dialog = TQ::LFileDialog::Create(TQ::StringT<>());
    EXPECT_EQ(dialog->FileOpenDoModal("Firmware Files (*.bin)|*.bin", "*.bin", "Select the firmware file", false),
              TQ::Result::Fail);
    EXPECT_TRUE(Inside(frame, workArea)) << "frame " << frame.width << " x " << frame.height << " at " << frame.x
                                         << ", " << frame.y;
}

}  // namespace
