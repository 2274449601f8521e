// The splash window of a long start-up: a borderless pop-up in the middle of the work area
// that shows an image and, once progress is given, a progress bar along its bottom edge.
//
// It runs on a thread of its own, so that it keeps painting while the user-interface thread
// loads. The object lives on the user-interface thread and talks to the splash thread only
// through posted thread messages and the start event. The image is cloned before the thread
// starts and only read by it; it is freed when both the object and the thread are done with
// it, so a thread that does not end within the destructor's wait keeps drawing from a live
// image.
//
// GDI+ must be started before SetImage. Show waits at most 5000 ms for the window, the
// destructor at most 1000 ms for the thread's end.
#pragma once

#include <memory>
#include <windows.h>

#include "TQFramework/Utilities/Graphics/Bitmap.h"

namespace TQ {

class CSplashWnd {
public:
    // The step period of the automatic progress.
    static constexpr unsigned kAutoProgressStepMilliseconds = 250;

    // `stepMilliseconds` lets tests run the automatic progress on a shorter period.
    explicit CSplashWnd(unsigned stepMilliseconds = kAutoProgressStepMilliseconds);
    ~CSplashWnd();
    CSplashWnd(CSplashWnd const&) = delete;
    CSplashWnd& operator=(CSplashWnd const&) = delete;

    // Keeps a copy of the bitmap's GDI+ image (its root's); only the first call counts.
    void SetImage(ConstRCPtr<LBitmap> const& bitmap);
    // Starts the splash thread, which shows the window without activating it; only the first
    // call counts. Without an image no window comes and Show reports the failed start to the
    // debugger output after its wait.
    void Show();
    // Sets the bar to the position (0 to 100) and ends the automatic progress.
    void SetProgress(unsigned long position);
    // Sets the bar to `from`, then advances it by (to - from) / (seconds * 4) every step
    // period, seconds * 4 times.
    void SetAutoProgress(unsigned long from, unsigned long to, unsigned long seconds);

    // The splash window once Show succeeded, else null. It belongs to the splash thread.
    HWND GetWindowHandle() const;

    struct SharedState;

private:
    static unsigned __stdcall SplashThreadProc(void* state);
    static LRESULT CALLBACK SplashWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HANDLE mThread = nullptr;
    unsigned mThreadId = 0;
    std::shared_ptr<SharedState> mState;
};

}  // namespace TQ
