// One running instance of the Windows program: a second start hands its command line to the
// first instance's main window (found by its class, the unique instance name) and ends.
#pragma once

#include <optional>
#include <string>
#include <windows.h>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

// WM_COPYDATA's wParam and dwData of a handed-over command line.
inline constexpr ULONG_PTR kSecondInstanceCommandLine = 0x465;

// Creates the named mutex <unique name> + "Prevent", taking and releasing it. Its handle is
// never closed, so the name lives as long as the process. True when no other process held it.
bool ClaimFirstInstance(wchar_t const* uniqueName);

// Brings the first instance's main window (and its last active pop-up) to the front, restores
// it when minimised and sends it the command line as UTF-8 with its NUL; returns once the
// first instance has handled it. False when there is no such window.
bool HandOverToFirstInstance(wchar_t const* mainWindowClass, std::wstring const& commandLine);

// The command line of a WM_COPYDATA from a second instance; nothing for other data. Any
// program can send the message, so at most cbData bytes are read, up to the first NUL, and
// bytes that are not UTF-8 become replacement characters.
std::optional<StringT<>> ReadSecondInstanceCommandLine(COPYDATASTRUCT const& data);

}  // namespace TQ
