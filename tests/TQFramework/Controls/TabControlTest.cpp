/*
 * Checks the tab control built from a skin whose main instance holds a button holder and a page
 * holder. The button holder has buttons c, a and b plus a part that is no button; the page holder
 * has pages a and b, which match buttons by name. Buttons are ordered by TabStop, not by position,
 * so index 0 and the initial selection are "a". Selecting by name, index or click turns that
 * button on and shows the page of the same name, or hides every page when none matches. Two more
 * instances lack the page holder or the button holder, and the last tests reskin the control or
 * the whole screen.
 */
#include <string>
#include <vector>

#include "TQFramework/Controls/Button.h"
#include "TQFramework/Controls/TabControl.h"
#include "tests/TQFramework/Controls/KnobSliderFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LTabControl;
using TQ::PointT;
using TQ::RCPtr;

// Emits one skin element with absolute position and size. extra is inserted as raw attributes,
// children are nested inside, and text overflow is clipped on both axes.
std::string Box(char const* className, std::string const& name, int x, int y, int width, int height,
                char const* lookList, std::string const& extra = std::string(), std::string const& children = std::string())
{
    return std::string("<SubControl Class=\"") + className + "\" Name=\"" + name + "\" XPositionAbs=\"" +
           std::to_string(x) + "\" YPositionAbs=\"" + std::to_string(y) + "\" XSizeToControl=\"Self\" XSizeAbs=\"" +
           std::to_string(width) + "\" YSizeToControl=\"Self\" YSizeAbs=\"" + std::to_string(height) + "\" " + extra +
           " TextOverflowXType=\"Clip\" TextOverflowYType=\"Clip\"><Skin Name=\"s\" LookList=\"" + lookList + "\"/>" +
           children + "</SubControl>";
}

// Tab buttons 50 x 20 at x = 60 x (order of insertion); tab stops make "a" the first in tab-stop
// order although "c" comes first. The holder also has a part that is no button.
std::string Buttons()
{
    // Buttons c, a and b start at x 0, 60 and 120, so clicks at x 10, 70 and 130 hit c, a and b.
    // The spacer at 180 is a Test.Part with the last tab stop.
    return Box("Framework.Panel", "buttonHolder", 0, 0, 300, 20, "one", "",
               Box("Framework.Button", "c", 0, 0, 50, 20, "fourteen", "TabStop=\"3\"") +
                   Box("Framework.Button", "a", 60, 0, 50, 20, "fourteen", "TabStop=\"1\"") +
                   Box("Framework.Button", "b", 120, 0, 50, 20, "fourteen", "TabStop=\"2\"") +
                   Box("Test.Part", "spacer", 180, 0, 50, 20, "one", "TabStop=\"4\""));
}

// Pages for "a" and "b"; none for "c".
std::string Pages()
{
    // Both pages fill the same 300 x 180 area below the buttons, so only their visibility tells
    // which one is shown.
    return Box("Framework.Panel", "pageHolder", 0, 20, 300, 180, "one", "",
               Box("Framework.Panel", "a", 0, 0, 300, 180, "one") + Box("Framework.Panel", "b", 0, 0, 300, 180, "one"));
}

// A 300 x 200 control at the given y. The screen stacks three of them at 0, 210 and 420 so they
// never overlap.
std::string Tabs(std::string const& name, int y, std::string const& children)
{
    return Box("Framework.TabControl", name, 0, y, 300, 200, "one", "", children);
}

