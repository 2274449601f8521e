/*
 * Lays out an LFontText lazily. Const getters such as GetLineCount fill the mutable mLines through
 * BuildLines, then mLineRects and mLineInkBoxes through CalcLineRects, measuring with the
 * application's measurement renderer. Setters compare before storing and drop only what a change
 * invalidates: text, font, wrapping and block size drop the lines, while the alignments drop only
 * the rectangles. GetHeightAtWidth wraps into a local array and keeps just a line count for one
 * width.
 */
#include "TQFramework/Renderer/FontText.h"

#include <algorithm>
#include <vector>

#include "TQFramework/Application/FrameworkApp.h"

namespace TQ {

namespace {
// Lines are split at line feeds only; a carriage return stays in its line.
StringT<> const& LineSeparator()
{
    static StringT<> const kLineFeed("\n");
    return kLineFeed;
}

// Where a line may break before a space: never before the first unit.
std::vector<long> SpacesAfterTheFirstUnit(StringT<> const& text)
{
    std::vector<long> spaces;
    long const length = static_cast<long>(text.GetLength());
    // Ascending space offsets from index 1 on, e.g. "ab cd e" gives {2, 5}; a leading space is
    // skipped, so no line is ever empty.
    for (long i = 1; i < length; ++i) {
        if (text.GetCharAt(static_cast<unsigned long>(i)) == ' ')
            spaces.push_back(i);
    }
    return spaces;
}

RectT<float> const& NoLineRect()
{
    static RectT<float> const kEmpty;
    return kEmpty;
}

ConstRCPtr<LMeasurementRenderer> ApplicationMeasurementRenderer()
{
    LFrameworkApp const* const app = GetTheApp();
    // Null without an application, and then nothing is measured.
    return app ? app->GetMeasurementRenderer() : nullptr;
}
}  // namespace

RCPtr<LFontText> LFontText::Create(StringT<> const& text, ConstRCPtr<LFont> const& font)
{
    return RCPtr<LFontText>(new LFontText(text, font));
}

// Settings

bool LFontText::SetString(StringT<> const& text)
{
    if (mText == text)
        return false;
    mText = text;
    ClearWrapping();
    return true;
}

bool LFontText::SetFont(ConstRCPtr<LFont> const& font)
{
    // Changed when exactly one font is null, or when both are set and compare unequal; two nulls
    // count as unchanged.
    bool const changed = !font != !mFont || (!!font && *font != *mFont);
    mFont = font;
    if (changed)
        ClearWrapping();
    return changed;
}

bool LFontText::SetIsWrapToFit(bool wrap)
{
    if (mWrapToFit == wrap)
        return false;
    mWrapToFit = wrap;
    ClearWrapping();
    return true;
}

bool LFontText::SetTextBlockSize(SizeT<long> const& size)
{
    if (mBlockSize == size)
        return false;
    mBlockSize = size;
    ClearWrapping();
    return true;
}

bool LFontText::SetTextHAlignment(float alignment)
{
    if (mHAlignment == alignment)
        return false;
    mHAlignment = alignment;
    ClearLineRects();
    return true;
}

bool LFontText::SetTextVAlignment(float alignment)
{
    if (mVAlignment == alignment)
        return false;
    mVAlignment = alignment;
    ClearLineRects();
    return true;
}

void LFontText::ClearWrapping() const
{
    // The rectangles and the width-keyed line count derive from the wrapped lines, so they go too.
    mLines.SetCount(0);
    mHasLineCountAtWidth = false;
    ClearLineRects();
}

void LFontText::ClearLineRects() const
{
    mLineRects.SetCount(0);
    mLineInkBoxes.SetCount(0);
}

// Lines and their rectangles

unsigned long LFontText::GetLineCount() const
{
    // Lines are rebuilt only when cleared, so an alignment change remeasures just the rectangles.
    // CalcLineRects makes one rectangle per line, so the rectangle count is the line count.
    if (mLines.GetCount() == 0 || mLineRects.GetCount() == 0) {
        ConstRCPtr<LMeasurementRenderer> const renderer = ApplicationMeasurementRenderer();
        if (mLines.GetCount() == 0)
            BuildLines(renderer, static_cast<int>(mBlockSize.width), mLines);
        if (mLineRects.GetCount() == 0)
            CalcLineRects(renderer);
    }
    return mLineRects.GetCount();
}

StringT<> const& LFontText::GetLineAt(unsigned long index) const
{
    // GetLineCount runs first, so the bounds check also fills the caches that GetAt reads.
    return index < GetLineCount() ? mLines.GetAt(index) : StringT<>::GetEmpty();
}

RectT<float> const& LFontText::GetLineRectAt(unsigned long index) const
{
    return index < GetLineCount() ? mLineRects.GetAt(index) : NoLineRect();
}

RectT<float> const& LFontText::GetLineInkBoxAt(unsigned long index) const
{
    return index < GetLineCount() ? mLineInkBoxes.GetAt(index) : NoLineRect();
}

void LFontText::BuildLines(ConstRCPtr<LMeasurementRenderer> const& renderer, int width, StringArrayT& lines) const
{
    // Wrapping needs measurements, so without a renderer the text is only split at line feeds.
    if (mWrapToFit && !!renderer)
        WrapToLineSize(renderer, width, lines);
    else
        mText.Split(lines, LineSeparator(), -1);
}

// Each paragraph gives at least one line. A break before a space drops that space and the
// white space after it; a break after a hyphen keeps the hyphen at the end of its line.
void LFontText::WrapToLineSize(ConstRCPtr<LMeasurementRenderer> const& renderer, int width, StringArrayT& lines) const
{
    lines.SetCount(0);
    StringArrayT paragraphs;
    mText.Split(paragraphs, LineSeparator(), -1);
    for (unsigned long p = 0; p < paragraphs.GetCount(); ++p) {
        StringT<> const& paragraph = paragraphs.GetAt(p);
        long const total = static_cast<long>(paragraph.GetLength());
        StringT<> rest = paragraph;
        long fit = FindLongestFit(renderer, width, rest);
        // A paragraph that fits whole, an empty one included, becomes one line unchanged.
        if (fit >= total) {
            lines.AppendItem(paragraph);
            continue;
        }
        StringT<> line = rest.Left(fit);
        long consumed = 0;
        do {
            // Drops the line just taken and the white space at the break; consumed counts the
            // units of the paragraph used so far. E.g. "aaa bbb ccc" with fits of 3: "aaa", then
            // "bbb" at consumed 4, then "ccc" at consumed 8, where 8 + 3 ends the loop.
            rest = rest.GetSubString(fit).TrimStart();
            consumed = total - static_cast<long>(rest.GetLength());
            // When only white space remained, the pending line is not appended here but after the
            // loop.
            if (consumed < total) {
                lines.AppendItem(line);
                fit = FindLongestFit(renderer, width, rest);
                line = rest.Left(fit);
            }
        } while (consumed + fit < total);
        lines.AppendItem(line);
    }
}

// A text only grows wider as units are added to it, so the longest fitting text before a
// space is found by halving the spaces: a long paragraph costs a few measurements a line.
long LFontText::FindLongestFit(ConstRCPtr<LMeasurementRenderer> const& renderer, int width, StringT<> s) const
{
    auto const fits = [&](StringT<> const& text) {
        RectT<float> const box = MeasuredBox(renderer, text);
        return box.width <= static_cast<float>(width);
    };
    // An empty text needs no units.
    if (s.IsEmpty())
        return 0;
    // Strictly wider: a text exactly as wide as the block is broken.
    if (static_cast<float>(width) > MeasuredBox(renderer, s).width)
        return static_cast<long>(s.GetLength());
    std::vector<long> const spaces = SpacesAfterTheFirstUnit(s);
    // The texts before spaces[0, fitting) fit, those before spaces[tooWide, end) do not.
    std::size_t fitting = 0;
    std::size_t tooWide = spaces.size();
    while (fitting < tooWide) {
        // E.g. spaces {3, 7, 11}: middle 1 measures the first 7 units; if they fit, fitting
        // becomes 2 and only the text before 11 remains to test.
        std::size_t const middle = (fitting + tooWide) / 2;
        if (fits(s.Left(spaces[middle])))
            fitting = middle + 1;
        else
            tooWide = middle;
    }
    // spaces[fitting - 1] is the last space whose preceding text fits.
    if (fitting > 0) {
        long const space = spaces[fitting - 1];
        // A hyphen after that space, before the next one, may give a longer line; only the last
        // one is tried.
        long const hyphen = (fitting < spaces.size() ? s.Left(spaces[fitting]) : s).LastIndexOf('-');
        // hyphen >= space rejects -1 and hyphens before the space, which would only shorten the
        // line.
        if (hyphen >= space && fits(s.Left(hyphen + 1)))
            return hyphen + 1;
        return space;
    }
    // Not even the first word fits, so only its units are searched for a hyphen break.
    if (!spaces.empty())
        s = s.Left(spaces.front());
    for (;;) {
        // The last unit is left out, so the trailing hyphen of a cut s is not found again; e.g.
        // "ab-cd-ef" tries "ab-cd-" and then "ab-".
        long const hyphen = s.Left(static_cast<long>(s.GetLength()) - 1).LastIndexOf('-');
        if (hyphen < 0)
            return static_cast<long>(s.GetLength());  // the word overflows the block
        StringT<> const throughHyphen = s.Left(hyphen + 1);
        if (fits(throughHyphen))
            return hyphen + 1;
        s = throughHyphen;
    }
}

void LFontText::CalcLineRects(ConstRCPtr<LMeasurementRenderer> const& renderer) const
{
    ClearLineRects();
    // There is always at least one line, so an empty text still gets one rectangle.
    if (mLines.GetCount() == 0)
        mLines.AppendItem(StringT<>());
    unsigned long const count = mLines.GetCount();
    float const lineHeight = static_cast<float>(LineHeight());
    // The fraction of the free height put above the lines; e.g. block height 100, three 20-pixel
    // lines and alignment 0.5 give top 20. It is negative when the lines are taller than the
    // block.
    float const top = (static_cast<float>(mBlockSize.height) - lineHeight * static_cast<float>(count)) * mVAlignment;
    for (unsigned long i = 0; i < count; ++i) {
        RectT<float> const ink = InkBox(renderer, mLines.GetAt(i));
        mLineInkBoxes.AppendItem(ink);
        RectT<float> box = FromPen(ink);
        // The same fraction of the free width goes left of each line, using the pen-relative width
        // from FromPen.
        box.x = (static_cast<float>(mBlockSize.width) - box.width) * mHAlignment;
        box.y = top + lineHeight * static_cast<float>(i);
        mLineRects.AppendItem(box);
    }
}

RectT<float> LFontText::InkBox(ConstRCPtr<LMeasurementRenderer> const& renderer, StringT<> const& text) const
{
    return !renderer ? RectT<float>() : renderer->GetTextBoundingBox(text, mFont);
}

RectT<float> LFontText::FromPen(RectT<float> box)
{
    // Widens the box by its x offset and moves it to x 0, so its width spans from the pen to the
    // ink's right edge; e.g. x 2 and width 10 give width 12.
    if (box.x != 0) {
        box.width += box.x;
        box.x = 0;
    }
    return box;
}

RectT<float> LFontText::MeasuredBox(ConstRCPtr<LMeasurementRenderer> const& renderer, StringT<> const& text) const
{
    return FromPen(InkBox(renderer, text));
}

int LFontText::LineHeight() const
{
    // A negative line height is clamped to 0.
    return !mFont ? 0 : std::max(mFont->GetLineHeight(), 0);
}

// Sizes

int LFontText::GetNaturalWidth() const
{
    ConstRCPtr<LMeasurementRenderer> const renderer = ApplicationMeasurementRenderer();
    StringArrayT paragraphs;
    mText.Split(paragraphs, LineSeparator(), -1);
    double widest = 0.0;
    // Each paragraph is measured as one unwrapped line.
    for (unsigned long i = paragraphs.GetCount(); i-- > 0;)
        widest = std::max(static_cast<double>(MeasuredBox(renderer, paragraphs.GetAt(i)).width), widest);
    // E.g. 40.2 gives 41, while 40.005 gives 40.
    return static_cast<int>(widest + 0.99);
}

int LFontText::GetHeightAtWidth(int width) const
{
    // Recomputed only for a new width or after a setting cleared the count; mLines stays
    // untouched.
    if (!mHasLineCountAtWidth || mLineCountWidth != width) {
        ConstRCPtr<LMeasurementRenderer> const renderer = ApplicationMeasurementRenderer();
        StringArrayT lines;
        BuildLines(renderer, width, lines);
        mLineCountWidth = width;
        mLineCountAtWidth = lines.GetCount();
        // Without a renderer nothing was measured: a later call with one wraps.
        mHasLineCountAtWidth = !!renderer;
    }
    // E.g. 3 lines with a line height of 18 give 54.
    return static_cast<int>(mLineCountAtWidth) * LineHeight();
}

SizeT<long> LFontText::GetWrappedTextSize() const
{
    RectT<float> extent;
    // Reading the count first fills mLineRects before they are united.
    unsigned long const count = GetLineCount();
    for (unsigned long i = 0; i < count; ++i)
        extent.Union(mLineRects.GetAt(i));
    return SizeT<long>(extent.GetSize());
}

}  // namespace TQ
