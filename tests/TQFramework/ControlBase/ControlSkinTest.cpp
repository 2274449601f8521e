/*
 * Checks what happens when a built control takes a new skin, and how its looks, fonts and text
 * behave. Each test builds a tree with the fixture's Create from descriptors made by Descriptor
 * and WithLooks, then changes it and reads the result back. A re-skin matches existing children by
 * name rather than building new ones. The look, font and text setters report results that the
 * tests pin down value by value: OK, Fail, InvalidArgument, and 1 where nothing had to change.
 */
#include "tests/TQFramework/ControlBase/ControlFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::PointT;
using TQ::RCPtr;
using TQ::RectT;
using TQ::SizeT;
using TQ::StringT;
namespace Result = TQ::Result;

using ControlSkin = ControlFixture;

// The re-skin lines up children by name. "kept" stays the same object and takes the new
// descriptor. "dropped" is named by no child of the new skin and is removed. "new" is never built.
TEST_F(ControlSkin, ReskinKeepsNamedChildrenAndDropsTheOthers)
{
    RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("kept"), Descriptor("dropped")}));
    RCPtr<LControl> const kept = root->GetChild("kept");
    RCPtr<TQ::LControlDescriptor> const keptSkin = Descriptor("kept");
    // Axis 0 is X, so this absolute size becomes the kept child's width of 77 once the skin is
    // applied.
    keptSkin->GetLayoutDescriptor()->size[0].absolute = 77;

    // A new descriptor for the root whose children are the edited "kept" descriptor and an unknown
    // "new" one.
    EXPECT_EQ(root->SetSkin(Descriptor("root", {keptSkin, Descriptor("new")})), Result::OK);
    EXPECT_EQ(root->GetChild("kept").Get(), kept.Get());
    EXPECT_EQ(kept->GetControlDescriptor().Get(), keptSkin.Get());
    EXPECT_EQ(kept->GetSize().width, 77);
    EXPECT_TRUE(!root->GetChild("dropped"));
    EXPECT_TRUE(!root->GetChild("new"));  // the base creates nothing a re-skin names anew
    EXPECT_EQ(root->GetChildCount(), 1u);
    EXPECT_EQ(TestControl::Of(root)->events.back(), "InitializeSkin");
}

// The enabled flag set by code survives a re-skin that says enabled. Visibility from the skin is
// applied through SetVisible, so a subclass sees it as an event.
TEST_F(ControlSkin, ReskinKeepsTheEnabledStateAndShowsThroughSetVisible)
{
    RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("child")}));
    RCPtr<LControl> const child = root->GetChild("child");
    child->SetEnabled(false);
    RCPtr<TQ::LControlDescriptor> const hidden = Descriptor("child");
    hidden->GetLayoutDescriptor()->visible = false;
    // Events are cleared here so that the search below can only find a SetVisible call made by the
    // re-skin.
    TestControl::Of(child)->events.clear();

    root->SetSkin(Descriptor("root", {hidden}));
    EXPECT_FALSE(child->GetLayoutDescriptor()->enabled);  // the skin says enabled
    std::vector<std::string> const& events = TestControl::Of(child)->events;
    EXPECT_NE(std::find(events.begin(), events.end(), "SetVisible(0)"), events.end());
    EXPECT_FALSE(child->GetLayoutDescriptor()->visible);
}

// Text set before the re-skin is written into every look of the new skin: here two new looks, each
// of which shows "Ready" on its first line.
TEST_F(ControlSkin, ReskinForcesTheTextIntoTheNewLooks)
{
    RCPtr<LControl> const label = Create(WithLooks(Descriptor("label"), {FramedLook(0, 0, 0, 0)}));
    label->SetControlText("Ready");
    label->SetSkin(WithLooks(Descriptor("label"), {FramedLook(1, 1, 1, 1), FramedLook(2, 2, 2, 2)}));
    EXPECT_EQ(label->GetControlText(), "Ready");
    ASSERT_EQ(label->GetLookCount(), 2u);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(label->GetLook(i)->GetFontText()->GetLineAt(0), "Ready") << i;
}

