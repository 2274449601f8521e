/*
 * Implements the FreeType font renderer. A font becomes an FTC scaler (face id and size), and the
 * cache manager turns that scaler into a sized face. GetFontHeight reads that size's metrics, and
 * ProcessTextGlyphsWith runs a GlyphWalk between the processor's ProcessingGlyphsBegin and
 * ProcessingGlyphsEnd. The walk reads each code point and loads from FreeType only what the
 * processor lacks. It then kerns, stops at the limit, hands the glyph over and moves the pen.
 * Every load adds to the renderer's mGlyphLoads.
 */
#include "TQFramework/Renderer/FontRenderer/FreetypeFontRenderer.h"

#include <algorithm>
#include <limits>

#include FT_GLYPH_H

#include "TQFramework/Renderer/Font.h"
#include "TQFramework/Renderer/FontRenderer/FaceRequester.h"
#include "TQFramework/Renderer/FontRenderer/GlyphWalkPlatform.h"

namespace TQ {

namespace {
using GlyphImage = LGlyphProcessor::GlyphImage;

// Points to pixels at this resolution: 12 points x 96 / 72 = 16 pixels.
constexpr FT_UInt kResolution = 96;
constexpr float kPointsPerInch = 72.0f;

// Null without a cache manager or font, or when the lookup fails; resolving the face id can throw,
// and that is not caught here.
FT_Size LookupSize(ConstRCPtr<LFont> const& font)
{
    FTC_Manager const manager = CFreetypeUse::GetCacheManager();
    if (!manager || !font)
        return nullptr;
    FTC_ScalerRec scaler;
    LFreetypeFontRenderer::FillScalerStruct(font, &scaler);
    FT_Size size = nullptr;
    return FTC_Manager_LookupSize(manager, &scaler, &size) == 0 ? size : nullptr;
}

std::int16_t ToBoxEdge(FT_Pos value)
{
    // Clamps to the int16 metric range, symmetric at plus or minus 32767: 40000 becomes 32767.
    FT_Pos const limit = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp<FT_Pos>(value, -limit, limit));
}

// One byte per pixel: 255 for each set bit, most significant bit first.
RCPtr<GlyphImage> CoverageFromMono(FT_Bitmap const& bitmap)
{
    RCPtr<GlyphImage> image = GlyphImage::Create(bitmap.width, bitmap.rows, static_cast<int>(bitmap.width), nullptr);
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // FreeType's pitch may exceed the packed width, so rows are addressed by pitch; pixel 10
        // reads byte 1 with mask 0x20.
        unsigned char const* const bits = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        unsigned char* const pixels = image->GetPixelPtr(0, row);
        for (unsigned x = 0; x < bitmap.width; ++x)
            pixels[x] = (bits[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
    }
    return image;
}

RCPtr<GlyphImage> CoverageFromGrey(FT_Bitmap const& bitmap)
{
    if (bitmap.rows == 0 || bitmap.width == 0)
        return GlyphImage::Create(bitmap.width, bitmap.rows, 0, nullptr);
    return GlyphImage::Create(bitmap.width, bitmap.rows, bitmap.pitch, bitmap.buffer);
}

// Renders the loaded glyph in the preferred mode, else in the other one.
RCPtr<GlyphImage> RenderCoverage(FT_GlyphSlot slot, bool mono)
{
    FT_Render_Mode const modes[] = {mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL,
                                    mono ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO};
    for (FT_Render_Mode const mode : modes) {
        if (FT_Render_Glyph(slot, mode) != 0)
            continue;
        FT_Bitmap const& bitmap = slot->bitmap;
        if (bitmap.rows > 0 && bitmap.pitch <= 0)
            continue;  // rendered outlines flow downwards; anything else is not ours to read
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
            return CoverageFromMono(bitmap);
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
            return CoverageFromGrey(bitmap);
    }
    // Reached when both modes fail or give another pixel mode; Prepare then skips the character.
    return nullptr;
}

// The walk over one text in one FreeType size.
class GlyphWalk {
public:
    GlyphWalk(FT_Face face, bool mono, LGlyphProcessor& processor, unsigned long& loads)
        : mFace(face), mKerning(FT_HAS_KERNING(face)), mMono(mono), mProcessor(processor), mLoads(loads)
    {}

    unsigned long Run(StringT<> const& text, unsigned long startIndex, float limit)
    {
        LGlyphProcessor::SGlyph glyph;
        glyph.characterIndex = startIndex;
        FT_UInt previous = 0;
        // ReadCodePoint advances i past one character. After each glyph, characterIndex takes i,
        // the start of the next character; the first glyph carries startIndex.
        unsigned long i = 0;
        while (i < text.GetLength()) {
            glyph.code = GlyphWalkPlatform::ReadCodePoint(text, i);
            glyph.glyphIndex = 0;
            glyph.image.SetNull();
            glyph.metrics.Clear();
            FT_Glyph loaded = nullptr;
            if (!Prepare(glyph, loaded)) {
                // A skipped character moves neither the pen nor previous, so kerning pairs the
                // glyphs on either side of it.
                glyph.characterIndex = i;
                continue;
            }
            Kern(glyph, previous);
            // With limit 100, pen 95 and right edge 8, 103 > 100: the glyph is not processed, and
            // its offset is returned for the caller to resume from.
            bool const beyondLimit = limit > 0 && glyph.x + glyph.metrics.right > limit;
            if (!beyondLimit)
                mProcessor.ProcessGlyph(glyph);
            if (loaded)
                FT_Done_Glyph(loaded);
            if (beyondLimit)
                return glyph.characterIndex;
            // Advances are 26.6 fixed point: 640 moves the pen 10 pixels.
            glyph.x += glyph.metrics.GetAdvanceX() / 64.0f;
            glyph.y += glyph.metrics.GetAdvanceY() / 64.0f;
            glyph.image.SetNull();
            glyph.characterIndex = i;
            previous = glyph.glyphIndex;
        }
        return i;
    }

private:
    // Fills what the processor lacks; false skips the character. `loaded` is FreeType's glyph
    // when one was loaded.
    bool Prepare(LGlyphProcessor::SGlyph& glyph, FT_Glyph& loaded)
    {
        int const need = mProcessor.NeedGlyphInformation(glyph);
        // The processor supplied everything; it must also have set the glyph index, or the
        // character is skipped.
        if (need == 0)
            return glyph.glyphIndex != 0;
        FT_UInt const index = FT_Get_Char_Index(mFace, glyph.code);
        if (index == 0)
            return false;
        ++mLoads;
        if (FT_Load_Glyph(mFace, index, FT_LOAD_TARGET_LIGHT) != 0 || FT_Get_Glyph(mFace->glyph, &loaded) != 0)
            return false;
        glyph.metrics.SetAdvance(mFace->glyph->advance.x, mFace->glyph->advance.y);
        glyph.glyphIndex = index;
        if (need & (LGlyphProcessor::NEED_BOUNDS | LGlyphProcessor::NEED_IMAGE)) {
            FT_BBox box;
            // FreeType's y grows upwards and the metrics' y downwards, hence the negated edges:
            // yMax 12 becomes top -12.
            FT_Glyph_Get_CBox(loaded, FT_GLYPH_BBOX_PIXELS, &box);
            glyph.metrics.left = ToBoxEdge(box.xMin);
            glyph.metrics.top = ToBoxEdge(-box.yMax);
            glyph.metrics.right = ToBoxEdge(box.xMax);
            glyph.metrics.bottom = ToBoxEdge(-box.yMin);
        }
        if (need & LGlyphProcessor::NEED_IMAGE) {
            glyph.image = RenderCoverage(mFace->glyph, mMono);
            if (!glyph.image) {
                // Freed here because Run does not free a glyph whose preparation failed.
                FT_Done_Glyph(loaded);
                loaded = nullptr;
                return false;
            }
        }
        return true;
    }

    // Kerning against the previous glyph; the first glyph's ink is moved right of the pen.
    void Kern(LGlyphProcessor::SGlyph& glyph, FT_UInt previous) const
    {
        if (!mKerning)
            return;
        if (previous != 0) {
            FT_Vector delta = {0, 0};
            if (FT_Get_Kerning(mFace, previous, glyph.glyphIndex, FT_KERNING_DEFAULT, &delta) == 0)
                glyph.x += static_cast<float>(delta.x / 64);
        } else if (glyph.metrics.left < 0) {
            // Only in faces with kerning: a first glyph whose ink starts 2 pixels left of the pen
            // is shifted 2 pixels right.
            glyph.x -= glyph.metrics.left;
        }
    }

    FT_Face mFace;
    bool mKerning;
    bool mMono;
    LGlyphProcessor& mProcessor;
    unsigned long& mLoads;
};
}  // namespace

RCPtr<LFreetypeFontRenderer> LFreetypeFontRenderer::Create(RCPtr<LGlyphProcessor> const& first,
                                                           RCPtr<LGlyphProcessor> const& second)
{
    return RCPtr<LFreetypeFontRenderer>(new LFreetypeFontRenderer(first, second));
}

void LFreetypeFontRenderer::FillScalerStruct(ConstRCPtr<LFont> const& font, FTC_ScalerRec* scaler)
{
    scaler->face_id = ToFTCFaceID(GetFaceID(font));
    scaler->width = 0;
    // Height in 26.6 points, with pixel 0 and width 0 following the height: 12 points give 768.
    scaler->height = static_cast<FT_UInt>(font->GetSize() * 64.0f);
    scaler->pixel = 0;
    scaler->x_res = kResolution;
    scaler->y_res = kResolution;
}

TQResult LFreetypeFontRenderer::GetFontHeight(ConstRCPtr<LFont> const& font, int& height, int& ascent,
                                              int& descent) const
{
    FT_Size const size = LookupSize(font);
    if (!size)
        return Result::Fail;
    // Shifts 26.6 to whole pixels. FreeType's ascender is positive and its descender negative, so
    // 960 and -256 give an ascent of -15 and a descent of 4.
    ascent = -static_cast<int>(size->metrics.ascender >> 6);
    descent = -static_cast<int>(size->metrics.descender >> 6);
    int const pixelSize = static_cast<int>(kResolution * font->GetSize() / kPointsPerInch);
    // With those values and a 12-point font, height is the largest of FreeType's line height, 16
    // and 19.
    height = std::max({static_cast<int>(size->metrics.height >> 6), pixelSize, descent - ascent});
    return Result::OK;
}

unsigned long LFreetypeFontRenderer::ProcessTextGlyphsWith(StringT<> const& text, ConstRCPtr<LFont> const& font,
                                                           RCPtr<LGlyphProcessor> const& processor,
                                                           unsigned long startIndex, float limit, unsigned long flags)
{
    FT_Size const size = LookupSize(font);
    // Returns 0 without calling Begin or End, which GetWalkBounds relies on to ignore stale
    // processor bounds.
    if (!size || !processor)
        return 0;
    bool const mono = font->GetSize() < GlyphWalkPlatform::kAntiAliasThresholdPoints;
    processor->ProcessingGlyphsBegin(font, static_cast<int>(flags));
    GlyphWalk walk(size->face, mono, *processor, mGlyphLoads);
    unsigned long const reached = walk.Run(text, startIndex, limit);
    processor->ProcessingGlyphsEnd();
    return reached;
}

}  // namespace TQ
