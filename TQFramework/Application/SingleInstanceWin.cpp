#include "TQFramework/Application/SingleInstanceWin.h"

#include <cstring>
#include <vector>

namespace TQ {

bool ClaimFirstInstance(wchar_t const* uniqueName)
{
    std::wstring const name = std::wstring(uniqueName) + L"Prevent";
    HANDLE const mutex = CreateMutexW(nullptr, TRUE, name.c_str());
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
    HWND const popup = GetLastActivePopup(window);
    BringWindowToTop(window);
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    if (popup && popup != window)
        BringWindowToTop(popup);
    std::string const utf8 = StringT<>(commandLine.c_str()).Narrow();
    if (!utf8.empty()) {
        COPYDATASTRUCT data = {};
        data.dwData = kSecondInstanceCommandLine;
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
    auto const* const bytes = static_cast<char const*>(data.lpData);
    auto const* const end = static_cast<char const*>(std::memchr(bytes, 0, data.cbData));
    int const length = static_cast<int>(end ? end - bytes : static_cast<std::ptrdiff_t>(data.cbData));
    // Without MB_ERR_INVALID_CHARS the system puts U+FFFD in place of every invalid sequence.
    int const units = MultiByteToWideChar(CP_UTF8, 0, bytes, length, nullptr, 0);
    std::vector<wchar_t> text(static_cast<std::size_t>(units) + 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes, length, text.data(), units);
    return StringT<>(text.data());
}

}  // namespace TQ
