/*
 * Keeps fonts in one registry for the whole process. Create returns an equal font that is already
 * registered, or else appends a new one and counts the registry's reference as contained.
 * RemoveContainedReferences gives that count back and removes the entry. Line metrics are measured
 * lazily through the application's measurement renderer. They are cached only after a successful
 * measurement with a non-negative height.
 */
#include "TQFramework/Renderer/Font.h"

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/Renderer/MeasurementRenderer.h"

namespace TQ {

// The constructor increments this before use, so ids start at 1. That leaves 0 to mean no font in
// GetUniqueID.
int LFont::sUniqueID = 0;

LFont::LFont(StringT<> const& name, float size, FontStyle style)
    : mName(name), mSize(size), mStyle(style), mUniqueID(++sUniqueID)
{}

RCPtrArray<LFont>& LFont::GetFontsInUse()
{
    // A function-local static, built on the first call.
    static RCPtrArray<LFont> sFontsInUse;
    return sFontsInUse;
}

long LFont::FindFontInUse(StringT<> const& name, float size, FontStyle style)
{
    RCPtrArray<LFont> const& fonts = GetFontsInUse();
    // Scans from the end. The test i-- > 0 checks before it decrements, so an empty registry
    // (count 0) runs no iterations and the unsigned index never wraps.
    for (unsigned long i = fonts.GetCount(); i-- > 0;) {
        LFont const& font = *fonts.GetAt(i);
        // Sizes compare exactly as floats, so 12 and 12.0001 are two separate fonts.
        if (font.mName.Compare(name, false) == 0 && font.mSize == size && font.mStyle == style)
            return static_cast<long>(i);
    }
    return -1;
}

RCPtr<LFont> LFont::Create(StringT<> const& name, float size, FontStyle style)
{
    long const index = FindFontInUse(name, size, style);
    if (index >= 0)
        return GetFontsInUse().GetAt(static_cast<unsigned long>(index));
    RCPtr<LFont> const font(new LFont(name, size, style));
    GetFontsInUse().AppendItem(font);
    // Counts the registry's own reference as contained. RemoveContainedReferences undoes both this
    // count and the entry.
    font->ModifyNumContainedReferences(1);
    return font;
}

RCPtr<LFont> const& LFont::GetFontFromUniqueID(int const& id)
{
    RCPtrArray<LFont> const& fonts = GetFontsInUse();
    for (unsigned long i = fonts.GetCount(); i-- > 0;) {
        if (fonts.GetAt(i)->mUniqueID == id)
            return fonts.GetAt(i);
    }
    // Returns a shared null because the result is a reference; a local null would dangle.
    return RCPtr<LFont>::Null;
}

int LFont::GetUniqueID(ConstRCPtr<LFont> const& font)
{
    return !font ? 0 : font->mUniqueID;
}

TQResult LFont::RemoveContainedReferences()
{
    RCPtrArray<LFont>& fonts = GetFontsInUse();
    for (unsigned long i = fonts.GetCount(); i-- > 0;) {
        // Matches by object identity, not by description.
        if (fonts.GetAt(i).Get() == this) {
            // The count is adjusted before Remove because removing the entry releases the
            // registry's reference, after which this object may be gone.
            ModifyNumContainedReferences(-1);
            fonts.Remove(i, 1);
            return Result::OK;
        }
    }
    return Result::Fail;
}

int LFont::GetLineHeight() const
{
    // A non-negative height means an earlier measurement succeeded.
    if (mLineHeight >= 0)
        return mLineHeight;
    LFrameworkApp const* const app = GetTheApp();
    ConstRCPtr<LMeasurementRenderer> const renderer = app ? app->GetMeasurementRenderer() : nullptr;
    // With no application or no renderer, the cached value is returned: -1 until a measurement
    // succeeds.
    if (!renderer)
        return mLineHeight;
    int height = -1;
    int ascent = 0;
    int descent = 0;
    // A failed measurement may have written its outputs half-way: nothing of it is kept.
    if (Result::Succeeded(renderer->GetFontHeight(ConstRCPtr<LFont>(this), height, ascent, descent)) && height >= 0) {
        mLineHeight = height;
        mAscent = ascent;
        mDescent = descent;
    }
    return mLineHeight;
}

int LFont::GetAscent() const
{
    // Measures first when nothing has been measured yet. If measuring still fails, the initial 0
    // is returned.
    if (mLineHeight < 0)
        GetLineHeight();
    return mAscent;
}

int LFont::GetDescent() const
{
    if (mLineHeight < 0)
        GetLineHeight();
    return mDescent;
}

bool LFont::operator!=(LFont const& other) const
{
    return mName != other.mName || mSize != other.mSize || mStyle != other.mStyle;
}

}  // namespace TQ
