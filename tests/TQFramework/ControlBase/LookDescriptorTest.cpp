/*
 * Checks LLookDescriptor and LDockedPart as data: the empty state of a new look, the order in
 * which client and non-client parts are kept, how text attributes turn into a text box for a given
 * control size, and how a docked part's width and height come either from its docking info or from
 * its visual part. Nothing here is sized or drawn; LookTest covers that.
 */
#include <gtest/gtest.h>

#include "SkinParts.h"
#include "TQFramework/ControlBase/LookDescriptor.h"

namespace TQ {
namespace {

using TQTest::ColourPart;
using TQTest::Docked;
using TQTest::Docking;

TEST(LLookDescriptor, ANewLookHasNoPartsAndNoText)
{
    RCPtr<LLookDescriptor> const look = LLookDescriptor::Create(StringT<>("normal"));
    ASSERT_TRUE(!!look);
    EXPECT_EQ(look->GetName(), StringT<>("normal"));
    EXPECT_TRUE(!look->GetClientPart());
    EXPECT_EQ(look->GetNonClientParts().GetCount(), 0u);
    EXPECT_FALSE(look->HasTextAttributes());
    EXPECT_TRUE(!look->GetTextForegroundPartRCPtr());
}

TEST(LLookDescriptor, PartsAreKeptInTheirOrder)
{
    RCPtr<LLookDescriptor> const look = LLookDescriptor::Create(StringT<>("normal"));
    RCPtr<LDockedPart> const client = Docked(ColourPart(0xFF000000, SizeT<long>(1, 1)), Docking(0));
    RCPtr<LDockedPart> const left = Docked(ColourPart(0xFF000001, SizeT<long>(4, 1)), Docking(1 | 2 | 8));
    RCPtr<LDockedPart> const right = Docked(ColourPart(0xFF000002, SizeT<long>(3, 1)), Docking(2 | 4 | 8));
    EXPECT_EQ(look->SetClientPart(client), 0);
    // AddNonClientPart returns the index the part takes, 0 and then 1, and the list keeps the
    // parts in the order they were added.
    EXPECT_EQ(look->AddNonClientPart(left), 0);
    EXPECT_EQ(look->AddNonClientPart(right), 1);
    EXPECT_EQ(look->GetClientPart().Get(), client.Get());
    EXPECT_EQ(look->GetNonClientParts()[0].Get(), left.Get());
    EXPECT_EQ(look->GetNonClientParts()[1].Get(), right.Get());
}

TEST(LLookDescriptor, TextBoxFollowsTheControlSize)
{
    RCPtr<LLookDescriptor> const look = LLookDescriptor::Create(StringT<>("normal"));
    RCPtr<LVisualPartDescriptor> const foreground = ColourPart(0xFFFFFFFF, SizeT<long>(1, 1));
    // The arguments run left relative and absolute, right relative and absolute, horizontal
    // alignment, top relative and absolute, bottom relative and absolute, vertical alignment, and
    // foreground part; the getters read each one back.
    EXPECT_EQ(look->SetTextAttributes(0.0f, 2, 1.0f, -2, 0.5f, 0.0f, 1, 1.0f, -1, 1.0f, foreground), 0);
    EXPECT_TRUE(look->HasTextAttributes());
    EXPECT_EQ(look->GetTextLeftAbs(), 2);
    EXPECT_EQ(look->GetTextRightRel(), 1.0f);
    EXPECT_EQ(look->GetTextBottomAbs(), -1);
    EXPECT_EQ(look->GetTextHAlign(), 0.5f);
    EXPECT_EQ(look->GetTextVAlign(), 1.0f);
    EXPECT_EQ(look->GetTextForegroundPartRCPtr().Get(), foreground.Get());
    // For 100 by 20: left 0*100+2 = 2, right 1*100-2 = 98, top 0*20+1 = 1, bottom 1*20-1 = 19, so
    // the box is (2, 1, 96, 18).
    EXPECT_EQ(look->GetTextBox(SizeT<float>(100.0f, 20.0f)), RectT<float>(2.0f, 1.0f, 96.0f, 18.0f));
    EXPECT_EQ(look->GetTextBoxPixelsPerPixel(), PointT<float>(1.0f, 1.0f));

    // Left 0.25*100 = 25, right 75, top 0.5*20 = 10, bottom 0.5*20+10 = 20, which gives (25, 10,
    // 50, 10). Pixels per pixel is right relative less left relative and bottom relative less top
    // relative: 0.5 and 0.0.
    look->SetTextAttributes(0.25f, 0, 0.75f, 0, 0.0f, 0.5f, 0, 0.5f, 10, 0.0f, foreground);
    EXPECT_EQ(look->GetTextBox(SizeT<float>(100.0f, 20.0f)), RectT<float>(25.0f, 10.0f, 50.0f, 10.0f));
    EXPECT_EQ(look->GetTextBoxPixelsPerPixel(), PointT<float>(0.5f, 0.0f));
}

TEST(LDockedPart, WidthAndHeightAreTheFixedOnesWhenGivenElseThePartsOwn)
{
    RCPtr<LVisualPartDescriptor> const part = ColourPart(0xFF000000, SizeT<long>(7, 9));
    LDockedPart::DockingInfo docking = Docking(1 | 2 | 4 | 8, 1, 2, -3, -4);
    RCPtr<LDockedPart> const own = Docked(part, docking);
    EXPECT_EQ(own->GetWidth(), 7);
    EXPECT_EQ(own->GetHeight(), 9);
    // Fixed sizes take over from the visual part's own 7 by 9; the part built before these changes
    // still reports 7.
    docking.hasWidth = true;
    docking.width = 3;
    docking.hasHeight = true;
    docking.height = 5;
    RCPtr<LDockedPart> const fixed = Docked(part, docking);
    EXPECT_EQ(fixed->GetWidth(), 3);
    EXPECT_EQ(fixed->GetHeight(), 5);
    EXPECT_EQ(own->GetWidth(), 7);
    LDockedPart::DockingInfo const& kept = fixed->GetDockingInfo();
    EXPECT_TRUE(kept.DocksLeft() && kept.DocksTop() && kept.DocksRight() && kept.DocksBottom());
    EXPECT_EQ(kept.rightOffset, -3);
    // Flags 2 and 8 together dock neither left nor right.
    EXPECT_FALSE(Docking(2 | 8).DocksLeft());
    EXPECT_FALSE(Docking(2 | 8).DocksRight());
}

}  // namespace
}  // namespace TQ
