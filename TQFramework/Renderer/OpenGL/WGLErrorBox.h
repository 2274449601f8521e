// The OpenGL error boxes of the Windows build: a framework text naming the failed WGL step,
// followed directly by the advice to update the video driver, under the caption
// "GL_ERROR_CAPTION". The box goes through a seam that tests replace, since a real message box
// waits for the user. User-interface thread only.
#pragma once

#include <functional>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ::WGL {

// Shows a box: text, caption and the MessageBoxW type.
using ErrorBox = std::function<void(StringT<> const& text, StringT<> const& caption, unsigned type)>;

// Replaces how boxes are shown; an empty function restores MessageBoxW without an owner.
void SetErrorBox(ErrorBox box);

// The box for a failed step: the step's framework text (by id) and the driver advice, with an
// exclamation icon.
void ShowStepErrorBox(char const* messageId);

// The text shown when wglGetExtensionsStringARB cannot be found: the framework text with the
// error number for its "%d" and the system's message for its "%s", then the driver advice, cut
// to 179 characters as the fixed buffer it was made for.
StringT<> GetProcAddressErrorText(unsigned long error, StringT<> const& systemMessage);

// That box (plain, no icon) for the error number, with the system's message for it.
void ShowGetProcAddressErrorBox(unsigned long error);

}  // namespace TQ::WGL
