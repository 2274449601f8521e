/*
 * Builds the WGL error boxes' texts from framework texts and shows them, through the installed
 * ErrorBox when one is set, else through MessageBoxW.
 */
#include "TQFramework/Renderer/OpenGL/WGLErrorBox.h"

#include <string>
#include <utility>

#include "TQFramework/Renderer/OpenGL/GLIncludes.h"
#include "TQFramework/Utilities/Graphics/FrameworkTexts.h"

namespace TQ::WGL {

namespace {

// The characters of the box's text buffer, its terminator included.
constexpr long kProcAddressTextBuffer = 180;

ErrorBox& InstalledBox()
{
    static ErrorBox box;
    return box;
}

void Show(StringT<> const& text, unsigned type)
{
    StringT<> const caption = GetFrameworkText("GL_ERROR_CAPTION");
    if (InstalledBox())
        InstalledBox()(text, caption, type);
    else
        MessageBoxW(nullptr, text.CStr(), caption.CStr(), type);
}

StringT<> WithDriverAdvice(char const* messageId)
{
    return GetFrameworkText(messageId) + GetFrameworkText("GL_ERROR_UPDATE_DRIVER");
}

}  // namespace

void SetErrorBox(ErrorBox box)
{
    InstalledBox() = std::move(box);
}

void ShowStepErrorBox(char const* messageId)
{
    Show(WithDriverAdvice(messageId), MB_OK | MB_ICONEXCLAMATION);
}

StringT<> GetProcAddressErrorText(unsigned long error, StringT<> const& systemMessage)
{
    StringT<> text = WithDriverAdvice("GL_ERROR_MESSAGE_GET_PROC_ADDRESS");
    // Only the first "%d" is filled, with the error as decimal digits. The rest of the text, its
    // "%s" included, is left for FormatFrameworkText.
    long const number = text.IndexOf(StringT<>(L"%d"));
    if (number >= 0)
        text = text.Left(number) + StringT<>(std::to_wstring(error).c_str()) + text.GetSubString(number + 2);
    text = FormatFrameworkText(text, systemMessage);
    // At most 179 characters are kept, one below the buffer size, leaving room for the terminator.
    return text.Left(std::min(static_cast<long>(text.GetLength()), kProcAddressTextBuffer - 1));
}

void ShowGetProcAddressErrorBox(unsigned long error)
{
    // The system message is fetched for the same error number before the text is built.
    Show(GetProcAddressErrorText(error, StringT<>(Platform::SystemErrorMessage(error).c_str())), MB_OK);
}

}  // namespace TQ::WGL
