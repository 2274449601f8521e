// The window's input reaches a control through the input interface alone.
#include <type_traits>

#include "TQFramework/ControlBase/UITarget.h"
#include "tests/TQFramework/ControlBase/MouseFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::PointT;
using TQ::RCPtr;
using TQ::UITarget;

// Checked at compile time, so a control can only be reached through a UITarget reference while the
// interface stays abstract and a base of LControl.
static_assert(std::is_abstract_v<UITarget>);
static_assert(std::is_base_of_v<UITarget, LControl>);

// Adds nothing to MouseFixture; the window, host and buttons come from it.
class UITargetTest : public MouseFixture {};

TEST_F(UITargetTest, TheInterfaceDrivesTheControlsOwnOperations)
{
    InstallButtons();
    // Every call below goes through the interface, and each check reads mB's own state or the
    // window's.
    UITarget& target = *mB;
    EXPECT_EQ(target.OnMouseIn(), TQ::Result::OK);
    EXPECT_TRUE(mB->IsMouseOver());
    EXPECT_EQ(target.OnMouseMove(TQ::LPointWithModifiersParam::Create(PointT<long>(3, 4), 0)), TQ::Result::OK);
    EXPECT_EQ(MouseProbe::Of(mB)->points, (std::vector<std::string>{"3,4"}));

    // The host reports the left button down before capture is asked for that button.
    mHost.buttons = TQ::MouseButtons::Left;
    EXPECT_EQ(target.SetMouseCapture(TQ::MouseButtons::Left, PointT<long>(3, 4)), TQ::Result::OK);
    EXPECT_EQ(mWindow->GetCaptureControl().Get(), mB.Get());
    EXPECT_EQ(target.ReleaseMouseCapture(), TQ::Result::OK);
    EXPECT_FALSE(mB->IsMouseCaptured());

    EXPECT_EQ(target.OnMouseOut(), TQ::Result::OK);
    EXPECT_FALSE(mB->IsMouseOver());
    bool const hadFocus = mB->HasOrContainsFocus();
    // RemoveFocus returns 0 when the control had focus and 1 when it had none.
    EXPECT_EQ(target.RemoveFocus(), hadFocus ? 0 : 1);
    EXPECT_FALSE(mB->HasOrContainsFocus());
    // The probe now refuses to lose focus, and CheckCanLoseFocus passes that answer on as 0.
    dynamic_cast<TestControl&>(*mB).canLoseFocus = false;
    EXPECT_EQ(target.CheckCanLoseFocus(), 0) << "a subclass's answer";
}

}  // namespace
}  // namespace TQTest
