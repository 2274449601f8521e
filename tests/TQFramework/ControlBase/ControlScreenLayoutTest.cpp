// The updater's screen as a layout fixture: its skin read by the skin reader, built through the
// factory, placed in a window and re-skinned in place.
#include <map>

#include "tests/TQFramework/ControlBase/ControlFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::RCPtr;
using TQ::RectT;
namespace Result = TQ::Result;

// One child per row: X and Y position (reference, relative, absolute), anchors, size.
struct Row {
    // The class must be registered with the factory. SetUp registers every class that appears in
    // these rows.
    char const* cls;
    char const* name;
    // A position is the reference's origin, plus rel times the reference's size, plus abs, minus
    // the anchor times the child's own size. "Client" starts at 0 and spans 432 by 295.
    char const* xRef;
    char const* xRel;
    char const* xAbs;
    char const* yRef;
    char const* yRel;
    char const* yAbs;
    char const* xAnchor;
    char const* yAnchor;
    char const* sizeX;  // "Self:<n>" or "<control>:<rel>"
    char const* sizeY;
    char const* overflowX;
    char const* overflowY;
    // Worked example for labelDevicePicture's X: 0.5 × 432 + 5 − 0.5 × 345 = 48.5, expected as 49.
    // labelDevicePictureText lands at 25 + 0 × 154 + 80 − 1 × 21 = 84. buttonExit lands at 432 − 5
    // − 80 = 347.
    RectT<double> expected;  // worked out by hand from the row
};

// clang-format off
Row const kRows[] = {
    {"Framework.MainMenu", "mainMenu", "Client", "0", "0", "Client", "0", "0", "0", "0",
     "Client:1", "Self:24", "Clip", "Clip", {0, 0, 432, 24}},
    {"Framework.Label", "labelDevicePicture", "Client", "0.5", "5", "Client", "0", "25", "0.5", "0",
     "Self:345", "Self:154", "Clip", "Clip", {49, 25, 345, 154}},
    {"Framework.Label", "labelDevicePictureText", "Client", "0.5", "0", "labelDevicePicture", "0", "80", "0.5", "1",
     "Self:279", "Self:21", "Expand", "Expand", {77, 84, 279, 21}},
    {"Framework.Label", "labelDeviceName", "labelDevicePicture", "0", "0", "labelDevicePicture", "1", "-48", "0", "0",
     "Self:0", "Self:0", "Expand", "Expand", {49, 131, 0, 0}},
    {"Framework.Label", "labelDeviceFirmwareVersion", "labelDevicePicture", "0", "0", "labelDevicePicture", "1", "-32", "0", "0",
     "labelDevicePicture:1", "Self:16", "Clip", "Clip", {49, 147, 345, 16}},
    {"Framework.Label", "labelFileFirmwareVersion", "labelDevicePicture", "0", "0", "labelDevicePicture", "1", "-16", "0", "0",
     "labelDevicePicture:1", "Self:16", "Clip", "Clip", {49, 163, 345, 16}},
    {"Framework.Label", "labelDeviceReady", "Client", "0", "16", "Client", "0", "140", "0", "0",
     "Self:360", "Self:0", "Wrap", "Expand", {16, 140, 360, 0}},
    {"Framework.Label", "labelRelaunchInstructionsWin", "Client", "0", "16", "Client", "0", "280", "0", "0",
     "Self:360", "Self:0", "Wrap", "Expand", {16, 280, 360, 0}},
    {"Framework.Label", "labelRelaunchInstructionsMac", "Client", "0", "16", "Client", "0", "280", "0", "0",
     "Self:360", "Self:0", "Wrap", "Expand", {16, 280, 360, 0}},
    {"Framework.Label", "labelDeviceNotFound", "Client", "0.5", "0", "labelDevicePicture", "1", "30", "0.5", "0",
     "Self:360", "Self:0", "Wrap", "Expand", {36, 209, 360, 0}},
    {"Framework.Label", "labelFirmwareFileMissingOrCorrupt", "Client", "0.5", "0", "labelDevicePicture", "1", "30", "0.5", "0",
     "Self:360", "Self:0", "Wrap", "Expand", {36, 209, 360, 0}},
    {"Framework.Label", "labelUpdateNotNeeded", "Client", "0.5", "0", "labelDevicePicture", "1", "30", "0.5", "0",
     "Self:360", "Self:0", "Wrap", "Expand", {36, 209, 360, 0}},
    {"Framework.Label", "labelFirmwareUpdateFailed", "Client", "0.5", "0", "labelDevicePicture", "1", "19", "0.5", "0",
     "Self:360", "Self:0", "Wrap", "Expand", {36, 198, 360, 0}},
    {"Framework.Label", "labelFirmwareUpdateSucceed", "Client", "0.5", "0", "labelDevicePicture", "1", "35", "0.5", "0",
     "Self:360", "Self:0", "Wrap", "Expand", {36, 214, 360, 0}},
    {"Framework.Label", "labelUpdateInProcess", "Client", "0.5", "0", "labelDevicePicture", "1", "32", "0.5", "0",
     "Self:420", "Self:0", "Wrap", "Expand", {6, 211, 420, 0}},
    {"Framework.Label", "labelFirmwareImageUploadComplete", "Client", "0.5", "0", "labelDevicePicture", "1", "41", "0.5", "0",
     "Self:340", "Self:0", "Wrap", "Expand", {46, 220, 340, 0}},
    {"Framework.Label", "labelDriverIsTooOld", "Client", "0.5", "0", "labelDevicePicture", "1", "29", "0.5", "0",
     "Self:340", "Self:64", "Wrap", "Expand", {46, 208, 340, 64}},
    {"Framework.Label", "labelNoCommandLineParams", "Client", "0.5", "0", "labelDevicePicture", "1", "23", "0.5", "0",
     "Self:340", "Self:64", "Wrap", "Expand", {46, 202, 340, 64}},
    {"Framework.Button", "buttonNext", "Client", "0", "240", "Client", "0", "150", "0", "0",
     "Self:80", "Self:15", "Clip", "Clip", {240, 150, 80, 15}},
    {"Framework.Button", "buttonExit", "Client", "1", "-5", "Client", "1", "-5", "1", "1",
     "Self:80", "Self:15", "Clip", "Clip", {347, 275, 80, 15}},
    {"Framework.ProgressBar", "progressBar", "Client", "0", "5", "Client", "1", "-5", "0", "1",
     "Self:422", "Self:32", "Clip", "Clip", {5, 258, 422, 32}},
};
// clang-format on

