/*
 * Resolves, applies and spreads a control's font and sets its text. The name-based SetFont fills
 * any part not given from the base font, then hands the result to the font-based SetFont. That
 * overload pushes the font to the looks and, when it changed, has each child re-derive its own
 * font through OnParentFontChange. SetControlText copies the text to the root window and the
 * looks.
 */
#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/Control.h"

namespace TQ {

ConstRCPtr<LFont> LControl::GetBaseFont() const
{
    // The parent's font may itself be null; a control with no parent, or not inheriting, uses the
    // application's font, and gets null without an application.
    if (mFontInheritsFromParent && !!mParent)
        return mParent->mFont;
    LFrameworkApp const* const app = GetTheApp();
    return app ? ConstRCPtr<LFont>(app->GetFont()) : ConstRCPtr<LFont>();
}

TQResult LControl::SetFont(StringT<> const& name, float size, LFont::FontStyle style, bool sizeIsRelative)
{
    ConstRCPtr<LFont> const base = GetBaseFont();
    FontInheritance inherited;
    inherited.name = name.IsEmpty();
    inherited.size = size <= 0.0f || sizeIsRelative;
    inherited.style = style == LSkinDescriptor::kFontStyleNotGiven;
    // Before any application font exists there is nothing to inherit from.
    if (!base && (inherited.name || inherited.size || inherited.style))
        return Result::Fail;

    StringT<> const fontName = inherited.name ? base->GetName() : name;
    float factor = 1.0f;
    float fontSize = size;
    // With a base size of 20, a size of 0 gives 20 with factor 1; a relative size of 0.5 gives
    // factor 0.5 and a size of 10.
    if (size <= 0.0f) {
        fontSize = base->GetSize();
    } else if (sizeIsRelative) {
        factor = size;
        fontSize = base->GetSize() * factor;
    }
    LFont::FontStyle const fontStyle = inherited.style ? base->GetStyle() : style;

    ConstRCPtr<LFont> font;
    // An exact match reuses the base font instead of creating an equal one.
    if (!!base && fontName == base->GetName() && fontSize == base->GetSize() && fontStyle == base->GetStyle())
        font = base;
    else
        font = LFont::Create(fontName, fontSize, fontStyle);
    if (!font)
        return Result::Fail;
    // The font-based SetFont clears mFontInherited, so the inheritance flags are stored only after
    // it returns.
    TQResult const result = SetFont(font);
    if (Result::Succeeded(result)) {
        mFontInherited = inherited;
        mFontSizeIsRelative = sizeIsRelative;
        mFontSizeFactor = factor;
    }
    return result;
}

TQResult LControl::SetFont(ConstRCPtr<LFont> const& font)
{
    if (!font)
        return Result::InvalidArgument;
    // Looks get the font even when it equals the current one; only the change handling below is
    // skipped.
    for (unsigned long i = mLooks.GetCount(); i > 0; --i) {
        if (!!mLooks[i - 1])
            mLooks[i - 1]->SetFont(font);
    }
    // An equal font returns 1 before the children and the control rectangle are touched.
    if (!!mFont && *mFont == *font)
        return 1;
    mFont = font;
    mFontInherited = FontInheritance();
    ProcessFontChange();
    for (unsigned long i = 0; i < GetChildCount(); ++i)
        GetChildAt(i)->OnParentFontChange();
    CalculateControlRect();
    Invalidate();
    return Result::OK;
}

TQResult LControl::OnParentFontChange()
{
    if (!mFontInheritsFromParent || !mFont || !(mFontInherited.name || mFontInherited.size || mFontInherited.style))
        return Result::OK;
    float size = mFont->GetSize();
    // An inherited part goes back in as "not given". With a stored factor of 0.5 and a parent now
    // at 24, the name-based SetFont yields 12.
    if (mFontInherited.size)
        size = mFontSizeIsRelative ? mFontSizeFactor : 0.0f;
    return SetFont(mFontInherited.name ? StringT<>() : mFont->GetName(), size,
                   mFontInherited.style ? LSkinDescriptor::kFontStyleNotGiven : mFont->GetStyle(),
                   mFontSizeIsRelative && mFontInherited.size);
}

TQResult LControl::SetControlText(StringT<> const& text, bool recalculateRect)
{
    if (text == mControlText)
        return 0;
    if (HasRootWindow())
        mRootWindow->SetWindowText(text, false);
    mControlText = text;
    for (unsigned long i = mLooks.GetCount(); i > 0; --i) {
        if (!!mLooks[i - 1])
            mLooks[i - 1]->SetText(text);
    }
    if (recalculateRect)
        RecalculateForNewText();
    Invalidate();
    return 1;
}

TQResult LControl::SetControlText(StringT<> const& text)
{
    // The result is reversed: 0 when the text changed, 1 when it was already the same.
    return SetControlText(text, true) == 1 ? 0 : 1;
}

// Only a control whose own minimum grows with its text needs a new rectangle.
TQResult LControl::RecalculateForNewText()
{
    if (!mLayout)
        return 1;
    // Text sizes a dimension only when that dimension's minimum is not tied to another control and
    // its overflow does not clip.
    bool const textSizesX =
        !mLayout->minSize[0].otherControl && mLayout->textOverflowX != LLayoutDescriptor::kOverflowClip;
    bool const textSizesY =
        !mLayout->minSize[1].otherControl && mLayout->textOverflowY != LLayoutDescriptor::kOverflowYClip;
    return textSizesX || textSizesY ? CalculateControlRect() : 1;
}

bool LControl::IsControlTextCropped() const
{
    ConstRCPtr<LLook> const look = GetLook(-1);
    if (!look || !look->GetFontText() || look->GetFontText()->GetLineCount() == 0)
        return false;
    SizeT<double> const size = GetSize();
    RectT<float> const box = look->GetLookDescriptor()->GetTextBox(
        SizeT<float>(static_cast<float>(size.width), static_cast<float>(size.height)));
    return look->GetFontText()->GetLineRectAt(0).width > box.width;
}

}  // namespace TQ
