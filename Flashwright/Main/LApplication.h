// The updater's application object: the name of its screen, its renderer, its settings files,
// two cursors of its own, its part of start-up (the screen class and the update processor) and
// whether the program may quit. The shell of the build (ShellMainUnix.h, MFCFrameworkAppWin.h)
// creates the one instance and runs it; everything else is the framework's application base.
//
// User-interface thread only. AllowApplicationExit reads the engine's in-progress flag, which
// the worker changes without a lock; every exit request asks again.
#pragma once

// The platform's headers come first: the framework's headers take back the names they define.
#include "Flashwright/Main/ApplicationBasePlatform.h"
#include "Flashwright/UI/UpdateProcessorSource.h"

class LApplication : public TQ::LApplicationBase<LApplication>, public IUpdateProcessorSource {
public:
    // The factory, the framework's table and the command line go to the application base.
    static TQ::RCPtr<LApplication> Create(TQ::RCPtr<TQ::LControlFactory> const& factory,
                                          TQ::RCPtr<TQ::LStringTable> const& frameworkStrings,
                                          TQ::StringT<> const& commandLine);

    ~LApplication() override;
    // "1_0_0", written into and expected from both settings files.
    TQ::StringT<> GetIniFileVersion() const override;
    // "mainControl".
    TQ::StringT<> GetMainControlName() const override;
    // The two drop cursors from the program's cursor resources 102 and 103, no cursor for the
    // split, rotate and magnifier names, the base's mapping for any other name.
    unsigned long GetCursorHandle(TQ::StringT<> const& cursorName) override;
    // The handle of the settings file, opened on first use: 1 "UserSettings.ini" in the per-user
    // folder, 0 "AppSettings.ini" in the shared folder. A failed open gives 0 and is tried again
    // at the next call; any other id gives 0.
    int GetIniFileHandle(TQ::IniFileID id) const override;
    // The renderer of the main window (an LRenderer::RendererType): OpenGL in the Linux build,
    // GDI+ in the Windows build.
    int GetRendererType() const;
    // The framework's start-up (its failure at once), the screen class, then the update
    // processor made and initialised with the command line: its result, 0 for a window or
    // Result::QuietExitA020 for a run without one.
    TQ::TQResult RunApplicationStartup() override;
    // False while the screen reports an update in progress; true without such a screen.
    bool AllowApplicationExit() override;
    TQ::RCPtr<LUpdateProcessor> GetTheUpdateProcessorEngine() const override { return mUpdateProcessor; }

private:
    using LApplicationBase::LApplicationBase;

    int OpenSettingsFile(int folderId, char const* fileName, int& handle) const;

    TQ::RCPtr<LUpdateProcessor> mUpdateProcessor;
    // Indexed by TQ::IniFileID; 0 while not open.
    mutable int mIniFileHandles[2] = {0, 0};
};
