// The shell's entry run as a program: the probe program records its application object's
// steps, and the test answers its message boxes as a user would. The scenarios share the
// program's single-instance name, so they run one after the other in one test.
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>
#include <windows.h>

#include "tests/support/TempFolder.h"

namespace {

std::wstring BesideThisProgram(wchar_t const* name)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring text(path);
    return text.substr(0, text.rfind(L'\\') + 1) + name;
}

struct Outcome {
    DWORD status = 99;
    std::wstring boxCaption, boxText;
};

// The texts of a message box's static controls.
std::wstring BoxText(HWND box)
{
    std::wstring text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[32] = {}, part[512] = {};
        GetClassNameW(child, className, 32);
        GetWindowTextW(child, part, 512);
        if (std::wstring(className) == L"Static" && part[0])
            text += part;
    }
    return text;
}

bool IsTick(std::string const& line)
{
    return line.rfind("tick ", 0) == 0;
}

std::string WithoutIdleTicks(std::string const& report)
{
    std::istringstream lines(report);
    std::string kept, line;
    while (std::getline(lines, line))
        if (!IsTick(line))
            kept += line + "\n";
    return kept;
}

std::vector<std::string> IdleTicks(std::string const& report)
{
    std::istringstream lines(report);
    std::vector<std::string> ticks;
    std::string line;
    while (std::getline(lines, line))
        if (IsTick(line))
            ticks.push_back(line);
    return ticks;
}

class Probe {
public:
    Probe(wchar_t const* program, std::wstring const& arguments)
    {
        mCommandLine = L"\"" + BesideThisProgram(program) + L"\" " + arguments;
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        std::wstring line = mCommandLine;
        mStarted = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                  &mProcess) != FALSE;
    }
    ~Probe()
    {
        if (mStarted) {
            TerminateProcess(mProcess.hProcess, 98);
            CloseHandle(mProcess.hThread);
            CloseHandle(mProcess.hProcess);
        }
    }
    std::wstring const& CommandLine() const { return mCommandLine; }

    // Waits for the end, pressing OK on a start-up error box on the way.
    Outcome Finish(wchar_t const* boxCaption = nullptr)
    {
        Outcome outcome;
        if (!mStarted)
            return outcome;
        while (WaitForSingleObject(mProcess.hProcess, 20) == WAIT_TIMEOUT) {
            if (!boxCaption || !outcome.boxCaption.empty())
                continue;
            // A box found while it is still being made has no text yet.
            HWND const box = FindWindowW(L"#32770", boxCaption);
            std::wstring const text = box ? BoxText(box) : std::wstring();
            if (!text.empty()) {
                outcome.boxCaption = boxCaption;
                outcome.boxText = text;
                PostMessageW(box, WM_COMMAND, IDOK, 0);
            }
        }
        GetExitCodeProcess(mProcess.hProcess, &outcome.status);
        return outcome;
    }

private:
    std::wstring mCommandLine;
    bool mStarted = false;
    PROCESS_INFORMATION mProcess = {};
};

class ShellEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mReport = mFolder.Path() / "report.txt";
        SetEnvironmentVariableW(L"TQ_SHELL_PROBE_REPORT", mReport.wstring().c_str());
    }
    void TearDown() override { SetEnvironmentVariableW(L"TQ_SHELL_PROBE_REPORT", nullptr); }

    std::string ReadReport() const
    {
        std::stringstream text;
        text << std::ifstream(mReport).rdbuf();
        return text.str();
    }
    // The report so far, emptied for the next run.
    std::string TakeReport()
    {
        std::string const text = ReadReport();
        // A probe that keeps running appends its ticks meanwhile; while it holds the file open,
        // Windows refuses to remove it, so try again briefly.
        std::error_code refused;
        for (int tries = 0; tries < 200 && !std::filesystem::remove(mReport, refused) && refused; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(refused) << refused.message();
        return text;
    }

    TempFolder mFolder;
    std::filesystem::path mReport;
};

constexpr DWORD kFailed = static_cast<DWORD>(-1);

TEST_F(ShellEntryTest, ExitStatusesAndSteps)
{
    struct Case {
        wchar_t const* program;
        wchar_t const* arguments;
        wchar_t const* boxCaption;
        DWORD status;
        // The steps besides the idle ticks.
        char const* report;
        wchar_t const* boxText;
        // The probe closes its window at its third tick.
        std::size_t ticks = 0;
    } const cases[] = {
        {L"ShellProbe.exe", L"", nullptr, 1,
         "created, framework strings held\nstartup\nmain window for renderer 1\n"
         "event loop\nterminate\nreleased\nstatus 1\n",
         L"", 3},
        {L"ShellProbe.exe", L"-PROBE_QUIET", nullptr, 1,
         "created, framework strings held\nstartup\nterminate\nreleased\nstatus 1\n", L""},
        // The start-up inside Run fails: the application object goes first, then the message.
        {L"ShellProbe.exe", L"-PROBE_FAIL_STARTUP", L"Shell probe", kFailed,
         "created, framework strings held\nstartup\nreleased\nstatus -1\n", L"The shell probe could not start."},
        {L"ShellProbe.exe", L"-PROBE_NO_WINDOW", L"Shell probe", kFailed,
         "created, framework strings held\nstartup\nmain window for renderer 1\nreleased\nstatus -1\n",
         L"The shell probe could not start."},
        // Embedded resources that do not load: the built-in texts, no application object.
        {L"ShellProbeBare.exe", L"", L"Error", kFailed, "status -1\n",
         L"The application encountered problems during startup and will now close."},
    };
    for (Case const& c : cases) {
        Probe probe(c.program, c.arguments);
        Outcome const outcome = probe.Finish(c.boxCaption);
        EXPECT_EQ(outcome.status, c.status) << c.arguments;
        std::string const report = TakeReport();
        EXPECT_EQ(WithoutIdleTicks(report), c.report) << c.arguments;
        // The ticks come with the idle counts 0, 1, 2; a message the loop meets in between (its
        // window's own, or one the desktop sends while other programs run) starts them at 0 again.
        std::vector<std::string> const ticks = IdleTicks(report);
        EXPECT_EQ(ticks.size(), c.ticks) << c.arguments;
        if (!ticks.empty()) {
            EXPECT_EQ(ticks.front(), "tick idle") << c.arguments;
        }
        EXPECT_EQ(outcome.boxText, c.boxText) << c.arguments;
    }

    // A second start hands its command line to the first instance's window and ends.
    Probe first(L"ShellProbe.exe", L"-PROBE_STAY");
    // Its main window's timer keeps the ticks coming.
    std::string const waiting = "created, framework strings held\nstartup\nmain window for renderer 1\nevent loop\n";
    for (int tries = 0; tries < 500 && WithoutIdleTicks(ReadReport()) != waiting; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(WithoutIdleTicks(TakeReport()), waiting);
    HWND const window = FindWindowW(L"Ravik_Flashwright", nullptr);
    ASSERT_NE(window, nullptr);
    Probe second(L"ShellProbe.exe", L"-FILE \"C:\\Mise \u00e0 jour\\\u65e5\u672c.bin\"");
    EXPECT_EQ(second.Finish().status, kFailed);
    // The hand-over's messages (restore, activation, the copied data) restart the first
    // instance's idle ticks, so how many ticks stand beside the hand-over depends on timing.
    std::string const handedOver = WithoutIdleTicks(TakeReport());
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.Finish().status, 1u);
    std::string const expected =
        "second instance " + TQ::StringT<>(second.CommandLine().c_str()).Narrow() + "\nstatus -1\n";
    EXPECT_EQ(handedOver, expected);
}

}  // namespace
