// Text from the glyph cache: 12 lines of 40 cached glyphs drawn through the FreeType font
// renderer and the OpenGL glyph processor, against the floor of the same quads (same sizes and
// places) from one texture, bound once and issued in one glBegin/glEnd. Goal: at most 2 x the
// floor. Runs headless (EGL surfaceless, llvmpipe on the calling thread); glFinish per frame.
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "bench/BenchmarkTiming.h"
#include "TQFramework/Renderer/Font.h"
#include "TQFramework/Renderer/FontRenderer/FreetypeFontRenderer.h"
#include "TQFramework/Renderer/OpenGL/GLGlyphRenderer.h"
#include "tests/TQFramework/Renderer/FontRenderer/RecordingGlyphProcessor.h"
#include "tests/support/FontRendererMeasurer.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/RenderingTestApplication.h"

namespace {

using TQ::GLRect;
using TQ::LGlyphProcessor;
using TQ::RCPtr;

// The offscreen context is made at this size, and the pixel drawing state is set to it, so glyph
// and quad coordinates are in pixels of one 432 x 295 frame.
constexpr long kWidth = 432;
constexpr long kHeight = 295;
constexpr int kLines = 12;
constexpr int kGlyphsPerLine = 40;
// Both frames use this one step: TextFrame translates line n down by n * 20, and CollectQuads adds
// the same n * 20 to each quad, so the floor's quads fall where the text is drawn.
constexpr float kLineHeight = 20;

// Built once, as a static, and shared by every run of the benchmark; `ready` turns true only after
// the context, fonts, quads and floor texture all exist.
struct TextScene {
    TQTest::RenderingTestApplication app;
    RCPtr<TQ::LGLRenderContextInfo> context;
    RCPtr<TQ::LGLGlyphRenderer> glyphs;
    RCPtr<TQ::LFreetypeFontRenderer> fonts;
    RCPtr<TQ::LFont> font;
    std::vector<TQ::StringT<>> lines;
    std::vector<GLRect> quads;  // the glyphs' destinations, for the floor
    RCPtr<TQ::LGLTexture> floorTexture;
    bool ready = false;

    TextScene()
    {
        // With no offscreen context the constructor stops here, `ready` stays false, and the
        // benchmark skips instead of drawing.
        context = TQTest::MakeOffscreenContext(kWidth, kHeight);
        if (!context)
            return;
        glyphs = TQ::LGLGlyphRenderer::Create();
        fonts = TQ::LFreetypeFontRenderer::Create(glyphs, glyphs);
        app.measurementRenderer = new TQTest::FontRendererMeasurer(fonts);
        font = TQ::LFont::Create("DejaVu Sans", 11, 0);
        std::string const glyphSet = "Firmware Update 0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz";
        for (int line = 0; line < kLines; ++line)
            lines.emplace_back(glyphSet.substr(static_cast<std::size_t>(line * 3), kGlyphsPerLine).c_str());
        // Neither frame sets up its own drawing state, so this one call serves the quad collection
        // and both timed frames.
        TQTest::UsePixelDrawingState(kWidth, kHeight);
        CollectQuads();
        MakeFloorTexture();
        ready = true;
    }


    // Where the glyph processor puts each glyph: its box at the pen, the baseline |ascent| down.
    void CollectQuads()
    {
        // The recorder gives positions relative to the pen at the baseline; subtracting the ascent
        // moves each box to where the drawn glyph's top sits, as the recorder pass runs at pen (0,
        // 0).
        float const ascent = static_cast<float>(font->GetAscent());
        for (int line = 0; line < kLines; ++line) {
            RCPtr<RecordingGlyphProcessor> const recorder =
                RecordingGlyphProcessor::Create(LGlyphProcessor::NEED_GLYPH_INDEX | LGlyphProcessor::NEED_BOUNDS);
            // Glyphs are only recorded here, not drawn, so building the floor does not fill the
            // glyph cache that the timed text frames use.
            fonts->ProcessTextGlyphsWith(lines[static_cast<std::size_t>(line)], font, recorder, 0, 0, 3);
            for (LGlyphProcessor::SGlyph const& glyph : recorder->glyphs) {
                GLRect quad;
                quad.left = glyph.x + glyph.metrics.left;
                quad.right = glyph.x + glyph.metrics.right;
                quad.top = glyph.metrics.top - ascent + static_cast<float>(line) * kLineHeight;
                quad.bottom = glyph.metrics.bottom - ascent + static_cast<float>(line) * kLineHeight;
                quads.push_back(quad);
            }
        }
    }