// The looks list keeps null entries as empty slots. Slot 1 and any index at or past the count (3
// here) report no look.
TEST_F(ControlSkin, LookSlotsAlphasAndTheActiveLook)
{
    RCPtr<LControl> const control =
        Create(WithLooks(Descriptor("c"), {FramedLook(0, 0, 0, 0), nullptr, FramedLook(1, 1, 1, 1)}));
    ASSERT_EQ(control->GetLookCount(), 3u);
    EXPECT_FALSE(control->HasLookAt(1));
    EXPECT_TRUE(control->HasLookAt(2));
    EXPECT_FALSE(control->HasLookAt(3));
    EXPECT_EQ(control->GetActiveLookIndex(), 0);  // look 0 shows once built

    // Activating look 2 sets its alpha to 1 and the alpha of look 0 to 0, even with the flag
    // false. Index -1 then means the active look.
    EXPECT_EQ(control->SetActiveLook(2, false), Result::OK);  // exclusive whatever the flag
    EXPECT_EQ(control->GetLookAlpha(0), 0.0f);
    EXPECT_EQ(control->GetLookAlpha(2), 1.0f);
    EXPECT_EQ(control->GetLook(-1).Get(), control->GetLook(2).Get());

    EXPECT_EQ(control->SetLookAlpha(2, 1.5f, false), Result::OK);  // out of 0..1: ignored
    EXPECT_EQ(control->GetLookAlpha(2), 1.0f);
    // Index 3 is past the three slots and is refused. Reading alpha at 7 gives 0 rather than an
    // error.
    EXPECT_EQ(control->SetLookAlpha(3, 0.5f, false), Result::InvalidArgument);
    EXPECT_EQ(control->GetLookAlpha(7), 0.0f);

    // Dropping the active look's alpha to 0 leaves no active look. GetLook(-1) then falls back as
    // the next check shows.
    control->SetLookAlpha(2, 0.0f, false);
    EXPECT_EQ(control->GetActiveLookIndex(), -1);
    EXPECT_EQ(control->GetLook(-1).Get(), control->GetLook(0).Get());  // the first non-null look
    EXPECT_TRUE(!control->GetLook(1));
}

// Clipping calls on the empty slot 1 are refused, except the clear, which returns 1. Look 0 takes
// a region, and ClearAllLooksClippingRegion empties it.
TEST_F(ControlSkin, LookClippingOnMissingAndPresentLooks)
{
    RCPtr<LControl> const control = Create(WithLooks(Descriptor("c"), {FramedLook(0, 0, 0, 0), nullptr}));
    control->SetRectInternal(PointT<double>(0, 0), SizeT<double>(20, 10));
    TQ::CRgnLight region;
    region.AddRect(0, 0, 5, 5);
    EXPECT_EQ(control->SetLookClippingRegion(1, region), Result::InvalidArgument);
    EXPECT_EQ(control->ClearLookClippingRegion(1), 1);
    // Complementing look 0 against look 1 fails because the second slot has no look.
    EXPECT_EQ(control->ComplementLookClippingRegion(0, 1), Result::InvalidArgument);
    EXPECT_EQ(control->SetLookClippingRegion(0, region), Result::OK);
    EXPECT_FALSE(control->GetLook(0)->GetClippingRegion().IsEmpty());
    control->ClearAllLooksClippingRegion();
    EXPECT_TRUE(control->GetLook(0)->GetClippingRegion().IsEmpty());
    // Setting a text foreground part on the empty slot 1 fails.
    EXPECT_EQ(control->SetTextForegroundPart(TQ::ConstRCPtr<TQ::LVisualPart>(), 1), Result::Fail);
}

