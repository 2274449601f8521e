// Shared pieces of the GDI+ renderer's tests: GDI+ started once, a test application with a
// settable clock, offscreen contexts whose back surface is read pixel by pixel, and PNGs of
// what a test drew (written when TQ_TEST_PNG_DIR names a folder).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "TQFramework/Renderer/GDIPlus/GDIRenderer.h"
#include "tests/support/GdiplusEnvironmentWin.h"
#include "tests/support/RenderingTestApplication.h"

namespace TQTest {

// Back-surface pixels as 0xAARRGGBB.
constexpr std::uint32_t kClear = 0x00000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// The pixel at (x, y) of the context's back surface as 0xAARRGGBB; 0 outside it.
inline std::uint32_t BackPixel(TQ::LGDIRenderContextInfo const& context, int x, int y)
{
    Gdiplus::ARGB argb = 0;
    Gdiplus::DllExports::GdipBitmapGetPixel(context.GetBackSurface()->GetBitmap(), x, y, &argb);
    return argb;
}

// Writes the image as <TQ_TEST_PNG_DIR>/<name>.png when that variable is set.
inline void SavePNG(Gdiplus::GpImage* image, std::string const& name)
{
    char const* const folder = std::getenv("TQ_TEST_PNG_DIR");
    if (!folder || !image)
        return;
    CLSID const pngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    std::string const path = std::string(folder) + "\\" + name + ".png";
    std::wstring const widePath(path.begin(), path.end());
    Gdiplus::DllExports::GdipSaveImageToFile(image, widePath.c_str(), &pngEncoder, nullptr);
}

// A GDI+ renderer drawing into an offscreen context of the size, with a test application.
class GDIRendererFixture : public ::testing::Test {
protected:
    GDIRendererFixture(long width = 40, long height = 40)
        : app(new RenderingTestApplication()), renderer(TQ::LGDIRenderer::Create(96)), viewport(0, 0, width, height)
    {
        TQ::RCPtr<TQ::LRenderContextInfo> made;
        renderer->InitRenderContextInfo(viewport, nullptr, true, made);
        context = TQ::RCPtr<TQ::LGDIRenderContextInfo>::Downcast(made);
    }

    // Starts a frame on a back surface cleared to transparent black.
    void Start()
    {
        renderer->RenderStart(context);
        Gdiplus::DllExports::GdipGraphicsClear(context->GetGraphics(), 0);
    }
    void Finish(std::string const& pngName = std::string())
    {
        renderer->RenderFinish(context);
        if (!pngName.empty())
            SavePNG(context->GetBackSurface()->GetBitmap(), pngName);
    }
    std::uint32_t Pixel(int x, int y) const { return BackPixel(*context, x, y); }

    TQ::RCPtr<RenderingTestApplication> app;
    TQ::RCPtr<TQ::LGDIRenderer> renderer;
    TQ::RectT<long> viewport;
    TQ::RCPtr<TQ::LGDIRenderContextInfo> context;
};

}  // namespace TQTest
