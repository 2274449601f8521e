// An open popup menu as the build's renderer paints it: three rows 20 px high, white with their
// black labels, the middle one disabled; a click on the disabled row leaves it drawn as before.
#include "TQFramework/Controls/MenuDescriptor.h"
#include "TQFramework/Controls/PopupMenu.h"
#include "tests/TQFramework/Controls/ListBoxPixelFixture.h"

namespace TQTest {
namespace {

using TQ::LPopupMenu;
using TQ::PointT;
using TQ::RCPtr;

// The popup's corner in the window, matching XPositionAbs and YPositionAbs in the skin below.
constexpr long kLeft = 10;
constexpr long kTop = 10;
// A column right of every row's label.
constexpr long kColumn = 120;

class PopupMenuPixelTest : public ListBoxPixelFixture {
protected:
    void SetUp() override
    {
        // ControlsFixture::SetUp is called directly rather than ListBoxPixelFixture::SetUp, before
        // Open builds the screen from the skin.
        ControlsFixture::SetUp();
        Open(200, 120, R"(
      <SubControl Class="Framework.PopupMenu" Name="popup" ClipToParent="False" Z_Order="999" XPositionAbs="10"
                  YPositionAbs="10" XSizeToControl="Self" XSizeAbs="150" YSizeToControl="Self" YSizeAbs="60">
        <Skin Name="p" LookList="grey"/>
        <SubControl Class="Framework.MenuItem" Name="templateItem" XSizeToControl="Client" XSizeRel="1" XSizeAbs="0"
                    YSizeToControl="Self" YSizeAbs="20" TextOverflowXType="Clip" TextOverflowYType="Clip">
          <Skin Name="r" LookList="rows"/></SubControl>
      </SubControl>)");
        // Returns when no screen was made, after a skip or a fatal assertion, so nothing below
        // touches a missing popup.
        if (IsSkipped() || HasFatalFailure())
            return;
        mPopup = As<LPopupMenu>(mScreen->GetChild("popup"));
        ASSERT_TRUE(!!mPopup);
        RCPtr<TQ::LMenuDescriptor> const menu = TQ::LMenuDescriptor::Create();
        // The third argument enables an item: Save passes false and is the disabled middle row.
        menu->AppendMenuItem("Open", "NID_TEST_OPEN", true, false);
        menu->AppendMenuItem("Save", "NID_TEST_SAVE", false, false);
        menu->AppendMenuItem("Wrap", "NID_TEST_WRAP", true, false);
        mPopup->SetMenuDescriptor(TQ::ConstRCPtr<TQ::LMenuDescriptor>(menu));
        // As a menu-bar title's popup: shown and hidden by its owner only.
        mPopup->SetAllowSelfDestruct(false);
        // Made visible directly rather than through Show.
        mPopup->SetVisible(true);
    }

    void TearDown() override
    {
        mPopup.SetNull();
        ListBoxPixelFixture::TearDown();
    }

    // Rows follow one another from the popup's top: with 20 px rows, row 1 starts at 10 + 20 = 30.
    static long RowTop(long row) { return kTop + row * kPixelRowHeight; }

    void ExpectRowsWhiteWithTheirLabels(char const* picture)
    {
        mPainter->Paint(picture);
        for (long row = 0; row < 3; ++row) {
            // Right of every label the row is plain background, while between the popup's left
            // edge and that column more than 10 pixels belong to the label.
            EXPECT_EQ(RowColour(kColumn, RowTop(row)), kPixelWhite) << picture << " row " << row;
            EXPECT_GT(TextPixels(kLeft, kColumn, RowTop(row)), 10) << picture << " row " << row;
        }
    }

    RCPtr<LPopupMenu> mPopup;
};

TEST_F(PopupMenuPixelTest, AClickOnTheDisabledRowLeavesItDrawnWithItsLabel)
{
    ExpectRowsWhiteWithTheirLabels("popup-menu-open");
    RCPtr<TQ::LRootWindow> const window = mPainter->GetRootWindow();
    // A point 30 px into the disabled Save row, halfway down it, used for the move, the press and
    // the release.
    PointT<long> const save(kLeft + 30, RowTop(1) + kPixelRowHeight / 2);
    window->OnMouseMove(save, 0);
    window->OnMouseButton(TQ::MouseTypePress, TQ::MouseButtons::Left, 0, save);
    ExpectRowsWhiteWithTheirLabels("popup-menu-disabled-row-pressed");
    window->OnMouseButton(TQ::MouseTypeRelease, TQ::MouseButtons::Left, 0, save);
    ExpectRowsWhiteWithTheirLabels("popup-menu-disabled-row-clicked");
    // The popup may not close itself, so it is still visible after the click on a disabled row.
    EXPECT_TRUE(mPopup->IsVisible(TQ::LControl::kScopeSelf));
}

}  // namespace
}  // namespace TQTest
