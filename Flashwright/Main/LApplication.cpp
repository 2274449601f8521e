/*
 * Gives the updater's application its fixed names, renderer, cursors and settings files, and
 * extends start-up. Once the framework's start-up succeeds, it registers the main screen's class
 * and then makes and initialises the update processor. Settings-file handles are opened on first
 * request and cached per id in a mutable array. Whether the program may quit is decided by the
 * main screen, reached through the main window's root control.
 */
#include "Flashwright/Main/LApplication.h"

#include "Flashwright/Main/LApplicationPlatform.h"
#include "Flashwright/UI/MainControl.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/IniFileManager/IniFileManager.h"

namespace {

// The program's own cursor resources for the two drop cursors.
constexpr short kDropMoveCursorResource = 102;
constexpr short kDropCopyCursorResource = 103;

// Framework cursors the updater has no picture for.
constexpr char const* kCursorsWithoutPicture[] = {"UI_CURSOR_SPLIT_V", "UI_CURSOR_SPLIT_H",  "UI_CURSOR_ROTATE",
                                                  "UI_CURSOR_MAG",     "UI_CURSOR_MAG_PLUS", "UI_CURSOR_MAG_MINUS"};

}  // namespace

TQ::RCPtr<LApplication> LApplication::Create(TQ::RCPtr<TQ::LControlFactory> const& factory,
                                             TQ::RCPtr<TQ::LStringTable> const& frameworkStrings,
                                             TQ::StringT<> const& commandLine)
{
    return TQ::RCPtr<LApplication>(new LApplication(factory, frameworkStrings, commandLine));
}

LApplication::~LApplication() = default;

TQ::StringT<> LApplication::GetIniFileVersion() const
{
    return "1_0_0";
}

TQ::StringT<> LApplication::GetMainControlName() const
{
    return "mainControl";
}

int LApplication::GetRendererType() const
{
    return LApplicationPlatform::kRendererType;
}

// Names compare as text, whichever string object carries them.
unsigned long LApplication::GetCursorHandle(TQ::StringT<> const& cursorName)
{
    if (cursorName == "UI_CURSOR_DROP_MOVE")
        return LoadCursor(kDropMoveCursorResource);
    if (cursorName == "UI_CURSOR_DROP_COPY")
        return LoadCursor(kDropCopyCursorResource);
    // A match returns 0, meaning no cursor; unmatched names fall through to the base.
    for (char const* name : kCursorsWithoutPicture) {
        if (cursorName == name)
            return 0;
    }
    return LApplicationBase::GetCursorHandle(cursorName);
}

int LApplication::GetIniFileHandle(TQ::IniFileID id) const
{
    switch (id) {
    case TQ::kUserSettingsIniFile:
        return OpenSettingsFile(3, "UserSettings.ini", mIniFileHandles[id]);
    case TQ::kAppSettingsIniFile:
        return OpenSettingsFile(2, "AppSettings.ini", mIniFileHandles[id]);
    }
    return 0;
}

// The open's result is not needed: a failed open leaves the handle 0.
int LApplication::OpenSettingsFile(int folderId, char const* fileName, int& handle) const
{
    // A cached non-zero handle is returned without reopening; 0 means not open, so a failed open
    // is tried again next time.
    if (handle != 0)
        return handle;
    TQ::StringT<> const path = GetFolder(folderId) + LApplicationPlatform::kPathSeparator + fileName;
    // The manager is reached from a non-const view; the handle it writes goes into the mutable
    // cache slot passed in.
    auto& self = const_cast<LApplication&>(*this);
    self.GetTheIniFileManager().OpenIniFile(path, GetIniFileVersion(), GetProductString(), handle);
    return handle;
}

TQ::TQResult LApplication::RunApplicationStartup()
{
    TQ::TQResult const started = LApplicationBase::RunApplicationStartup();
    if (TQ::Result::Failed(started))
        return started;
    // The screen class is registered before the processor is made, once the framework's start-up
    // has succeeded.
    GetControlFactory()->RegisterControlClass(TQ::LMainControl::kClassName, &TQ::LControl::Create<TQ::LMainControl>);
    mUpdateProcessor = LUpdateProcessor::Create();
    // The processor's result becomes the start-up result, so a quiet-exit result reaches the
    // shell.
    return mUpdateProcessor->Initialize(GetCommandLine());
}

bool LApplication::AllowApplicationExit()
{
    TQ::RCPtr<TQ::LRootWindow> const& window = GetMainWindow();
    // A missing window gives a null control, and Downcast gives null for any other class; both
    // allow the exit.
    auto const screen = TQ::RCPtr<TQ::LMainControl>::Downcast(!!window ? window->GetRootControl()
                                                                         : TQ::RCPtr<TQ::LControl>());
    return !screen || screen->CanApplicationExit();
}
