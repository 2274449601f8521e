// The Windows program's shell: its entry, the three start-up steps and the run of the
// application object, as MFC's CWinApp pattern has them, over the stand-in CWinApp.
//
// Entry (_tWinMainImpl): the locale, InitApplication (GDI+, the splash window when the
// resource folder holds "Splash.png", the control factory with the embedded skins and string
// tables, the single-instance check), InitInstance (common controls, the debug switch, OLE,
// the profile's registry key), then Run (the application object's start-up, its main window
// and root control, the message loop, its terminate), then clean-up.
//
// Exit status: -1 when the resources fail to load, for a second instance that handed over
// its command line, and when the start-up inside Run fails; 1 otherwise, quiet ends included.
// A failure inside Run (a start-up result that is not a quiet end, a main window or root
// control that cannot be made) releases the application object first, so that an update
// already running ends through the object's own shutdown, then shows the start-up error.
//
// The application class T derives from LApplicationBase<T> and provides
// `static RCPtr<T> Create(factory, frameworkStrings, commandLine)` and the application
// object's start-up, window and tick operations.
#pragma once

#include <memory>

#include "TQFramework/Application/ApplicationBaseWin.h"
#include "TQFramework/Application/SplashWndWin.h"
#include "TQFramework/Application/WinAppWin.h"

namespace TQ {

// The shell's steps that do not depend on the application class.
class MFCFrameworkAppBase : public CWinApp {
public:
    ~MFCFrameworkAppBase() override;

    BOOL InitApplication() override;
    BOOL InitInstance() override;
    int ExitInstance() override { return 1; }

    // "::/Splash.png" when such a file exists, else empty: the resource folder is the
    // pseudo-folder of the embedded resources, so no splash file is ever found there.
    virtual StringT<> GetSpalshScreenBitmapFilename() const;
    virtual void ShowSplashScreen();
    virtual void DismissSplashScreen();

    // InitInstance and Run, or ExitInstance when InitInstance fails; a start-up failure inside
    // them shows the start-up error and gives -1.
    int RunInstance();
    // The entry's clean-up: GDI+ shut down when it was started, factory and table released.
    void ReleaseResources();

protected:
    // The built-in start-up message, or the framework table's once it is held.
    void ShowStartupError() const;

    RCPtr<LControlFactory> mControlFactory;
    RCPtr<LStringTable> mFrameworkStrings;

private:
    bool mGdiplusNotStarted = true;
    std::unique_ptr<CSplashWnd> mSplash;
    ULONG_PTR mGdiplusToken = 0;
};

template <class T>
class MFCFrameworkApp : public MFCFrameworkAppBase {
public:
    // Returns 1; throws the failed-result exception when the start-up fails otherwise than
    // quietly or the main window or its root control cannot be made.
    int Run() override;
    // One periodic tick of the application object: none without one or while it quits; TRUE
    // asks for another at once, which happens at most twice after the first.
    BOOL OnIdle(LONG count) override;
};

// The Windows part of the application base of the application class T.
template <class T>
class LApplicationBase : public LApplicationBaseWin {
public:
    // The shell of the process, made before the entry runs.
    static inline MFCFrameworkApp<T> sMFCFrameworkApp;
    // The application object while Run runs; null before and after.
    static inline RCPtr<T> sTheAppRCPtr;

    // The shell's message loop, until the main window is gone.
    void RunApplicationEventLoop() override { sMFCFrameworkApp.CWinApp::Run(); }

protected:
    using LApplicationBaseWin::LApplicationBaseWin;
};

template <class T>
int MFCFrameworkApp<T>::Run()
{
    // The application object is released however Run ends.
    struct Holder {
        RCPtr<T> app;
        ~Holder()
        {
            LApplicationBase<T>::sTheAppRCPtr = RCPtr<T>();
            app = RCPtr<T>();
        }
    } holder{T::Create(mControlFactory, mFrameworkStrings, StringT<>(GetCommandLineW()))};
    RCPtr<T> const& app = holder.app;
    LApplicationBase<T>::sTheAppRCPtr = app;

    app->ProcessCommandLinePreStartup(app->GetCommandLine());
    TQResult const started = app->RunApplicationStartup();
    if (Result::Failed(started)) {
        if (!Result::IsQuietStartupExit(started))
            TQ_CHECK_RESULT(started);
        DismissSplashScreen();
        CWinApp::Run();
    } else {
        app->ProcessCommandLinePostStartup(app->GetCommandLine());
        TQ_CHECK_RESULT(app->CreateMainWindow(static_cast<LRenderer::RendererType>(app->GetRendererType())));
        auto const rootWindow = app->GetRootWindow(0);
        TQ_CHECK_RESULT(!rootWindow ? Result::Fail : rootWindow->SetRootControl(app->GetMainControlName()));
        ShowWindow(m_pMainWnd, SW_SHOW);
        UpdateWindow(m_pMainWnd);
        DismissSplashScreen();
        app->RunApplication();
    }
    app->RunApplicationTerminate();
    return 1;
}

template <class T>
BOOL MFCFrameworkApp<T>::OnIdle(LONG count)
{
    T* const app = LApplicationBase<T>::sTheAppRCPtr.Get();
    if (!app || app->IsQuitting())
        return FALSE;
    if (!app->PerformPeriodicOperations(count == 0))
        return FALSE;
    return count < 2;
}

// The program's entry; `locale` -1 stands for the user's default language.
template <class T>
int _tWinMainImpl(HINSTANCE instance, HINSTANCE, LPWSTR, int, LCID locale)
{
    MFCFrameworkApp<T>& shell = LApplicationBase<T>::sMFCFrameworkApp;
    shell.m_hInstance = instance;
    LApplicationBaseWin::SetProgramLocale(locale == static_cast<LCID>(-1) ? (GetUserDefaultLCID() & 0xFFFF) : locale);
    int const status = shell.InitApplication() ? shell.RunInstance() : -1;
    shell.ReleaseResources();
    return status;
}

}  // namespace TQ
