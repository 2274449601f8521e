// A FreeType font renderer drawing through the in-memory glyph processor, with an application
// whose measurement renderer is that font renderer (fonts measure their ascent through it),
// and FreeType's own view of a font for comparison.
#pragma once

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "FaceOpening.h"
#include "TQFramework/Renderer/Font.h"
#include "TQFramework/Renderer/FontRenderer/FreetypeFontRenderer.h"
#include "tests/TQFramework/Utilities/Graphics/TestPNG.h"
#include "tests/support/BitmapGlyphProcessor.h"
#include "tests/support/FontRendererMeasurer.h"
#include "tests/support/RenderingTestApplication.h"

// A face opened at a font's size through the face requester, outside the renderer's cache.
class OracleFace {
public:
    explicit OracleFace(TQ::ConstRCPtr<TQ::LFont> const& font)
    {
        if (FT_Init_FreeType(&mLibrary) != 0)
            return;
        if (TQ::sFaceRequesterCallback(TQ::ToFTCFaceID(TQ::GetFaceID(font)), mLibrary, nullptr, &mFace) != 0)
            mFace = nullptr;
        else
            FT_Set_Char_Size(mFace, 0, static_cast<FT_F26Dot6>(font->GetSize() * 64), 96, 96);
    }
    ~OracleFace()
    {
        if (mFace)
            FT_Done_Face(mFace);
        if (mLibrary)
            FT_Done_FreeType(mLibrary);
    }
    FT_Face operator->() const { return mFace; }
    FT_Face Get() const { return mFace; }

    // The glyph's hinted advance in whole pixels.
    long Advance(std::uint32_t code) const
    {
        FT_Load_Glyph(mFace, FT_Get_Char_Index(mFace, code), FT_LOAD_TARGET_LIGHT);
        return mFace->glyph->advance.x / 64;
    }

private:
    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
};

class TextTest : public ::testing::Test {
protected:
    static constexpr char const* kFamily = "DejaVu Sans";

    TextTest()
        : canvas(TQTest::BitmapGlyphProcessor::Create(480, 160, 8, 8)),
          renderer(TQ::LFreetypeFontRenderer::Create(canvas, canvas)),
          app(TQ::RCPtr<TQTest::FontRendererMeasurer>(new TQTest::FontRendererMeasurer(renderer)))
    {}

    // Draws the text at the canvas's origin, as the OpenGL renderer does.
    void Draw(TQ::StringT<> const& text, TQ::ConstRCPtr<TQ::LFont> const& font)
    {
        TQ::RectT<float> bounds;
        renderer->RenderText(text, font, 0, 0, bounds, TQ::LGlyphProcessor::FLAGS_DRAW_TEXT);
    }

    // Writes the canvas as a grey PNG into $TQ_TEST_PICTURES, when set, to look at.
    void SaveCanvas(std::string const& name) const
    {
        char const* const folder = std::getenv("TQ_TEST_PICTURES");
        if (!folder)
            return;
        TestPNG png;
        png.width = static_cast<std::uint32_t>(canvas->Width());
        png.height = static_cast<std::uint32_t>(canvas->Height());
        png.colorType = TestPNG::GREY;
        png.samples.assign(canvas->Canvas().begin(), canvas->Canvas().end());
        std::vector<std::uint8_t> const bytes = png.Encode();
        std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
            .write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    TQ::RCPtr<TQTest::BitmapGlyphProcessor> canvas;
    TQ::RCPtr<TQ::LFreetypeFontRenderer> renderer;
    TQTest::RenderingTestApplication app;
};
