/*
 * Answers the framework's platform questions from Win32 calls: vendor and product from the
 * program's version resource, the locale, folders, the system font, the work area, the date and
 * time, keys, cursors, the icon and message boxes. Start-up raises the system timer resolution and
 * registers for the exit request; termination lowers the resolution again. The constructor and
 * destructor bracket the INI-file manager's life. An exit request closes the main window and ends
 * the message loop, unless AllowApplicationExit refuses it.
 */
#include "TQFramework/Application/ApplicationBaseWin.h"

#include <cstdlib>
#include <shlobj.h>

#include "TQFramework/Application/StartupTextsWin.h"
#include "TQFramework/Application/VersionWin.h"
#include "TQFramework/Application/WinAppWin.h"
#include "TQFramework/Notification/Notification.h"
#include "TQFramework/Utilities/Storage/TQFile.h"

namespace TQ {

namespace {
// All bits set means no locale was chosen, and GetProgramLocale then falls back to the user's
// default.
constexpr unsigned long kUserDefaultLocale = ~0UL;
// Process-wide, shared by every instance; changed only by SetProgramLocale.
unsigned long sProgramLocale = kUserDefaultLocale;

constexpr int kAppIconResource = 128;
// The system timer resolution in milliseconds while the application runs.
constexpr UINT kTimerResolution = 1;
constexpr DWORD kFolderCommonData = CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE;  // 0x8023
constexpr DWORD kFolderUserData = CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE;     // 0x801C
constexpr DWORD kFolderDocuments = CSIDL_PERSONAL | CSIDL_FLAG_CREATE;         // 0x8005

struct NamedCursor {
    char const* name;
    WORD systemCursor;
};
// The system's stock cursors by id; compared in this order, the first match wins.
constexpr WORD kArrow = 32512;
// Searched by name in GetCursorHandle; a name that is not listed gives the arrow.
NamedCursor const kStockCursors[] = {
    {"UI_CURSOR_ARROW", kArrow},       {"UI_CURSOR_IBEAM", 32513},     {"UI_CURSOR_WAIT", 32514},
    {"UI_CURSOR_CROSS", 32515},        {"UI_CURSOR_UP_ARROW", 32516},  {"UI_CURSOR_SIZE_ALL", 32646},
    {"UI_CURSOR_SIZE_NWSE", 32642},    {"UI_CURSOR_SIZE_NESW", 32643}, {"UI_CURSOR_SIZE_WE", 32644},
    {"UI_CURSOR_SIZE_NS", 32645},      {"UI_CURSOR_NO_DROP", 32648},   {"UI_CURSOR_HAND", 32649},
    {"UI_CURSOR_APP_STARTING", 32650}, {"UI_CURSOR_HELP", 32651},
};

unsigned long HandleValue(void const* handle)
{
    // USER handles carry 32 significant bits in 64-bit processes too.
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(handle));
}

HINSTANCE ProgramModule()
{
    return GetModuleHandleW(nullptr);
}

StringT<> SystemFolder(DWORD csidl)
{
    wchar_t path[MAX_PATH] = {};
    // A failed lookup gives an empty string, which GetFolder returns without making sub-folders.
    if (FAILED(SHGetFolderPathW(nullptr, static_cast<int>(csidl), nullptr, 0, path)))
        return StringT<>();
    return StringT<>(path);
}

// The folder with a sub-folder of the name made legal, created when missing.
StringT<> SubFolder(StringT<> folder, StringT<> const& name)
{
    folder += StringT<>(L"\\");
    // The name is made legal first, so a vendor or product name with characters a path cannot hold
    // still gives a folder.
    folder += File::MakeLegalFileName(name);
    // The result of the creation is not checked; the path is returned either way.
    File::CreateFolder(folder);
    return folder;
}

StringT<> ProgramFolder()
{
    wchar_t path[MAX_PATH + 1] = {};
    GetModuleFileNameW(ProgramModule(), path, MAX_PATH + 1);
    StringT<> const file(path);
    long const lastSeparator = file.LastIndexOf(L'\\');
    // Cuts at the last backslash, so a path like C:\Apps\Up.exe gives C:\Apps; a path without one
    // is returned whole.
    return lastSeparator < 0 ? file : file.Left(lastSeparator);
}
}  // namespace