class TabControlTest : public KnobSliderFixture {
protected:
    void SetUp() override
    {
        KnobSliderFixture::SetUp();
        TestControl::Register(*mFactory, {"Test.Screen", "Test.Part"});
        mWindow->focused = false;
        LoadSkin(R"(<SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                                XSizeToControl="Self" XSizeAbs="640" YSizeToControl="Self" YSizeAbs="480">
                      <Skin Name="screen" LookList="one"/>)" +
                 Tabs("tabs", 0, Buttons() + Pages()) + Tabs("noPages", 210, Buttons()) + Tabs("noButtons", 420, Pages()) +
                 "</SubControl>");
        mScreen = CreateTop("screen");
        ASSERT_TRUE(!!mScreen);
        mTabs = As<LTabControl>(mScreen->GetChild("tabs"));
        ASSERT_TRUE(!!mTabs);
    }

    static RCPtr<LControl> Button(RCPtr<LTabControl> const& tabs, char const* name)
    {
        // Only for instances that have a buttonHolder; noButtons has none.
        return tabs->GetChild("buttonHolder")->GetChild(name);
    }
    static RCPtr<LControl> Page(RCPtr<LTabControl> const& tabs, char const* name)
    {
        return tabs->GetChild("pageHolder")->GetChild(name);
    }
    // The names of the buttons that are on, and of the pages that are shown.
    static std::string OnButtons(RCPtr<LTabControl> const& tabs)
    {
        std::string on;
        for (char const* name : {"a", "b", "c"})
            on += Button(tabs, name)->GetValue() == 1.0 ? name : Button(tabs, name)->GetValue() == 0.0 ? "" : "?";
        return on;
    }
    static std::string ShownPages(RCPtr<LTabControl> const& tabs)
    {
        std::string shown;
        for (char const* name : {"a", "b"})
            shown += Page(tabs, name)->IsVisible(LControl::kScopeSelf) ? name : "";
        return shown;
    }

    RCPtr<LControl> mScreen;
    RCPtr<LTabControl> mTabs;
};

TEST_F(TabControlTest, AfterCreationTheFirstButtonInTabStopOrderIsOnAndItsPageTheOnlyOneShown)
{
    EXPECT_EQ(mTabs->GetSelectedTab(), "a");
    EXPECT_EQ(OnButtons(mTabs), "a");
    EXPECT_EQ(ShownPages(mTabs), "a");
    EXPECT_EQ(mTabs->GetSelectedTabPageIndex(), 0);
    EXPECT_EQ(mTabs->GetSelectedTabPage(), Page(mTabs, "a"));
}

TEST_F(TabControlTest, SelectingByNameSwitchesTheButtonsAndShowsTheMatchingPage)
{
    struct Case {
        char const* name;
        char const* on;
        char const* shown;
        // The shown page's position among the holder's pages, or -1 when no page is shown.
        // GetSelectedTabPage is null in exactly that case.
        long pageIndex;
    } const cases[] = {
        {"b", "b", "b", 1},
        {"c", "c", "", -1},  // a button without page hides every page
        {"a", "a", "a", 0},
        {"x", "", "", -1},  // neither button nor page
    };
    for (Case const& c : cases) {
        // SelectTab by name returns OK even for "x", which matches no button or page and leaves
        // every button off and every page hidden.
        EXPECT_EQ(mTabs->SelectTab(TQ::StringT<>(c.name)), TQ::Result::OK) << c.name;
        EXPECT_EQ(OnButtons(mTabs), c.on) << c.name;
        EXPECT_EQ(ShownPages(mTabs), c.shown) << c.name;
        EXPECT_EQ(mTabs->GetSelectedTabPageIndex(), c.pageIndex) << c.name;
        EXPECT_EQ(!mTabs->GetSelectedTabPage(), c.pageIndex < 0) << c.name;
    }
}

TEST_F(TabControlTest, SelectingByIndexFollowsTheTabStopOrderAndRefusesWhatIsNoButton)
{
    struct Case {
        // Indices follow tab-stop order: 0 to 2 are a, b and c, 3 is the spacer, and 4 is past the
        // children. A failed call keeps the earlier selection "a".
        unsigned long index;
        TQ::TQResult result;
        char const* selected;
    } const cases[] = {
        {1, TQ::Result::OK, "b"}, {2, TQ::Result::OK, "c"}, {0, TQ::Result::OK, "a"},
        {3, TQ::Result::Fail, "a"},  // the spacer is no button
        {4, TQ::Result::Fail, "a"},  // past the children
    };
    for (Case const& c : cases) {
        EXPECT_EQ(mTabs->SelectTab(c.index), c.result) << c.index;
        EXPECT_EQ(mTabs->GetSelectedTab(), c.selected) << c.index;
    }
}

