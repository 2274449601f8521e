// The open dialog of the Linux build: GTK's file chooser, run modally in a nested main loop.
// It offers one file at a time, of the filter's types when it names any (matched in any case),
// and starts in the initial folder when that folder exists.
#include "TQFramework/Application/FileDialog.h"

#include <gtk/gtk.h>
#include <string>
#include <vector>

#include "TQFramework/Application/FileDialogTypesUnix.h"
#include "TQFramework/Application/GtkSessionUnix.h"
#include "TQFramework/Application/WindowFitUnix.h"

namespace TQ {

struct FileDialogData {
    StringT<> chosenPath;
    StringT<> initialFolder;
    bool multipleSelection = false;
};

namespace {

// A filter of the extensions, or none when there are none.
void ApplyTypes(GtkFileChooser* chooser, std::vector<std::string> const& extensions)
{
    if (extensions.empty())
        return;
    std::string name;
    for (std::string const& extension : extensions)
        name += (name.empty() ? "*." : ";*.") + extension;
    GtkFileFilter* const filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, name.c_str());
    for (std::string const& extension : extensions)
        gtk_file_filter_add_pattern(filter, FileDialogTypes::CaseFreePattern(extension).c_str());
    gtk_file_chooser_add_filter(chooser, filter);
}

void FitToDesktop(GtkWindow* window, RectT<long> const& desktop)
{
    gint x = 0, y = 0, width = 0, height = 0;
    gtk_window_get_position(window, &x, &y);
    gtk_window_get_size(window, &width, &height);
    LTRB_Rect const fitted = WindowFit::FitToDesktop(LTRB_Rect{x, y, x + width, y + height}, desktop, nullptr);
    if (fitted.Width() != width || fitted.Height() != height)
        gtk_window_resize(window, fitted.Width(), fitted.Height());
    if (fitted.left != x || fitted.top != y)
        gtk_window_move(window, fitted.left, fitted.top);
}

// Without a desktop portal the chooser is a dialog of this process that GTK sizes from its
// font (80 x 60 characters: 1096 x 822 with a 10-point font) whatever the screen, so on a
// small screen its buttons lie off it, where no window manager brings them back. Called once
// the chooser shows (GTK sizes it as it maps), it cuts the chooser to the work area.
gboolean FitShownChoosersToDesktop(gpointer)
{
    RectT<long> const desktop = GtkSession::WorkArea();
    if (desktop.IsEmpty())
        return G_SOURCE_REMOVE;
    GList* const toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next) {
        if (GTK_IS_FILE_CHOOSER_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
            FitToDesktop(GTK_WINDOW(item->data), desktop);
    }
    g_list_free(toplevels);
    return G_SOURCE_REMOVE;
}

}  // namespace

LFileDialog::LFileDialog(StringT<> const& initialFolder) : mData(std::make_unique<FileDialogData>())
{
    mData->initialFolder = initialFolder;
}

LFileDialog::~LFileDialog() = default;

RCPtr<LFileDialog> LFileDialog::Create(StringT<> const& initialFolder)
{
    return RCPtr<LFileDialog>(new LFileDialog(initialFolder));
}

TQResult LFileDialog::FileOpenDoModal(StringT<> const& filter, StringT<> const& defaultExtension,
                                      StringT<> const& title, bool multipleSelection)
{
    mData->multipleSelection = multipleSelection;
    if (!GtkSession::Open())
        return Result::Fail;
    std::vector<std::string> const extensions = FileDialogTypes::FromFilter(filter.Narrow(), defaultExtension.Narrow());

    GtkFileChooserNative* const dialog =
        gtk_file_chooser_native_new(title.CStr(), nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
    GtkFileChooser* const chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_select_multiple(chooser, FALSE);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
    ApplyTypes(chooser, extensions);
    if (!mData->initialFolder.IsEmpty() && g_file_test(mData->initialFolder.CStr(), G_FILE_TEST_IS_DIR))
        gtk_file_chooser_set_current_folder(chooser, mData->initialFolder.CStr());

    g_idle_add(FitShownChoosersToDesktop, nullptr);
    TQResult result = Result::Fail;
    // The chooser names a file even when cancelled: only an accepted answer counts.
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        if (gchar* const path = gtk_file_chooser_get_filename(chooser)) {
            mData->chosenPath = path;
            g_free(path);
            result = Result::OK;
        }
    }
    g_object_unref(dialog);
    return result;
}

StringT<> LFileDialog::GetFileName() const
{
    return mData->chosenPath;
}

}  // namespace TQ
