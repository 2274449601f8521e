/*
 * Provides the application object's message loop with idle processing, and binary profile values
 * under the current user's registry. Run lets OnIdle work while the queue is empty, then blocks in
 * GetMessageW. IdleMessageFilter decides which dispatched messages start a new idle round. Profile
 * values go under "Software\<registry key>\<program name>\<section>"; the program name is taken
 * from the executable's file name, and nothing is read or written while the registry key is empty.
 */
#include "TQFramework/Application/WinAppWin.h"

namespace TQ {

namespace {
// The program file's name without folder and extension.
std::wstring ProgramName()
{
    wchar_t path[MAX_PATH + 1] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH + 1);
    std::wstring name(path);
    // With no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
    // kept. With no dot, rfind gives npos and substr keeps everything. "C:\Apps\Tool.exe" gives
    // "Tool".
    name = name.substr(name.find_last_of(L"\\/") + 1);
    return name.substr(0, name.rfind(L'.'));
}
}  // namespace

bool IdleMessageFilter::IsIdleMessage(MSG const& message)
{
    if (message.message == WM_MOUSEMOVE || message.message == WM_NCMOUSEMOVE) {
        // A mouse move of the same kind at the same point as the last one does not restart idle
        // processing, so repeated identical moves do not keep OnIdle running.
        bool const unchanged =
            message.message == mLastMouseMessage && message.pt.x == mLastCursor.x && message.pt.y == mLastCursor.y;
        mLastCursor = message.pt;
        mLastMouseMessage = message.message;
        return !unchanged;
    }
    return message.message != WM_PAINT && message.message != WM_SYSTIMER;
}

CWinApp::CWinApp() : m_hInstance(GetModuleHandleW(nullptr)), mProfileName(ProgramName())
{
    // The last constructed object is the current one, and the destructor clears it only if no
    // later object has taken its place.
    sApp = this;
}

CWinApp::~CWinApp()
{
    if (sApp == this)
        sApp = nullptr;
}

BOOL CWinApp::OnIdle(LONG)
{
    // The base class asks for no more idle calls, so Run goes straight to waiting.
    return FALSE;
}

int CWinApp::Run()
{
    // Without a main window, the quit message ends the loop at its first GetMessageW, which then
    // calls ExitInstance.
    if (!m_pMainWnd)
        PostQuitMessage(0);
    IdleMessageFilter filter;
    bool idle = true;
    LONG idleCount = 0;
    MSG message;
    for (;;) {
        // OnIdle gets a count that rises from 0 until it returns FALSE or a message arrives.
        while (idle && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = false;
        }
        do {
            // GetMessageW returns 0 for WM_QUIT and -1 on failure, and both end the loop.
            if (GetMessageW(&message, nullptr, 0, 0) <= 0)
                return ExitInstance();
            TranslateMessage(&message);
            DispatchMessageW(&message);
            if (filter.IsIdleMessage(message)) {
                idle = true;
                idleCount = 0;
            }
        } while (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    }
}

std::wstring CWinApp::SectionKey(wchar_t const* section) const
{
    return L"Software\\" + mRegistryKey + L"\\" + mProfileName + L"\\" + section;
}

bool CWinApp::GetProfileBinary(wchar_t const* section, wchar_t const* entry, std::vector<BYTE>& value) const
{
    value.clear();
    if (mRegistryKey.empty())
        return false;
    DWORD type = 0, size = 0;
    std::wstring const key = SectionKey(section);
    // The first call passes no buffer and only gets the size. RRF_RT_REG_BINARY makes a value of
    // any other type fail.
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), entry, RRF_RT_REG_BINARY, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    value.resize(size);
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), entry, RRF_RT_REG_BINARY, &type, value.data(), &size) !=
        ERROR_SUCCESS) {
        value.clear();
        return false;
    }
    // The size is set again to the bytes the second call actually wrote, since the value may have
    // changed between the two calls.
    value.resize(size);
    return true;
}

bool CWinApp::WriteProfileBinary(wchar_t const* section, wchar_t const* entry, void const* bytes, DWORD count) const
{
    if (mRegistryKey.empty())
        return false;
    HKEY key = nullptr;
    // RegCreateKeyExW opens the section's key or creates the whole path, and the key is closed
    // whether the write succeeds or not.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    bool const written =
        RegSetValueExW(key, entry, 0, REG_BINARY, static_cast<BYTE const*>(bytes), count) == ERROR_SUCCESS;
    RegCloseKey(key);
    return written;
}

}  // namespace TQ
