// The debug console of the Windows program: a console window whose error stream shows the
// trace as it is written. The program is a window program without a console of its own.
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <windows.h>

#include "TQFramework/Defs/Debug/Debug.h"

namespace TQ {

namespace {
constexpr SHORT kConsoleHistoryLines = 500;

void KeepHistory(SHORT lines)
{
    HANDLE const output = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(output, &info))
        return;
    COORD size = info.dwSize;
    size.Y = lines;
    SetConsoleScreenBufferSize(output, size);
}

// The C runtime's stream is replaced by one opened on the console's standard handle, made
// unbuffered. A window program's streams were never opened (their descriptor is -2), so
// reopening them by name fails; the runtime here is msvcrt, whose FILE is a plain structure
// that can be overwritten. Without the handle or a descriptor the stream stays as it was.
void ReplaceWithConsoleStream(FILE* stream, DWORD standardHandle, char const* mode)
{
    HANDLE const handle = GetStdHandle(standardHandle);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return;
    int const descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_TEXT);
    if (descriptor == -1)
        return;
    FILE* const console = _fdopen(descriptor, mode);
    if (!console)
        return;
    *stream = *console;
    setvbuf(stream, nullptr, _IONBF, 0);
}
}  // namespace

void DebugTracer::RedirectToConsole()
{
    AllocConsole();
    KeepHistory(kConsoleHistoryLines);
    ReplaceWithConsoleStream(stdout, STD_OUTPUT_HANDLE, "w");
    ReplaceWithConsoleStream(stdin, STD_INPUT_HANDLE, "r");
    ReplaceWithConsoleStream(stderr, STD_ERROR_HANDLE, "w");
    std::ios_base::sync_with_stdio(true);
    SetOutputs(std::cerr, std::wcerr);
}

}  // namespace TQ
