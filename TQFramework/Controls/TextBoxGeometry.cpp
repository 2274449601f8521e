// Where a text box's characters, caret and selection lie, which looks it shows, and the caret
// it draws.
#include <algorithm>
#include <cmath>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/LookDescriptor.h"
#include "TQFramework/Controls/TextBox.h"
#include "TQFramework/Controls/TextBoxCharacters.h"
#include "TQFramework/Renderer/MeasurementRenderer.h"

namespace TQ {

namespace {

constexpr std::uint32_t kCaretColor = 0xFF000000;

}  // namespace

// ---- Measuring ----

RectT<float> LTextBox::GetTextRect() const
{
    // With no normal look, or a look without a descriptor, the text area is empty and every
    // position measured from it starts at 0.
    ConstRCPtr<LLook> const look = HasLookAt(kLookNormal) ? GetLook(kLookNormal) : ConstRCPtr<LLook>();
    if (!look || !look->GetLookDescriptor())
        return RectT<float>();
    SizeT<double> const size = GetSize();
    return look->GetLookDescriptor()->GetTextBox(SizeT<float>(static_cast<float>(size.width), static_cast<float>(size.height)));
}

RectT<float> LTextBox::GetFirstLineRect() const
{
    ConstRCPtr<LLook> const look = HasLookAt(kLookNormal) ? GetLook(kLookNormal) : ConstRCPtr<LLook>();
    // The line rectangle is relative to the text rectangle; without a laid-out line it adds
    // nothing.
    if (!look || !look->GetFontText() || look->GetFontText()->GetLineCount() == 0)
        return RectT<float>();
    return look->GetFontText()->GetLineRectAt(0);
}

float LTextBox::MeasureWidth(StringT<> const& text) const
{
    LFrameworkApp* const app = GetTheApp();
    ConstRCPtr<LMeasurementRenderer> const measurer = !app ? ConstRCPtr<LMeasurementRenderer>() : app->GetMeasurementRenderer();
    // Nothing can be measured without the application's measurement renderer or a font, so the
    // width is 0; empty text is 0 too.
    if (text.IsEmpty() || !measurer || !GetFont())
        return 0.0f;
    return measurer->GetTextBoundingBox(text, GetFont()).width;
}

// The whole text is normally laid out already as the normal look's only line, measured by the
// same renderer in the same font: typing at the end then measures the text once, not twice.
float LTextBox::MeasurePrefixWidth(unsigned long units) const
{
    StringT<> const& text = GetControlText();
    // Only a prefix that covers the whole text may use the laid-out line. Any shorter prefix is
    // measured as a substring.
    if (units < text.GetLength() || text.IsEmpty() || !GetFont())
        return MeasureWidth(text.Left(static_cast<long>(units)));
    ConstRCPtr<LLook> const look = HasLookAt(kLookNormal) ? GetLook(kLookNormal) : ConstRCPtr<LLook>();
    ConstRCPtr<LFontText> const laidOut = !look ? ConstRCPtr<LFontText>() : ConstRCPtr<LFontText>(look->GetFontText());
    bool const sameFont = !!laidOut && !!laidOut->GetFont() && *laidOut->GetFont() == *GetFont();
    // The cached ink width counts only when the layout is in the same font, is one line and
    // matches the current text exactly. A layout that is stale or wrapped falls back to measuring.
    if (sameFont && laidOut->GetLineCount() == 1 && laidOut->GetLineAt(0) == text)
        return laidOut->GetLineInkBoxAt(0).width;
    return MeasureWidth(text);
}

float LTextBox::GetLineHeight() const
{
    // A negative font line height is treated as 0.
    return !GetFont() ? 0.0f : static_cast<float>(std::max(GetFont()->GetLineHeight(), 0));
}

int LTextBox::GetLineCount() const
{
    ConstRCPtr<LLook> const look = HasLookAt(kLookNormal) ? GetLook(kLookNormal) : ConstRCPtr<LLook>();
    return !look || !look->GetFontText() ? 0 : static_cast<int>(look->GetFontText()->GetLineCount());
}

TQResult LTextBox::GetLine(unsigned long line, StringT<>& text, unsigned long maxUnits) const
{
    if (line >= static_cast<unsigned long>(GetLineCount()))
        return Result::InvalidArgument;
    StringT<> const& whole = GetLook(kLookNormal)->GetFontText()->GetLineAt(line);
    // A maxUnits of 0 means the whole line; otherwise the cut moves back to a character start. For
    // "aé" in UTF-8 (3 units), maxUnits 2 gives StartOf 1, so the result is "a".
    text = maxUnits == 0 ? whole : whole.Left(static_cast<long>(TextBoxCharacters::StartOf(whole, maxUnits)));
    return Result::OK;
}

RectT<float> LTextBox::GetBoundingRect(int index) const
{
    StringT<> const& text = GetControlText();
    if (index < 0 || index > GetControlTextLength())
        return RectT<float>();
    // The index moves to its character's start. The box's left edge is the text area's origin plus
    // the line's origin plus the width of everything before that start, in unscrolled text
    // coordinates.
    unsigned long const start = TextBoxCharacters::StartOf(text, static_cast<unsigned long>(index));
    RectT<float> const textRect = GetTextRect();
    RectT<float> const line = GetFirstLineRect();
    float const x = textRect.x + line.x + MeasurePrefixWidth(start);
    float const y = textRect.y + line.y;
    // At the end there is no character to measure: a box without width.
    StringT<> const character = TextBoxCharacters::At(text, start);
    // The box is one unit narrower than the measured width, but never below 0.
    float const width = character.IsEmpty() ? 0.0f : std::max(MeasureWidth(character) - 1.0f, 0.0f);
    return RectT<float>(x, y, width, GetLineHeight());
}

RectT<float> LTextBox::GetBoundingRect(int first, int last) const
{
    RectT<float> const a = GetBoundingRect(std::min(first, last));
    RectT<float> const b = GetBoundingRect(std::max(first, last));
    // The result spans from the left of the lower box to the right edge of the higher one,
    // whichever order the two indices arrive in.
    return RectT<float>(a.x, a.y, b.x + b.width - a.x, std::max(a.height, b.height));
}

int LTextBox::GetCaretIndexFromPoint(PointT<long> const& point) const
{
    StringT<> const& text = GetControlText();
    RectT<float> const textRect = GetTextRect();
    PointT<double> const offset = GetClientScrollOffset();
    // The point is clamped into the text area first, so a click beside it maps to the nearest end.
    // The scroll offset is then added to reach text coordinates.
    double const x = std::clamp(static_cast<double>(point.x), static_cast<double>(textRect.x),
                                static_cast<double>(textRect.x + textRect.width)) + offset.x;
    int const length = GetControlTextLength();
    int low = 0;
    // With empty text, high is -1, the search is skipped, and the result is 0.
    int high = length - 1;
    while (low <= high) {
        int const mid = (low + high) / 2;
        RectT<float> const box = GetBoundingRect(mid);
        int const start = static_cast<int>(TextBoxCharacters::StartOf(text, static_cast<unsigned long>(mid)));
        // A binary search over character boxes. A point right of the box continues after that
        // character, and a point left of it continues before the character's start.
        if (x > box.x + box.width) {
            low = static_cast<int>(TextBoxCharacters::Next(text, static_cast<unsigned long>(mid)));
        } else if (box.x > x) {
            high = start - 1;
        } else {
            // Inside a box, the right half picks the following position. For a box at x 10 with
            // width 8, x 15 lies past 14 and gives the next character.
            bool const rightHalf = x >= box.x + 0.5 * box.width;
            return rightHalf ? static_cast<int>(TextBoxCharacters::Next(text, static_cast<unsigned long>(start))) : start;
        }
    }
    return low >= length ? length : std::max(0, static_cast<int>(TextBoxCharacters::StartOf(text, static_cast<unsigned long>(low))));
}

double LTextBox::GetMaximumScrollOffset(int dimension) const
{
    RectT<float> const textRect = GetTextRect();
    SizeT<double> const& extent = GetClientExtent();
    if (dimension == 0)
        return extent.width > textRect.width ? extent.width - textRect.width + 3.0 : 0.0;
    return extent.height > textRect.height ? extent.height - textRect.height + 1.0 : 0.0;
}

void LTextBox::UpdateCaretRect()
{
    RectT<float> const textRect = GetTextRect();
    RectT<float> const line = GetFirstLineRect();
    float const before = MeasurePrefixWidth(static_cast<unsigned long>(mCaret));
    // A rectangle one unit wide, just left of the width of the text before the caret. It is kept
    // in text coordinates, and DrawDynamicContent removes the scroll offset when drawing.
    mCaretRect = RectT<float>(textRect.x + line.x + before - 1.0f, textRect.y + line.y, 1.0f, GetLineHeight());
}

// ---- Looks ----

TQResult LTextBox::UpdateCueText()
{
    // 1 when there is no cue text or no cue look to put it in.
    if (mCueText.IsEmpty() || !HasLookAt(kLookCue))
        return 1;
    GetLook(kLookCue)->SetText(mCueText);
    return UpdateLook();
}

TQResult LTextBox::UpdateLook()
{
    // Disabled, by the control or any ancestor, takes priority over every other look; the clipping
    // is cleared so the disabled look shows whole.
    if (!IsEnabled(kScopeWithAncestors)) {
        ClearAllLooksClippingRegion();
        SetActiveLook(kLookDisabled, false);
        return Result::OK;
    }
    // The hover offset turns Normal 0 into Hover 1, Focused 3 into FocusedHover 4 and Selection 10
    // into SelectionHover 11.
    unsigned long const hover = IsMouseOver() || IsLeftDragging() ? 1 : 0;
    bool const focused = HasFocus();
    // The cue look is clipped to the text area, narrowed to the cue's first line. The under-cue
    // look fills the rest, and the cue is overlaid at full alpha. Without a laid-out cue look the
    // active look stays unchanged.
    if (!focused && GetControlText().IsEmpty() && !mCueText.IsEmpty()) {
        RCPtr<LLook> const& cue = GetLook(kLookCue);
        if (!cue || !cue->GetFontText())
            return Result::OK;
        RectT<float> area = GetTextRect();
        if (cue->GetFontText()->GetLineCount() > 0)
            area.width = std::min(area.width, cue->GetFontText()->GetLineRectAt(0).width);
        CRgnLight region;
        region.AddRect(RectT<long>(area));
        SetLookClippingRegion(kLookCue, region);
        ComplementLookClippingRegion(kLookUnderCue, kLookCue);
        SetActiveLook(kLookUnderCue, false);
        SetLookAlpha(kLookCue, 1.0f, false);
        return Result::OK;
    }
    unsigned long const base = (focused ? kLookFocused : kLookNormal) + hover;
    // Unfocused, any selection is not highlighted: only the plain base look shows.
    if (!IsTextSelected() || !focused) {
        ClearAllLooksClippingRegion();
        SetActiveLook(base, false);
        return Result::OK;
    }
    // Selection start 2 with length 3 spans the boxes of indices 2 and 4. They are shifted from
    // text to control coordinates, then cut to the text area.
    RectT<float> selection = GetBoundingRect(mSelectionStart, mSelectionStart + mSelectionLength - 1);
    selection.Offset(-GetClientScrollOffset().x, -GetClientScrollOffset().y);
    RectT<float>::Intersect(selection, selection, GetTextRect());
    unsigned long const overlay = kLookSelection + hover;
    CRgnLight region;
    region.AddRect(RectT<long>(selection));
    SetLookClippingRegion(overlay, region);
    // The base look shows outside the selection region and the selection overlay shows inside it.
    ComplementLookClippingRegion(base, overlay);
    SetActiveLook(base, false);
    SetLookAlpha(overlay, 1.0f, false);
    return Result::OK;
}

TQResult LTextBox::DrawDynamicContent(RCPtr<LRenderer> const& renderer)
{
    // The caret is drawn only while the field has the focus and is in the shown phase of its
    // blink.
    if (!HasFocus() || !mCaretShown)
        return Result::OK;
    PointT<double> const offset = GetClientScrollOffset();
    // The caret rectangle is in text coordinates; subtracting the scroll offset places it in the
    // control.
    PointT<float> const top(mCaretRect.x - static_cast<float>(offset.x), mCaretRect.y - static_cast<float>(offset.y));
    PointT<float> const bottom(top.x, top.y + mCaretRect.height);
    renderer->DrawLine(top, bottom, ColorF(kCaretColor), 1.0f);
    return Result::OK;
}

}  // namespace TQ
