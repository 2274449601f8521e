/*
 * Holds one look of a control. Create makes a named descriptor, the setters fill in its docked
 * parts and text attributes, and GetTextBox turns the stored fractions and offsets into a
 * rectangle for a given control size.
 */
#include "TQFramework/ControlBase/LookDescriptor.h"

#include <new>

namespace TQ {

RCPtr<LLookDescriptor> LLookDescriptor::Create(StringT<> const& name) noexcept
{
    try {
        return RCPtr<LLookDescriptor>(new LLookDescriptor(name));
    } catch (...) {
        return RCPtr<LLookDescriptor>();
    }
}

TQResult LLookDescriptor::SetClientPart(RCPtr<LDockedPart> const& part)
{
    mClientPart = part;
    return 0;
}

TQResult LLookDescriptor::AddNonClientPart(RCPtr<LDockedPart> const& part)
{
    return mNonClientParts.AppendItem(part);
}

TQResult LLookDescriptor::SetTextAttributes(float leftRel, int leftAbs, float rightRel, int rightAbs, float hAlign,
                                            float topRel, int topAbs, float bottomRel, int bottomAbs, float vAlign,
                                            RCPtr<LVisualPartDescriptor> const& foregroundPart)
{
    mTextLeftRel = leftRel;
    mTextLeftAbs = leftAbs;
    mTextRightRel = rightRel;
    mTextRightAbs = rightAbs;
    mTextHAlign = hAlign;
    mTextTopRel = topRel;
    mTextTopAbs = topAbs;
    mTextBottomRel = bottomRel;
    mTextBottomAbs = bottomAbs;
    mTextVAlign = vAlign;
    mTextForegroundPart = foregroundPart;
    mHasTextAttributes = true;
    return 0;
}

RectT<float> LLookDescriptor::GetTextBox(SizeT<float> const& size) const
{
    // Each edge is its offset plus its fraction of the size. With leftRel 0, leftAbs 4, rightRel
    // 1, rightAbs -4 and a width of 100, left is 4 and right is 96, so the box is 92 wide.
    float const left = static_cast<float>(mTextLeftAbs) + mTextLeftRel * size.width;
    float const top = static_cast<float>(mTextTopAbs) + mTextTopRel * size.height;
    float const right = static_cast<float>(mTextRightAbs) + mTextRightRel * size.width;
    float const bottom = static_cast<float>(mTextBottomAbs) + mTextBottomRel * size.height;
    return RectT<float>(left, top, right - left, bottom - top);
}

PointT<float> LLookDescriptor::GetTextBoxPixelsPerPixel() const
{
    // Only the fractions count here, because the offsets drop out of the difference. With leftRel
    // 0 and rightRel 1, the box widens one pixel per pixel of control width.
    return PointT<float>(mTextRightRel - mTextLeftRel, mTextBottomRel - mTextTopRel);
}

}  // namespace TQ
