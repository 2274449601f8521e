// One font's glyph cache: an 8-bit coverage atlas 512 pixels wide into which each glyph image
// is copied once, and a table from character code to the glyph's metrics and atlas position.
//
// Cells are placed left to right with a 1-pixel border; a cell that would reach the right
// edge starts a new row below the tallest cell of the row before. The atlas only grows, its
// height always a power of two; the part changed since the last upload is tracked, and
// UploadFontTexture hands the whole atlas to LoadTexture only when something changed. Glyph
// images wider than the atlas are cut to it.
//
// Subclasses keep the atlas where the drawing happens (an OpenGL texture) and draw cells from
// it. User-interface thread only.
#pragma once

#include "TQFramework/Renderer/FontRenderer/GlyphProcessor.h"
#include "TQFramework/Utilities/Storage/HashedList.h"

namespace TQ {

class LGlyphAtlas : public virtual LRefCountedObject {
public:
    using SCachedGlyph = LGlyphProcessor::SCachedGlyph;
    using GlyphImage = LGlyphProcessor::GlyphImage;

    static constexpr long kWidth = 512;

    ConstRCPtr<LFont> const& GetFont() const { return mFont; }

    // The cached glyph of the code, SCachedGlyph::Empty when there is none.
    SCachedGlyph const& FindGlyph(std::uint32_t code) const { return mGlyphs.Get(code, SCachedGlyph::Empty); }
    void StoreGlyph(SCachedGlyph const& glyph) { mGlyphs.Set(glyph); }
    unsigned long GetGlyphCount() const { return mGlyphs.GetCount(); }

    // Copies the image into a new cell and stores its top-left corner in the glyph.
    void PlaceGlyphImage(GlyphImage const& image, SCachedGlyph& glyph);
    // Makes room for a cell of w x h at the pen, in a new row when it does not fit in this one.
    void PrepareForExtraSize(long w, long h);
    // Copies the image's rows to (x, y) onward, cut at the atlas's right edge.
    void LoadSubBitmapAtCurrentPosition(GlyphImage const& image, long x, long y);
    // LoadTexture with the whole atlas when part of it changed since the last upload.
    void UploadFontTexture();

    // Draws the atlas rectangle `source` into `destination` of the current target, at once or
    // with the walk's other cells when FlushCells is called.
    virtual void DrawCell(GLRect const& source, GLRect const& destination) = 0;
    // Draws what DrawCell collected; called at the end of every walk that draws.
    virtual void FlushCells() {}

    long GetPenX() const { return mPenX; }
    long GetPenY() const { return mPenY; }
    long GetRowHeight() const { return mRowHeight; }
    // Null until the first cell is prepared.
    RCPtr<GlyphImage> const& GetAtlas() const { return mAtlas; }
    // Empty when the atlas has not changed since it was last uploaded.
    RectT<float> const& GetDirtyRect() const { return mDirty; }

protected:
    // Prepares the first row for the font's size in points.
    explicit LGlyphAtlas(ConstRCPtr<LFont> const& font);
    ~LGlyphAtlas() override = default;

    // Hands the whole atlas to the drawing side.
    virtual void LoadTexture(GlyphImage const& atlas) = 0;

private:
    void MarkDirty(RectT<float> const& changed);

    ConstRCPtr<LFont> mFont;
    long mPenX = 0;
    long mPenY = 0;
    long mRowHeight = 0;
    RCPtr<GlyphImage> mAtlas;
    RectT<float> mDirty;
    HashedList<SCachedGlyph, std::uint32_t, &SCachedGlyph::GetUniqueID, 8, &GetBits<8, 0>> mGlyphs;
};

}  // namespace TQ
