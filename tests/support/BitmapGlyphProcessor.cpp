/*
 * Renders text into a byte canvas instead of a GL context. The font cache gets an Atlas for each
 * font it asks for, and each Atlas holds a reference to the processor that made it, so the
 * processor must outlive its atlases. An Atlas keeps a byte copy of its image whenever LoadTexture
 * runs. On each DrawCell it records the cell and passes that copy to Composite, which blends the
 * cell onto the canvas. Tests then read the counters, the recorded cells, the canvas or InkedBox.
 */
#include "tests/support/BitmapGlyphProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace TQTest {

using namespace TQ;

class BitmapGlyphProcessor::Atlas : public LGlyphAtlas {
public:
    // Each atlas counts once in atlasesMade and stays in atlasesAlive until its destructor runs.
    Atlas(ConstRCPtr<LFont> const& font, BitmapGlyphProcessor& owner) : LGlyphAtlas(font), mOwner(owner)
    {
        ++mOwner.atlasesMade;
        ++mOwner.atlasesAlive;
    }

    // Before any LoadTexture, mTextureHeight is 0, so Composite skips every pixel and the glyph
    // comes out blank.
    void DrawCell(GLRect const& source, GLRect const& destination) override
    {
        DrawnCell const cell{source, destination};
        mOwner.cells.push_back(cell);
        mOwner.Composite(mTexture, mTextureHeight, cell);
    }

protected:
    ~Atlas() override { --mOwner.atlasesAlive; }

    // Each call replaces the whole copy, taking kWidth bytes from every row and packing them at a
    // stride of kWidth.
    void LoadTexture(GlyphImage const& atlas) override
    {
        ++mOwner.uploads;
        mTextureHeight = static_cast<long>(atlas.GetHeight());
        mTexture.assign(static_cast<std::size_t>(kWidth * mTextureHeight), 0);
        for (long y = 0; y < mTextureHeight; ++y)
            std::memcpy(&mTexture[static_cast<std::size_t>(y * kWidth)], atlas.GetPixelPtr(0, y), kWidth);
    }

private:
    BitmapGlyphProcessor& mOwner;
    std::vector<std::uint8_t> mTexture;
    long mTextureHeight = 0;
};

RCPtr<BitmapGlyphProcessor> BitmapGlyphProcessor::Create(long width, long height, long originX, long originY)
{
    return RCPtr<BitmapGlyphProcessor>(new BitmapGlyphProcessor(width, height, originX, originY));
}

BitmapGlyphProcessor::BitmapGlyphProcessor(long width, long height, long originX, long originY)
    : mWidth(width), mHeight(height), mOriginX(originX), mOriginY(originY)
{
    ClearCanvas();
}

void BitmapGlyphProcessor::ClearCanvas()
{
    mCanvas.assign(static_cast<std::size_t>(mWidth * mHeight), 0);
}

// Starts left and top at the canvas size and right and bottom at 0, then widens the box over every
// non-zero pixel. For example, one inked pixel at (3, 2) with the origin at (1, 1) gives (2, 1, 3,
// 2).
GLRect BitmapGlyphProcessor::InkedBox() const
{
    long left = mWidth, top = mHeight, right = 0, bottom = 0;
    for (long y = 0; y < mHeight; ++y) {
        for (long x = 0; x < mWidth; ++x) {
            if (At(x, y) == 0)
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    GLRect box;
    // Any inked pixel sets right to at least 1, so right is still 0 only on a blank canvas.
    if (right == 0)
        return box;
    box.left = static_cast<float>(left - mOriginX);
    box.top = static_cast<float>(top - mOriginY);
    box.right = static_cast<float>(right - mOriginX);
    box.bottom = static_cast<float>(bottom - mOriginY);
    return box;
}

RCPtr<LGlyphAtlas> BitmapGlyphProcessor::CreateCachedFont(ConstRCPtr<LFont> const& font)
{
    return RCPtr<LGlyphAtlas>(new Atlas(font, *this));
}

// Rounds both rectangles to whole pixels and takes the size from the source alone. Pixels that
// fall outside the texture or the canvas are skipped one at a time, so a partly visible cell is
// clipped rather than dropped.
void BitmapGlyphProcessor::Composite(std::vector<std::uint8_t> const& texture, long textureHeight,
                                     DrawnCell const& cell)
{
    long const sourceX = std::lround(cell.source.left);
    long const sourceY = std::lround(cell.source.top);
    long const targetX = std::lround(cell.destination.left) + mOriginX;
    long const targetY = std::lround(cell.destination.top) + mOriginY;
    long const width = std::lround(cell.source.right - cell.source.left);
    long const height = std::lround(cell.source.bottom - cell.source.top);
    for (long y = 0; y < height; ++y) {
        for (long x = 0; x < width; ++x) {
            long const u = sourceX + x, v = sourceY + y, tx = targetX + x, ty = targetY + y;
            if (u < 0 || u >= LGlyphAtlas::kWidth || v < 0 || v >= textureHeight || tx < 0 || tx >= mWidth || ty < 0 ||
                ty >= mHeight)
                continue;
            unsigned const coverage = texture[static_cast<std::size_t>(v * LGlyphAtlas::kWidth + u)];
            std::uint8_t& pixel = mCanvas[static_cast<std::size_t>(ty * mWidth + tx)];
            // Blends the new coverage over the old: coverage 128 over 100 gives 128 + 12700 / 255
            // = 177. The result never exceeds 255.
            pixel = static_cast<std::uint8_t>(coverage + pixel * (255 - coverage) / 255);
        }
    }
}

}  // namespace TQTest