std::string SizeAttributes(char const* axis, std::string const& rule)
{
    // The rule is split at its first colon: the part before names the reference and the part after
    // gives the value.
    std::size_t const colon = rule.find(':');
    std::string const reference = rule.substr(0, colon);
    std::string const value = rule.substr(colon + 1);
    // The leading space separates each generated attribute from the one before it.
    std::string const prefix = std::string(" ") + axis + "Size";
    // "Self" sizes carry only an absolute size. A control reference gets a Rel of the value and an
    // Abs of 0, so "Client:1" gives the full 432.
    if (reference == "Self")
        return prefix + "ToControl=\"Self\"" + prefix + "Abs=\"" + value + "\"";
    return prefix + "ToControl=\"" + reference + "\"" + prefix + "Rel=\"" + value + "\"" + prefix + "Abs=\"0\"";
}

// Emits one self-closing SubControl per row, with the fields in declaration order. Values go in
// unescaped, so rows must hold no quotes or angle brackets.
std::string ChildElement(Row const& row)
{
    return std::string("<SubControl Class=\"") + row.cls + "\" Name=\"" + row.name + "\" XPositionToControl=\"" +
           row.xRef + "\" XPositionRel=\"" + row.xRel + "\" XPositionAbs=\"" + row.xAbs + "\" YPositionToControl=\"" +
           row.yRef + "\" YPositionRel=\"" + row.yRel + "\" YPositionAbs=\"" + row.yAbs + "\" XPlacementAnchor=\"" +
           row.xAnchor + "\" YPlacementAnchor=\"" + row.yAnchor + "\"" + SizeAttributes("X", row.sizeX) +
           SizeAttributes("Y", row.sizeY) + " TextOverflowXType=\"" + row.overflowX + "\" TextOverflowYType=\"" +
           row.overflowY + "\"/>\n";
}

