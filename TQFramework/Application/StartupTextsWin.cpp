/*
 * Keeps the process-wide main window class name and builds the unique instance name once. It takes
 * the start-up error texts from the framework's string table, falls back to the built-in English
 * texts, and puts the error code in by plain text replacement.
 */
#include "TQFramework/Application/StartupTextsWin.h"

#include <string>

#include "TQFramework/Application/FrameworkApp.h"

namespace TQ {

namespace {
wchar_t const* sMainWindowClassName = nullptr;

// The code in place of the text's first "%d"; nothing else in a table's text is a conversion.
StringT<> WithCode(std::string text, int code)
{
    // Only the first "%d" is replaced: "Error %d (%d)" with 905 gives "Error 905 (%d)". A text
    // without "%d" comes back unchanged.
    std::string::size_type const at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(code));
    return StringT<>(text.c_str());
}
}  // namespace

wchar_t const* GetUniqueInstanceName()
{
    // The static is built on the first call, so the returned pointer stays valid for the rest of
    // the program.
    static std::wstring const sName = std::wstring(L"Ravik") + L"_Flashwright";
    return sName.c_str();
}

wchar_t const* GetMainWindowClassName()
{
    return sMainWindowClassName;
}

void SetMainWindowClassName(wchar_t const* name)
{
    // Only the pointer is kept, not a copy, so the caller's characters must outlive every later
    // call to GetMainWindowClassName.
    sMainWindowClassName = name;
}

StringT<> GetStartupErrorText(int code)
{
    StringT<> text;
    LFrameworkApp const* const app = GetTheApp();
    // Falls back to the built-in text when no application is running, when it has no framework
    // table, or when the table lacks the id.
    if (app && !!app->GetFrameworkStringTable() && app->GetFrameworkStringTable()->GetString("EXCEPTION_ID", text))
        return WithCode(text.Narrow(), code);
    return WithCode(std::string(kBuiltInStartupError) + "  (Error code = %d)", code);
}

StartupErrorMessage GetStartupErrorMessage(LStringTable const* frameworkStrings)
{
    StartupErrorMessage message{kBuiltInStartupError, kBuiltInStartupErrorCaption};
    if (frameworkStrings) {
        StringT<> text, caption;
        if (frameworkStrings->GetString("STARTUP_ERROR", text))
            message.text = text;
        if (frameworkStrings->GetString("STARTUP_ERROR_CAPTION", caption))
            message.caption = caption;
    }
    return message;
}

}  // namespace TQ
