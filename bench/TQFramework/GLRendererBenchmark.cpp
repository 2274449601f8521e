// A full repaint of an offscreen scene like the updater's screen (432 x 295: a background
// bitmap, 30 sub-bitmaps of one 512 x 512 sheet, 10 fills, 4 cached polygons; glFinish per
// frame) through the OpenGL renderer, against the same quads issued as bare immediate-mode GL
// with each texture bound once. Goal: renderer at most 1.5 x bare. And filling polygons with
// the display-list cache on against off: goal at most 0.5 x. And the same repaint with 12 lines
// of 40 glyphs (DejaVu Sans 11 pt, FreeType through the OpenGL glyph processor) drawn over it:
// goal a median of at most 2 ms per frame.
// Runs headless (EGL surfaceless, llvmpipe on the calling thread).
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "bench/BenchmarkTiming.h"
#include "TQFramework/Renderer/Font.h"
#include "TQFramework/Renderer/FontRenderer/FreetypeFontRenderer.h"
#include "TQFramework/Renderer/OpenGL/GLRenderer.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/RenderingTestApplication.h"

namespace {

using TQ::ColorF;
using TQ::ConstRCPtr;
using TQ::LBitmap;
using TQ::PointT;
using TQ::PolylineT;
using TQ::RCPtr;
using TQ::RectT;
using TQ::SizeT;

constexpr long kWidth = 432;
constexpr long kHeight = 295;
constexpr int kTextLines = 12;
constexpr int kGlyphsPerLine = 40;

// A star of the given number of points: concave, so the tessellator has real work.
PolylineT<float> Star(float cx, float cy, float outer, float inner, int points)
{
    PolylineT<float> star;
    for (int i = 0; i < 2 * points; ++i) {
        float const radius = i % 2 == 0 ? outer : inner;
        float const angle = static_cast<float>(i) * 3.14159265f / static_cast<float>(points);
        star.AddPoint(PointT<float>(cx + radius * std::cos(angle), cy + radius * std::sin(angle)));
    }
    return star;
}

struct Scene {
    RCPtr<TQTest::RenderingTestApplication> app{new TQTest::RenderingTestApplication()};
    RCPtr<TQ::LGLRenderer> renderer;
    RCPtr<TQ::LRenderContextInfo> context;
    ConstRCPtr<LBitmap> background;
    ConstRCPtr<LBitmap> sheet;
    std::vector<ConstRCPtr<LBitmap>> parts;
    std::vector<RectT<long>> partPlaces;
    std::vector<RectT<long>> fills;
    std::vector<PolylineT<float>> polygons;
    RCPtr<TQ::LFont> font;
    std::vector<TQ::StringT<>> lines;
    // Textures of the bare-GL frame.
    std::vector<RCPtr<TQ::LGLTexture>> keep;
    bool ready = false;

