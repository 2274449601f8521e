// A window program (no console of its own, as the updater) that applies its command line's
// debug switch and writes two trace messages, one narrow and one wide.
//   DebugTraceProbe.exe <report file or -> [switches...]
// When the trace went to a console, the report file receives what the console holds:
// "console=1", "lines=<screen buffer height>", "narrow=<0|1>", "wide=<0|1>"; else "console=0".
#include <cstdio>
#include <iostream>
#include <string>

// windows.h comes before the other Windows headers.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "TQFramework/Application/DebugSwitchWin.h"
#include "TQFramework/Defs/Debug/Debug.h"

namespace {

std::wstring ConsoleText(SHORT& lines)
{
    HANDLE const console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (console == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(console, &info))
        return std::wstring();
    lines = info.dwSize.Y;
    std::wstring text;
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        std::wstring row(info.dwSize.X, L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(console, row.data(), info.dwSize.X, COORD{0, y}, &read);
        text += row.substr(0, read) + L"\n";
    }
    CloseHandle(console);
    return text;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    int count = 0;
    wchar_t** const arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    TQ::ApplyDebugSwitch();
    TQ::gDebugTracer.Narrow() << "probe narrow" << std::flush;
    TQ::gDebugTracer.Wide() << L"probe wide" << std::flush;

    if (count < 2 || std::wstring(arguments[1]) == L"-")
        return 0;
    FILE* const report = _wfopen(arguments[1], L"w");
    if (!report)
        return 2;
    bool const console = &TQ::gDebugTracer.Narrow() == &std::cerr && &TQ::gDebugTracer.Wide() == &std::wcerr;
    std::fprintf(report, "console=%d\n", console ? 1 : 0);
    if (console) {
        SHORT lines = 0;
        std::wstring const text = ConsoleText(lines);
        std::fprintf(report, "lines=%d\nnarrow=%d\nwide=%d\n", lines, text.find(L"probe narrow") != std::wstring::npos,
                     text.find(L"probe wide") != std::wstring::npos);
    }
    std::fclose(report);
    return 0;
}
