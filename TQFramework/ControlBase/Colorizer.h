// A named colour fill of the skin: solid, linear gradient or radial gradient.
//
// Kept to this header (no library code), so that the bitmaps beneath the skin
// model can colorize with it without linking against the skin library.
#pragma once

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Computation/ColorF.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LColorizer : public virtual LRefCountedObject {
public:
    enum ColorType { kSolidFill = 0, kLinearGradient = 1, kRadialGradient = 2 };

    // The gradient points are fractions of the coloured area; the bitmaps'
    // colorizing uses them.
    static RCPtr<LColorizer> Create(StringT<> const& name, ColorType type, ColorF const& color, ColorF const& endColor,
                                    float startX, float startY, float endX, float endY)
    {
        return RCPtr<LColorizer>(new LColorizer(name, type, color, endColor, startX, startY, endX, endY));
    }

    StringT<> const& GetName() const { return mName; }
    ColorType GetColorType() const { return mType; }
    // The fill colour, or the gradient's start colour.
    ColorF const& GetColor() const { return mColor; }
    ColorF const& GetGradientEndColor() const { return mEndColor; }
    float GetGradientStartX() const { return mStartX; }
    float GetGradientStartY() const { return mStartY; }
    float GetGradientEndX() const { return mEndX; }
    float GetGradientEndY() const { return mEndY; }

protected:
    LColorizer(StringT<> const& name, ColorType type, ColorF const& color, ColorF const& endColor, float startX,
               float startY, float endX, float endY)
        : mName(name), mType(type), mColor(color), mEndColor(endColor), mStartX(startX), mStartY(startY), mEndX(endX),
          mEndY(endY)
    {}
    ~LColorizer() override = default;

private:
    StringT<> mName;
    ColorType mType;
    ColorF mColor;
    ColorF mEndColor;
    float mStartX;
    float mStartY;
    float mEndX;
    float mEndY;
};

}  // namespace TQ
