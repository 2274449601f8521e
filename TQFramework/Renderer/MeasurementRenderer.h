// The text-measuring face of every renderer: what text layout needs to place lines without
// drawing. The application hands out the measuring renderer (LFrameworkApp::GetMeasurementRenderer).
#pragma once

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Utilities/Computation/RectT.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LFont;

class LMeasurementRenderer : public virtual LRefCountedObject {
public:
    // Line height, ascent (negative: above the baseline) and descent (positive) of the font in
    // pixels. Writes the outputs only on success.
    virtual TQResult GetFontHeight(ConstRCPtr<LFont> const& font, int& height, int& ascent, int& descent) const = 0;
    // The ink box of the text relative to the pen position; nothing is drawn.
    virtual RectT<float> GetTextBoundingBox(StringT<> const& text, ConstRCPtr<LFont> const& font) const = 0;

protected:
    ~LMeasurementRenderer() override = default;
};

}  // namespace TQ