TEST_F(TabControlTest, ClickingATabSelectsItAndAnnouncesItsPageEveryTime)
{
    // Records each kTabSelected notification that mTabs sends.
    auto const spy = Spy(mTabs, {TQ::TabControlNotifications::kTabSelected});
    struct Case {
        PointT<long> point;
        char const* selected;
        char const* page;  // null: no page
    } const cases[] = {
        {{130, 10}, "b", "b"},
        {{130, 10}, "b", "b"},  // the selected tab again
        {{10, 10}, "c", nullptr},
        {{70, 10}, "a", "a"},
    };
    for (Case const& c : cases) {
        spy->received.clear();
        Click(c.point);
        EXPECT_EQ(mTabs->GetSelectedTab(), c.selected);
        EXPECT_EQ(OnButtons(mTabs), c.selected);
        // Exactly one notification per click, even when the clicked tab is already selected.
        ASSERT_EQ(spy->received.size(), 1u) << c.selected;
        // The notification's data is the selected page, or null for c, which has no page.
        RCPtr<LControl> const page = RCPtr<LControl>::Downcast(spy->received[0].data);
        EXPECT_EQ(page, c.page ? Page(mTabs, c.page) : RCPtr<LControl>()) << c.selected;
    }
}

TEST_F(TabControlTest, WithoutAPageHolderTheButtonsStillSwitchAndWithoutAButtonHolderNothingDoes)
{
    RCPtr<LTabControl> const noPages = As<LTabControl>(mScreen->GetChild("noPages"));
    ASSERT_TRUE(!!noPages);
    EXPECT_EQ(OnButtons(noPages), "a");
    // Without a page holder, SelectTab reports Fail yet still turns button b on.
    EXPECT_EQ(noPages->SelectTab(TQ::StringT<>("b")), TQ::Result::Fail);
    EXPECT_EQ(OnButtons(noPages), "b");
    EXPECT_EQ(noPages->GetSelectedTabPageIndex(), -1);
    EXPECT_TRUE(!noPages->GetSelectedTabPage());

    RCPtr<LTabControl> const noButtons = As<LTabControl>(mScreen->GetChild("noButtons"));
    ASSERT_TRUE(!!noButtons);
    // Without a button holder, selection by name and by index both fail. The pages keep the
    // visibility the skin gave them, both shown.
    EXPECT_EQ(noButtons->SelectTab(TQ::StringT<>("b")), TQ::Result::Fail);
    EXPECT_EQ(noButtons->SelectTab(0UL), TQ::Result::Fail);
    EXPECT_EQ(ShownPages(noButtons), "ab");  // as the skin made them
}

TEST_F(TabControlTest, AReskinKeepsTheSelectedTab)
{
    ASSERT_EQ(mTabs->SelectTab(TQ::StringT<>("b")), TQ::Result::OK);
    // Reskinning from the control's own descriptor must reapply the selection rather than fall
    // back to "a", the first in tab-stop order.
    ASSERT_EQ(mTabs->SetSkin(mTabs->GetControlDescriptor()), TQ::Result::OK);
    EXPECT_EQ(mTabs->GetSelectedTab(), "b");
    EXPECT_EQ(OnButtons(mTabs), "b");
    EXPECT_EQ(ShownPages(mTabs), "b");
}

TEST_F(TabControlTest, AfterALiveReskinOfTheScreenTheTabsAndTheShownPageStillTakeClicks)
{
    // Reskinning the whole screen must keep the same tab control object, which the pointer
    // comparison below checks.
    ASSERT_EQ(mScreen->SetSkin(mScreen->GetControlDescriptor()), TQ::Result::OK);
    RCPtr<LTabControl> const tabs = As<LTabControl>(mScreen->GetChild("tabs"));
    ASSERT_EQ(tabs.Get(), mTabs.Get());
    Click(PointT<long>(130, 10));
    EXPECT_EQ(mTabs->GetSelectedTab(), "b");
    EXPECT_EQ(ShownPages(mTabs), "b");
    PointT<long> local;
    // The point (150, 100) lies where pages a and b overlap, since pages start at y 20. The hit
    // must land on the shown page b, not on the hidden page a.
    EXPECT_EQ(mWindow->GetRootWindow()->GetControlFromPoint(PointT<long>(150, 100), local, false).Get(),
              Page(mTabs, "b").Get());
}

}  // namespace
}  // namespace TQTest
