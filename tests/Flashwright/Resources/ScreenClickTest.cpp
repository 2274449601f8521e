// Clicks on the screen built from the shipped skin: the Update and Exit buttons (test controls
// with the skin's looks) each hear exactly one "NID_LEFT_CLICK" per click, and nothing else on
// the screen does; a release away from the button is no click; a press on a menu-bar title
// reaches the title, in each of its looks, not the bar behind it.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/Flashwright/Resources/ShippedResources.h"
#include "tests/TQFramework/ControlBase/MouseFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::PointT;
using TQ::RCPtr;
using TQ::RectT;

class ShippedScreenClicks : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        TestControl::Register(*mFactory, {"Flashwright.MainControl", "Framework.MainMenu", "Framework.ComboMenu",
                                          "Framework.PopupMenu", "Framework.MenuItem", "Framework.ScrollBar",
                                          "Framework.ScrollChannel", "Framework.Button", "Framework.Label",
                                          "Framework.Panel", "Framework.ProgressBar", "Framework.ToolTip"});
        mFactory->SetResourceFolder(ShippedResources::ImagePrefix());
        ASSERT_EQ(mFactory->LoadSkins(ShippedResources::Skins()), TQ::Result::OK);
        mScreen = mFactory->CreateControl("mainControl", mHost.GetRootWindow());
        ASSERT_TRUE(!!mScreen);
        mHost.GetRootWindow()->SetRootControl(mScreen);
        // The screen's first state decides which buttons show; both do here.
        for (char const* name : {"buttonNext", "buttonExit"}) {
            mScreen->GetChild(name)->SetVisible(true);
            mClient->Listen(mScreen->GetChild(name));
        }
        TestControl::SharedLog().clear();
    }
    void TearDown() override { mHost.GetRootWindow()->SetRootControl(RCPtr<LControl>()); }

    // A press at one point and a release at another, as the platform window reports them.
    void Click(PointT<long> const& press, PointT<long> const& release)
    {
        RCPtr<TQ::LRootWindow> const window = mHost.GetRootWindow();
        window->OnMouseMove(press, 0);
        mHost.mouse = press;
        mHost.buttons = TQ::MouseButtons::Left;
        window->OnMouseButton(TQ::MouseTypePress, TQ::MouseButtons::Left, 0, press);
        mHost.buttons = 0;
        window->OnMouseButton(TQ::MouseTypeRelease, TQ::MouseButtons::Left, 0, release);
        mHost.mouse = release;
    }
    static long Count(std::string const& entry)
    {
        std::vector<std::string> const& log = TestControl::SharedLog();
        return std::count(log.begin(), log.end(), entry);
    }
    // The centre of a child of the screen, in window coordinates.
    PointT<long> CentreOf(char const* name) const
    {
        RCPtr<LControl> const child = mScreen->GetChild(name);
        TQ::PointT<double> const centre =
            child->GetPositionRootCoordinates() + TQ::PointT<double>(child->GetSize().width / 2, child->GetSize().height / 2);
        return PointT<long>(centre);
    }

    FakeWindowServices mHost{RectT<long>(200, 100, 432, 295)};
    RCPtr<LControl> mScreen;
    RCPtr<LoggingClient> mClient = LoggingClient::Create();
};

TEST_F(ShippedScreenClicks, UpdateAndExitHearOneLeftClickPerClick)
{
    struct Case {
        char const* clicked;
        char const* other;
    };
    for (Case const& c : {Case{"buttonNext", "buttonExit"}, Case{"buttonExit", "buttonNext"}}) {
        TestControl::SharedLog().clear();
        PointT<long> const centre = CentreOf(c.clicked);
        Click(centre, centre);
        EXPECT_EQ(Count(std::string(c.clicked) + ":NID_LEFT_CLICK"), 1) << c.clicked;
        Click(centre, centre);
        EXPECT_EQ(Count(std::string(c.clicked) + ":NID_LEFT_CLICK"), 2) << c.clicked;
        EXPECT_EQ(Count(std::string(c.other) + ":NID_LEFT_CLICK"), 0) << c.clicked;
        EXPECT_EQ(Count(std::string(c.other) + ":NID_MOUSE_DOWN"), 0) << c.clicked;
    }
}

TEST_F(ShippedScreenClicks, AReleaseAwayFromTheButtonIsNoClick)
{
    PointT<long> const centre = CentreOf("buttonNext");
    Click(centre, PointT<long>(20, 100));
    EXPECT_EQ(Count("buttonNext:NID_MOUSE_UP"), 1);
    EXPECT_EQ(Count("buttonNext:NID_LEFT_CLICK"), 0);
    EXPECT_FALSE(mHost.GetRootWindow()->GetCaptureControl());
}

// A point of a control whose looks draw nothing there is passed over by the hit test, so a
// title drawn on a transparent part would leave its menu unreachable by the mouse.
TEST_F(ShippedScreenClicks, APressOnAMenuBarTitleReachesTheTitleInEachOfItsLooks)
{
    RCPtr<LControl> const bar = mScreen->GetChild("mainMenu");
    RCPtr<LControl> const title = bar->GetChild("templateMenu");
    ASSERT_TRUE(!!title);
    title->SetControlText("File");
    mScreen->CalculateControlRect();
    ASSERT_GT(title->GetSize().width, 0.0);
    mClient->Listen(bar);
    mClient->Listen(title);
    PointT<double> const centre =
        title->GetPositionRootCoordinates() + PointT<double>(title->GetSize().width / 2, title->GetSize().height / 2);
    for (unsigned long look = 0; look < title->GetLookCount(); ++look) {
        TestControl::SharedLog().clear();
        title->SetActiveLook(look, true);
        Click(PointT<long>(centre), PointT<long>(centre));
        EXPECT_EQ(Count("templateMenu:NID_MOUSE_DOWN"), 1) << "look " << look;
        EXPECT_EQ(Count("mainMenu:NID_MOUSE_DOWN"), 0) << "look " << look;
    }
}

}  // namespace
}  // namespace TQTest
