/*
 * Checks the status bar control built from a skin whose screen holds three bars: one with a label
 * whose default text comes from loaded strings, one with no label, and one of a subclass that
 * counts its destructions. A text posted indirectly waits for the next Tick, and only the latest
 * post reaches the label; a text set directly shows at once and delivers any queued one first. The
 * application's SetStatusText and SetDefaultStatusText go through the bar stored in
 * mApp->statusBar, which TearDown clears. Other tests cover a bar freed with a text still queued
 * and posts raced from several threads.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "TQFramework/Controls/Label.h"
#include "TQFramework/Controls/StatusBar.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LStatusBar;
using TQ::RCPtr;
using TQ::StringT;
namespace Result = TQ::Result;

// A status bar that reports its destruction.
class CountedStatusBar : public LStatusBar {
public:
    CountedStatusBar(RCPtr<LControl> const& parent, StringT<> const& name) : LStatusBar(parent, name) {}
    // Counts every destruction, so a test can compare the count before and after dropping its last
    // reference.
    ~CountedStatusBar() override { ++sDestroyed; }
    static int sDestroyed;
};
// Shared by all tests, so a test compares against the value it read at its start rather than
// against zero.
int CountedStatusBar::sDestroyed = 0;

// Builds the markup of one 400 x 20 bar at the given top. With withLabel it nests a 400 x 20
// Framework.Label named label1, the child that Shown reads.
std::string Bar(char const* className, char const* name, int top, bool withLabel)
{
    std::string const label = withLabel ? R"(<SubControl Class="Framework.Label" Name="label1" XSizeToControl="Self"
                                                         XSizeAbs="400" YSizeToControl="Self" YSizeAbs="20">
                                               <Skin Name="l" LookList="one"/></SubControl>)"
                                         : "";
    return std::string("<SubControl Class=\"") + className + "\" Name=\"" + name + "\" YPositionAbs=\"" +
           std::to_string(top) +
           R"(" XSizeToControl="Self" XSizeAbs="400" YSizeToControl="Self" YSizeAbs="20">
                <Skin Name="s" LookList="one"/>)" +
           label + "</SubControl>";
}

class StatusBarTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        TestControl::Register(*mFactory, {"Test.Screen"});
        // Registers the subclass under its own class name, so the skin's third bar is built as a
        // CountedStatusBar.
        mFactory->RegisterControlClass("Test.CountedStatusBar", &LControl::Create<CountedStatusBar>);
        // The screen is 400 x 300, and the three bars sit at tops 200, 240 and 260, all inside it.
        LoadSkin(R"(<SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                                XSizeToControl="Self" XSizeAbs="400" YSizeToControl="Self" YSizeAbs="300">
                      <Skin Name="screen" LookList="one"/>)" +
                 Bar("Framework.StatusBar", "statusBar", 200, true) + Bar("Framework.StatusBar", "bare", 240, false) +
                 Bar("Test.CountedStatusBar", "counted", 260, true) + "</SubControl>");
        // The LABEL entry is keyed by the Framework.StatusBar class. The counted bar's class is
        // Test.CountedStatusBar, so its label finds no entry and its default text stays empty.
        LoadStrings({{"Framework.StatusBar|label1", {{"LABEL", {{"0x0009", "Ready"}}}}}});
        mScreen = CreateTop("screen");
        ASSERT_TRUE(!!mScreen);
        mBar = As<LStatusBar>(mScreen->GetChild("statusBar"));
        ASSERT_TRUE(!!mBar);
    }

    void TearDown() override
    {
        // Drops the application's reference to whichever bar a test stored, before the fixture
        // tears down the application and the window.
        mApp->statusBar.SetNull();
        ControlsFixture::TearDown();
    }

    // Only for bars that have a label1 child; it reads the text that child currently displays.
    static std::string Shown(RCPtr<LStatusBar> const& bar) { return bar->GetChild("label1")->GetControlText().Narrow(); }

    RCPtr<LControl> mScreen;
    RCPtr<LStatusBar> mBar;
};

TEST_F(StatusBarTest, TheBarShowsItsLabelsDefaultTextAndNeverTakesTheFocus)
{
    EXPECT_TRUE(!!As<TQ::LLabel>(mBar->GetChild("label1")));
    // Initialize puts the default text taken from the LABEL string into the label.
    EXPECT_EQ(mBar->Initialize(), Result::OK);
    EXPECT_EQ(Shown(mBar), "Ready");
    EXPECT_EQ(mBar->GetDefaultStatusText().Narrow(), "Ready");
    EXPECT_TRUE(mBar->IsNotFocusable());
    // A bar marked not focusable ignores a request for the focus.
    mBar->SetFocus(true);
    EXPECT_FALSE(mBar->HasFocus());
}

TEST_F(StatusBarTest, ALabelWithoutALabelEntryGivesAnEmptyDefaultText)
{
    RCPtr<LStatusBar> const counted = As<LStatusBar>(mScreen->GetChild("counted"));
    ASSERT_TRUE(!!counted);
    EXPECT_EQ(counted->GetDefaultStatusText().Narrow(), "");
}

TEST_F(StatusBarTest, OnlyTheLastOfSeveralPostedTextsIsShownAtTheNextTick)
{
    // Each indirect post returns at once and replaces the text still waiting. After three posts
    // only "three" is pending, and the label keeps "Ready" until a tick.
    EXPECT_EQ(mBar->SetStatusTextIndirect("one"), Result::OK);
    EXPECT_EQ(mBar->SetStatusTextIndirect("two"), Result::OK);
    EXPECT_EQ(mBar->SetStatusTextIndirect("three"), Result::OK);
    EXPECT_EQ(Shown(mBar), "Ready");
    Tick();
    EXPECT_EQ(Shown(mBar), "three");
    // With nothing queued, a second tick leaves the last delivered text in place.
    Tick();
    EXPECT_EQ(Shown(mBar), "three");
}

TEST_F(StatusBarTest, ATextSetDirectlyDeliversTheQueuedOneFirstAndStays)
{
    // The redraw requests made so far, so the direct call can be shown to add exactly one.
    unsigned const redraws = mWindow->CountOf("OS_RedrawWindow");
    mBar->SetStatusTextIndirect("A");
    // The direct call handles the waiting "A" first and then shows "B" with a single redraw
    // request. The following tick finds nothing left to deliver.
    EXPECT_EQ(mBar->SetStatusTextDirect("B"), Result::OK);
    EXPECT_EQ(Shown(mBar), "B");
    EXPECT_EQ(mWindow->CountOf("OS_RedrawWindow"), redraws + 1);
    Tick();
    EXPECT_EQ(Shown(mBar), "B");
}

TEST_F(StatusBarTest, TheApplicationQueuesInModeZeroAndShowsAtOnceInAnyOtherMode)
{
    // With no bar stored in the application, both calls fail.
    EXPECT_EQ(mApp->SetStatusText("busy", 1), Result::Fail);  // no status bar
    EXPECT_EQ(mApp->SetDefaultStatusText(0), Result::Fail);
    mApp->statusBar = mBar;

    // Mode 0 queues the text like SetStatusTextIndirect, so the label changes only at the next
    // tick.
    EXPECT_EQ(mApp->SetStatusText("queued", 0), Result::OK);
    EXPECT_EQ(Shown(mBar), "Ready");
    Tick();
    EXPECT_EQ(Shown(mBar), "queued");

    // Every mode other than 0, a negative one included, shows the text at once.
    for (int const mode : {1, 2, -1}) {
        std::string const text = "now " + std::to_string(mode);
        EXPECT_EQ(mApp->SetStatusText(StringT<>(text.c_str()), mode), Result::OK) << mode;
        EXPECT_EQ(Shown(mBar), text) << mode;
    }
    // With 1 the default comes back at once. With 0 it is queued after "later", replaces it, and
    // is what the next tick shows.
    EXPECT_EQ(mApp->SetDefaultStatusText(1), Result::OK);
    EXPECT_EQ(Shown(mBar), "Ready");
    mApp->SetStatusText("later", 0);
    EXPECT_EQ(mApp->SetDefaultStatusText(0), Result::OK);
    Tick();
    EXPECT_EQ(Shown(mBar), "Ready");

    // Without root window 0 there is no status text.
    mWindow.reset();
    // With root window 0 gone, both calls fail even though the bar is still stored.
    EXPECT_EQ(mApp->SetStatusText("gone", 1), Result::Fail);
    EXPECT_EQ(mApp->SetDefaultStatusText(1), Result::Fail);
}

TEST_F(StatusBarTest, ABarWithoutItsLabelReportsTheGeneralFailureAndShowsNothing)
{
    RCPtr<LStatusBar> const bare = As<LStatusBar>(mScreen->GetChild("bare"));
    ASSERT_TRUE(!!bare);
    // The bar without label1 fails to initialize. Its posting and direct calls still return OK,
    // and its default text is empty.
    EXPECT_EQ(bare->Initialize(), Result::Fail);
    EXPECT_EQ(bare->SetStatusTextIndirect("posted"), Result::OK);
    Tick();
    EXPECT_EQ(bare->SetStatusTextDirect("direct"), Result::OK);
    EXPECT_EQ(bare->GetDefaultStatusText().Narrow(), "");
    mApp->statusBar = bare;
    EXPECT_EQ(mApp->SetDefaultStatusText(1), Result::OK);
}

// The queue's reference back to the bar does not keep it alive, also with a text waiting.
TEST_F(StatusBarTest, ABarLeftByEveryoneIsFreedWithATextStillQueued)
{
    // Read first, since earlier tests may already have destroyed counted bars.
    int const before = CountedStatusBar::sDestroyed;
    {
        RCPtr<LControl> const counted = mScreen->GetChild("counted");
        ASSERT_TRUE(!!counted);
        As<LStatusBar>(counted)->SetStatusTextIndirect("waiting");
        // After unparenting, the local pointer is the only owner left. The queued "waiting" must
        // not count as one.
        counted->UnParent();
        EXPECT_EQ(CountedStatusBar::sDestroyed, before);
    }
    // Leaving the block drops the last reference, so exactly one destruction is counted while the
    // text is still queued.
    EXPECT_EQ(CountedStatusBar::sDestroyed, before + 1);
    // This tick runs with a queue entry whose bar no longer exists.
    Tick();
}

// Posting threads race each other and the ticks of the user-interface thread; every text shown
// is one that was posted, and after the last post only that one shows.
TEST_F(StatusBarTest, TextsPostedFromSeveralThreadsReachTheLabelWhole)
{
    int const threadCount = 4;
    int const postsPerThread = 300;
    // Counts the posting threads still at work. The test thread ticks until it reaches zero, so
    // ticks interleave with posts.
    std::atomic<int> running{threadCount};
    std::atomic<int> failedPosts{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            for (int n = 0; n < postsPerThread; ++n) {
                std::string const text = "thread " + std::to_string(t) + " text " + std::to_string(n);
                // Every posted text starts with "thread ", which the check below uses to tell a
                // posted text from the default "Ready".
                if (Result::Failed(mBar->SetStatusTextIndirect(StringT<>(text.c_str()))))
                    ++failedPosts;
            }
            --running;
        });
    }
    std::vector<std::string> shown;
    while (running.load() > 0) {
        Tick();
        shown.push_back(Shown(mBar));
    }
    // Joining is still needed after the loop, because running reaches zero just before each lambda
    // returns.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failedPosts.load(), 0);
    for (std::string const& text : shown)
        EXPECT_TRUE(text == "Ready" || text.rfind("thread ", 0) == 0) << text;

    // All posters are joined, so nothing can overwrite this post, and the next tick must show it.
    mBar->SetStatusTextIndirect("last");
    Tick();
    EXPECT_EQ(Shown(mBar), "last");
}

}  // namespace
}  // namespace TQTest
