/*
 * Reports the configured font metrics, and a box whose width is looked up by the exact narrowed
 * text or else is the advance times the storage units. Each call bumps its counter first, so
 * failing calls are counted too.
 */
#include "tests/support/MeasuringFake.h"

namespace TQTest {

void MeasuringFake::SetFontHeight(int height, int ascent, int descent)
{
    mHeight = height;
    mAscent = ascent;
    mDescent = descent;
}

TQ::TQResult MeasuringFake::GetFontHeight(TQ::ConstRCPtr<TQ::LFont> const&, int& height, int& ascent,
                                          int& descent) const
{
    ++fontHeightCalls;
    if (mFontHeightFails)
        return TQ::Result::Fail;
    height = mHeight;
    ascent = mAscent;
    descent = mDescent;
    return TQ::Result::OK;
}

TQ::RectT<float> MeasuringFake::GetTextBoundingBox(TQ::StringT<> const& text, TQ::ConstRCPtr<TQ::LFont> const&) const
{
    ++boundingBoxCalls;
    unsigned long const length = text.GetLength();
    // volatile keeps the busy loop from being dropped: 5 units at 1000 work per unit run 5000
    // increments.
    unsigned volatile work = 0;
    for (unsigned long i = 0; i < length * mWorkPerUnit; ++i)
        work = work + 1;
    auto const known = mWidths.find(text.Narrow());
    float const width = known != mWidths.end() ? known->second : mAdvance * static_cast<float>(length);
    return TQ::RectT<float>(mBoxX, static_cast<float>(mAscent), width, static_cast<float>(mHeight));
}

}  // namespace TQTest
