// The trace of a window program as the Windows program starts with its debug switches: each
// case runs the probe program, as a debugger when the trace goes to the debugger output.
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include <windows.h>

#include "UdpReceiver.h"
#include "tests/support/TempFolder.h"

namespace {

// Takes this test program's own full path, keeps everything up to and including the last
// backslash, and appends the probe's name, so the probe must sit beside the test executable; with
// no backslash, rfind gives npos, npos + 1 wraps to 0, and only the bare name remains.
std::wstring ProbePath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring text(path);
    return text.substr(0, text.rfind(L'\\') + 1) + L"DebugTraceProbe.exe";
}

// started stays false when CreateProcessW fails, and exitCode then stays 0; debuggerTexts is
// filled only when the probe ran under this process as its debugger.
struct ProbeRun {
    bool started = false;
    DWORD exitCode = 0;
    std::vector<std::string> debuggerTexts;
};

// Starts the probe; as its debugger, collects the texts it hands to the debugger output.
ProbeRun RunProbe(std::wstring const& arguments, bool asDebugger)
{
    ProbeRun run;
    // The probe path is quoted so that a folder with spaces stays one argument; the arguments
    // follow unquoted, as the caller wrote them.
    std::wstring line = L"\"" + ProbePath() + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // Detached, as a window program started from the desktop: no console to inherit.
    DWORD const flags = DETACHED_PROCESS | (asDebugger ? DEBUG_ONLY_THIS_PROCESS : 0);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup, &process))
        return run;
    run.started = true;
    // Every event the probe raises must be continued before it can run on; each wait lasts at most
    // 20 seconds, and a timeout ends the loop.
    while (asDebugger) {
        DEBUG_EVENT event = {};
        if (!WaitForDebugEvent(&event, 20000))
            break;
        DWORD status = DBG_CONTINUE;
        if (event.dwDebugEventCode == OUTPUT_DEBUG_STRING_EVENT) {
            OUTPUT_DEBUG_STRING_INFO const& info = event.u.DebugString;
            std::vector<char> bytes(info.nDebugStringLength * (info.fUnicode ? 2 : 1));
            SIZE_T read = 0;
            ReadProcessMemory(process.hProcess, info.lpDebugStringData, bytes.data(), bytes.size(), &read);
            std::string text;
            // Steps two bytes at a time for wide text and keeps only the first byte of each
            // character; for ASCII this yields the same text as the narrow message, e.g. L"p" read
            // as 'p', 0 gives "p".
            for (SIZE_T i = 0; i < read; i += info.fUnicode ? 2 : 1)
                text += bytes[i];
            // Building the string from c_str() cuts it at the first zero byte, so the terminator
            // read from the probe, as in "probe narrow\0", is not kept.
            run.debuggerTexts.push_back(text.c_str());
        } else if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT &&
                   event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) {
            // Exceptions other than the initial breakpoint go back to the probe unhandled, so its
            // own handlers deal with them.
            status = DBG_EXCEPTION_NOT_HANDLED;
        } else if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT) {
            // The debugger receives an open handle to each image file; closing them keeps the
            // probe's files from staying open.
            CloseHandle(event.u.CreateProcessInfo.hFile);
        } else if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT) {
            CloseHandle(event.u.LoadDll.hFile);
        }
        // The exit event must still be continued so that the process can finish, hence the flag is
        // read first and the loop ends only afterwards.
        bool const ended = event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT;
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
        if (ended)
            break;
    }
    // If the probe is still running after 20 seconds, GetExitCodeProcess reports STILL_ACTIVE and
    // the exit-code checks fail.
    WaitForSingleObject(process.hProcess, 20000);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

// A report the probe never wrote reads as an empty string, so the comparison fails instead of the
// test stopping.
std::string ReadReport(std::filesystem::path const& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(DebugOutputWin, WithoutASwitchTheTraceGoesToTheDebugger)
{
    // "-" as the report makes the probe return right after tracing; only texts starting with
    // "probe " are kept because other debug output also reaches the debugger.
    ProbeRun const run = RunProbe(L"-", true);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0u);
    std::vector<std::string> ours;
    for (std::string const& text : run.debuggerTexts) {
        if (text.rfind("probe ", 0) == 0)
            ours.push_back(text);
    }
    EXPECT_EQ(ours, (std::vector<std::string>{"probe narrow", "probe wide"}));
}

TEST(DebugOutputWin, OneCharacterPortLeavesTheTraceWithTheDebugger)
{
    ProbeRun const run = RunProbe(L"- -DEBUG_CONSOLE:9", true);
    ASSERT_TRUE(run.started);
    int ours = 0;
    for (std::string const& text : run.debuggerTexts)
        ours += text.rfind("probe ", 0) == 0;
    EXPECT_EQ(ours, 2);
}

TEST(DebugOutputWin, PortSwitchSendsTheTraceOverUdp)
{
    TQTest::UdpReceiver receiver;
    ASSERT_TRUE(receiver.IsBound());
    // Not run under a debugger: the launch banner arrives in three datagrams, with the host in its
    // own, and then the two trace messages.
    std::wstring const arguments = L"- -debug_console:" + std::to_wstring(receiver.Port()) + L":127.0.0.1 -SILENT";
    ProbeRun const run = RunProbe(arguments, false);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(receiver.Receive(), "*** APPLICATION Launched on ");
    EXPECT_EQ(receiver.Receive(), "127.0.0.1");
    EXPECT_EQ(receiver.Receive(), "***\n");
    EXPECT_EQ(receiver.Receive(), "probe narrow");
    EXPECT_EQ(receiver.Receive(), "probe wide");
}

TEST(DebugOutputWin, BareSwitchOpensAConsoleThatShowsTheTrace)
{
    TempFolder folder;
    std::filesystem::path const report = folder.Path() / "report.txt";
    // Expects the console the switch opens to have a screen buffer of 500 lines and to show both
    // messages.
    ProbeRun const run = RunProbe(L"\"" + report.wstring() + L"\" -debug_console", false);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(ReadReport(report), "console=1\nlines=500\nnarrow=1\nwide=1\n");
}

}  // namespace
