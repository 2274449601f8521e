// The Windows program's entry: the shell runs the updater's application object in the user's
// language.
#include "Flashwright/Main/LApplication.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show)
{
    return TQ::_tWinMainImpl<LApplication>(instance, previous, commandLine, show, static_cast<LCID>(-1));
}
