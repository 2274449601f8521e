/*
 * Builds the Unix side of PixelPainter: an OpenGL renderer with FreeType text, drawing into a
 * headless context of the requested size, and hosted by fake window services whose root window
 * draws through it. When UseHeadlessGL is false, no renderer or context is made and Available
 * reports false. Paint must come before Pixel, since it fills the read-back buffer that Pixel
 * reads.
 */
#include "TQFramework/Renderer/FontRenderer/FreetypeFontRenderer.h"
#include "TQFramework/Renderer/OpenGL/GLRenderer.h"
#include "tests/TQFramework/Controls/PixelPainter.h"
#include "tests/support/FontconfigRelease.h"
#include "tests/support/HeadlessGL.h"

namespace TQTest {

// Width and height are kept for Paint's full-window region and for the read-back size.
struct PixelPainter::Surface {
    TQ::RCPtr<TQ::LGLRenderer> renderer;
    TQ::RCPtr<TQ::LRenderContextInfo> context;
    std::unique_ptr<ReadBack> pixels;
    long width = 0;
    long height = 0;
};

PixelPainter::PixelPainter(long width, long height) : mSurface(std::make_unique<Surface>())
{
    mSurface->width = width;
    mSurface->height = height;
    // Without headless GL the renderer stays null and the context unset.
    if (UseHeadlessGL()) {
        // Text through FreeType with the OpenGL glyph cache, as the program draws it.
        TQ::RCPtr<TQ::LGlyphProcessor> const glyphs = TQ::LGlyphProcessor::CreateGL();
        mSurface->renderer = TQ::LGLRenderer::Create(TQ::LFreetypeFontRenderer::Create(glyphs, glyphs), nullptr);
        mSurface->renderer->InitRenderContextInfo(TQ::RectT<long>(0, 0, width, height), nullptr, true,
                                                  mSurface->context);
    }
    mHost = std::make_unique<FakeWindowServices>(TQ::RectT<long>(0, 0, width, height),
                                                 TQ::RCPtr<TQ::LRenderer>(mSurface->renderer));
    mHost->windowHandle = 0;
}

PixelPainter::~PixelPainter()
{
    // Drops the host, and with it the root window, before the surface that holds the renderer.
    mHost.reset();
}

bool PixelPainter::Available() const
{
    return !!mSurface->context;
}

void PixelPainter::Paint(std::string const& pictureName)
{
    TQ::CRgnLight dirty;
    GetRootWindow()->GetAndClearDirtyRegion(dirty);
    // The root window's dirty region is cleared and replaced by the whole window, so each paint
    // redraws everything.
    dirty.AddRect(TQ::RectT<long>(0, 0, mSurface->width, mSurface->height));
    mSurface->renderer->RenderStart(mSurface->context);
    GetRootWindow()->Draw(dirty);
    // Pixels are read after Draw and before RenderFinish, and the new buffer replaces the last
    // paint's.
    mSurface->pixels = std::make_unique<ReadBack>(mSurface->width, mSurface->height);
    mSurface->renderer->RenderFinish(mSurface->context);
    mSurface->pixels->SavePNG(pictureName);
}

std::uint32_t PixelPainter::Pixel(long x, long y) const
{
    RGBA const pixel = mSurface->pixels->At(x, y);
    // Alpha is dropped; for example, r 0x12, g 0x34 and b 0x56 give 0x123456.
    return static_cast<std::uint32_t>(pixel.r) << 16 | static_cast<std::uint32_t>(pixel.g) << 8 | pixel.b;
}

}  // namespace TQTest
