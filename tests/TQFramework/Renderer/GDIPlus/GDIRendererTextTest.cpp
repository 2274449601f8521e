// GDI+ text: metrics from the fonts' design units, drawing scaled by the target's DPI, and the
// bounding box corrected for the screen's DPI. Wine's metrics differ from Windows': the
// expectations are the formulas' results from the fonts' tables, within a pixel.
#include <gtest/gtest.h>

#include "GDIRenderingTest.h"
#include "TQFramework/Renderer/Font.h"

using namespace TQ;
using namespace TQTest;
using namespace Gdiplus::DllExports;

namespace {
// The only text colour; ink is then found through non-zero alpha.
ColorF const black(0, 0, 0, 1);

// Liberation Sans, which the prefix maps "Arial" to: 2048 units to the em, cell ascent 1854,
// cell descent 434, line spacing 2355.
constexpr float kEm = 2048, kCellAscent = 1854, kCellDescent = 434, kLineSpacing = 2355;

// Rounds half away from zero. The cast truncates toward zero, so the half is added or subtracted
// first: 2.5 becomes 3, and -2.5 becomes -3.
int Nearest(float value)
{
    return static_cast<int>(value < 0 ? value - 0.5f : value + 0.5f);
}

// The rows holding ink (any pixel with alpha) of the context's back surface.
std::pair<int, int> InkRows(LGDIRenderContextInfo const& context, int width, int height)
{
    // Top is set at the first row with ink, and bottom moves down to every later inked row. The
    // inner loop stops at a row's first inked pixel, because only the row matters. With no ink,
    // both stay -1.
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (BackPixel(context, x, y) >> 24) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

std::wstring GenericSansSerifName()
{
    Gdiplus::GpFontFamily* family = nullptr;
    // The name of GDI+'s generic sans-serif family is copied into a zeroed buffer of LF_FACESIZE
    // wide characters; the language argument is 0.
    GdipGetGenericFontFamilySansSerif(&family);
    WCHAR name[LF_FACESIZE] = {};
    GdipGetFamilyName(family, name, 0);
    return name;
}

class GDIRendererTextTest : public GDIRendererFixture {
protected:
    // A 120 by 64 surface, wider than the default 40 by 40, so that a few glyphs fit.
    GDIRendererTextTest() : GDIRendererFixture(120, 64) {}
};
}  // namespace

TEST_F(GDIRendererTextTest, FontHeightFollowsTheDesignUnits)
{
    for (float const size : {12.0f, 20.0f, 9.5f}) {
        SCOPED_TRACE(size);
        int height = 0;
        int ascent = 0;
        int descent = 0;
        ASSERT_EQ(Result::OK, renderer->GetFontHeight(LFont::Create("Arial", size, 0), height, ascent, descent));
        // Points become pixels by 96/72, and adding 0.499 before rounding pushes almost any
        // fraction away from zero. At 12 points, the ascent -14.48 gives -15, the descent 3.39
        // gives 4, and the line spacing 18.40 gives 19.
        EXPECT_NEAR(Nearest(-(kCellAscent * size * 96) / (kEm * 72) - 0.499f), ascent, 1);
        EXPECT_NEAR(Nearest(kCellDescent * size * 96 / (kEm * 72) + 0.499f), descent, 1);
        EXPECT_NEAR(Nearest(kLineSpacing * size / kEm * 96 / 72 + 0.499f), height, 1);
        EXPECT_LE(ascent, 0);
        EXPECT_GT(descent, 0);
    }
}

TEST_F(GDIRendererTextTest, AnUnknownFamilyIsMeasuredAndDrawnInTheGenericSansSerif)
{
    RCPtr<LFont> const unknown = LFont::Create("No Such Family", 14, 0);
    RCPtr<LFont> const generic = LFont::Create(StringT<>(GenericSansSerifName().c_str()), 14, 0);
    // The two rows start at different values, so outputs that a call left untouched could not pass
    // the equality check below.
    int metrics[2][3] = {{-1, -1, -1}, {-2, -2, -2}};
    ASSERT_EQ(Result::OK, renderer->GetFontHeight(unknown, metrics[0][0], metrics[0][1], metrics[0][2]));
    ASSERT_EQ(Result::OK, renderer->GetFontHeight(generic, metrics[1][0], metrics[1][1], metrics[1][2]));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(metrics[1][i], metrics[0][i]);
    EXPECT_GT(metrics[0][0], 0);

    Start();
    renderer->DrawText("Hxg", unknown, PointT<long>(5, 2), black);
    renderer->DrawText("Hxg", generic, PointT<long>(5, 34), black);
    Finish("unknown-family");
    int differing = 0;
    // The two draws are 32 rows apart, so each pixel of the upper half is compared with the pixel
    // 32 rows below it.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 120; ++x)
            differing += Pixel(x, y) != Pixel(x, y + 32);
    }
    EXPECT_EQ(0, differing);
    // The upper half must hold ink; otherwise two blank halves would pass the comparison.
    EXPECT_NE(std::make_pair(-1, -1), InkRows(*context, 120, 32));
}

