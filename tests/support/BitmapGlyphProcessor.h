// A caching glyph processor that draws into memory instead of OpenGL, for text tests without a
// GL context: the glyph atlases are the real ones, "uploading" copies an atlas into the
// atlas's texture stand-in, and drawing composites cells of that copy, so a glyph drawn before
// its atlas was uploaded shows up missing. It counts uploads and live atlases and records
// every drawn cell.
#pragma once

#include <cstdint>
#include <vector>

#include "TQFramework/Renderer/FontRenderer/AtlasGlyphProcessor.h"

namespace TQTest {

class BitmapGlyphProcessor : public TQ::LAtlasGlyphProcessor {
public:
    struct DrawnCell {
        TQ::GLRect source;
        TQ::GLRect destination;
    };

    // A canvas of coverage bytes, all 0, with the text origin at (originX, originY).
    static TQ::RCPtr<BitmapGlyphProcessor> Create(long width, long height, long originX = 0, long originY = 0);

    long Width() const { return mWidth; }
    long Height() const { return mHeight; }
    std::uint8_t At(long x, long y) const { return mCanvas[static_cast<std::size_t>(y * mWidth + x)]; }
    std::vector<std::uint8_t> const& Canvas() const { return mCanvas; }
    void ClearCanvas();
    // The smallest rectangle (left, top, right, bottom; exclusive) around the pixels above 0,
    // relative to the text origin; all zero for a blank canvas.
    TQ::GLRect InkedBox() const;

    // Uploads so far, atlases made so far, atlases alive now (the font cache drops some).
    unsigned long uploads = 0;
    unsigned long atlasesMade = 0;
    unsigned long atlasesAlive = 0;
    std::vector<DrawnCell> cells;

private:
    class Atlas;

    BitmapGlyphProcessor(long width, long height, long originX, long originY);
    ~BitmapGlyphProcessor() override = default;

    TQ::RCPtr<TQ::LGlyphAtlas> CreateCachedFont(TQ::ConstRCPtr<TQ::LFont> const& font) override;
    // Composites the cell of the uploaded copy of the atlas at the destination.
    void Composite(std::vector<std::uint8_t> const& texture, long textureHeight, DrawnCell const& cell);

    long mWidth;
    long mHeight;
    long mOriginX;
    long mOriginY;
    std::vector<std::uint8_t> mCanvas;
};

}  // namespace TQTest