// Nests every row under "mainControl". Its size, minimum and maximum all equal 432 by 295, and it
// is positioned against "Screen" with no offsets.
std::string ScreenSkin()
{
    std::string children;
    for (Row const& row : kRows)
        children += ChildElement(row);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zelvo_Skin_Definitions><Application Name=\"TestApp\">"
           "<Skins><Skin Name=\"Default\">"
           "<SubControl Class=\"Flashwright.MainControl\" Name=\"mainControl\" XPositionToControl=\"Screen\" "
           "YPositionToControl=\"Screen\" XSizeToControl=\"Self\" XSizeAbs=\"432\" YSizeToControl=\"Self\" "
           "YSizeAbs=\"295\" XMinSizeToControl=\"Self\" XMinSizeAbs=\"432\" YMinSizeToControl=\"Self\" "
           "YMinSizeAbs=\"295\" XMaxSizeToControl=\"Self\" XMaxSizeAbs=\"432\" YMaxSizeToControl=\"Self\" "
           "YMaxSizeAbs=\"295\">\n" +
           children + "</SubControl></Skin></Skins></Application></Zelvo_Skin_Definitions>\n";
}

class ControlScreenLayout : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        // The main control's class is registered along with the child classes, so CreateControl
        // can build every element of the skin.
        TestControl::Register(*mFactory, {"Flashwright.MainControl", "Framework.MainMenu", "Framework.Label",
                                          "Framework.Button", "Framework.ProgressBar"});
        std::string const skin = ScreenSkin();
        // The skin is written into the temp folder and loaded. If loading fails, the ASSERT ends
        // the test here, before its body runs.
        ASSERT_EQ(mFactory->LoadSkins(mFolder.Write("Skins.xml", std::vector<std::uint8_t>(skin.begin(), skin.end()))),
                  Result::OK);
    }

    // The screen built through the factory in a window at (200, 100), then placed.
    RCPtr<LControl> PlacedScreen()
    {
        // The control is built by its skin name inside the host's window. The rect is calculated
        // only on success, so callers must still check for null.
        RCPtr<LControl> const screen = mFactory->CreateControl("mainControl", mHost.GetRootWindow());
        if (!!screen)
            screen->CalculateControlRect();
        return screen;
    }

    TempFolder mFolder;
    // The window starts at (200, 100), 640 by 480. The tests expect the same origin with the
    // screen's 432 by 295.
    FakeWindowServices mHost{RectT<long>(200, 100, 640, 480)};
};

TEST_F(ControlScreenLayout, EveryChildGetsTheRectangleItsRowImplies)
{
    RCPtr<LControl> const screen = PlacedScreen();
    ASSERT_TRUE(!!screen);
    EXPECT_TRUE(screen->HasRootWindow());
    // All children, one per row, already exist when the top control's Initialize runs.
    EXPECT_EQ(TestControl::Of(screen)->childrenAtInitialize, std::size(kRows));

    // "Screen" 0, 0 is the screen's corner, seen from the window; the window takes the size.
    EXPECT_EQ(screen->GetRect(), RectT<double>(-200, -100, 432, 295));
    // The window kept its origin and took the control's size.
    EXPECT_EQ(mHost.GetScreenRect(), RectT<long>(200, 100, 432, 295));
    for (Row const& row : kRows) {
        RCPtr<LControl> const child = screen->GetChild(row.name);
        ASSERT_TRUE(!!child) << row.name;
        EXPECT_EQ(child->GetRect(), row.expected) << row.name;
    }
}

TEST_F(ControlScreenLayout, ReskinningInPlaceKeepsEveryChildObject)
{
    RCPtr<LControl> const screen = PlacedScreen();
    ASSERT_TRUE(!!screen);
    // Addresses are recorded only to compare identity after the re-skin. They are never
    // dereferenced.
    std::map<std::string, LControl*> before;
    for (Row const& row : kRows)
        before[row.name] = screen->GetChild(row.name).Get();

    // Re-skins the built screen again from the loaded skins.
    EXPECT_EQ(mFactory->SkinControl(screen), Result::OK);
    EXPECT_EQ(screen->GetChildCount(), std::size(kRows));
    for (Row const& row : kRows) {
        EXPECT_EQ(screen->GetChild(row.name).Get(), before[row.name]) << row.name;
        EXPECT_EQ(screen->GetChild(row.name)->GetRect(), row.expected) << row.name;
    }
    // The top control now fills its window, which kept its place.
    EXPECT_EQ(screen->GetRect(), RectT<double>(0, 0, 432, 295));
    EXPECT_EQ(mHost.GetScreenRect(), RectT<long>(200, 100, 432, 295));

    // "unknown" names no loaded skin, so the re-skin fails, and a null control fails as well.
    EXPECT_EQ(mFactory->SkinControl(TestControl::Make(RCPtr<LControl>(), Descriptor("unknown"))), Result::Fail);
    EXPECT_EQ(mFactory->SkinControl(RCPtr<LControl>()), Result::Fail);
}

}  // namespace
}  // namespace TQTest
