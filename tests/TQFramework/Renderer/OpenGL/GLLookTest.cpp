// A look's layers drawn through the OpenGL renderer and read back.
#include <gtest/gtest.h>
#include <vector>

#include "GLRendererFixture.h"
#include "TQFramework/ControlBase/Look.h"
#include "tests/TQFramework/ControlBase/SkinParts.h"

namespace {

using TQ::RectT;
using TQTest::Opaque;
using TQTest::RGBA;

using TQTest::ColourPart;
using TQTest::Docked;
using TQTest::Docking;

// The docking flags are taken as plain ints so they can be OR'd: L | T | B docks the red part to
// the left, top and bottom edges, and T | R | B docks the blue part to the right.
constexpr int L = TQ::LDockedPart::DockingInfo::kLeft;
constexpr int T = TQ::LDockedPart::DockingInfo::kTop;
constexpr int R = TQ::LDockedPart::DockingInfo::kRight;
constexpr int B = TQ::LDockedPart::DockingInfo::kBottom;

// A frame: a red left part 4 wide, a blue right part 3 wide, the green client between them.
TQ::RCPtr<TQ::LLook> FrameLook(TQ::SizeT<long> const& size)
{
    TQ::RCPtr<TQ::LLookDescriptor> descriptor = TQ::LLookDescriptor::Create(TQ::StringT<>("frame"));
    // With the look 20 wide, the 4-wide red part covers columns 0 to 3 and the 3-wide blue part
    // columns 17 to 19. That leaves columns 4 to 16, 13 wide, for the green client.
    descriptor->SetClientPart(Docked(ColourPart(0xFF00FF00, TQ::SizeT<long>(1, 1)), Docking(0, 4, 0, -3, 0)));
    descriptor->AddNonClientPart(Docked(ColourPart(0xFFFF0000, TQ::SizeT<long>(4, 1)), Docking(L | T | B)));
    descriptor->AddNonClientPart(Docked(ColourPart(0xFF0000FF, TQ::SizeT<long>(3, 1)), Docking(T | R | B)));
    TQ::RCPtr<TQ::LLook> look = TQ::LLook::Create(descriptor, false);
    // The parts are placed for this size, so the counts in the tests hold only for the 20 x 10
    // size the fixture passes.
    look->SetSize(size);
    return look;
}

class GLLook : public TQTest::GLRendererFixture {
protected:
    // The look sits at (6, 8), 20 x 10, on the target.
    void DrawLook(TQ::CRgnLight const& region)
    {
        TQ::RCPtr<TQ::LRenderer> const base = renderer;
        RectT<double> const place(6, 8, 20, 10);
        // Pushing the same rectangle as both arguments moves the look's origin to (6, 8) and clips
        // to its 20 x 10 area. PopClip must follow so the fixture's state is as before.
        renderer->PushClip(place, place, nullptr, true);
        look->DrawNonClientParts(base, region);
        look->DrawClientPart(base, region);
        renderer->PopClip();
    }

    TQ::RCPtr<TQ::LLook> look = FrameLook(TQ::SizeT<long>(20, 10));
};

// kClear is a default RGBA, the value untouched pixels of the cleared target read back as.
RGBA const kRed = Opaque(255, 0, 0), kGreen = Opaque(0, 255, 0), kBlue = Opaque(0, 0, 255), kClear;

TEST_F(GLLook, LayersDrawInPlace)
{
    TQ::CRgnLight region;
    region.AddRect(RectT<long>(0, 0, kWidth, kHeight));
    DrawLook(region);
    TQTest::ReadBack const pixels = Pixels();
    // Red fills columns 6 to 9 of rows 8 to 17, so 4 x 10 = 40. Green gives 13 x 10 = 130 and blue
    // 3 x 10 = 30.
    EXPECT_EQ(pixels.Count(kRed, 6, 8, 10, 18), 40);
    EXPECT_EQ(pixels.Count(kGreen, 10, 8, 23, 18), 130);
    EXPECT_EQ(pixels.Count(kBlue, 23, 8, 26, 18), 30);
    // The three parts together cover 200 = 20 x 10 pixels; nothing outside the look is touched.
    EXPECT_EQ(pixels.Count(kClear, 0, 0, kWidth, kHeight), kWidth * kHeight - 200);
}

// Only where the dirty region meets the parts is drawn.
TEST_F(GLLook, OnlyTheDirtyRegionIsDrawn)
{
    TQ::CRgnLight region;
    // This rectangle spans x 8 to 11 and y 10 to 12, giving 2 x 3 = 6 red and 6 green pixels. The
    // next spans x 25 to 29 on row 8, but only x 25 lies inside the look, which ends at 26, so one
    // blue pixel shows: 13 in all.
    region.AddRect(RectT<long>(8, 10, 4, 3));
    region.AddRect(RectT<long>(25, 8, 5, 1));
    DrawLook(region);
    TQTest::ReadBack const pixels = Pixels();
    EXPECT_EQ(pixels.Count(kRed, 8, 10, 10, 13), 6);
    EXPECT_EQ(pixels.Count(kGreen, 10, 10, 12, 13), 6);
    EXPECT_EQ(pixels.Count(kBlue, 25, 8, 26, 9), 1);
    EXPECT_EQ(pixels.Count(kClear, 0, 0, kWidth, kHeight), kWidth * kHeight - 13);
}

}  // namespace