LApplicationBaseWin::LApplicationBaseWin(RCPtr<LControlFactory> const& controlFactory,
                                         RCPtr<LStringTable> const& frameworkStrings, StringT<> const& commandLine)
    : LFrameworkApp(controlFactory, frameworkStrings, commandLine), mElapsed(timeGetTime()),
      mIniFileManager(LIniFileManager::Create())
{
    mIniFileManager->Initialize(StringT<>());
}

LApplicationBaseWin::~LApplicationBaseWin()
{
    // Uninitialized before the reference is dropped, matching the Initialize in the constructor.
    mIniFileManager->Uninitialize();
    mIniFileManager = RCPtr<LIniFileManager>();
}

StringT<> LApplicationBaseWin::GetVendorString() const
{
    // Each call reads the program's version resource anew.
    return Version(ProgramModule()).get_company_name();
}

StringT<> LApplicationBaseWin::GetProductString() const
{
    return Version(ProgramModule()).get_product_name();
}

StringT<> LApplicationBaseWin::GetProductVersion() const
{
    return Version(ProgramModule()).get_product_version();
}

void LApplicationBaseWin::SetProgramLocale(unsigned long locale)
{
    sProgramLocale = locale;
}

unsigned long LApplicationBaseWin::GetProgramLocale()
{
    // With no locale set, the user's LCID is masked to its low 16 bits, its language id.
    return sProgramLocale == kUserDefaultLocale ? (GetUserDefaultLCID() & 0xFFFF) : sProgramLocale;
}

unsigned long LApplicationBaseWin::GetLocale() const
{
    return GetProgramLocale();
}

StringT<> LApplicationBaseWin::GetFolder(int folderId) const
{
    switch (folderId) {
    // Ids: 0 the program's folder, 1 the literal "::", 2 and 3 the shared or the user's
    // application data, 4 documents; any other id throws.
    case 0: return ProgramFolder();
    case 1: return StringT<>(L"::");
    case 2:
    case 3: {
        StringT<> const data = SystemFolder(folderId == 2 ? kFolderCommonData : kFolderUserData);
        // A failed system lookup returns empty instead of building vendor and product folders
        // under nothing.
        if (data.IsEmpty())
            return data;
        // Builds the path as application data\vendor\product, creating each level in turn.
        return SubFolder(SubFolder(data, GetVendorString()), GetProductString());
    }
    case 4: return SystemFolder(kFolderDocuments);
    default: TQ_THROW(OutOfRange, "Unknown Path ID.");
    }
}

void LApplicationBaseWin::ReadLogFont(LOGFONTW const& font, StringT<>& faceName, float& size, int& style)
{
    faceName.Assign(font.lfFaceName, LF_FACESIZE);
    // The absolute height in pixels becomes points at 96 pixels per inch: a height of -16 gives
    // 12.
    size = static_cast<float>(std::abs(font.lfHeight)) * 72.0f / 96.0f;
    // Style bits: 1 bold (weight FW_BOLD or more), 2 italic, 4 underline, 8 strike-out.
    style = (font.lfWeight >= FW_BOLD ? 1 : 0) | (font.lfItalic ? 2 : 0) | (font.lfUnderline ? 4 : 0) |
            (font.lfStrikeOut ? 8 : 0);
}

TQResult LApplicationBaseWin::GetSystemFont(StringT<>& faceName, float& size, int& style) const
{
    // Outputs are cleared first, so a failure leaves an empty name and zeros.
    faceName.Clear();
    size = 0;
    style = 0;
    LOGFONTW font = {};
    // The icon-title font serves as the system font.
    if (!SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0))
        return Result::Fail;
    ReadLogFont(font, faceName, size, style);
    return Result::OK;
}

RectT<long> LApplicationBaseWin::GetDesktopRect() const
{
    // Zero-filled, so a failed call gives an empty rectangle at the origin.
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Converts edges to an origin plus a width and height.
    return RectT<long>(work.left, work.top, work.right - work.left, work.bottom - work.top);
}

TQResult LApplicationBaseWin::GetSystemDateTime(DateTime& dateTime)
{
    SYSTEMTIME now;
    ::GetSystemTime(&now);
    // Copied field by field in DateTime's order; the day of the week keeps the Windows numbering,
    // with Sunday as 0.
    dateTime = DateTime{now.wYear, now.wMonth,  now.wDayOfWeek, now.wDay,
                        now.wHour, now.wMinute, now.wSecond,    now.wMilliseconds};
    return Result::OK;
}

