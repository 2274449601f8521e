/*
 * Carries out the start-up steps of the Linux shell that do not depend on the application class.
 * It decides whether a display is needed from the -SILENT switch and opens GTK, creates the
 * control factory and loads its resources, and applies the one-instance claim. It also sets the
 * default window icon, points the debug trace at a UDP socket, and reports failures on stderr.
 * Each step reports its own failure and returns a flag or status, and the shell's main sequence
 * decides whether to go on.
 */
#include "TQFramework/Application/ShellStartupUnix.h"

#include <cstdio>
#include <exception>
#include <gtk/gtk.h>
#include <utility>

#include "TQFramework/Application/ApplicationServicesUnix.h"
#include "TQFramework/Application/CommandLineWords.h"
#include "TQFramework/Application/DebugSwitch.h"
#include "TQFramework/Application/GtkSessionUnix.h"
#include "TQFramework/Defs/Debug/Debug.h"
#include "TQFramework/Defs/Exceptions/TQException.h"

namespace TQ::ShellStartup {

namespace {

constexpr char kStartupErrorText[] = "The application encountered problems during startup and will now close.";
constexpr char kStartupErrorCaption[] = "Error";
constexpr char kSilentSwitch[] = "-SILENT";

}  // namespace

bool NeedsDisplay(StringT<> const& commandLine)
{
    // Uses the plain-switch rule of the command-line words, so -SILENT counts only as a word of
    // its own, in any case.
    return !CommandLine::HasPlainSwitch(commandLine, StringT<>(kSilentSwitch));
}

bool OpenDisplayIfNeeded(StringT<> const& commandLine)
{
    // A silent run never touches GTK, so it succeeds with no display at all.
    if (!NeedsDisplay(commandLine) || GtkSession::Open())
        return true;
    std::fputs("No display to show the application on: set DISPLAY, or run with -SILENT.\n", stderr);
    return false;
}

bool LoadResources(StringT<> const& applicationName, Resources& resources)
{
    // A failed load result is turned into an exception, so that it takes the same reporting path
    // as a thrown failure.
    try {
        resources.factory = LControlFactory::Create(applicationName);
        TQResult const loaded =
            resources.factory->LoadResources(UnixServices::Folder(1), static_cast<int>(UnixServices::Locale()));
        if (Result::Failed(loaded))
            TQ_THROW(FailedResult, FailedResultException::TQResultToString(loaded));
        resources.frameworkStrings = resources.factory->GetFrameworkStringTable();
        return true;
    } catch (std::exception const& error) {
        std::fprintf(stderr, "Resources not loaded: %s\n", error.what());
    } catch (...) {
        std::fputs("Resources not loaded\n", stderr);
    }
    // Drops any factory that was created before the failure, so the caller holds nothing
    // half-loaded.
    resources = Resources();
    // The framework's table is held only after a successful load: the built-in texts show.
    UnixServices::ShowMessageBox(kStartupErrorText, kStartupErrorCaption, kMessageBoxErrorOK);
    return false;
}

bool ClaimSingleInstance(SingleInstanceUnix& instance, StringT<> const& commandLine,
                         SingleInstanceUnix::CommandLineHandler onCommandLine)
{
    // Second ends the process whether or not the hand-over worked; Failed goes on without the
    // lock; First goes on and only warns when later starts cannot reach it.
    switch (instance.ClaimFirstInstance(std::move(onCommandLine))) {
    case SingleInstanceUnix::Claim::Second:
        if (!instance.HandOverToFirstInstance(commandLine))
            std::fprintf(stderr, "Another instance runs; %s\n", instance.GetFailure().c_str());
        return false;
    case SingleInstanceUnix::Claim::Failed:
        std::fprintf(stderr, "Running without the one-instance lock: %s\n", instance.GetFailure().c_str());
        return true;
    case SingleInstanceUnix::Claim::First:
        if (!instance.GetFailure().empty())
            std::fprintf(stderr, "Later starts cannot hand over their command line: %s\n",
                         instance.GetFailure().c_str());
        return true;
    }
    // Reached only for a value outside the three cases, which then goes on as a first instance.
    return true;
}

StringT<> InstanceName()
{
    // Joined as vendor, underscore, product; two programs share one instance only when both names
    // match.
    StringT<> name = UnixServices::VendorString();
    name += StringT<>("_");
    name += UnixServices::ProductString();
    return name;
}

bool SetProgramIcon(StringT<> const& path)
{
    GError* error = nullptr;
    if (gtk_window_set_default_icon_from_file(path.CStr(), &error))
        return true;
    // Reports GdkPixbuf's message, or the path when no error was set; the error is freed in both
    // cases.
    std::fprintf(stderr, "The program's icon was not loaded: %s\n", error ? error->message : path.CStr());
    g_clear_error(&error);
    return false;
}

void ApplyDebugConsole(StringT<> const& commandLine)
{
    DebugSwitch const target = ParseDebugSwitch(commandLine);
    // Only the socket form acts; an empty host is passed as null, and every other form of the
    // switch is ignored here.
    if (target.kind == DebugSwitch::Kind::Socket)
        gDebugTracer.RedirectToSocket(target.host.empty() ? nullptr : target.host.c_str(), target.port);
}

int ReportFailedRun(char const* reason)
{
    std::fprintf(stderr, "The application could not start: %s\n", reason);
    // Every caller's status for this report is kFailedStartStatus, which is 1.
    return kFailedStartStatus;
}

}  // namespace TQ::ShellStartup
