// Text through GDI+ fonts chosen by family name. Drawing scales the size by 96 / DPI of the
// target, so text keeps its pixel size whatever the target's DPI; measuring corrects the
// width for the screen's DPI.
#include <vector>

#include "TQFramework/Renderer/Font.h"
#include "TQFramework/Renderer/GDIPlus/GDIRenderer.h"
#include "TQFramework/Utilities/Computation/MathUtils.h"

namespace TQ {

using namespace GDIP;

namespace {
constexpr float kMeasureExtent = 9999.0f;
constexpr float kPointsPerInch = 72.0f;
constexpr float kDefaultDpi = 96.0f;
// Nudges the metrics' roundings up (heights, descents) or down (ascents).
constexpr float kRoundingBias = 0.499f;
// Added to the width measured for a screen of another DPI than 96.
constexpr float kScaledWidthAllowance = 3.0f;

struct GDIFont {
    FontFamilyPtr family;
    FontPtr font;
};

FontFamilyPtr GenericSansSerif()
{
    GpFontFamily* generic = nullptr;
    GpFontFamily* family = nullptr;
    // The generic family belongs to GDI+: a clone is ours to delete.
    if (GdipGetGenericFontFamilySansSerif(&generic) != Ok || GdipCloneFontFamily(generic, &family) != Ok)
        family = nullptr;
    return FontFamilyPtr(family);
}

FontPtr MakeFontOf(GpFontFamily* family, float size, INT style, Unit unit)
{
    GpFont* font = nullptr;
    if (!family || GdipCreateFont(family, size, style, unit, &font) != Ok)
        font = nullptr;
    return FontPtr(font);
}

// Made as GDI+'s own font constructor makes it: when GDI+ has no family of the name, or cannot
// make the font in it, the generic sans-serif family stands in. Empty when that fails too.
GDIFont MakeFont(LFont const& description, float size, Unit unit)
{
    GDIFont result;
    GpFontFamily* family = nullptr;
    if (GdipCreateFontFamilyFromName(description.GetName().CStr(), nullptr, &family) != Ok)
        family = nullptr;
    result.family.reset(family);
    result.font = MakeFontOf(family, size, description.GetStyle(), unit);
    if (result.font)
        return result;
    result.family = GenericSansSerif();
    result.font = MakeFontOf(result.family.get(), size, description.GetStyle(), unit);
    if (!result.font)
        result.family.reset();
    return result;
}

int NearestWholeNumber(float value)
{
    return MathUtils::ToIntNearest(value);
}

// The bounds of the whole text measured as one character range, trailing spaces included;
// false when GDI+ cannot measure it.
bool MeasureTextRange(GpGraphics* graphics, StringT<> const& text, GpFont* font, GpRectF const& layout, GpRectF& bounds)
{
    GpStringFormat* format = nullptr;
    if (GdipCreateStringFormat(0, 0, &format) != Ok)
        return false;
    StringFormatPtr const formatOwner(format);
    CharacterRange const range(0, static_cast<INT>(text.GetLength()));
    GdipSetStringFormatMeasurableCharacterRanges(format, 1, &range);
    GdipSetStringFormatTrimming(format, StringTrimmingNone);
    GdipSetStringFormatFlags(format, StringFormatFlagsMeasureTrailingSpaces);
    INT count = 0;
    if (GdipGetStringFormatMeasurableCharacterRangeCount(format, &count) != Ok || count < 1)
        return false;
    std::vector<RegionPtr> owners;
    std::vector<GpRegion*> regions;
    for (INT i = 0; i < count; ++i) {
        GpRegion* region = nullptr;
        if (GdipCreateRegion(&region) != Ok)
            return false;
        owners.emplace_back(region);
        regions.push_back(region);
    }
    return GdipMeasureCharacterRanges(graphics, text.CStr(), static_cast<INT>(text.GetLength()), font, layout, format,
                                      count, regions.data()) == Ok &&
           GdipGetRegionBounds(regions[0], graphics, &bounds) == Ok;
}
}  // namespace

void LGDIRenderer::DrawText(StringT<> const& text, ConstRCPtr<LFont> const& font, PointT<long> const& position,
                            ColorF const& color)
{
    GpGraphics* const graphics = CurrentGraphics();
    if (!graphics || !font)
        return;
    GDIFont const gdiFont = MakeFont(*font, font->GetSize() * mTextScale, UnitPoint);
    BrushPtr const brush = MakeSolidBrush(color.GetARGB());
    // GDI+ starts the text box one pixel above the point.
    GpRectF const layout{static_cast<REAL>(position.x), static_cast<REAL>(position.y - 1), 0, 0};
    GdipDrawString(graphics, text.CStr(), -1, gdiFont.font.get(), &layout, nullptr, brush.get());
}

// A family GDI+ does not know is measured in the generic sans-serif family that DrawText draws
// it with; when no font can be made at all the outputs stay as they were.
TQResult LGDIRenderer::GetFontHeight(ConstRCPtr<LFont> const& font, int& height, int& ascent, int& descent) const
{
    if (!font)
        return Result::Fail;
    GDIFont const gdiFont = MakeFont(*font, font->GetSize(), UnitPixel);
    if (!gdiFont.font)
        return Result::Fail;
    REAL heightAt72 = 0;
    REAL size = 0;
    UINT16 cellAscent = 0;
    UINT16 cellDescent = 0;
    UINT16 emHeight = 0;
    INT const style = font->GetStyle();
    GdipGetFontHeightGivenDPI(gdiFont.font.get(), kPointsPerInch, &heightAt72);
    GdipGetFontSize(gdiFont.font.get(), &size);
    GdipGetCellAscent(gdiFont.family.get(), style, &cellAscent);
    GdipGetCellDescent(gdiFont.family.get(), style, &cellDescent);
    GdipGetEmHeight(gdiFont.family.get(), style, &emHeight);
    if (emHeight == 0)
        return Result::Fail;
    float const pixelsPerUnit = size * kDefaultDpi / (emHeight * kPointsPerInch);
    height = NearestWholeNumber(heightAt72 * kDefaultDpi / kPointsPerInch + kRoundingBias);
    ascent = NearestWholeNumber(-(cellAscent * pixelsPerUnit) - kRoundingBias);
    descent = NearestWholeNumber(cellDescent * pixelsPerUnit + kRoundingBias);
    return Result::OK;
}

RectT<float> LGDIRenderer::GetTextBoundingBox(StringT<> const& text, ConstRCPtr<LFont> const& font) const
{
    if (text.IsEmpty() || !font)
        return RectT<float>(0, 0, 0, 0);
    GDIFont const gdiFont = MakeFont(*font, font->GetSize(), UnitPoint);
    int height = 0;
    int ascent = 0;
    int descent = 0;
    GetFontHeight(font, height, ascent, descent);

    GraphicsPtr const graphics = MakeImageGraphics(mMeasureBitmap.get());
    GpRectF const layout{0, 0, kMeasureExtent, kMeasureExtent};
    GpRectF bounds{};
    GdipMeasureString(graphics.get(), text.CStr(), -1, gdiFont.font.get(), &layout, nullptr, &bounds, nullptr, nullptr);
    MeasureTextRange(graphics.get(), text, gdiFont.font.get(), layout, bounds);

    float width = bounds.X + bounds.Width;
    if (mScreenDpiX != static_cast<long>(kDefaultDpi))
        width = static_cast<float>(
            NearestWholeNumber(kDefaultDpi / static_cast<float>(mScreenDpiX) * width + kScaledWidthAllowance));
    return RectT<float>(0, static_cast<float>(ascent), width, static_cast<float>(height));
}

}  // namespace TQ
