/*
 * Windows single-instance support. A named mutex decides which start is first. A second start
 * finds the first's main window by its class, brings it forward and sends its command line as
 * UTF-8 through WM_COPYDATA. The first instance reads that text back with a bounded read.
 */
#include "TQFramework/Application/SingleInstanceWin.h"

#include "TQFramework/Application/BoundedTextWin.h"

namespace TQ {

bool ClaimFirstInstance(wchar_t const* uniqueName)
{
    std::wstring const name = std::wstring(uniqueName) + L"Prevent";
    HANDLE const mutex = CreateMutexW(nullptr, TRUE, name.c_str());
    // GetLastError is read right after CreateMutexW, and ERROR_ALREADY_EXISTS means another
    // process created the name.
    bool const first = GetLastError() != ERROR_ALREADY_EXISTS;
    if (mutex)
        ReleaseMutex(mutex);
    return first;
}

bool HandOverToFirstInstance(wchar_t const* mainWindowClass, std::wstring const& commandLine)
{
    HWND const window = FindWindowW(mainWindowClass, nullptr);
    if (!window)
        return false;
    // The pop-up is fetched before raising the main window, so it can then be put above it.
    HWND const popup = GetLastActivePopup(window);
    BringWindowToTop(window);
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    if (popup && popup != window)
        BringWindowToTop(popup);
    std::string const utf8 = StringT<>(commandLine.c_str()).Narrow();
    // An empty command line sends nothing but still counts as handed over.
    if (!utf8.empty()) {
        COPYDATASTRUCT data = {};
        data.dwData = kSecondInstanceCommandLine;
        // cbData counts the NUL, so "a b" gives 4.
        data.cbData = static_cast<DWORD>(utf8.size() + 1);
        data.lpData = const_cast<char*>(utf8.c_str());
        SendMessageW(window, WM_COPYDATA, kSecondInstanceCommandLine, reinterpret_cast<LPARAM>(&data));
    }
    return true;
}

std::optional<StringT<>> ReadSecondInstanceCommandLine(COPYDATASTRUCT const& data)
{
    if (data.dwData != kSecondInstanceCommandLine || !data.lpData || data.cbData == 0)
        return std::nullopt;
    return ReadBoundedUtf8(static_cast<char const*>(data.lpData), data.cbData);
}

}  // namespace TQ
