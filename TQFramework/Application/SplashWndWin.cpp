// windows.h comes before the other Windows headers.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <commctrl.h>
#include <process.h>
// clang-format on

#include "TQFramework/Application/SplashWndWin.h"

#include <algorithm>
#include <atomic>
#include <string>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace TQ {

namespace {
// Thread messages to the splash thread.
constexpr UINT kSetProgress = WM_USER + 2;   // wParam: position 0 to 100
// From goes in the low word and to in the high word (MAKEWPARAM and LOWORD/HIWORD), so each must
// fit in 16 bits.
constexpr UINT kAutoProgress = WM_USER + 4;  // wParam: start and end position; lParam: seconds
constexpr UINT_PTR kStepTimer = 10;
// The number of steps is seconds times this. The period between steps is stepMilliseconds, so only
// the default of 250 ms makes one second of steps last one second.
constexpr int kStepsPerSecond = 4;

constexpr wchar_t kClassName[] = L"SplashWnd";
constexpr int kBarInset = 4;
constexpr int kBarBottomOffset = 20;
constexpr int kBarHeight = 16;
constexpr WORD kApplicationIcon = 32512;
constexpr WORD kAppStartingCursor = 32650;
}  // namespace

// What the object and the splash thread share; it dies with the last of the two.
struct CSplashWnd::SharedState {
    explicit SharedState(unsigned stepMs) : stepMilliseconds(stepMs) {}
    // Runs when the last holder, either the object or the splash thread, drops its share. It frees
    // the cloned image and the event.
    ~SharedState()
    {
        if (image)
            GdipDisposeImage(image);
        if (startEvent)
            CloseHandle(startEvent);
    }

    unsigned const stepMilliseconds;
    GpImage* image = nullptr;
    // An auto-reset event that the splash thread sets once its window is shown and its queue
    // exists.
    HANDLE startEvent = nullptr;
    std::wstring title;
    // Atomic because the splash thread writes it while the user-interface thread reads it in
    // GetWindowHandle.
    std::atomic<HWND> window{nullptr};
    // The splash thread's alone.
    HWND progressBar = nullptr;
    // The timer steps still to come; when it reaches 0, the timer is stopped.
    int ticksLeft = 0;
};

namespace {
using SharedState = CSplashWnd::SharedState;

bool RegisterSplashClass(HINSTANCE module, WNDPROC procedure)
{
    WNDCLASSW windowClass = {};
    windowClass.style = CS_VREDRAW | CS_HREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = module;
    windowClass.hIcon = LoadIconW(module, MAKEINTRESOURCEW(kApplicationIcon));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(kAppStartingCursor));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    // A class that is already registered counts as success, so a later splash thread in the same
    // process can start as well.
    return RegisterClassW(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The image's size, centred in the work area.
RECT SplashRect(GpImage* image)
{
    UINT width = 0, height = 0;
    GdipGetImageWidth(image, &width);
    GdipGetImageHeight(image, &height);
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // For example, a work area from 0 to 1920 and an image 600 wide give x = (0 + 1920 - 600) / 2
    // = 660.
    int const x = (work.left + work.right - static_cast<int>(width)) / 2;
    int const y = (work.top + work.bottom - static_cast<int>(height)) / 2;
    return RECT{x, y, x + static_cast<int>(width), y + static_cast<int>(height)};
}

void StartAutoProgress(SharedState& state, HWND window, WPARAM range, LPARAM seconds)
{
    int const from = LOWORD(range), to = HIWORD(range);
    int const ticks = static_cast<int>(seconds) * kStepsPerSecond;
    // Sending kSetProgress to its own window creates the bar through ShowProgress before
    // PBM_SETSTEP is sent to it.
    SendMessageW(window, kSetProgress, static_cast<WPARAM>(from), 0);
    // For example, from 20 to 80 over 3 seconds gives 12 ticks and a step of 60 / 12 = 5.
    // SetAutoProgress makes seconds at least 1, so ticks is never 0.
    SendMessageW(state.progressBar, PBM_SETSTEP, static_cast<WPARAM>((to - from) / ticks), 0);
    state.ticksLeft = ticks;
    SetTimer(window, kStepTimer, state.stepMilliseconds, nullptr);
}

void StepAutoProgress(SharedState& state, HWND window)
{
    SendMessageW(state.progressBar, PBM_STEPIT, 0, 0);
    if (--state.ticksLeft < 1) {
        state.ticksLeft = 0;
        KillTimer(window, kStepTimer);
    }
}

void ShowProgress(SharedState& state, HWND window, WPARAM position)
{
    if (!IsWindow(state.progressBar)) {
        RECT client = {};
        GetClientRect(window, &client);
        // The bar runs along the bottom: 4 px in from each side, its top 20 px above the client
        // bottom, 16 px high.
        state.progressBar = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, kBarInset,
                                            client.bottom - kBarBottomOffset, client.right - 2 * kBarInset, kBarHeight,
                                            window, nullptr, GetModuleHandleW(nullptr), nullptr);
        // The range is 0 to 100, the range of positions that SetProgress passes on.
        SendMessageW(state.progressBar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    }
    SendMessageW(state.progressBar, PBM_SETPOS, position, 0);
}
}  // namespace

// The state exists from construction, so SetImage can store its clone before any thread starts.
CSplashWnd::CSplashWnd(unsigned stepMilliseconds) : mState(std::make_shared<SharedState>(stepMilliseconds))
{}

CSplashWnd::~CSplashWnd()
{
    if (!mThread)
        return;
    // WM_QUIT makes the splash thread's GetMessageW return 0, and the thread then destroys its
    // window on its own thread.
    PostThreadMessageW(mThreadId, WM_QUIT, 0, 0);
    WaitForSingleObject(mThread, 1000);
    // The handle is closed whether or not the wait ended in time; the thread keeps its own share
    // of the state.
    CloseHandle(mThread);
    // A thread still running keeps the shared state, and with it the image it draws.
}

void CSplashWnd::SetImage(ConstRCPtr<LBitmap> const& bitmap)
{
    // Once the thread runs it reads the image, so the image is fixed before.
    if (mState->image || mThread || !bitmap)
        return;
    // A bitmap without a native image leaves no image, and Show then starts a thread that ends at
    // once.
    if (auto* const native = static_cast<GpImage*>(bitmap->GetNativeBitmap()))
        GdipCloneImage(native, &mState->image);
}

void CSplashWnd::Show()
{
    if (mThread)
        return;
    mState->startEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // _beginthreadex passes only a void*, so a heap-held copy of the shared pointer carries the
    // thread's share. The thread deletes it, or this function deletes it if the thread fails to
    // start.
    auto* const threadsShare = new std::shared_ptr<SharedState>(mState);
    mThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &SplashThreadProc, threadsShare, 0, &mThreadId));
    if (!mThread) {
        delete threadsShare;
        OutputDebugStringW(L"Error starting SplashThread\n");
        return;
    }
    // A thread that ends without its window ends the wait as well.
    HANDLE const waitFor[] = {mState->startEvent, mThread};
    // Only the event, index 0, counts as a start; a thread that ended or the 5000 ms timeout is
    // reported.
    if (WaitForMultipleObjects(2, waitFor, FALSE, 5000) != WAIT_OBJECT_0)
        OutputDebugStringW(L"Error starting SplashThread\n");
}

