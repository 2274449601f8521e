// A skin applied again to a live tree, as the application does when it switches skins with
// windows open: the looks the controls show stay shown, so the window is drawn and its
// controls still take clicks; a child the new skin no longer names takes what it held with it.
#include "tests/TQFramework/ControlBase/MouseFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::PointT;
using TQ::RCPtr;
namespace Result = TQ::Result;

class LiveReskin : public MouseFixture {
protected:
    // root > "panel" (20, 20, 200 by 150, two looks) > "button" (10, 10, 80 by 30, two looks).
    static RCPtr<TQ::LControlDescriptor> Skin(bool withButton = true)
    {
        RCPtr<TQ::LControlDescriptor> const button =
            WithLooks(Box("button", 10, 10, 80, 30), {OpaqueLook(), OpaqueLook()});
        RCPtr<TQ::LControlDescriptor> const panel = WithLooks(
            withButton ? Box("panel", 20, 20, 200, 150, {button}) : Box("panel", 20, 20, 200, 150),
            {OpaqueLook(), OpaqueLook()});
        return Box("root", 0, 0, 400, 300, {panel});
    }
};

TEST_F(LiveReskin, TheLooksShownStayShownAndTheControlsStillTakeClicks)
{
    RCPtr<LControl> const root = Install(Skin());
    RCPtr<LControl> const panel = root->GetChild("panel");
    RCPtr<LControl> const button = panel->GetChild("button");
    button->SetActiveLook(1, true);
    ASSERT_TRUE(Clicked("button", PointT<long>(40, 40)));

    EXPECT_EQ(root->SetSkin(TQ::ConstRCPtr<TQ::LControlDescriptor>(Skin())), Result::OK);
    // The same controls, in their new skin.
    EXPECT_EQ(root->GetChild("panel").Get(), panel.Get());
    EXPECT_EQ(panel->GetChild("button").Get(), button.Get());
    EXPECT_EQ(root->GetActiveLookIndex(), 0);
    EXPECT_EQ(panel->GetActiveLookIndex(), 0);
    EXPECT_EQ(button->GetActiveLookIndex(), 1);
    EXPECT_TRUE(Clicked("button", PointT<long>(40, 40)));
    EXPECT_TRUE(Clicked("panel", PointT<long>(150, 120)));
}

TEST_F(LiveReskin, AChildTheNewSkinDropsTakesItsCaptureFocusAndIdleWorkWithIt)
{
    RCPtr<LControl> const root = Install(Skin());
    RCPtr<LControl> const panel = root->GetChild("panel");
    RCPtr<LControl> const button = panel->GetChild("button");
    ASSERT_EQ(button->RequestIdle(), Result::OK);
    Press(PointT<long>(40, 40));
    ASSERT_EQ(mWindow->GetCaptureControl().Get(), button.Get());
    ASSERT_EQ(mWindow->GetFocusedControl().Get(), button.Get());

    root->SetSkin(TQ::ConstRCPtr<TQ::LControlDescriptor>(Skin(false)));
    EXPECT_FALSE(button->HasParent());
    EXPECT_FALSE(button->IsMouseCaptured());
    EXPECT_FALSE(button->HasOrContainsFocus());
    EXPECT_FALSE(panel->HasOrContainsFocus());
    EXPECT_EQ(mWindow->GetCaptureControl().Get(), nullptr);
    EXPECT_EQ(mWindow->GetFocusedControl().Get(), nullptr);
    EXPECT_FALSE(mWindow->IsClientRegistered(RCPtr<TQ::LNotificationClient>(button.Get())));

    Release(PointT<long>(40, 40));
    EXPECT_TRUE(Clicked("panel", PointT<long>(40, 40)));
    EXPECT_EQ(mWindow->GetFocusedControl().Get(), panel.Get());
}

}  // namespace
}  // namespace TQTest
