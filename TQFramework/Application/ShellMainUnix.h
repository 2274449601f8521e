// The program's start in the Linux build: main() returns ShellMainUnix<LApplication>::Run.
//
// The order is fixed; each step runs only when the ones before succeeded:
//  1. the process arguments joined into the command line;
//  2. the display opened, unless the run is "-SILENT" (without one: a line on stderr, status 1);
//  3. the control factory and the resources (their failure: the stop alert, status 0);
//  4. the one-instance rule: a second start hands its command line to the first and ends
//     with SingleInstanceUnix::kSecondInstanceStatus before anything reaches a device; the
//     first brings its windows to the front and passes the line to the application; then
//     the program's icon (the resource folder's file named by the entry), when there is a
//     display; the debug console switch;
//  5. the application object (LApplication::Create), ProcessCommandLinePreStartup and
//     RunApplicationStartup; the quiet start-up results end the run here without a word;
//  6. ProcessCommandLinePostStartup, the main window (CreateMainWindow, SetRootControl of the
//     main control), placed once the main control has put its menu bar in
//     (FixupWindowSizeAndPosition), shown, and RunApplication, which runs the main loop;
//  7. always after 5: RunApplicationTerminate and the application object released.
// A failed step 5 or 6 (a failure result or an exception) is reported on stderr; the shutdown of
// step 7 still runs, so a running update is waited for and the device is not left mid-flash,
// and the status is 1. Otherwise the status is 0.
#pragma once

#include <exception>

#include "TQFramework/Application/ApplicationBaseUnix.h"
#include "TQFramework/Application/ShellCommandLineUnix.h"
#include "TQFramework/Application/ShellStartupUnix.h"
#include "TQFramework/Defs/Exceptions/TQException.h"

namespace TQ {

template <class LApplication>
class ShellMainUnix {
public:
    // `iconFileName`: the program's icon in the resource folder.
    static int Run(int argc, char const* const* argv, char const* iconFileName)
    {
        StringT<> const commandLine = ShellCommandLine::Join(argc, argv);
        if (!ShellStartup::OpenDisplayIfNeeded(commandLine))
            return ShellStartup::kFailedStartStatus;
        ShellStartup::Resources resources;
        if (!ShellStartup::LoadResources(UnixServices::ProductString(), resources))
            return 0;
        SingleInstanceUnix instance(ShellStartup::InstanceName());
        if (!ShellStartup::ClaimSingleInstance(instance, commandLine, &TakeSecondInstanceCommandLine))
            return SingleInstanceUnix::kSecondInstanceStatus;
        if (ShellStartup::NeedsDisplay(commandLine))
            ShellStartup::SetProgramIcon(UnixServices::Folder(1) + StringT<>("/") + StringT<>(iconFileName));
        ShellStartup::ApplyDebugConsole(commandLine);
        return RunApplication(resources, commandLine);
    }

    // Steps 5 to 7, with the resources loaded.
    static int RunApplication(ShellStartup::Resources const& resources, StringT<> const& commandLine)
    {
        RCPtr<LApplication>& app = LApplicationBase<LApplication>::sTheAppRCPtr;
        app = LApplication::Create(resources.factory, resources.frameworkStrings, commandLine);
        int status = 0;
        try {
            StartAndRun(*app, commandLine);
        } catch (std::exception const& error) {
            status = ShellStartup::ReportFailedRun(error.what());
        } catch (...) {
            status = ShellStartup::ReportFailedRun("unknown failure");
        }
        app->RunApplicationTerminate();
        app = RCPtr<LApplication>();
        return status;
    }

private:
    static void TakeSecondInstanceCommandLine(StringT<> const& commandLine)
    {
        if (RCPtr<LApplication> const app = LApplicationBase<LApplication>::sTheAppRCPtr; !!app)
            app->TakeSecondInstanceCommandLine(commandLine);
    }

    // The main window is shown with the "show normally" command of the root window.
    static constexpr int kShowNormal = 5;

    static void StartAndRun(LApplication& app, StringT<> const& commandLine)
    {
        app.ProcessCommandLinePreStartup(commandLine);
        TQResult const started = app.RunApplicationStartup();
        if (Result::IsQuietStartupExit(started))
            return;
        ThrowIfFailed(started);
        app.ProcessCommandLinePostStartup(commandLine);
        ThrowIfFailed(app.CreateMainWindow(static_cast<LRenderer::RendererType>(app.GetRendererType())));
        ThrowIfFailed(app.GetMainWindow()->SetRootControl(app.GetMainControlName()));
        app.FixupWindowSizeAndPosition();
        app.GetMainWindow()->ShowWindow(kShowNormal);
        app.RunApplication();
    }

    static void ThrowIfFailed(TQResult result)
    {
        if (Result::Failed(result))
            TQ_THROW(FailedResult, FailedResultException::TQResultToString(result));
    }
};

}  // namespace TQ
