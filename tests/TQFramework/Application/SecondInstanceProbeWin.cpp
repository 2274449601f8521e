// A second start of a program with the single-instance check: SecondInstanceProbe.exe <unique
// name> [arguments...]. Ends with -1 after handing its command line to the first instance's
// window, 0 when it carries on because there is no such window, 2 when it is the first itself.
// windows.h comes before the other Windows headers.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "TQFramework/Application/SingleInstanceWin.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    int count = 0;
    wchar_t** const arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count < 2)
        return 3;
    if (TQ::ClaimFirstInstance(arguments[1]))
        return 2;
    return TQ::HandOverToFirstInstance(arguments[1], GetCommandLineW()) ? -1 : 0;
}
