// The progress bar's overlay as the build's renderer paints it: on the updater's 422 px bar,
// 0.004 gives an overlay two pixels wide and 0.001 none.
#include <string>

#include "TQFramework/Controls/Label.h"
#include "TQFramework/Controls/ProgressBar.h"
#include "tests/TQFramework/Controls/PixelScreenFixture.h"
#include "tests/support/SolidFillSkin.h"

namespace TQTest {
namespace {

using TQ::LProgressBar;
using TQ::RCPtr;

constexpr long kWidth = 432;
constexpr long kHeight = 42;
// The skin writes these colours with an FF alpha byte in front (0xFF808080), but Pixel results are
// compared against the 24-bit values.
constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kRed = 0xFF0000;
// A row through the overlay, above the labels.
constexpr long kRow = 10;
// The bar's XPositionAbs in the skin, so a red run that starts here starts at the bar's left edge.
constexpr long kBarLeft = 5;

// A grey screen with the bar (grey) at (5, 5), 422 x 32; a red overlay; the labels in the bar's
// lower half.
std::string const kSkin = std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<Zelvo_Skin_Definitions><Application Name="TestApp">)") +
                          SolidColorizersAndParts({{"grey", 0xFF808080}, {"red", 0xFFFF0000}}) + "<Looks>" +
                          FillLook("grey", "grey") + FillLook("red", "red") + R"(</Looks>
  <LookLists>
    <LookList Name="grey" NumLooks="1"><Look Name="grey" Index="0"/></LookList>
    <LookList Name="red" NumLooks="1"><Look Name="red" Index="0"/></LookList>
  </LookLists>
  <Skins><Skin Name="Default">
    <SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                XSizeToControl="Self" XSizeAbs="432" YSizeToControl="Self" YSizeAbs="42"><Skin Name="s" LookList="grey"/>
      <SubControl Class="Framework.ProgressBar" Name="progressBar" XPositionAbs="5" YPositionAbs="5"
                  XSizeToControl="Self" XSizeAbs="422" YSizeToControl="Self" YSizeAbs="32"><Skin Name="b" LookList="grey"/>
        <SubControl Class="Test.Screen" Name="activeOverlay" XSizeToControl="Self" XSizeAbs="100"
                    YSizeToControl="Client" YSizeRel="1" YSizeAbs="0"><Skin Name="o" LookList="red"/></SubControl>
        <SubControl Class="Framework.Label" Name="timeRemainingLabel" YPositionAbs="22" XSizeToControl="Self"
                    XSizeAbs="200" YSizeToControl="Self" YSizeAbs="10"><Skin Name="l" LookList="grey"/></SubControl>
        <SubControl Class="Framework.Label" Name="percentCompleteLabel" XPositionAbs="300" YPositionAbs="22"
                    XSizeToControl="Self" XSizeAbs="40" YSizeToControl="Self" YSizeAbs="10"><Skin Name="l" LookList="grey"/></SubControl>
      </SubControl>
    </SubControl>
  </Skin></Skins>
</Application></Zelvo_Skin_Definitions>
)";

class ProgressBarPixelTest : public PixelScreenFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        OpenScreen(kWidth, kHeight, kSkin);
        // OpenScreen can skip the test or record a fatal failure, and then there is no screen to
        // search, so SetUp returns before touching mScreen.
        if (IsSkipped() || HasFatalFailure())
            return;
        mBar = As<LProgressBar>(mScreen->GetChild("progressBar"));
        // Stops the test if the child is missing or is not an LProgressBar, so the cases never
        // dereference a null bar.
        ASSERT_TRUE(!!mBar);
    }

    void TearDown() override
    {
        // Drops the bar reference before the base fixture tears down the screen that holds the
        // bar.
        mBar.SetNull();
        PixelScreenFixture::TearDown();
    }

    // The red pixels of the row, and where the first one is (-1 for none).
    void RedRun(long& count, long& first) const
    {
        count = 0;
        first = -1;
        // Scans the whole screen width, not just the bar. Red anywhere on the row counts, and the
        // count is a total, not necessarily one unbroken run.
        for (long x = 0; x < kWidth; ++x) {
            if (mPainter->Pixel(x, kRow) != kRed)
                continue;
            if (first < 0)
                first = x;
            ++count;
        }
    }

    RCPtr<LProgressBar> mBar;
};

TEST_F(ProgressBarPixelTest, TheOverlayIsAsWideAsTheValueGivesOnTheBarsOwnWidth)
{
    struct Case {
        double value;
        long redPixels;
        char const* picture;
    } const cases[] = {
        {0.004, 2, "progress-bar-0.004"},
        {0.001, 0, "progress-bar-0.001"},
        {0.5, 211, "progress-bar-0.5"},
        {1.0, 422, "progress-bar-1.0"},
    };
    for (Case const& c : cases) {
        mBar->SetValue(c.value);
        mPainter->Paint(c.picture);
        long count = 0;
        // RedRun overwrites both values, setting first to -1 when no pixel is red.
        long first = 0;
        RedRun(count, first);
        EXPECT_EQ(count, c.redPixels) << c.value;
        // With no red pixels, first is -1, so the edge checks apply only to cases with an overlay.
        if (c.redPixels > 0) {
            EXPECT_EQ(first, kBarLeft) << c.value;
            // The pixel just past the run must be grey; for 0.004 that is x = 7. This shows the
            // overlay ends exactly where its width says.
            EXPECT_EQ(mPainter->Pixel(kBarLeft + c.redPixels, kRow), kGrey) << c.value;
        }
        // x = 4 lies just left of the bar and must stay grey for every value, including 0.001
        // where no overlay is drawn.
        EXPECT_EQ(mPainter->Pixel(kBarLeft - 1, kRow), kGrey) << c.value;
    }
}

}  // namespace
}  // namespace TQTest
