// A plain visible window for the renderer's window tests (an X server is needed): black, its
// own device context like the framework's windows, pixels read back from that context.
#pragma once

#include "TQFramework/Renderer/GDIPlus/GDIPlusAPI.h"

namespace TQTest {

class TestWindow {
public:
    TestWindow(int width, int height)
    {
        WNDCLASSW windowClass = {};
        windowClass.style = CS_OWNDC;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        windowClass.lpszClassName = L"TQRendererTestWindow";
        RegisterClassW(&windowClass);
        mWindow = CreateWindowExW(0, windowClass.lpszClassName, L"Renderer test", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                  height, nullptr, nullptr, windowClass.hInstance, nullptr);
        PumpMessages();
    }
    ~TestWindow()
    {
        if (mWindow)
            DestroyWindow(mWindow);
        PumpMessages();
    }
    TestWindow(TestWindow const&) = delete;
    TestWindow& operator=(TestWindow const&) = delete;

    HWND Get() const { return mWindow; }

    // 0x00RRGGBB of the window's pixel.
    unsigned Pixel(int x, int y) const
    {
        COLORREF const color = GetPixel(GetDC(mWindow), x, y);
        return GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
    }

    static void PumpMessages()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

private:
    HWND mWindow = nullptr;
};

}  // namespace TQTest
