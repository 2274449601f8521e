/*
 * Packs glyph coverage images into one atlas that only grows. PlaceGlyphImage reserves a cell
 * through PrepareForExtraSize, copies the pixels with LoadSubBitmapAtCurrentPosition and moves the
 * pen right. Every copy or growth widens the dirty rectangle, which UploadFontTexture checks
 * before it hands the atlas to LoadTexture and empties the rectangle.
 */
#include "TQFramework/Renderer/FontRenderer/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "TQFramework/Renderer/Font.h"

namespace TQ {

namespace {
// Smallest power of two not below n, e.g. 130 gives 256; n of 1 or less gives 1.
long PowerOfTwoAtLeast(long n)
{
    long size = 1;
    while (size < n)
        size *= 2;
    return size;
}
}  // namespace

LGlyphAtlas::LGlyphAtlas(ConstRCPtr<LFont> const& font) : mFont(font)
{
    PrepareForExtraSize(0, static_cast<long>(font->GetSize()));
}

void LGlyphAtlas::PlaceGlyphImage(GlyphImage const& image, SCachedGlyph& glyph)
{
    long const width = static_cast<long>(image.GetWidth());
    long const height = static_cast<long>(image.GetHeight());
    // Reserves the image plus a 1-pixel empty border on each side, so the pixels start at pen + 1
    // and the pen moves past both borders.
    PrepareForExtraSize(width + 2, height + 2);
    long const x = mPenX + 1;
    long const y = mPenY + 1;
    LoadSubBitmapAtCurrentPosition(image, x, y);
    mPenX += width + 2;
    glyph.atlasX = static_cast<std::uint16_t>(x);
    glyph.atlasY = static_cast<std::uint16_t>(y);
}

void LGlyphAtlas::PrepareForExtraSize(long w, long h)
{
    // A new row starts below the tallest cell of the row before, and its own height counts
    // from its first cell on.
    if (mPenX + w >= kWidth) {
        mPenX = 0;
        mPenY += mRowHeight;
        mRowHeight = 0;
    }
    mRowHeight = std::max(mRowHeight, h);
    if (!mAtlas)
        mAtlas = GlyphImage::Create(kWidth, static_cast<unsigned long>(mRowHeight), kWidth, nullptr);
    long const needed = mPenY + h;
    long const height = static_cast<long>(mAtlas->GetHeight());
    if (height > needed)
        return;
    // E.g. pen y 100 and h 30 need 130 rows, so a 128-row atlas grows to 256.
    long const grown = PowerOfTwoAtLeast(needed);
    if (Result::Failed(mAtlas->SetHeight(static_cast<unsigned long>(grown))))
        throw std::bad_alloc();
    // Growing marks the whole atlas dirty, so the next upload sends all of it.
    mDirty = RectT<float>(0, 0, kWidth, static_cast<float>(grown));
}

void LGlyphAtlas::LoadSubBitmapAtCurrentPosition(GlyphImage const& image, long x, long y)
{
    long const height = static_cast<long>(image.GetHeight());
    // E.g. x 500 and a 20-wide image copy only 12 columns; an image starting at or past the edge
    // copies nothing.
    long const width = std::min(static_cast<long>(image.GetWidth()), kWidth - x);
    if (height == 0 || width <= 0)
        return;
    for (long row = 0; row < height; ++row) {
        unsigned char* const target =
            mAtlas->GetPixelPtr(static_cast<unsigned long>(x), static_cast<unsigned long>(y + row));
        unsigned char const* const source = image.GetPixelPtr(0, static_cast<unsigned long>(row));
        // Stops at the first row that either buffer does not provide.
        if (!target || !source)
            break;
        std::memcpy(target, source, static_cast<std::size_t>(width));
    }
    RectT<float> changed(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                         static_cast<float>(height));
    // The dirty area takes in the 1-pixel border around the copied pixels.
    changed.Inflate(1, 1);
    MarkDirty(changed);
}

void LGlyphAtlas::UploadFontTexture()
{
    if (mDirty.IsEmpty() || !mAtlas)
        return;
    LoadTexture(*mAtlas);
    mDirty = RectT<float>();
}

void LGlyphAtlas::MarkDirty(RectT<float> const& changed)
{
    // The first change after an upload becomes the dirty rectangle itself; later changes widen it.
    if (mDirty.IsEmpty())
        mDirty = changed;
    else
        mDirty.Union(changed);
}

}  // namespace TQ
