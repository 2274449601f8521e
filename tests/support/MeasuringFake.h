// A measurement renderer for text-layout tests and benchmarks: every storage unit of a text
// advances the pen by a fixed amount, unless a width is set for the whole text. It counts
// its calls, can fail to measure fonts, and can be made to cost time in proportion to the
// text's length.
#pragma once

#include <map>
#include <string>

#include "TQFramework/Renderer/MeasurementRenderer.h"

namespace TQTest {

class MeasuringFake : public TQ::LMeasurementRenderer {
public:
    explicit MeasuringFake(float advancePerUnit = 10.0f) : mAdvance(advancePerUnit) {}

    // Line height, ascent and descent reported for every font.
    void SetFontHeight(int height, int ascent, int descent);
    // GetFontHeight then fails and writes nothing.
    void SetFontHeightFails(bool fails) { mFontHeightFails = fails; }
    // The measured width of this exact text, instead of the per-unit advance.
    void SetWidthOf(std::string const& text, float width) { mWidths[text] = width; }
    // The box's x (ink left of the pen position); widths stay as measured.
    void SetBoxX(float x) { mBoxX = x; }
    // Busy work per unit measured, to model a renderer whose cost grows with the text.
    void SetWorkPerUnit(unsigned workPerUnit) { mWorkPerUnit = workPerUnit; }

    TQ::TQResult GetFontHeight(TQ::ConstRCPtr<TQ::LFont> const& font, int& height, int& ascent,
                               int& descent) const override;
    // (box x, ascent, width, line height).
    TQ::RectT<float> GetTextBoundingBox(TQ::StringT<> const& text,
                                        TQ::ConstRCPtr<TQ::LFont> const& font) const override;

    mutable unsigned fontHeightCalls = 0;
    mutable unsigned boundingBoxCalls = 0;

private:
    float mAdvance;
    float mBoxX = 0;
    int mHeight = 15;
    int mAscent = -12;
    int mDescent = 3;
    bool mFontHeightFails = false;
    unsigned mWorkPerUnit = 0;
    std::map<std::string, float> mWidths;
};

}  // namespace TQTest
