// The small application shell that stands in for MFC's CWinApp: the application's steps
// (InitApplication, InitInstance, Run, ExitInstance), the message loop with idle processing,
// and the application profile in the registry.
//
// The loop calls OnIdle with 0, 1, 2, ... while no message waits and OnIdle keeps returning
// TRUE, and starts again at 0 after every message except the idle-neutral ones (WM_PAINT,
// WM_SYSTIMER, and a mouse move at the position and of the kind of the last one). It ends at
// WM_QUIT with the value of ExitInstance.
//
// The profile lives under HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>;
// the profile name is the program file's name without extension.
//
// Threads: the thread that runs the loop, the user-interface thread.
#pragma once

#include <string>
#include <vector>
#include <windows.h>

namespace TQ {

// Sent by modal loops to their window when their queue runs empty, so that idle work goes on.
inline constexpr UINT WM_KICKIDLE = 0x036A;
// The system's caret-blink timer message; it does not end idle time.
inline constexpr UINT WM_SYSTIMER = 0x0118;

// Decides which messages restart idle processing; remembers the last mouse move.
class IdleMessageFilter {
public:
    bool IsIdleMessage(MSG const& message);

private:
    POINT mLastCursor = {-1, -1};
    UINT mLastMouseMessage = 0;
};

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(CWinApp const&) = delete;
    CWinApp& operator=(CWinApp const&) = delete;

    // The one application shell of the process; null before it is made and after it is gone.
    static CWinApp* GetApp() { return sApp; }

    virtual BOOL InitApplication() { return TRUE; }
    virtual BOOL InitInstance() { return TRUE; }
    // The message loop; without a main window it ends at once (a quit message is posted
    // first). Returns ExitInstance's value.
    virtual int Run();
    // One idle call; TRUE asks for another. Nothing here.
    virtual BOOL OnIdle(LONG count);
    virtual int ExitInstance() { return 0; }

    // The profile's parent key below HKEY_CURRENT_USER\Software (the vendor).
    void SetRegistryKey(std::wstring const& key) { mRegistryKey = key; }
    std::wstring const& GetRegistryKey() const { return mRegistryKey; }
    std::wstring const& GetProfileName() const { return mProfileName; }
    // A binary value of a profile section; false when it is missing or no key is set.
    bool GetProfileBinary(wchar_t const* section, wchar_t const* entry, std::vector<BYTE>& value) const;
    bool WriteProfileBinary(wchar_t const* section, wchar_t const* entry, void const* bytes, DWORD count) const;

    HINSTANCE m_hInstance;
    // The main window; the loop ends at once without one.
    HWND m_pMainWnd = nullptr;

private:
    std::wstring SectionKey(wchar_t const* section) const;

    static inline CWinApp* sApp = nullptr;
    std::wstring mRegistryKey;
    std::wstring mProfileName;
};

}  // namespace TQ
