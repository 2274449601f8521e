/*
 * Backs PixelPainter with the GDI+ renderer at 96 DPI. The constructor asks the renderer for an
 * offscreen render context of the given size and hands the renderer to a fake window host. Paint
 * redraws the root window into that context's back surface and saves it as a PNG, and Pixel reads
 * from the same surface. Paint and Pixel dereference the context, so callers check Available
 * first.
 */
#include "TQFramework/Renderer/GDIPlus/GDIRenderer.h"
#include "tests/TQFramework/Controls/PixelPainter.h"
#include "tests/TQFramework/Renderer/GDIPlus/GDIRenderingTest.h"

namespace TQTest {

struct PixelPainter::Surface {
    TQ::RCPtr<TQ::LGDIRenderer> renderer = TQ::LGDIRenderer::Create(96);
    TQ::RCPtr<TQ::LGDIRenderContextInfo> context;
    long width = 0;
    long height = 0;
};

PixelPainter::PixelPainter(long width, long height) : mSurface(std::make_unique<Surface>())
{
    mSurface->width = width;
    mSurface->height = height;
    TQ::RCPtr<TQ::LRenderContextInfo> made;
    // The empty made pointer receives the context; if none is made, context stays null and
    // Available answers false.
    mSurface->renderer->InitRenderContextInfo(TQ::RectT<long>(0, 0, width, height), nullptr, true, made);
    mSurface->context = TQ::RCPtr<TQ::LGDIRenderContextInfo>::Downcast(made);
    mHost = std::make_unique<FakeWindowServices>(TQ::RectT<long>(0, 0, width, height),
                                                 TQ::RCPtr<TQ::LRenderer>(mSurface->renderer));
    mHost->windowHandle = 0;
}

PixelPainter::~PixelPainter()
{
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
    // The whole surface is added to whatever was dirty, so every Paint redraws all of it and not
    // just what changed since the last one.
    dirty.AddRect(TQ::RectT<long>(0, 0, mSurface->width, mSurface->height));
    TQ::RCPtr<TQ::LRenderContextInfo> const context(mSurface->context.Get());
    mSurface->renderer->RenderStart(context);
    GetRootWindow()->Draw(dirty);
    mSurface->renderer->RenderFinish(context);
    SavePNG(mSurface->context->GetBackSurface()->GetBitmap(), pictureName);
}

std::uint32_t PixelPainter::Pixel(long x, long y) const
{
    // The mask keeps the low 24 bits, so tests compare colours without the pixel's top byte.
    return BackPixel(*mSurface->context, static_cast<int>(x), static_cast<int>(y)) & 0x00FFFFFFu;
}

}  // namespace TQTest