TQResult LApplicationBaseWin::GetKeyState(VirtualKey key, bool& down, bool& toggled) const
{
    auto const state = static_cast<unsigned short>(::GetKeyState(static_cast<int>(key)));
    // The high bit of the key state marks the key as down; read as unsigned short, any value above
    // 0x7FFF has it set, and the low bit marks it as toggled.
    down = state > 0x7FFF;
    toggled = (state & 1) != 0;
    return Result::OK;
}

unsigned long LApplicationBaseWin::GetCursorHandle(StringT<> const& name)
{
    // Compared as narrow text, exactly and case-sensitively; the first match in the table wins.
    std::string const text = name.Narrow();
    for (NamedCursor const& cursor : kStockCursors) {
        if (text == cursor.name)
            return HandleValue(LoadCursorW(nullptr, MAKEINTRESOURCEW(cursor.systemCursor)));
    }
    // Any unknown name gives the arrow.
    return HandleValue(LoadCursorW(nullptr, MAKEINTRESOURCEW(kArrow)));
}

unsigned long LApplicationBaseWin::LoadCursor(short id) const
{
    // Loaded by id from the program's own resources, not the system's.
    return HandleValue(LoadCursorW(ProgramModule(), MAKEINTRESOURCEW(id)));
}

HICON LApplicationBaseWin::GetAppIcon() const
{
    return LoadIconW(ProgramModule(), MAKEINTRESOURCEW(kAppIconResource));
}

long LApplicationBaseWin::MessageBox(StringT<> const& text, StringT<> const& caption, MessageBoxType type) const
{
    CWinApp const* const shell = CWinApp::GetApp();
    // Owned by the shell's main window when there is one; returns the button id from MessageBoxW.
    return MessageBoxW(shell ? shell->m_pMainWnd : nullptr, text.CStr(), caption.CStr(), type);
}

TQResult LApplicationBaseWin::SetMousePosition(PointT<long> const& point) const
{
    return SetCursorPos(point.x, point.y) ? Result::OK : Result::Fail;
}

BOOL LApplicationBaseWin::OnPowerBroadcast(WPARAM, LPARAM)
{
    // Every power broadcast is accepted with no action.
    return TRUE;
}

TQResult LApplicationBaseWin::RunApplicationStartup()
{
    // When the base start-up fails, nothing Windows-specific has been set up yet, so there is
    // nothing to undo.
    if (Result::Failed(LFrameworkApp::RunApplicationStartup()))
        return Result::Fail;
    CheckFrameworkStrings();
    timeBeginPeriod(kTimerResolution);
    SetMainWindowClassName(GetUniqueInstanceName());
    // Listens for the same exit broadcast that the main screen posts from its Exit button and
    // menu.
    RegisterForNotification(GetDefaultNotificationCenter(), kExitRequestID);
    return Result::OK;
}

TQResult LApplicationBaseWin::RunApplicationTerminate()
{
    // Ends the timer period begun at start-up.
    timeEndPeriod(kTimerResolution);
    return LFrameworkApp::RunApplicationTerminate();
}

NotificationHandlerResultCode LApplicationBaseWin::HandleNotification(
    RCPtr<LNotificationDistributor> const& distributor, ConstRCPtr<LNotification> const& notification)
{
    // Every notification except the exit request goes to the base.
    if (!notification || notification->GetID() != LNotification::GetNotificationID(kExitRequestID))
        return LFrameworkApp::HandleNotification(distributor, notification);
    if (!AllowApplicationExit())
        return kNotificationHandled;
    // The base sees the exit request first; then the main window is asked to close and the message
    // loop to quit.
    LFrameworkApp::HandleNotification(distributor, notification);
    CWinApp const* const shell = CWinApp::GetApp();
    if (shell && shell->m_pMainWnd)
        PostMessageW(shell->m_pMainWnd, WM_CLOSE, 0, 0);
    // Posted even when there is no main window, so the loop ends either way.
    PostQuitMessage(0);
    return kNotificationHandled;
}

}  // namespace TQ
