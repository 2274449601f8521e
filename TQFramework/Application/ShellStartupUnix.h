// The steps of the Linux shell's start that do not depend on the application class:
// the display check, the resources, the debug console and the reports of a failed start.
#pragma once

#include "TQFramework/Application/SingleInstanceUnix.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ::ShellStartup {

// The exit status of a start that could not go on (no display, a failed start-up step).
inline constexpr int kFailedStartStatus = 1;

// Whether the command line needs a display: every run does, except one with "-SILENT" (in any
// case, as a word of its own, read as the update processor reads it), which works headless.
bool NeedsDisplay(StringT<> const& commandLine);

// Opens the display when the command line needs one; false, after one line on stderr, when
// there is none.
bool OpenDisplayIfNeeded(StringT<> const& commandLine);

struct Resources {
    RCPtr<LControlFactory> factory;
    RCPtr<LStringTable> frameworkStrings;
};

// Creates the control factory for the application name and loads the skins and string tables
// of the resource folder in the user's language. On any failure shows the stop alert "The
// application encountered problems during startup and will now close." ("Error"; stderr
// without a display) and returns false.
bool LoadResources(StringT<> const& applicationName, Resources& resources);

// The one-instance rule: true when this process is to go on (it holds the lock, or no lock
// could be made, which is reported on stderr); false for a second start, which has handed its
// command line to the first through `instance` and must end with its status, untouched by
// anything further. `onCommandLine` gets the command lines later starts hand over.
bool ClaimSingleInstance(SingleInstanceUnix& instance, StringT<> const& commandLine,
                         SingleInstanceUnix::CommandLineHandler onCommandLine);

// The name of this program's one instance: the vendor and the product.
StringT<> InstanceName();

// Every window of the program shows the icon of that image file (any format GdkPixbuf reads,
// ICO among them). False, with GdkPixbuf's reason on stderr, when it cannot be read; the
// windows then show none. GTK must be open.
bool SetProgramIcon(StringT<> const& path);

// "-DEBUG_CONSOLE:<port>[:<host>]" sends the trace to that UDP port; this shell opens no
// console window for a bare "-DEBUG_CONSOLE".
void ApplyDebugConsole(StringT<> const& commandLine);

// Reports on stderr why the run ended early; returns kFailedStartStatus.
int ReportFailedRun(char const* reason);

}  // namespace TQ::ShellStartup
