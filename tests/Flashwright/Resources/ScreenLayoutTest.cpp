// The screen laid out from the shipped skin: every child of "mainControl" gets its rectangle, in
// a window at (200, 100). The children are test controls with the skin's looks and no text, and
// an empty line takes no room here, so no label grows: the rectangles are the layout's own.
// Below the picture and its versions the messages start at 182 or 183, or are centred on 225
// (on 219 above the progress bar); the relaunch text ends at 270, left of Exit, and Update
// stands beside Exit on the bottom row.
#include "tests/Flashwright/Resources/ShippedResources.h"
#include "tests/TQFramework/ControlBase/ControlFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::RCPtr;
using TQ::RectT;

struct Placement {
    char const* name;
    RectT<double> rect;
};

// clang-format off
Placement const kPlacements[] = {
    {"mainMenu", {0, 0, 432, 24}},
    {"labelDevicePicture", {49, 25, 345, 154}},
    {"labelDevicePictureText", {77, 84, 279, 21}},
    {"labelDeviceName", {49, 131, 0, 0}},
    {"labelDeviceFirmwareVersion", {49, 147, 345, 16}},
    {"labelFileFirmwareVersion", {49, 163, 345, 16}},
    {"labelDeviceReady", {6, 182, 420, 0}},
    {"labelRelaunchInstructionsWin", {16, 270, 325, 0}},
    {"labelRelaunchInstructionsMac", {16, 270, 325, 0}},
    {"labelDeviceNotFound", {36, 183, 360, 0}},
    {"labelFirmwareFileMissingOrCorrupt", {36, 183, 360, 0}},
    {"labelUpdateNotNeeded", {36, 225, 360, 0}},
    {"labelFirmwareUpdateFailed", {36, 183, 360, 0}},
    {"labelFirmwareUpdateSucceed", {36, 225, 360, 0}},
    {"labelUpdateInProcess", {6, 219, 420, 0}},
    {"labelFirmwareImageUploadComplete", {46, 225, 340, 0}},
    {"labelDriverIsTooOld", {46, 193, 340, 64}},
    {"labelNoCommandLineParams", {46, 193, 340, 64}},
    {"buttonNext", {262, 275, 80, 15}},
    {"buttonExit", {347, 275, 80, 15}},
    {"progressBar", {5, 258, 422, 32}},
};
// clang-format on

class ShippedScreenLayout : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        mMeasurer->SetFontHeight(0, 0, 0);
        TestControl::Register(*mFactory, {"Flashwright.MainControl", "Framework.MainMenu", "Framework.ComboMenu",
                                          "Framework.PopupMenu", "Framework.MenuItem", "Framework.ScrollBar",
                                          "Framework.ScrollChannel", "Framework.Button", "Framework.Label",
                                          "Framework.Panel", "Framework.ProgressBar", "Framework.ToolTip"});
        mFactory->SetResourceFolder(ShippedResources::ImagePrefix());
        ASSERT_EQ(mFactory->LoadSkins(ShippedResources::Skins()), TQ::Result::OK);
    }

    FakeWindowServices mHost{RectT<long>(200, 100, 640, 480)};
};

TEST_F(ShippedScreenLayout, EveryChildGetsTheRectangleOfTheLayoutTable)
{
    RCPtr<LControl> const screen = mFactory->CreateControl("mainControl", mHost.GetRootWindow());
    ASSERT_TRUE(!!screen);
    screen->CalculateControlRect();
    EXPECT_EQ(mHost.GetScreenRect(), RectT<long>(200, 100, 432, 295));
    EXPECT_EQ(screen->GetChildCount(), std::size(kPlacements));
    for (Placement const& placement : kPlacements) {
        RCPtr<LControl> const child = screen->GetChild(placement.name);
        ASSERT_TRUE(!!child) << placement.name;
        EXPECT_EQ(child->GetRect(), placement.rect) << placement.name;
    }
}

// The progress bar's parts within its 422 by 32: the overlay inside the frame, the percent
// text ending and its sign starting at the middle, the time text at the right.
TEST_F(ShippedScreenLayout, TheProgressBarsPartsSitInsideIt)
{
    RCPtr<LControl> const screen = mFactory->CreateControl("mainControl", mHost.GetRootWindow());
    ASSERT_TRUE(!!screen);
    screen->CalculateControlRect();
    RCPtr<LControl> const bar = screen->GetChild("progressBar");
    ASSERT_TRUE(!!bar);
    EXPECT_EQ(bar->GetChild("activeOverlay")->GetRect(), RectT<double>(1, 1, 0, 30));
    EXPECT_EQ(bar->GetChild("percentCompleteLabel")->GetRect(), RectT<double>(171, 0, 40, 32));
    EXPECT_EQ(bar->GetChild("labelPercentComplete")->GetRect(), RectT<double>(211, 0, 20, 32));
    EXPECT_EQ(bar->GetChild("timeRemainingLabel")->GetRect(), RectT<double>(414, 0, 0, 32));
}

// The menu-bar title pattern fills the bar above its bottom line and, without text, is as
// wide as its text's margins.
TEST_F(ShippedScreenLayout, TheMenuTitleFillsTheBarAboveItsLine)
{
    RCPtr<LControl> const screen = mFactory->CreateControl("mainControl", mHost.GetRootWindow());
    ASSERT_TRUE(!!screen);
    screen->CalculateControlRect();
    RCPtr<LControl> const title = screen->GetChild("mainMenu")->GetChild("templateMenu");
    ASSERT_TRUE(!!title);
    EXPECT_EQ(title->GetRect(), RectT<double>(4, 0, 16, 23));
}

}  // namespace
}  // namespace TQTest
