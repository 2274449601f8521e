// Drives GTK dialogs of the code under test from inside its own nested main loop, as a user
// would answer them: the test names what to do when a dialog of a type appears, then calls
// the code that runs the dialog modally.
#pragma once

#include <functional>
#include <gtk/gtk.h>
#include <string>

namespace DialogDriver {

// Opens GTK on the test's display; false (the test then skips) when there is none.
bool OpenDisplay();

// Calls `act` once, from the main loop, with the first shown toplevel of that type (a
// GtkFileChooserDialog, a GtkMessageDialog); does nothing when none is shown within a few
// seconds.
void WhenShown(GType dialogType, std::function<void(GtkWidget* dialog)> act);

// Calls `ready` from the main loop as soon as `condition` holds (tested every few
// milliseconds, a few seconds at most: then `ready` is called all the same).
void WhenTrue(std::function<bool()> condition, std::function<void()> ready);

// A string property of a widget ("text" of a message dialog); empty when unset.
std::string StringProperty(GtkWidget* widget, char const* name);

// The pixel of the screen at a point as 0xRRGGBB, read from the X server as it stands now
// (nothing is painted first); 0xFFFFFFFF when it cannot be read.
unsigned ScreenPixel(long x, long y);

// Saves the screen as PNG to $TQ_TEST_SCREENSHOT_DIR/<name>.png when that variable is set,
// so a person can look at what a dialog showed.
void ScreenshotIfAsked(std::string const& name);

}  // namespace DialogDriver
