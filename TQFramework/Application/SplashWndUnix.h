// The splash window of the Linux build: it has none. The shell still creates, drives and
// deletes the object as the Windows shell does its own, so every operation is here and does
// nothing.
#pragma once

#include "TQFramework/Utilities/Graphics/Bitmap.h"

namespace TQ {

class CSplashWnd {
public:
    CSplashWnd() = default;
    ~CSplashWnd() = default;
    CSplashWnd(CSplashWnd const&) = delete;
    CSplashWnd& operator=(CSplashWnd const&) = delete;

    void SetImage(ConstRCPtr<LBitmap> const&) {}
    void Show() {}
    void SetProgress(unsigned long) {}
    void SetAutoProgress(unsigned long, unsigned long, unsigned long) {}
};

}  // namespace TQ