    Scene()
    {
        if (!TQTest::UseHeadlessGL())
            return;
        RCPtr<TQ::LGlyphProcessor> const glyphs = TQ::LGlyphProcessor::CreateGL();
        renderer = TQ::LGLRenderer::Create(TQ::LFreetypeFontRenderer::Create(glyphs, glyphs), nullptr);
        app->measurementRenderer = renderer;
        renderer->InitRenderContextInfo(RectT<long>(0, 0, kWidth, kHeight), nullptr, true, context);
        background = LBitmap::CreateFilledBitmap(SizeT<long>(kWidth, kHeight), ColorF(0.2f, 0.2f, 0.25f, 1));
        sheet = LBitmap::CreateFilledBitmap(SizeT<long>(512, 512), ColorF(0.8f, 0.5f, 0.1f, 0.9f));
        for (int i = 0; i < 30; ++i) {
            RectT<long> const cell((i % 6) * 80, (i / 6) * 60, 72, 24);
            parts.push_back(sheet->Clone(cell));
            partPlaces.emplace_back(10 + (i % 5) * 84, 10 + (i / 5) * 46, 72, 24);
        }
        for (int i = 0; i < 10; ++i)
            fills.emplace_back(5 + i * 42, 270, 38, 20);
        for (int i = 0; i < 4; ++i)
            polygons.push_back(Star(60.0f + static_cast<float>(i) * 100, 150, 20, 8, 24));
        font = TQ::LFont::Create("DejaVu Sans", 11, 0);
        std::string const glyphSet = "Firmware Update 0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz";
        for (int line = 0; line < kTextLines; ++line)
            lines.emplace_back(glyphSet.substr(static_cast<std::size_t>(line * 3), kGlyphsPerLine).c_str());
        ready = true;
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void RendererFrame(Scene& s, bool polygonCache = true, bool text = false)
{
    s.renderer->RenderStart(s.context);
    s.renderer->DrawBitmap(s.background, RectT<long>(0, 0, kWidth, kHeight), LBitmap::RESIZE_STRETCH);
    for (std::size_t i = 0; i < s.parts.size(); ++i)
        s.renderer->DrawBitmap(s.parts[i], s.partPlaces[i], LBitmap::RESIZE_STRETCH);
    for (RectT<long> const& fill : s.fills)
        s.renderer->FillRect(fill, ColorF(0.1f, 0.6f, 0.9f, 0.8f), true);
    for (PolylineT<float> const& polygon : s.polygons)
        s.renderer->FillPolygon(polygon, ColorF(1, 1, 1, 0.7f), PointT<float>(0, 0), SizeT<float>(1, 1), polygonCache);
    for (std::size_t line = 0; text && line < s.lines.size(); ++line)
        s.renderer->DrawText(s.lines[line], s.font, PointT<long>(8, 8 + static_cast<long>(line) * 22), ColorF(1, 1, 1, 1));
    s.renderer->RenderFinish(s.context);
    glFinish();
}

void TexturedQuad(RectT<long> const& to, float s0, float t0, float s1, float t1)
{
    glTexCoord2f(s0, t0);
    glVertex2f(static_cast<float>(to.GetLeft()), static_cast<float>(to.GetTop()));
    glTexCoord2f(s0, t1);
    glVertex2f(static_cast<float>(to.GetLeft()), static_cast<float>(to.GetBottom()));
    glTexCoord2f(s1, t1);
    glVertex2f(static_cast<float>(to.GetRight()), static_cast<float>(to.GetBottom()));
    glTexCoord2f(s1, t0);
    glVertex2f(static_cast<float>(to.GetRight()), static_cast<float>(to.GetTop()));
}

// The same pixels as bare GL: the textures the renderer uploaded, each bound once, and the
// polygons as the triangle fans a tessellator would need at the least.
void BareFrame(Scene& s, GLuint backgroundTexture, GLuint sheetTexture)
{
    s.renderer->RenderStart(s.context);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glBindTexture(GL_TEXTURE_2D, backgroundTexture);
    glBegin(GL_QUADS);
    TexturedQuad(RectT<long>(0, 0, kWidth, kHeight), 0, 0, kWidth / 512.0f, kHeight / 512.0f);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, sheetTexture);
    glBegin(GL_QUADS);
    for (std::size_t i = 0; i < s.parts.size(); ++i) {
        RectT<long> const& cell = s.parts[i]->GetRectInParent();
        TexturedQuad(s.partPlaces[i], static_cast<float>(cell.GetLeft()) / 512, static_cast<float>(cell.GetTop()) / 512,
                     static_cast<float>(cell.GetRight()) / 512, static_cast<float>(cell.GetBottom()) / 512);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.1f, 0.6f, 0.9f, 0.8f);
    glBegin(GL_QUADS);
    for (RectT<long> const& fill : s.fills)
        TexturedQuad(fill, 0, 0, 0, 0);
    glEnd();
    glColor4f(1, 1, 1, 0.7f);
    for (PolylineT<float> const& polygon : s.polygons) {
        glBegin(GL_TRIANGLE_FAN);
        for (unsigned long i = 0; i < polygon.GetPointCount(); ++i)
            glVertex2f(polygon.GetPoint(i).x, polygon.GetPoint(i).y);
        glEnd();
    }
    s.renderer->RenderFinish(s.context);
    glFinish();
}

// The texture names the renderer made for the two root images.
GLuint TextureOf(Scene& s, ConstRCPtr<LBitmap> const& bitmap)
{
    RCPtr<TQ::LGLTexture> const texture = TQ::LGLTexture::Create(bitmap);
    s.keep.push_back(texture);
    return texture->GetTextureName();
}

// Both in turn within each iteration, so machine load affects them alike.
void BM_RepaintRendererRatioToBareGL(benchmark::State& state)
{
    Scene& s = TheScene();
    if (!s.ready) {
        state.SkipWithError("no headless OpenGL");
        return;
    }
    RendererFrame(s);  // uploads and compiles once
    s.renderer->RenderStart(s.context);
    GLuint const backgroundTexture = TextureOf(s, s.background);
    GLuint const sheetTexture = TextureOf(s, s.sheet);
    s.renderer->RenderFinish(s.context);
    constexpr int kFrames = 5;
    double renderer = 0, bare = 0;
    for (auto _ : state) {
        renderer += TQBench::SecondsOf([&] { RendererFrame(s); }, kFrames);
        bare += TQBench::SecondsOf([&] { BareFrame(s, backgroundTexture, sheetTexture); }, kFrames);
    }
    double const frames = static_cast<double>(state.iterations() * kFrames);
    state.counters["renderer_us_per_frame"] = renderer / frames * 1e6;
    state.counters["bare_us_per_frame"] = bare / frames * 1e6;
    state.counters["ratio_to_bare"] = renderer / bare;
}
BENCHMARK(BM_RepaintRendererRatioToBareGL)->Unit(benchmark::kMillisecond);

void BM_FillPolygonsCacheOnRatioToOff(benchmark::State& state)
{
    Scene& s = TheScene();
    if (!s.ready) {
        state.SkipWithError("no headless OpenGL");
        return;
    }
    auto polygons = [&](bool useCache) {
        s.renderer->RenderStart(s.context);
        for (int repeat = 0; repeat < 10; ++repeat)
            for (PolylineT<float> const& polygon : s.polygons)
                s.renderer->FillPolygon(polygon, ColorF(1, 1, 1, 0.7f), PointT<float>(0, 0), SizeT<float>(1, 1),
                                        useCache);
        s.renderer->RenderFinish(s.context);
        glFinish();
    };
    polygons(true);
    constexpr int kFrames = 5;
    double on = 0, off = 0;
    for (auto _ : state) {
        off += TQBench::SecondsOf([&] { polygons(false); }, kFrames);
        on += TQBench::SecondsOf([&] { polygons(true); }, kFrames);
    }
    double const frames = static_cast<double>(state.iterations() * kFrames);
    state.counters["cache_on_us_per_frame"] = on / frames * 1e6;
    state.counters["cache_off_us_per_frame"] = off / frames * 1e6;
    state.counters["ratio_on_to_off"] = on / off;
}
BENCHMARK(BM_FillPolygonsCacheOnRatioToOff)->Unit(benchmark::kMillisecond);

double ThreadCPUSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double>& values)
{
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Each frame timed on its own; the median is the figure. llvmpipe draws on the calling thread,
// so that thread's processor time is the frame's cost also on a loaded machine, where the wall
// clock counts the waits for a processor.
void BM_RepaintWithTextMedianMilliseconds(benchmark::State& state)
{
    Scene& s = TheScene();
    if (!s.ready) {
        state.SkipWithError("no headless OpenGL");
        return;
    }
    RendererFrame(s, true, true);  // uploads, compiles and caches the glyphs once
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        double const cpuStart = ThreadCPUSeconds();
        wall.push_back(TQBench::SecondsOf([&] { RendererFrame(s, true, true); }));
        cpu.push_back(ThreadCPUSeconds() - cpuStart);
    }
    state.counters["median_ms_per_frame"] = Median(wall) * 1e3;
    state.counters["median_thread_cpu_ms_per_frame"] = Median(cpu) * 1e3;
}
BENCHMARK(BM_RepaintWithTextMedianMilliseconds)->Unit(benchmark::kMillisecond);

}  // namespace
