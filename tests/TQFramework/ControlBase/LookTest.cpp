/*
 * Tests LLook, the sized form of an LLookDescriptor: where it places its docked parts, its client
 * rectangle and its text block for a size, what colour a point shows, and which drawing calls it
 * makes. A look is built with LLook::Create, and SetSize places it; nothing is placed before that.
 * The drawing tests run against a RecordingRenderer that keeps its calls as strings, so each test
 * expects an exact sequence of clip scopes, fills, bitmaps and texts. The expected strings come
 * from recording the same call on a spare recorder.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "SkinImages.h"
#include "SkinParts.h"
#include "TQFramework/ControlBase/Look.h"
#include "TQFramework/Renderer/Font.h"
#include "tests/support/MeasuringFake.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/RenderingTestApplication.h"

namespace TQ {
namespace {

using TQTest::ColourPart;
using TQTest::Docked;
using TQTest::Docking;

constexpr int L = LDockedPart::DockingInfo::kLeft;
constexpr int T = LDockedPart::DockingInfo::kTop;
constexpr int R = LDockedPart::DockingInfo::kRight;
constexpr int B = LDockedPart::DockingInfo::kBottom;

// Each layer gets its own colour, so GetColorAtPoint and the recorded fills show which part a
// pixel or a call came from.
constexpr std::uint32_t kLeftColour = 0xFF110000;
constexpr std::uint32_t kRightColour = 0xFF220000;
constexpr std::uint32_t kClientColour = 0xFF003300;
constexpr std::uint32_t kTextColour = 0xFF102030;

// A frame of a left part 4 wide, a right part 3 wide and the client between them.
RCPtr<LLookDescriptor> FrameLook()
{
    RCPtr<LLookDescriptor> look = LLookDescriptor::Create(StringT<>("frame"));
    // The client's left offset 4 and right offset -3 keep it off the side parts. At 80 by 15 the
    // left part is (0, 0, 4, 15), the right part (77, 0, 3, 15), and the client (4, 0, 73, 15),
    // which is 80 - 4 - 3 wide.
    look->SetClientPart(Docked(ColourPart(kClientColour, SizeT<long>(1, 1)), Docking(0, 4, 0, -3, 0)));
    look->AddNonClientPart(Docked(ColourPart(kLeftColour, SizeT<long>(4, 1)), Docking(L | T | B)));
    look->AddNonClientPart(Docked(ColourPart(kRightColour, SizeT<long>(3, 1)), Docking(T | R | B)));
    return look;
}

// A look with one non-client part and, unless clientOffsetLeft is negative, a client part.
RCPtr<LLookDescriptor> OnePartLook(LDockedPart::DockingInfo const& docking, SizeT<long> const& partSize,
                                   int clientOffsetLeft = 0)
{
    RCPtr<LLookDescriptor> look = LLookDescriptor::Create(StringT<>("one"));
    // A negative clientOffsetLeft leaves the look without a client part, which the tests of looks
    // without one rely on.
    if (clientOffsetLeft >= 0)
        look->SetClientPart(Docked(ColourPart(kClientColour, SizeT<long>(1, 1)), Docking(0, clientOffsetLeft)));
    look->AddNonClientPart(Docked(ColourPart(kLeftColour, partSize), docking));
    return look;
}

void AddText(RCPtr<LLookDescriptor> const& look, float leftRel, int leftAbs, float rightRel, int rightAbs, float topRel,
             int topAbs, float bottomRel, int bottomAbs)
{
    look->SetTextAttributes(leftRel, leftAbs, rightRel, rightAbs, 0.0f, topRel, topAbs, bottomRel, bottomAbs, 0.0f,
                            ColourPart(kTextColour, SizeT<long>(1, 1)));
}

RCPtr<LLook> SizedLook(RCPtr<LLookDescriptor> const& descriptor, SizeT<long> const& size)
{
    // SetSize places the parts and the text block, so every look the tests inspect goes through
    // it.
    RCPtr<LLook> look = LLook::Create(descriptor, false);
    look->SetSize(size);
    return look;
}

class LLookTest : public ::testing::Test {
protected:
    // Declared before app, so measuring is constructed first and already exists when app is given
    // it.
    RCPtr<TQTest::MeasuringFake> measuring{new TQTest::MeasuringFake()};
    TQTest::RenderingTestApplication app{measuring};
};

TEST_F(LLookTest, AFramePlacesItsSidePartsAndTheClientBetween)
{
    RCPtr<LLook> const look = SizedLook(FrameLook(), SizeT<long>(80, 15));
    EXPECT_EQ(look->GetNonClientRect(0), RectT<long>(0, 0, 4, 15));
    EXPECT_EQ(look->GetNonClientRect(1), RectT<long>(77, 0, 3, 15));
    EXPECT_EQ(look->GetClientRect(), RectT<long>(4, 0, 73, 15));
    // The client clip rectangle matches the client rectangle and no stencil is made; asking for a
    // part index past the two that exist gives an empty pointer.
    EXPECT_EQ(look->GetClientClipRect(), look->GetClientRect());
    EXPECT_TRUE(!look->GetStencil());
    EXPECT_EQ(look->GetNonClientPartsCount(), 2u);
    EXPECT_TRUE(!look->GetNonClientPart(2));
}

// Traced on a 20 by 11 look. R|B puts a 3 by 3 part at 20 - 3 = 17 and 11 - 3 = 8. No flags centre
// a 5 by 5 part at 7.5 and 3, kept as 7 and 3. L|R|T with offsets 3 and -3 stretches it to 20 - 3
// - 3 = 14 wide. T|B stretches it to the full height and centres the width: (21 - 6) / 2 = 7.5,
// placed at 7.
TEST_F(LLookTest, DockingPlacesOnePart)
{
    struct Case {
        LDockedPart::DockingInfo docking;
        SizeT<long> partSize;
        SizeT<long> lookSize;
        RectT<long> expected;
    } const cases[] = {
        {Docking(T | L), SizeT<long>(3, 3), SizeT<long>(20, 11), RectT<long>(0, 0, 3, 3)},
        {Docking(T | L, 2, 1), SizeT<long>(3, 3), SizeT<long>(20, 11), RectT<long>(2, 1, 3, 3)},
        {Docking(R | B), SizeT<long>(3, 3), SizeT<long>(20, 11), RectT<long>(17, 8, 3, 3)},
        {Docking(0), SizeT<long>(5, 5), SizeT<long>(20, 11), RectT<long>(7, 3, 5, 5)},
        {Docking(L | R | T, 3, 0, -3), SizeT<long>(1, 1), SizeT<long>(20, 11), RectT<long>(3, 0, 14, 1)},
        {Docking(T | B), SizeT<long>(6, 1), SizeT<long>(21, 11), RectT<long>(7, 0, 6, 11)},
    };
    for (Case const& c : cases) {
        RCPtr<LLook> const look = SizedLook(OnePartLook(c.docking, c.partSize), c.lookSize);
        EXPECT_EQ(look->GetNonClientRect(0), c.expected) << "flags " << c.docking.dockingFlags;
    }
    // A fixed width of 9 overrides the part's own 3, while the height stays the part's 3.
    LDockedPart::DockingInfo fixed = Docking(T | L);
    fixed.hasWidth = true;
    fixed.width = 9;
    EXPECT_EQ(SizedLook(OnePartLook(fixed, SizeT<long>(3, 3)), SizeT<long>(20, 11))->GetNonClientRect(0),
              RectT<long>(0, 0, 9, 3));
}

TEST_F(LLookTest, TheClientRectangleStaysInsideTheLook)
{
    // A left offset of 50 pushes the client past the 20-wide look; it is clamped to x 20 with
    // width 0 instead of leaving the look.
    EXPECT_EQ(SizedLook(OnePartLook(Docking(T | L), SizeT<long>(1, 1), 50), SizeT<long>(20, 11))->GetClientRect(),
              RectT<long>(20, 0, 0, 11));
    RCPtr<LLookDescriptor> const inset = LLookDescriptor::Create(StringT<>("inset"));
    // Offsets -2, 3, 5 and -4 would give left -2, top 3, right 20+5 = 25 and bottom 11-4 = 7.
    // Clamped to the look this becomes (0, 3, 20, 4).
    inset->SetClientPart(Docked(ColourPart(kClientColour, SizeT<long>(1, 1)), Docking(L | T, -2, 3, 5, -4)));
    EXPECT_EQ(SizedLook(inset, SizeT<long>(20, 11))->GetClientRect(), RectT<long>(0, 3, 20, 4));
}

TEST_F(LLookTest, NothingIsPlacedBeforeASizeAndOnlyOncePerSize)
{
    RCPtr<LLookDescriptor> const descriptor = FrameLook();
    AddText(descriptor, 0.0f, 0, 1.0f, 0, 0.0f, 0, 1.0f, 0);
    RCPtr<LLook> const look = LLook::Create(descriptor, false);
    EXPECT_EQ(look->GetClientRect(), RectT<long>());
    // SetSize returns 1 in every call here, so it is the text block size, not the result, that
    // shows whether placement happened. An empty size places an empty block.
    EXPECT_EQ(look->SetSize(SizeT<long>()), 1);
    EXPECT_EQ(look->GetFontText()->GetTextBlockSize(), SizeT<long>());

    EXPECT_EQ(look->SetSize(SizeT<long>(80, 15)), 1);
    EXPECT_EQ(look->GetFontText()->GetTextBlockSize(), SizeT<long>(80, 15));
    EXPECT_EQ(look->GetTextOrigin(), PointT<long>(0, 0));
    // The block is shrunk by hand before the same size is set again, so that a second placement
    // would be visible.
    look->GetFontText()->SetTextBlockSize(SizeT<long>(1, 1));
    EXPECT_EQ(look->SetSize(SizeT<long>(80, 15)), 1);
    EXPECT_EQ(look->GetFontText()->GetTextBlockSize(), SizeT<long>(1, 1));  // not placed again
    // Setting the descriptor again, even the same one, returns 0 and places the look again, which
    // restores 80 by 15.
    EXPECT_EQ(look->SetLookDescriptor(descriptor, false), 0);
    EXPECT_EQ(look->GetFontText()->GetTextBlockSize(), SizeT<long>(80, 15));  // placed again
}

TEST_F(LLookTest, TheTextBlockSizeIsRoundedAndItsOriginTruncated)
{
    RCPtr<LLookDescriptor> const descriptor = LLookDescriptor::Create(StringT<>("text"));
    descriptor->SetClientPart(Docked(ColourPart(kClientColour, SizeT<long>(1, 1)), Docking(0)));
    AddText(descriptor, 0.05f, -3, 1.0f, 0, 0.5f, 0, 1.0f, 0);
    // The origin is truncated toward zero, -2.5 to -2 and 2.5 to 2. The block size is rounded: the
    // width 10 - (-2.5) = 12.5 gives 13, and the height 5 - 2.5 = 2.5 gives 3.
    RCPtr<LLook> const look = SizedLook(descriptor, SizeT<long>(10, 5));
    // left -2.5, right 10, top 2.5, bottom 5
    EXPECT_EQ(look->GetTextOrigin(), PointT<long>(-2, 2));
    EXPECT_EQ(look->GetFontText()->GetTextBlockSize(), SizeT<long>(13, 3));
}

TEST_F(LLookTest, TheFontTextSurvivesARetargetToALookWithText)
{
    RCPtr<LLookDescriptor> const first = FrameLook();
    AddText(first, 0.0f, 0, 1.0f, 0, 0.0f, 0, 1.0f, 0);
    RCPtr<LLookDescriptor> const second = FrameLook();
    // The second look's text box is inset 1 on each side and has no foreground part.
    second->SetTextAttributes(0.0f, 1, 1.0f, -1, 0.5f, 0.0f, 0, 1.0f, 0, 1.0f, RCPtr<LVisualPartDescriptor>());
    RCPtr<LLook> const look = SizedLook(first, SizeT<long>(80, 15));
    ConstRCPtr<LFont> const font = LFont::Create(StringT<>("Sans"), 12.0f, 0);
    // SetFont and the first SetText return 1; setting the same text again returns 0.
    EXPECT_EQ(look->SetFont(font), 1);
    EXPECT_EQ(look->SetText(StringT<>("label")), 1);
    EXPECT_EQ(look->SetText(StringT<>("label")), 0);
    RCPtr<LFontText> const fontText = look->GetFontText();

    // Retargeting to a look that also has text keeps the same LFontText with its font and line,
    // and places its block again at 80 - 1 - 1 = 78 by 15. The new look's empty foreground
    // replaces the old one.
    look->SetLookDescriptor(second, true);
    EXPECT_EQ(look->GetFontText().Get(), fontText.Get());
    EXPECT_EQ(fontText->GetFont().Get(), font.Get());
    EXPECT_EQ(fontText->GetLineAt(0), StringT<>("label"));
    EXPECT_EQ(fontText->GetTextBlockSize(), SizeT<long>(78, 15));
    EXPECT_TRUE(!look->GetTextForegroundPart());

    // A look without text attributes drops the font text; SetText and SetFont then both return 1.
    look->SetLookDescriptor(FrameLook(), false);
    EXPECT_TRUE(!look->GetFontText());
    EXPECT_EQ(look->SetText(StringT<>("other")), 1);
    EXPECT_EQ(look->SetFont(font), 1);
}

TEST_F(LLookTest, SettersRefuseOrReportNothingDone)
{
    RCPtr<LLook> const look = SizedLook(FrameLook(), SizeT<long>(80, 15));
    // A null foreground part is refused; a real one is taken and returned by the getter.
    EXPECT_EQ(look->SetTextForegroundPart(ConstRCPtr<LVisualPart>()), Result::InvalidArgument);
    ConstRCPtr<LVisualPart> const part = ColourPart(kTextColour, SizeT<long>(1, 1))->GetVisualPart();
    EXPECT_EQ(look->SetTextForegroundPart(part), 0);
    EXPECT_EQ(look->GetTextForegroundPart().Get(), part.Get());
    // SetOverlayImage returns 1 when asked to clear an overlay that isn't there, and 0 when it
    // sets one or clears one that is.
    EXPECT_EQ(look->SetOverlayImage(ConstRCPtr<LBitmap>(), LBitmap::RESIZE_STRETCH, false), 1);
    ConstRCPtr<LBitmap> const bitmap = LBitmap::CreateFilledBitmap(SizeT<long>(2, 2), ColorF(0xFF000000u));
    EXPECT_EQ(look->SetOverlayImage(bitmap, LBitmap::RESIZE_STRETCH, false), 0);
    EXPECT_EQ(look->SetOverlayImage(ConstRCPtr<LBitmap>(), LBitmap::RESIZE_STRETCH, false), 0);
    EXPECT_EQ(look->SetOverlayImage(ConstRCPtr<LBitmap>(), LBitmap::RESIZE_STRETCH, false), 1);
}

TEST_F(LLookTest, APointTakesTheFirstLayerThatShows)
{
    TempFolder folder;
    RCPtr<LLookDescriptor> const descriptor = FrameLook();
    // A third non-client part, 5 by 5 and centred at ((80 - 5) / 2, (15 - 5) / 2) = (37.5, 5), is
    // placed at 37, so it covers (38, 6) above the client.
    descriptor->AddNonClientPart(Docked(ColourPart(kRightColour, SizeT<long>(5, 5)), Docking(0)));  // (37, 5)
    RCPtr<LLook> const look = SizedLook(descriptor, SizeT<long>(80, 15));
    // Where a non-client part and the client overlap, the non-client part's colour is returned, as
    // at (38, 6).
    EXPECT_EQ(look->GetColorAtPoint(PointT<long>(2, 5)).GetARGB(), kLeftColour);
    EXPECT_EQ(look->GetColorAtPoint(PointT<long>(78, 5)).GetARGB(), kRightColour);
    EXPECT_EQ(look->GetColorAtPoint(PointT<long>(38, 6)).GetARGB(), kRightColour);  // over the client
    EXPECT_EQ(look->GetColorAtPoint(PointT<long>(10, 3)).GetARGB(), kClientColour);
    // Points outside the look, here below its 15 rows or left of x 0, give the same value as a
    // point where no layer shows.
    EXPECT_EQ(look->GetColorAtPoint(PointT<long>(10, 15)).GetARGB(), 0x00FFFFFFu);
    EXPECT_EQ(look->GetColorAtPoint(PointT<long>(-1, 3)).GetARGB(), 0x00FFFFFFu);

    // The overlay is 73 by 15, like the client, and answers inside the client rectangle: look
    // point (10, 3) less the client's left edge 4 is bitmap pixel (6, 3). The side part at (2, 5)
    // lies outside the client, so the overlay doesn't reach it.
    look->SetOverlayImage(TQTest::CoordinateBitmap(folder, 73, 15), LBitmap::RESIZE_STRETCH, false);
    EXPECT_EQ(look->GetColorAtPoint(PointT<long>(10, 3)).GetARGB(), TQTest::CoordinateColour(6, 3));
    EXPECT_EQ(look->GetColorAtPoint(PointT<long>(2, 5)).GetARGB(), kLeftColour);

    // With no client part the overlay isn't seen: (5, 5) lies outside the 2 by 2 part and gives
    // the empty value, although the overlay spans the whole look.
    RCPtr<LLook> const transparent = SizedLook(OnePartLook(Docking(L | T), SizeT<long>(2, 2), -1), SizeT<long>(20, 10));
    transparent->SetOverlayImage(TQTest::CoordinateBitmap(folder, 20, 10), LBitmap::RESIZE_STRETCH, false);
    EXPECT_EQ(transparent->GetColorAtPoint(PointT<long>(1, 1)).GetARGB(), kLeftColour);
    EXPECT_EQ(transparent->GetColorAtPoint(PointT<long>(5, 5)).GetARGB(), 0x00FFFFFFu);
}

TEST_F(LLookTest, WithoutClientPartTheWholeLookIsTheClientAndOnlyNonClientPartsShow)
{
    RCPtr<LLookDescriptor> const descriptor = OnePartLook(Docking(L | T | B), SizeT<long>(4, 1), -1);
    AddText(descriptor, 0.0f, 0, 1.0f, 0, 0.0f, 0, 1.0f, 0);
    RCPtr<LLook> const look = SizedLook(descriptor, SizeT<long>(30, 12));
    EXPECT_TRUE(!look->GetClientPart());
    // With no client part the client rectangle is the whole 30 by 12 look and the text block fills
    // it. The point (10, 1) lies right of the 4-wide part and shows nothing.
    EXPECT_EQ(look->GetClientRect(), RectT<long>(0, 0, 30, 12));
    EXPECT_EQ(look->GetNonClientRect(0), RectT<long>(0, 0, 4, 12));
    EXPECT_EQ(look->GetFontText()->GetTextBlockSize(), SizeT<long>(30, 12));
    EXPECT_EQ(look->GetColorAtPoint(PointT<long>(1, 1)).GetARGB(), kLeftColour);
    EXPECT_EQ(look->GetColorAtPoint(PointT<long>(10, 1)).GetARGB(), 0x00FFFFFFu);
}

TEST_F(LLookTest, ALookHoldsItsPartsAndLetsThemGo)
{
    RCPtr<LVisualPartDescriptor> const partDescriptor = ColourPart(kLeftColour, SizeT<long>(4, 1));
    RCPtr<LLookDescriptor> const descriptor = LLookDescriptor::Create(StringT<>("held"));
    descriptor->SetClientPart(Docked(partDescriptor, Docking(0)));
    descriptor->AddNonClientPart(Docked(partDescriptor, Docking(L | T | B)));
    // Measured after the descriptor holds the part twice, so later differences come from the look
    // alone.
    int const unused = partDescriptor->GetReferenceCount();
    {
        RCPtr<LLook> const look = SizedLook(descriptor, SizeT<long>(10, 10));
        EXPECT_EQ(partDescriptor->GetReferenceCount(), unused + 1);  // the part's back-reference
        ConstRCPtr<LVisualPart> const part = partDescriptor->GetVisualPart();
        EXPECT_EQ(part->GetReferenceCount(), 4);  // cache, client, non-client, this test
    }
    EXPECT_EQ(partDescriptor->GetReferenceCount(), unused);  // the part is gone
}

// Drawing: the renderer's origin is at the look's top-left corner (30, 20), the region given
// in the renderer's base coordinates.
class LLookDrawing : public LLookTest {
protected:
    void SetUp() override
    {
        // The clip pushed here puts the renderer's origin at the look's corner. TearDown pops it
        // before finishing, which keeps the state stack balanced.
        renderer->RenderStart(context);
        RectT<double> const lookOnTarget(30, 20, 80, 15);
        renderer->PushClip(lookOnTarget, lookOnTarget, ConstRCPtr<LStencil>(), true);
    }
    void TearDown() override
    {
        renderer->PopClip();
        renderer->RenderFinish(context);
    }

    // The drawing calls since the last look, clip scopes included, without the state calls
    // a clip scope makes on the way.
    std::vector<std::string> Drawn()
    {
        std::vector<std::string> drawn;
        for (std::string const& call : renderer->calls) {
            // rfind at position 0 is a prefix test, so every call whose name starts with one of
            // the three state calls is dropped.
            if (call.rfind("SetClipRectangle", 0) != 0 && call.rfind("TranslateCoordinateSystem", 0) != 0 &&
                call.rfind("SetStencil", 0) != 0)
                drawn.push_back(call);
        }
        // Clearing makes each call return only what was recorded since the previous one; the tests
        // call it once first to drop the calls made while building.
        renderer->calls.clear();
        return drawn;
    }

    static CRgnLight Region(std::vector<RectT<long>> const& rects)
    {
        CRgnLight region;
        for (RectT<long> const& rect : rects)
            region.AddRect(rect);
        return region;
    }

    static std::string Fill(RectT<long> const& rect, std::uint32_t argb)
    {
        // Recording the fill on a spare recorder gives the exact string the look's own fill
        // produces.
        TQTest::RecordingRenderer recorder;
        recorder.FillRect(rect, ColorF(argb), true);
        return recorder.calls[0];
    }

    RCPtr<TQTest::RecordingRenderer> renderer{new TQTest::RecordingRenderer()};
    RCPtr<LRenderContextInfo> context{new TQTest::RecordingRenderContext(RectT<long>(0, 0, 200, 100))};
};

TEST_F(LLookDrawing, NonClientPartsDrawWhereTheRegionMeetsThem)
{
    RCPtr<LLook> const look = SizedLook(FrameLook(), SizeT<long>(80, 15));
    Drawn();
    // Region (30, 20, 10, 15) is (0, 0, 10, 15) in look coordinates and meets only the left part.
    // Each part is drawn in its own clip scope: first the part's rectangle, then that rectangle
    // cut to the region, with the fill at the part's own origin.
    EXPECT_EQ(look->DrawNonClientParts(renderer, Region({RectT<long>(30, 20, 10, 15)})), 0);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"PushClip(0,0,4,15 | 0,0,4,15 | null | relative)",
                                                 Fill(RectT<long>(0, 0, 4, 15), kLeftColour), "PopClip()"}));

    // Of the two rectangles, (31, 25, 2, 3) becomes (1, 5, 2, 3), inside the left part. (100, 20,
    // 20, 40) becomes (70, 0, 20, 40), which meets the right part and is cut to (77, 0, 3, 15).
    look->DrawNonClientParts(renderer, Region({RectT<long>(31, 25, 2, 3), RectT<long>(100, 20, 20, 40)}));
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"PushClip(0,0,4,15 | 1,5,2,3 | null | relative)",
                                                 Fill(RectT<long>(0, 0, 4, 15), kLeftColour), "PopClip()",
                                                 "PushClip(77,0,3,15 | 77,0,3,15 | null | relative)",
                                                 Fill(RectT<long>(0, 0, 3, 15), kRightColour), "PopClip()"}));
}

TEST_F(LLookDrawing, PiecesOutsideTheRenderersClipAreSkipped)
{
    RCPtr<LLook> const look = SizedLook(FrameLook(), SizeT<long>(80, 15));
    // The renderer's clip is narrowed to the first 50 pixels, so the right part at 77 is skipped
    // even though the region covers it.
    renderer->PushClip(RectT<double>(0, 0, 80, 15), RectT<double>(0, 0, 50, 15), ConstRCPtr<LStencil>(), true);
    Drawn();
    look->DrawNonClientParts(renderer, Region({RectT<long>(30, 20, 80, 15)}));
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"PushClip(0,0,4,15 | 0,0,4,15 | null | relative)",
                                                 Fill(RectT<long>(0, 0, 4, 15), kLeftColour), "PopClip()"}));
    renderer->PopClip();
}

TEST_F(LLookDrawing, TheClippingRegionIsMovedToTheLookAndRestrictsTheRegion)
{
    RCPtr<LLook> const look = SizedLook(FrameLook(), SizeT<long>(80, 15));
    // The two rectangles merge to (0, 0, 2, 15), which cuts the left part's clip from 10 wide to
    // 2.
    look->SetClippingRegion(Region({RectT<long>(0, 0, 2, 15), RectT<long>(0, 0, 2, 5)}));
    Drawn();
    look->DrawNonClientParts(renderer, Region({RectT<long>(30, 20, 10, 15)}));
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"PushClip(0,0,4,15 | 0,0,2,15 | null | relative)",
                                                 Fill(RectT<long>(0, 0, 4, 15), kLeftColour), "PopClip()"}));
    look->ClearClippingRegion();
    EXPECT_TRUE(look->GetClippingRegion().IsEmpty());
}

TEST_F(LLookDrawing, TheClientPartAndItsOverlayDrawAtTheClientRectangle)
{
    RCPtr<LLook> const look = SizedLook(FrameLook(), SizeT<long>(80, 15));
    Drawn();
    // The client clip is the region, 0 to 10, cut to the client from x 4, giving (4, 0, 6, 15);
    // the fill still covers the whole 73 by 15 client.
    EXPECT_EQ(look->DrawClientPart(renderer, Region({RectT<long>(30, 20, 10, 15)})), 0);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"PushClip(4,0,73,15 | 4,0,6,15 | null | relative)",
                                                 Fill(RectT<long>(0, 0, 73, 15), kClientColour), "PopClip()"}));

    ConstRCPtr<LBitmap> const bitmap = LBitmap::CreateFilledBitmap(SizeT<long>(2, 2), ColorF(0xFF000000u));
    TQTest::RecordingRenderer recorder;
    recorder.DrawBitmap(bitmap, RectT<long>(0, 0, 73, 15), LBitmap::RESIZE_TILE);
    std::string const overlay = recorder.calls[0];
    // The tiled overlay is drawn after the client fill, inside the same scope and sized to the
    // client.
    look->SetOverlayImage(bitmap, LBitmap::RESIZE_TILE, false);
    look->DrawClientPart(renderer, Region({RectT<long>(30, 20, 10, 15)}));
    EXPECT_EQ(Drawn(),
              (std::vector<std::string>{"PushClip(4,0,73,15 | 4,0,6,15 | null | relative)",
                                        Fill(RectT<long>(0, 0, 73, 15), kClientColour), overlay, "PopClip()"}));
    // With the last argument true the client fill is left out and only the overlay is drawn.
    look->SetOverlayImage(bitmap, LBitmap::RESIZE_TILE, true);
    look->DrawClientPart(renderer, Region({RectT<long>(30, 20, 10, 15)}));
    EXPECT_EQ(Drawn(),
              (std::vector<std::string>{"PushClip(4,0,73,15 | 4,0,6,15 | null | relative)", overlay, "PopClip()"}));
    // A region 3 wide ends before the client starts at x 4, so no scope is opened at all.
    look->DrawClientPart(renderer, Region({RectT<long>(30, 20, 3, 15)}));
    EXPECT_EQ(Drawn(), std::vector<std::string>());
}

TEST_F(LLookDrawing, ALookWithoutClientPartDrawsNoClientLayer)
{
    RCPtr<LLook> const look = SizedLook(OnePartLook(Docking(L | T | B), SizeT<long>(4, 1), -1), SizeT<long>(80, 15));
    Drawn();
    // DrawClientPart still returns 0 without a client part but records nothing; only the left
    // part's scope follows.
    EXPECT_EQ(look->DrawClientPart(renderer, Region({RectT<long>(30, 20, 80, 15)})), 0);
    look->DrawNonClientParts(renderer, Region({RectT<long>(30, 20, 80, 15)}));
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"PushClip(0,0,4,15 | 0,0,4,15 | null | relative)",
                                                 Fill(RectT<long>(0, 0, 4, 15), kLeftColour), "PopClip()"}));
}

TEST_F(LLookDrawing, TheLabelTakesTheForegroundColourAndDrawsEachLineLessTheOffset)
{
    RCPtr<LLookDescriptor> const descriptor = FrameLook();
    // The text box is inset 4 from the left and 3 from the right, like the client: (4, 0, 73, 15).
    AddText(descriptor, 0.0f, 4, 1.0f, -3, 0.0f, 0, 1.0f, 0);
    RCPtr<LLook> const look = SizedLook(descriptor, SizeT<long>(80, 15));
    look->SetFont(LFont::Create(StringT<>("Sans"), 12.0f, 0));
    look->SetText(StringT<>("ab\ncd"));
    RCPtr<LFontText> const text = look->GetFontText();
    ASSERT_EQ(text->GetLineCount(), 2u);  // lines 15 high at the block's left edge
    TQTest::RecordingRenderer recorder;
    recorder.DrawText(StringT<>("ab"), text->GetFont(), PointT<long>(-2, -3), ColorF(kTextColour));
    recorder.DrawText(StringT<>("cd"), text->GetFont(), PointT<long>(-2, 12), ColorF(kTextColour));
    Drawn();
    EXPECT_EQ(look->DrawLabelText(renderer, Region({RectT<long>(30, 20, 10, 15)}), PointT<double>(2, 3)), 0);
    // The outer scope spans the look, with its clip cut to the region and the text box, (4, 0, 6,
    // 15). The inner scope is the text box itself, and the texts are drawn inside both.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"PushClip(0,0,80,15 | 4,0,6,15 | null | relative)",
                                                 "PushClip(4,0,73,15 | 4,0,73,15 | null | relative)", recorder.calls[0],
                                                 recorder.calls[1], "PopClip()", "PopClip()"}));

    // A region ending at x 4 misses the text box, so nothing is recorded. A look without text
    // attributes returns 1 instead of 0.
    look->DrawLabelText(renderer, Region({RectT<long>(30, 20, 4, 15)}), PointT<double>(2, 3));
    EXPECT_EQ(Drawn(), std::vector<std::string>());
    EXPECT_EQ(SizedLook(FrameLook(), SizeT<long>(80, 15))
                  ->DrawLabelText(renderer, Region({RectT<long>(30, 20, 10, 15)}), PointT<double>()),
              1);
}

TEST_F(LLookDrawing, ALabelWithoutForegroundColourDrawsNoText)
{
    RCPtr<LLookDescriptor> const descriptor = FrameLook();
    descriptor->SetTextAttributes(0.0f, 0, 1.0f, 0, 0.0f, 0.0f, 0, 1.0f, 0, 0.0f, RCPtr<LVisualPartDescriptor>());
    RCPtr<LLook> const look = SizedLook(descriptor, SizeT<long>(80, 15));
    look->SetText(StringT<>("ab"));
    Drawn();
    EXPECT_EQ(look->DrawLabelText(renderer, Region({RectT<long>(30, 20, 10, 15)}), PointT<double>()), 0);
    // With no foreground the outer scope is still opened and closed, here cut to (0, 0, 10, 15)
    // because the text box is the whole look, but no text is drawn.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"PushClip(0,0,80,15 | 0,0,10,15 | null | relative)", "PopClip()"}));
}

TEST_F(LLookDrawing, AnImageForegroundIsNotImplemented)
{
    RCPtr<LLookDescriptor> const descriptor = FrameLook();
    AddText(descriptor, 0.0f, 0, 1.0f, 0, 0.0f, 0, 1.0f, 0);
    RCPtr<LLook> const look = SizedLook(descriptor, SizeT<long>(80, 15));
    look->SetText(StringT<>("ab"));
    // A foreground made from a bitmap makes DrawLabelText throw std::domain_error, and the test
    // requires the message to begin with the given text.
    look->SetTextForegroundPart(
        LVisualPart::Create(StringT<>("image"), LBitmap::CreateFilledBitmap(SizeT<long>(2, 2), ColorF(0xFF000000u)),
                            LBitmap::RESIZE_STRETCH, RCPtr<LColorizer>(), 1.0f, ConstRCPtr<LBitmap>()));
    try {
        look->DrawLabelText(renderer, Region({RectT<long>(30, 20, 10, 15)}), PointT<double>());
        FAIL() << "no exception";
    } catch (std::domain_error const& error) {
        // rfind at position 0 returning 0 means the message starts with that text.
        EXPECT_EQ(std::string(error.what())
                      .rfind("Domain Error : Bitmap fill for text foreground part not yet "
                             "implemented. : ",
                             0),
                  0u)
            << error.what();
    }
    // A depth of 1 is the scope from SetUp alone, so the label's clip scopes were popped even
    // though the draw threw.
    EXPECT_EQ(renderer->GetStateStackDepth(), 1u);  // the clip scopes were closed
}

}  // namespace
}  // namespace TQ