// A child whose font inherits with a relative size multiplies the parent's size: 10 × 1.5 = 15.
// Name and style come from the parent too.
TEST_F(ControlSkin, FontsInheritAndFollowTheirParent)
{
    RCPtr<TQ::LControlDescriptor> const parentDescriptor = Descriptor("parent");
    WithLooks(parentDescriptor, {});
    parentDescriptor->GetSkinDescriptor()->fontSize = 10.0f;
    RCPtr<TQ::LControlDescriptor> const childDescriptor = WithLooks(Descriptor("child"), {});
    childDescriptor->GetSkinDescriptor()->fontInheritsFromParent = true;
    childDescriptor->GetSkinDescriptor()->fontSizeIsRelative = true;
    childDescriptor->GetSkinDescriptor()->fontSize = 1.5f;
    parentDescriptor->AddChild(childDescriptor);
    RCPtr<LControl> const parent = Create(parentDescriptor);
    RCPtr<LControl> const child = parent->GetChild("child");

    struct Step {
        float parentSize;
        float childSize;
    };
    // Each step sets the parent's size and expects 1.5 times it in the child: 12 gives 18 and 8
    // gives 12.
    Step const steps[] = {{10.0f, 15.0f}, {12.0f, 18.0f}, {8.0f, 12.0f}};
    for (Step const& step : steps) {
        parent->SetFont(StringT<>("Serif Face"), step.parentSize, 1, false);
        EXPECT_EQ(child->GetFont()->GetSize(), step.childSize);
        EXPECT_EQ(child->GetFont()->GetName(), "Serif Face");  // name and style inherited too
        EXPECT_EQ(child->GetFont()->GetStyle(), 1);
    }
    EXPECT_EQ(parent->SetFont(parent->GetFont()), 1);  // the font in use
    EXPECT_EQ(parent->SetFont(TQ::ConstRCPtr<TQ::LFont>()), Result::InvalidArgument);

    // A fixed size does not follow the parent.
    EXPECT_EQ(child->SetFont(StringT<>(), 9.0f, -1, false), Result::OK);
    parent->SetFont(StringT<>("Serif Face"), 20.0f, 1, false);
    // Once the child has a fixed size of 9, a parent change to 20 no longer reaches it.
    EXPECT_EQ(child->GetFont()->GetSize(), 9.0f);
}

// With no application font, a new control starts without a font. A call that leaves name and style
// blank and size 0 has nothing to fill them from, so it fails.
TEST_F(ControlSkin, ControlsMadeBeforeAnyApplicationFontHaveNoFont)
{
    mApp->SetApplicationFont(RCPtr<TQ::LFont>());
    RCPtr<LControl> const control = Create(Descriptor("early"));
    EXPECT_TRUE(!control->GetFont());
    EXPECT_EQ(control->SetFont(StringT<>(), 0.0f, -1, false), Result::Fail);
    // Fully given, a font needs nothing to inherit from.
    EXPECT_EQ(control->SetFont(StringT<>("Given"), 11.0f, 0, false), Result::OK);
    EXPECT_EQ(control->GetFont()->GetSize(), 11.0f);
}

// SetControlText with false as its second argument returns 1 on a change and 0 on equal text. The
// one-argument form answers the other way round.
TEST_F(ControlSkin, TheTwoTextSettersAnswerInOppositeSenses)
{
    RCPtr<LControl> const control = Create(Descriptor("c"));
    EXPECT_EQ(control->SetControlText(StringT<>("a"), false), 1);  // changed
    EXPECT_EQ(control->SetControlText(StringT<>("a"), false), 0);  // equal
    EXPECT_EQ(control->SetControlText(StringT<>("b")), 0);         // changed
    EXPECT_EQ(control->SetControlText(StringT<>("b")), 1);         // equal

    FakeWindowServices host(RectT<long>(0, 0, 10, 10));
    control->SetRootWindow(host.GetRootWindow());
    control->SetControlText(StringT<>("Title"));
    // Attaching the window pushes the current text "b" as its title. Each later text change
    // retitles the window.
    EXPECT_EQ(host.titles, (std::vector<std::string>{"b", "Title"}));
}

// The fixture measures "abc" as 30 wide, so "abcdef" is 60, which is more than the box's width of
// 40.
TEST_F(ControlSkin, CroppedTextIsWiderThanTheTextBox)
{
    RCPtr<LControl> const label = Create(WithLooks(Descriptor("label"), {FramedLook(0, 0, 0, 0)}));
    label->SetRectInternal(PointT<double>(0, 0), SizeT<double>(40, 20));
    label->SetControlText("abc");  // 30 wide
    EXPECT_FALSE(label->IsControlTextCropped());
    label->SetControlText("abcdef");
    EXPECT_TRUE(label->IsControlTextCropped());
    // A control with no look has no text box, so its text never counts as cropped.
    EXPECT_FALSE(Create(Descriptor("lookless"))->IsControlTextCropped());
}

}  // namespace
}  // namespace TQTest