    void MakeFloorTexture()
    {
        // One 512 x 16 alpha texture of constant coverage stands in for the atlas: a glyph box 7
        // wide and 12 high samples s up to 7/512 and t up to 12/16 = 0.75 of it.
        std::vector<unsigned char> coverage(512 * 16, 200);
        TQ::CGLTexBuffer buffer;
        buffer.Load(coverage.data(), 512, 1, 512, 16, GL_ALPHA, GL_UNSIGNED_BYTE);
        floorTexture = TQ::LGLTexture::Create();
        floorTexture->Load(buffer, GL_ALPHA, TQ::LGLTexture::kNearestFilter, 1.0f);
    }

    void TextFrame()
    {
        // Each line is pushed and popped so the translations do not add up, and glFinish makes the
        // timed span include llvmpipe's drawing, not just the queued calls.
        glClear(GL_COLOR_BUFFER_BIT);
        for (int line = 0; line < kLines; ++line) {
            glPushMatrix();
            glTranslatef(0, static_cast<float>(line) * kLineHeight, 0);
            TQ::RectT<float> bounds;
            fonts->RenderText(lines[static_cast<std::size_t>(line)], font, 0, 0, bounds,
                              LGlyphProcessor::FLAGS_DRAW_TEXT);
            glPopMatrix();
        }
        glFinish();
    }

    // All quads share one bound texture and one glBegin/glEnd, the least GL work that puts the
    // same boxes on screen.
    void FloorFrame()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, floorTexture->GetTextureName());
        glBegin(GL_QUADS);
        for (GLRect const& quad : quads) {
            float const s1 = (quad.right - quad.left) / 512, t1 = (quad.bottom - quad.top) / 16;
            glTexCoord2f(0, 0);
            glVertex2f(quad.left, quad.top);
            glTexCoord2f(0, t1);
            glVertex2f(quad.left, quad.bottom);
            glTexCoord2f(s1, t1);
            glVertex2f(quad.right, quad.bottom);
            glTexCoord2f(s1, 0);
            glVertex2f(quad.right, quad.top);
        }
        glEnd();
        glDisable(GL_TEXTURE_2D);
        glFinish();
    }
};

// Both in turn within each iteration, so machine load affects them alike.
void BM_CachedTextRatioToBareQuads(benchmark::State& state)
{
    // Static so the context and glyph cache survive from one run to the next.
    static TextScene scene;
    if (!scene.ready) {
        state.SkipWithError("no headless OpenGL");
        return;
    }
    // This untimed frame loads every glyph, so the load count taken next is what a warm cache must
    // keep.
    scene.TextFrame();  // fills the glyph cache and uploads the atlas
    unsigned long const loads = scene.fonts->GetGlyphLoadCount();
    constexpr int kFrames = 5;
    double text = 0, floor = 0;
    for (auto _ : state) {
        text += TQBench::SecondsOf([&] { scene.TextFrame(); }, kFrames);
        floor += TQBench::SecondsOf([&] { scene.FloorFrame(); }, kFrames);
    }
    // Any new load during timing means text frames paid for glyph loading, so the run is marked as
    // an error rather than reported as a cache figure.
    if (scene.fonts->GetGlyphLoadCount() != loads)
        state.SkipWithError("glyphs were loaded again: the cache did not hold");
    // Each iteration times five frames of each kind, so 10 iterations give 50 frames for the
    // per-frame figures.
    double const frames = static_cast<double>(state.iterations() * kFrames);
    state.counters["glyphs"] = static_cast<double>(scene.quads.size());
    state.counters["text_us_per_frame"] = text / frames * 1e6;
    state.counters["quads_us_per_frame"] = floor / frames * 1e6;
    state.counters["ratio_to_quads"] = text / floor;
}
BENCHMARK(BM_CachedTextRatioToBareQuads)->Unit(benchmark::kMillisecond);

}  // namespace
