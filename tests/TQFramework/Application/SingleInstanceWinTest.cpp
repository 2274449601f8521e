/*
 * Tests the Windows single-instance support: ReadSecondInstanceCommandLine turning a WM_COPYDATA
 * payload into text, ClaimFirstInstance holding a name, and a full hand-over to a probe program
 * started beside the test. The probe either passes its command line to a window of this process
 * and ends, or carries on. FirstInstanceWindow plays the first instance and records each command
 * line it reads. RunSecondInstance starts the probe and keeps this thread's messages flowing, so
 * that the window can take what the probe sends. Each test claims a name of its own, because a
 * claim lasts as long as the process.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TQFramework/Application/SingleInstanceWin.h"

namespace TQ {
namespace {

COPYDATASTRUCT Data(ULONG_PTR kind, void const* bytes, DWORD count)
{
    COPYDATASTRUCT data = {};
    data.dwData = kind;
    data.cbData = count;
    data.lpData = const_cast<void*>(bytes);
    return data;
}

TEST(SecondInstanceCommandLine, ReadFromTheMessagesData)
{
    // The bytes after the embedded NUL are inside cbData, but the read stops at the first NUL, so
    // the first case gives only the command line.
    char const withNul[] = "updater.exe -SILENT\0garbage";
    char const noNul[] = {'a', 'b', 'c'};
    char const invalid[] = "a\xFF"
                           "b\xC3";
    // Going by the cases, only dwData 0x465 is read. A null lpData or a cbData of 0 gives no text,
    // and each byte that is not valid UTF-8 comes back as U+FFFD.
    struct Case {
        COPYDATASTRUCT data;
        bool read;
        std::wstring text;
    } const cases[] = {
        {Data(0x465, withNul, sizeof withNul), true, L"updater.exe -SILENT"},
        {Data(0x465, "\xC3\xA9t\xC3\xA9", 6), true, L"\u00e9t\u00e9"},
        {Data(0x465, noNul, 2), true, L"ab"},  // no further than cbData
        {Data(0x465, invalid, sizeof invalid), true, L"a\uFFFDb\uFFFD"},
        {Data(0x466, withNul, sizeof withNul), false, L""},
        {Data(0x465, nullptr, 4), false, L""},
        {Data(0x465, withNul, 0), false, L""},
    };
    int index = 0;
    for (Case const& c : cases) {
        std::optional<StringT<>> const text = ReadSecondInstanceCommandLine(c.data);
        EXPECT_EQ(text.has_value(), c.read) << "case " << index;
        if (text) {
            EXPECT_EQ(std::wstring(text->CStr()), c.text) << "case " << index;
        }
        ++index;
    }
}

// Data without a NUL that ends where readable memory ends: reading one byte further faults.
TEST(SecondInstanceCommandLine, DataEndingAtAGuardPageIsReadWithinItsLength)
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    // Two pages: the text is copied to the end of the first, and the second is made inaccessible.
    // With 4096-byte pages and 28 characters, start is pages + 4068, so reading even one byte past
    // cbData faults instead of passing unnoticed.
    auto* const pages =
        static_cast<char*>(VirtualAlloc(nullptr, 2 * system.dwPageSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    DWORD old = 0;
    ASSERT_TRUE(VirtualProtect(pages + system.dwPageSize, system.dwPageSize, PAGE_NOACCESS, &old));
    std::string const text = "updater.exe -ALLOW_DOWNGRADE";
    char* const start = pages + system.dwPageSize - text.size();
    std::copy(text.begin(), text.end(), start);

    std::optional<StringT<>> const read =
        ReadSecondInstanceCommandLine(Data(0x465, start, static_cast<DWORD>(text.size())));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Narrow(), text);
    VirtualFree(pages, 0, MEM_RELEASE);
}

TEST(SingleInstance, TheMutexNameStaysTakenForTheProcess)
{
    // A second claim of the same name in the same process fails, which is why every test here uses
    // a name no other test claims.
    EXPECT_TRUE(ClaimFirstInstance(L"TQShellTestClaim"));
    EXPECT_FALSE(ClaimFirstInstance(L"TQShellTestClaim"));
}

// The first instance's main window, as the shell's test sees it: it records the command lines
// handed to it.
class FirstInstanceWindow {
public:
    explicit FirstInstanceWindow(wchar_t const* className)
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = &Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = className;
        // The class name is the name the test claims and hands to the probe. The object pointer is
        // stored only after CreateWindowExW returns.
        RegisterClassW(&windowClass);
        mWindow = CreateWindowExW(0, className, L"First instance", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
        SetWindowLongPtrW(mWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~FirstInstanceWindow() { DestroyWindow(mWindow); }
    HWND Handle() const { return mWindow; }

    std::vector<std::wstring> received;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // This is null until the constructor stores the object, so messages sent during window
        // creation go straight to DefWindowProcW.
        auto* const self = reinterpret_cast<FirstInstanceWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && message == WM_COPYDATA) {
            if (std::optional<StringT<>> const text =
                    ReadSecondInstanceCommandLine(*reinterpret_cast<COPYDATASTRUCT const*>(lParam)))
                self->received.push_back(text->CStr());
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND mWindow = nullptr;
};

std::wstring ProbePath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring text(path);
    // Keeps this executable's folder up to and including the last backslash: C:\tests\App.exe
    // gives C:\tests\SecondInstanceProbe.exe. Without a backslash, npos + 1 wraps to 0 and only
    // the probe's name remains.
    return text.substr(0, text.rfind(L'\\') + 1) + L"SecondInstanceProbe.exe";
}

// Starts the second instance and serves this thread's windows until it ends; its exit status.
DWORD RunSecondInstance(std::wstring const& commandLine)
{
    // CreateProcessW may write into the command-line buffer, so it gets a modifiable copy.
    std::wstring line = commandLine;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(ProbePath().c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return 99;
    // WAIT_OBJECT_0 + 1 means input is waiting, and dispatching it lets the window here take the
    // probe's WM_COPYDATA. The loop ends when the probe exits, after 20 seconds with no message,
    // or on failure. A probe still running at that point reports STILL_ACTIVE.
    while (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 20000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    DWORD status = 99;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

TEST(SingleInstance, SecondStartHandsItsCommandLineToTheFirstAndEnds)
{
    wchar_t const* const name = L"TQShellTestInstance";
    ASSERT_TRUE(ClaimFirstInstance(name));
    FirstInstanceWindow first(name);
    ShowWindow(first.Handle(), SW_MINIMIZE);
    // Starting minimized lets the last check show that the hand-over brought the window back.
    ASSERT_TRUE(IsIconic(first.Handle()));

    std::wstring const commandLine =
        L"\"" + ProbePath() + L"\" " + name + L" -FILE \"C:\\Firmware\\Mise \u00e0 jour \u65e5\u672c.bin\"";
    // The probe reports a completed hand-over with exit status -1, which is 0xFFFFFFFF as a DWORD.
    EXPECT_EQ(RunSecondInstance(commandLine), static_cast<DWORD>(-1));
    EXPECT_EQ(first.received, std::vector<std::wstring>{commandLine});
    EXPECT_FALSE(IsIconic(first.Handle()));
}

TEST(SingleInstance, WithoutTheFirstInstancesWindowTheSecondCarriesOn)
{
    wchar_t const* const name = L"TQShellTestNoWindow";
    ASSERT_TRUE(ClaimFirstInstance(name));
    // The name is held but no window has it as its class, so the probe exits with 0 and carries
    // on.
    EXPECT_EQ(RunSecondInstance(L"SecondInstanceProbe.exe " + std::wstring(name)), 0u);
}

TEST(SingleInstance, TheFirstInstanceClaimsTheName)
{
    // Nothing in this process claims this name, so the probe is the first instance and exits with
    // 2.
    EXPECT_EQ(RunSecondInstance(L"SecondInstanceProbe.exe TQShellTestUnclaimed"), 2u);
}

}  // namespace
}  // namespace TQ
