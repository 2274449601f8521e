// windows.h comes before the other Windows headers.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <commctrl.h>
#include <ole2.h>
// clang-format on

#include "TQFramework/Application/MFCFrameworkAppWin.h"

#include <exception>

#include "TQFramework/Application/DebugSwitchWin.h"
#include "TQFramework/Application/SingleInstanceWin.h"
#include "TQFramework/Application/StartupTextsWin.h"
#include "TQFramework/Application/VersionWin.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/Utilities/Storage/TQFile.h"

namespace TQ {

namespace {
// The pseudo-folder of the embedded resources: the application's folder 1.
constexpr wchar_t kResourceFolder[] = L"::";
// Passed to SetAutoProgress as the time over which the splash progress runs from 0 to 100.
constexpr unsigned long kSplashSeconds = 8;
}  // namespace

MFCFrameworkAppBase::~MFCFrameworkAppBase() = default;

BOOL MFCFrameworkAppBase::InitApplication()
{
    CWinApp::InitApplication();
    try {
        // ReleaseResources calls GdiplusShutdown only while this flag is false, which it is from
        // here on.
        mGdiplusNotStarted = false;
        Gdiplus::GdiplusStartupInput const input;
        Gdiplus::GdiplusStartup(&mGdiplusToken, &input, nullptr);
        ShowSplashScreen();
        // The factory is named after the product name in the program's version resource.
        mControlFactory = LControlFactory::Create(Version(m_hInstance).get_product_name());
        // A failed resource load throws through the check macro into the catch below, which
        // dismisses the splash and shows the start-up error.
        TQ_CHECK_RESULT(
            mControlFactory->LoadResources(kResourceFolder, static_cast<int>(LApplicationBaseWin::GetProgramLocale())));
        // ShowStartupError reads its texts from this table, so failures after this line get the
        // table's wording.
        mFrameworkStrings = mControlFactory->GetFrameworkStringTable();
        SetMainWindowClassName(GetUniqueInstanceName());
        // The first instance carries on starting and answers TRUE.
        if (ClaimFirstInstance(GetUniqueInstanceName()))
            return TRUE;
        // A second instance hands its command line over and ends; without the first
        // instance's window (a first instance without a window) it carries on.
        return HandOverToFirstInstance(GetUniqueInstanceName(), GetCommandLineW()) ? FALSE : TRUE;
    } catch (std::exception const&) {
        DismissSplashScreen();
        ShowStartupError();
        return FALSE;
    }
}

BOOL MFCFrameworkAppBase::InitInstance()
{
    InitCommonControls();
    ApplyDebugSwitch();
    // Without OLE the start-up error is shown and the instance refuses to start.
    if (FAILED(OleInitialize(nullptr))) {
        ShowStartupError();
        return FALSE;
    }
    // The company name from the version resource becomes the registry key for the program's
    // settings.
    SetRegistryKey(Version(m_hInstance).get_company_name().CStr());
    return TRUE;
}

int MFCFrameworkAppBase::RunInstance()
{
    try {
        if (InitInstance())
            return Run();
        // When InitInstance refuses, the main window, if any, is destroyed and ExitInstance's code
        // is returned instead of Run's.
        if (m_pMainWnd)
            DestroyWindow(m_pMainWnd);
        return ExitInstance();
    } catch (std::exception const&) {
        DismissSplashScreen();
        ShowStartupError();
        // A std::exception from any of these steps ends the instance with -1 after the error box.
        return -1;
    }
}

void MFCFrameworkAppBase::ReleaseResources()
{
    if (!mGdiplusNotStarted)
        Gdiplus::GdiplusShutdown(mGdiplusToken);
    // Assigning empty pointers releases the factory and its string table in that order.
    mControlFactory = RCPtr<LControlFactory>();
    mFrameworkStrings = RCPtr<LStringTable>();
}

StringT<> MFCFrameworkAppBase::GetSpalshScreenBitmapFilename() const
{
    StringT<> name(kResourceFolder);
    name += StringT<>(L"/Splash.png");
    // Empty when the splash file is absent, which ShowSplashScreen takes as no splash at all.
    return File::FileExists(name) ? name : StringT<>();
}

void MFCFrameworkAppBase::ShowSplashScreen()
{
    StringT<> const name = GetSpalshScreenBitmapFilename();
    if (name.IsEmpty())
        return;
    ConstRCPtr<LBitmap> const image = LBitmap::Create(name);
    // An existing splash window is reused and only given the new image.
    if (!mSplash)
        mSplash = std::make_unique<CSplashWnd>();
    mSplash->SetImage(image);
    mSplash->Show();
    mSplash->SetAutoProgress(0, 100, kSplashSeconds);
}

void MFCFrameworkAppBase::DismissSplashScreen()
{
    if (!mSplash)
        return;
    // The progress is set to 100 before the window is destroyed.
    mSplash->SetProgress(100);
    mSplash.reset();
}

void MFCFrameworkAppBase::ShowStartupError() const
{
    StartupErrorMessage const message = GetStartupErrorMessage(mFrameworkStrings.Get());
    // With no owner window the box can be shown before any main window exists.
    MessageBoxW(nullptr, message.text.CStr(), message.caption.CStr(), MB_ICONERROR);
}

}  // namespace TQ
