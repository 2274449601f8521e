// A measurement renderer that forwards to a font renderer, as the OpenGL renderer does, so
// that fonts measure their ascent and descent through FreeType in tests without a renderer.
#pragma once

#include "TQFramework/Renderer/FontRenderer/FontRenderer.h"
#include "TQFramework/Renderer/MeasurementRenderer.h"

namespace TQTest {

class FontRendererMeasurer : public TQ::LMeasurementRenderer {
public:
    explicit FontRendererMeasurer(TQ::RCPtr<TQ::LFontRenderer> const& fontRenderer) : mFontRenderer(fontRenderer) {}

    TQ::TQResult GetFontHeight(TQ::ConstRCPtr<TQ::LFont> const& font, int& height, int& ascent,
                               int& descent) const override
    {
        return mFontRenderer->GetFontHeight(font, height, ascent, descent);
    }
    TQ::RectT<float> GetTextBoundingBox(TQ::StringT<> const& text, TQ::ConstRCPtr<TQ::LFont> const& font) const override
    {
        return mFontRenderer->GetTextBoundingBox(text, font);
    }

private:
    TQ::RCPtr<TQ::LFontRenderer> mFontRenderer;
};

}  // namespace TQTest