TEST_F(GDIRendererTextTest, NoFontAtAllLeavesTheOutputs)
{
    // Preset values that show a failing call leaves its outputs alone.
    int height = 7;
    int ascent = 8;
    int descent = 9;
    // No GDI+ font has a negative size, in the family or in the generic one.
    EXPECT_EQ(Result::Fail, renderer->GetFontHeight(LFont::Create("Arial", -12, 0), height, ascent, descent));
    EXPECT_EQ(7, height);
    EXPECT_EQ(8, ascent);
    EXPECT_EQ(9, descent);
}

TEST_F(GDIRendererTextTest, TextStartsOnePixelAboveThePoint)
{
    RCPtr<LFont> const font = LFont::Create("Arial", 12, 0);
    Start();
    renderer->DrawText("H", font, PointT<long>(5, 10), black);
    Finish("one-pixel-up");

    Gdiplus::GpFontFamily* family = nullptr;
    GdipCreateFontFamilyFromName(L"Arial", nullptr, &family);
    Gdiplus::GpFont* gpFont = nullptr;
    GdipCreateFont(family, 12, 0, Gdiplus::UnitPoint, &gpFont);
    // The reference is drawn straight through GDI+ on a second offscreen context of the same size,
    // without a renderer frame.
    RCPtr<LGDIRenderContextInfo> const direct = LGDIRenderContextInfo::Create(viewport, nullptr, true);
    Gdiplus::GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(0xFF000000, &brush);
    // The layout sits at y = 9, one row above the point (5, 10) given to DrawText. A GDI+ layout
    // rectangle with zero width and height sets no bound.
    Gdiplus::GpRectF const layout{5, 9, 0, 0};
    GdipSetSmoothingMode(direct->GetGraphics(), Gdiplus::SmoothingModeHighSpeed);
    GdipDrawString(direct->GetGraphics(), L"H", -1, gpFont, &layout, nullptr, brush);
    GdipDeleteBrush(brush);
    GdipDeleteFont(gpFont);
    GdipDeleteFontFamily(family);

    // Only the inked rows are compared, which is what the one-pixel vertical offset affects.
    EXPECT_EQ(InkRows(*direct, 40, 40), InkRows(*context, 40, 40));
}

TEST_F(GDIRendererTextTest, TextKeepsItsPixelHeightOnATargetOf120DPI)
{
    RCPtr<LFont> const font = LFont::Create("Arial", 20, 0);
    Start();
    renderer->DrawText("H", font, PointT<long>(2, 2), black);
    Finish("dpi-96");
    std::pair<int, int> const at96 = InkRows(*context, 40, 40);

    // Only the back surface's resolution changes; the measured ink height may differ from the 96
    // DPI draw by at most one row.
    context->GetBackSurface()->SetResolution(120, 120);
    Start();
    renderer->DrawText("H", font, PointT<long>(2, 2), black);
    Finish("dpi-120");
    std::pair<int, int> const at120 = InkRows(*context, 40, 40);

    ASSERT_GE(at96.first, 0);
    EXPECT_NEAR(at96.second - at96.first, at120.second - at120.first, 1);
}

TEST_F(GDIRendererTextTest, BoundingBoxOfTheEmptyTextIsEmpty)
{
    EXPECT_EQ(RectT<float>(0, 0, 0, 0), renderer->GetTextBoundingBox("", LFont::Create("Arial", 12, 0)));
}

TEST_F(GDIRendererTextTest, BoundingBoxIsBelowTheAscentAndFontHigh)
{
    RCPtr<LFont> const font = LFont::Create("Arial", 12, 0);
    int height = 0;
    int ascent = 0;
    int descent = 0;
    renderer->GetFontHeight(font, height, ascent, descent);
    RectT<float> const box = renderer->GetTextBoundingBox("Hello, World!", font);
    EXPECT_EQ(0, box.x);
    // The box starts at x = 0 and at the negative ascent above the baseline, and it is exactly one
    // font height tall.
    EXPECT_EQ(static_cast<float>(ascent), box.y);
    EXPECT_EQ(static_cast<float>(height), box.height);
    // 13 characters at 12 points are loosely bounded between 40 and 120 pixels wide.
    EXPECT_GT(box.width, 40);
    EXPECT_LT(box.width, 120);
}

TEST_F(GDIRendererTextTest, TrailingSpacesCount)
{
    RCPtr<LFont> const font = LFont::Create("Arial", 12, 0);
    float const word = renderer->GetTextBoundingBox("ab", font).width;
    float const spaced = renderer->GetTextBoundingBox("ab  ", font).width;
    // Two spaces at 12 points add more than 4 pixels, so trailing spaces are measured, not
    // dropped.
    EXPECT_GT(spaced, word + 4);
}

TEST_F(GDIRendererTextTest, AtAMeasuringDPIOf120TheWidthIsScaledRoundedAndThreeWider)
{
    RCPtr<LFont> const font = LFont::Create("Arial", 12, 0);
    RCPtr<LGDIRenderer> const at120 = LGDIRenderer::Create(120);
    for (char const* text : {"Hello, World!", "i", "WWW  "}) {
        SCOPED_TRACE(text);
        float const width96 = renderer->GetTextBoundingBox(text, font).width;
        float const width120 = at120->GetTextBoundingBox(text, font).width;
        // A renderer measuring at 120 DPI gives the 96 DPI width scaled by 96/120, rounded, plus
        // 3. For example, 50 pixels at 96 DPI expects 43.
        EXPECT_EQ(static_cast<float>(Nearest(width96 * 96 / 120 + 3)), width120);
    }
}
