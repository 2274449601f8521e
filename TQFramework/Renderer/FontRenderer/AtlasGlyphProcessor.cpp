/*
 * Runs one text run per Begin/End pair. Begin finds or builds the font's atlas in a purgeable
 * cache. NeedGlyphInformation looks each glyph up in that atlas. ProcessGlyph stores glyphs that
 * are new, then draws them, accumulates bounds, or both, as the flags say. End flushes the queued
 * cells of a draw run. mCurrentFont and mCurrentGlyph carry state between these calls, so each
 * glyph's NeedGlyphInformation must come before its ProcessGlyph.
 */
#include "TQFramework/Renderer/FontRenderer/AtlasGlyphProcessor.h"

#include <algorithm>
#include <cmath>

namespace TQ {

namespace {
GLRect EdgesOf(LGlyphProcessor::SGlyphMetrics const& metrics)
{
    GLRect edges;
    edges.left = metrics.left;
    edges.top = metrics.top;
    edges.right = metrics.right;
    edges.bottom = metrics.bottom;
    return edges;
}

// Shifts a rectangle by dx and dy and keeps its size.
GLRect Moved(GLRect rect, float dx, float dy)
{
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
    return rect;
}
}  // namespace

void LAtlasGlyphProcessor::ProcessingGlyphsBegin(ConstRCPtr<LFont> const& font, int flags)
{
    mFlags = flags;
    // Bounds restart for every run, including a run with no font.
    mCurrentBounds = GLRect();
    if (!font)
        return;
    // The slot is the cache's own entry; filling it in place stores the new atlas in the cache.
    RCPtr<LGlyphAtlas>& slot = mFontCache.LookupPurgableObject(font, false);
    if (!slot)
        slot = CreateCachedFont(font);
    mCurrentFont = slot;
    if (flags & FLAG_UPLOAD)
        mCurrentFont->UploadFontTexture();
}

void LAtlasGlyphProcessor::ProcessingGlyphsEnd()
{
    // Cells are flushed only in draw runs. Nulling the atlas makes later glyph calls return at
    // once until the next Begin.
    if (!!mCurrentFont && (mFlags & FLAG_DRAW))
        mCurrentFont->FlushCells();
    mCurrentFont.SetNull();
}

int LAtlasGlyphProcessor::NeedGlyphInformation(SGlyph& glyph)
{
    if (!mCurrentFont)
        return 0;
    mCurrentGlyph = mCurrentFont->FindGlyph(glyph.code);
    // A code of 0 from FindGlyph marks a miss. The caller then supplies everything, and
    // ProcessGlyph stores the glyph.
    if (mCurrentGlyph.code == 0)
        return NEED_ALL;
    glyph.metrics = mCurrentGlyph.metrics;
    glyph.glyphIndex = mCurrentGlyph.glyphIndex;
    return 0;
}

void LAtlasGlyphProcessor::ProcessGlyph(SGlyph& glyph)
{
    if (!mCurrentFont)
        return;
    if (mCurrentGlyph.code == 0) {
        mCurrentGlyph.code = glyph.code;
        mCurrentGlyph.metrics = glyph.metrics;
        mCurrentGlyph.glyphIndex = glyph.glyphIndex;
        // The image is placed first so that its atlas position is in mCurrentGlyph when StoreGlyph
        // records it.
        if (!!glyph.image)
            SetCurrentGlyphCachedBitmap(*glyph.image);
        mCurrentFont->StoreGlyph(mCurrentGlyph);
    }
    if (mFlags & FLAG_DRAW) {
        GLRect const box = EdgesOf(mCurrentGlyph.metrics);
        // Moves the glyph box so its top-left lands on the cell in the atlas. For example, a box
        // with left 2 and top -10 at atlas (64, 0) moves by (62, 10).
        GLRect const source = Moved(box, mCurrentGlyph.atlasX - box.left, mCurrentGlyph.atlasY - box.top);
        float const ascent = static_cast<float>(mCurrentFont->GetFont()->GetAscent());
        // Puts the glyph at the pen x, with the baseline |ascent| below the origin. The ascent is
        // negative, so with ascent -12 and y 0 the box moves down by 12.
        mCurrentFont->DrawCell(source, Moved(box, glyph.x, -(ascent + glyph.y)));
    }
    if (mFlags & FLAG_BOUNDS)
        AddToBounds(glyph);
}

void LAtlasGlyphProcessor::GetCurrentBounds(GLRect& out) const
{
    out = mCurrentBounds;
}

void LAtlasGlyphProcessor::SetCurrentGlyphCachedBitmap(GlyphImage const& image)
{
    // With FLAG_UPLOAD each new glyph reaches the texture at once, so it can be drawn in the same
    // run.
    mCurrentFont->PlaceGlyphImage(image, mCurrentGlyph);
    if (mFlags & FLAG_UPLOAD)
        mCurrentFont->UploadFontTexture();
}

void LAtlasGlyphProcessor::AddToBounds(SGlyph const& glyph)
{
    SGlyphMetrics const& metrics = mCurrentGlyph.metrics;
    // The advance is divided by 64 and floored to whole pixels: 640 gives 10, and 650 also gives
    // 10.
    float const advance = std::floor(metrics.GetAdvanceX() / 64.0f);
    mCurrentBounds.left = std::min(mCurrentBounds.left, glyph.x);
    mCurrentBounds.top = std::min(mCurrentBounds.top, glyph.y + metrics.top);
    mCurrentBounds.right = std::max(mCurrentBounds.right, glyph.x + advance);
    mCurrentBounds.bottom = std::max(mCurrentBounds.bottom, glyph.y + metrics.bottom);
}

}  // namespace TQ