void CSplashWnd::SetProgress(unsigned long position)
{
    PostThreadMessageW(mThreadId, kSetProgress, position, 0);
}

void CSplashWnd::SetAutoProgress(unsigned long from, unsigned long to, unsigned long seconds)
{
    // The message is posted to the splash thread's queue and handled there, in the order of the
    // other posted messages.
    PostThreadMessageW(mThreadId, kAutoProgress, MAKEWPARAM(from, to), static_cast<LPARAM>(std::max(seconds, 1UL)));
}

HWND CSplashWnd::GetWindowHandle() const
{
    return mState->window.load();
}

unsigned __stdcall CSplashWnd::SplashThreadProc(void* share)
{
    // The share is copied out before the holder is deleted, so this thread owns its reference from
    // here on.
    std::shared_ptr<SharedState> const state = *static_cast<std::shared_ptr<SharedState>*>(share);
    delete static_cast<std::shared_ptr<SharedState>*>(share);
    // It returns without setting the event, so Show's wait ends on the thread handle instead.
    if (!state->image)
        return 0;
    HINSTANCE const module = GetModuleHandleW(nullptr);
    if (!RegisterSplashClass(module, &SplashWndProc)) {
        OutputDebugStringW(L"Unable to register class SplashWnd\n");
        return 0;
    }
    // The bar's window class comes with the common controls.
    INITCOMMONCONTROLSEX const controls = {sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);

    RECT const rect = SplashRect(state->image);
    // Without a title, the tool-window style is used.
    HWND const window = CreateWindowExW(state->title.empty() ? WS_EX_TOOLWINDOW : 0, kClassName, state->title.c_str(),
                                        WS_POPUP | WS_CLIPCHILDREN, rect.left, rect.top, rect.right - rect.left,
                                        rect.bottom - rect.top, nullptr, nullptr, module, nullptr);
    if (!window) {
        OutputDebugStringW(L"Unable to create SplashWnd\n");
        return 0;
    }
    // The window procedure finds the state here. Messages sent before this line find no state and
    // go to DefWindowProcW.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.get()));
    ShowWindow(window, SW_SHOWNOACTIVATE);
    MSG message;
    // Thread messages posted before the queue exists are lost, so the queue is created before Show
    // is released.
    PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // the thread's queue exists from here
    // Published before the event, so GetWindowHandle right after a successful Show gives the
    // window.
    state->window = window;
    SetEvent(state->startEvent);

    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Posted thread messages carry no window handle, so they are told apart from window
        // messages by a null hwnd.
        if (message.hwnd == nullptr && message.message == kAutoProgress) {
            StartAutoProgress(*state, window, message.wParam, message.lParam);
        } else if (message.hwnd == window && message.message == WM_TIMER && message.wParam == kStepTimer) {
            StepAutoProgress(*state, window);
        } else if (message.hwnd == nullptr && message.message == kSetProgress) {
            // A position set explicitly ends the automatic progress before the bar is moved.
            KillTimer(window, kStepTimer);
            SendMessageW(window, kSetProgress, message.wParam, message.lParam);
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DestroyWindow(window);
    return 0;
}

LRESULT CALLBACK CSplashWnd::SplashWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* const state = reinterpret_cast<SharedState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!state)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        // The image is drawn at its own size from the client's top-left corner, which matches the
        // window size set by SplashRect.
        if (state->image) {
            GpGraphics* graphics = nullptr;
            if (GdipCreateFromHWND(window, &graphics) == Ok) {
                UINT width = 0, height = 0;
                GdipGetImageWidth(state->image, &width);
                GdipGetImageHeight(state->image, &height);
                GdipDrawImageRectI(graphics, state->image, 0, 0, static_cast<INT>(width), static_cast<INT>(height));
                GdipDeleteGraphics(graphics);
            }
        }
        // ValidateRect marks the window painted, so WM_PAINT does not come again for the same
        // area.
        ValidateRect(window, nullptr);
        return 0;
    // Sent by the message loop and by StartAutoProgress, always on the splash thread.
    case kSetProgress: ShowProgress(*state, window, wParam); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace TQ
