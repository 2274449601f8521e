// Names and texts of the Windows program's start-up: the unique instance name and the texts of
// a start-up that fails.
#pragma once

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

// "Ravik_Flashwright": the main window's class name, the prefix of the single-instance mutex
// and the profile section of the window placement. Built once; every call gives the same
// characters.
wchar_t const* GetUniqueInstanceName();

// The main window's class name: the unique instance name's very characters once the shell set
// it (windows recognise the main window's class by this pointer); null before.
wchar_t const* GetMainWindowClassName();
void SetMainWindowClassName(wchar_t const* name);

// The built-in message and caption of a failed start-up, shown while the framework's string
// table is not held.
inline constexpr char const* kBuiltInStartupError =
    "The application encountered problems during startup and will now close.";
inline constexpr char const* kBuiltInStartupErrorCaption = "Error";

// The error text for a start-up error code: the running application's "EXCEPTION_ID" text with
// the code in place of its "%d", or the built-in English text with the code.
StringT<> GetStartupErrorText(int code);

// The framework table's "STARTUP_ERROR" and "STARTUP_ERROR_CAPTION" texts where the table holds
// them, the built-in texts otherwise (and for a null table).
struct StartupErrorMessage {
    StringT<> text;
    StringT<> caption;
};
class LStringTable;
StartupErrorMessage GetStartupErrorMessage(LStringTable const* frameworkStrings);

}  // namespace TQ
