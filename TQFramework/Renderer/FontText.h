// A text laid out in one font inside a text block: split into lines at line feeds or, with
// wrapping on, wrapped to the block width at spaces and hyphens; one rectangle per line,
// placed by a horizontal and a vertical alignment (the fraction of the free width or height
// put left of or above the lines).
//
// Lines and rectangles are computed on first request and kept until a setting changes: a
// repaint reads them without measuring. An alignment change recomputes only the rectangles.
// Measuring goes through the application's measurement renderer; without one nothing is
// measured (lines are not wrapped, rectangles are empty), and a font that cannot be measured
// places its lines with line height 0.
//
// User-interface thread only.
#pragma once

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Renderer/Font.h"
#include "TQFramework/Renderer/MeasurementRenderer.h"
#include "TQFramework/Utilities/Computation/RectT.h"
#include "TQFramework/Utilities/Computation/SizeT.h"
#include "TQFramework/Utilities/Storage/ArrayBuffer.h"
#include "TQFramework/Utilities/Storage/StringArrayT.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LFontText : public virtual LRefCountedObject {
public:
    // Unaligned (0, 0), not wrapped, in a (0, 0) block.
    static RCPtr<LFontText> Create(StringT<> const& text, ConstRCPtr<LFont> const& font);

    // Each setter returns true when the value changed, and then drops what it invalidates.
    bool SetString(StringT<> const& text);
    // Stores the pointer even when the font describes the same one.
    bool SetFont(ConstRCPtr<LFont> const& font);
    bool SetIsWrapToFit(bool wrap);
    bool SetTextBlockSize(SizeT<long> const& size);
    bool SetTextHAlignment(float alignment);
    bool SetTextVAlignment(float alignment);

    ConstRCPtr<LFont> const& GetFont() const { return mFont; }
    SizeT<long> const& GetTextBlockSize() const { return mBlockSize; }

    unsigned long GetLineCount() const;
    // The shared empty string past the last line.
    StringT<> const& GetLineAt(unsigned long index) const;
    // In block coordinates; the shared empty rectangle past the last line.
    RectT<float> const& GetLineRectAt(unsigned long index) const;
    // The line's ink box relative to its pen position as the renderer measured it, before
    // placing; the shared empty rectangle past the last line. Lets a caller reuse the
    // measurement of a whole line instead of measuring the same text again.
    RectT<float> const& GetLineInkBoxAt(unsigned long index) const;

    // The widest line as split at line feeds, rounded up unless within 0.01 of a whole pixel.
    int GetNaturalWidth() const;
    // Lines needed at that wrapping width times the line height; the cached lines stay. The
    // count of lines at the last width asked is kept too, as layout asks again and again.
    int GetHeightAtWidth(int width) const;
    // The extent of the line rectangles, measured from the block origin.
    SizeT<long> GetWrappedTextSize() const;

private:
    LFontText(StringT<> const& text, ConstRCPtr<LFont> const& font) : mText(text), mFont(font) {}
    ~LFontText() override = default;

    void ClearWrapping() const;
    void ClearLineRects() const;
    // The lines of the text at that width (split at line feeds only, without wrapping or renderer).
    void BuildLines(ConstRCPtr<LMeasurementRenderer> const& renderer, int width, StringArrayT& lines) const;
    void WrapToLineSize(ConstRCPtr<LMeasurementRenderer> const& renderer, int width, StringArrayT& lines) const;
    // How many leading units of s form the next line at that width.
    long FindLongestFit(ConstRCPtr<LMeasurementRenderer> const& renderer, int width, StringT<> s) const;
    void CalcLineRects(ConstRCPtr<LMeasurementRenderer> const& renderer) const;
    // The text's ink box as measured (an empty box without a renderer).
    RectT<float> InkBox(ConstRCPtr<LMeasurementRenderer> const& renderer, StringT<> const& text) const;
    // The right edge of the text's ink seen from the pen position.
    RectT<float> MeasuredBox(ConstRCPtr<LMeasurementRenderer> const& renderer, StringT<> const& text) const;
    static RectT<float> FromPen(RectT<float> box);
    // The font's line height, 0 for no font or one that cannot be measured.
    int LineHeight() const;

    StringT<> mText;
    ConstRCPtr<LFont> mFont;
    float mHAlignment = 0;
    float mVAlignment = 0;
    bool mWrapToFit = false;
    SizeT<long> mBlockSize;
    mutable StringArrayT mLines;
    mutable ArrayBuffer<RectT<float>, 4, 4> mLineRects;
    mutable ArrayBuffer<RectT<float>, 4, 4> mLineInkBoxes;
    // The wrapping width GetHeightAtWidth was last asked for and the count of lines there.
    mutable bool mHasLineCountAtWidth = false;
    mutable int mLineCountWidth = 0;
    mutable unsigned long mLineCountAtWidth = 0;
};

}  // namespace TQ
