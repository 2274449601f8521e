/*
 * Checks the condition bits that controls publish through notifications. The cases are hover from
 * the mouse and from logical hover, visibility and enabling passed down from ancestors, zero size,
 * invalidation on hiding, and the updater screen's ten states with focus hand-off. Trees are built
 * in a fake 432 by 295 root window through the control fixture, then settled so their first
 * visibility is published before any spy listens. Spies record each notification's id and sender;
 * Texts drains them, so each check sees only what the last step sent.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "tests/TQFramework/ControlBase/ControlFixture.h"
#include "tests/support/FakeWindowServices.h"
#include "tests/support/SpyNotificationClient.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::RCPtr;
using TQ::RectT;
using TQ::StringT;
using TQ::Testing::SpyNotificationClient;
namespace Condition = TQ::Condition;
namespace Ids = TQ::ControlNotifications;

// All ten condition notification ids, with the general change first; Listen registers for each of
// them.
char const* const kAllConditionIds[] = {
    Ids::kConditionChange,           Ids::kHasFocusConditionChange,  Ids::kContainsFocusConditionChange,
    Ids::kHoverConditionChange,      Ids::kCaptureConditionChange,   Ids::kLeftDragConditionChange,
    Ids::kMiddleDragConditionChange, Ids::kRightDragConditionChange, Ids::kEnabledConditionChange,
    Ids::kVisibilityConditionChange,
};

class ControlConditions : public ControlFixture {
protected:
    RCPtr<LControl> CreateInWindow(RCPtr<TQ::LControlDescriptor> const& descriptor)
    {
        RCPtr<LControl> const top = ControlFixture::CreateInWindow(descriptor, mWindow);
        // The tree was skinned before it had a size: its visibility is published once here.
        Settle(top);
        return top;
    }

    static void Settle(RCPtr<LControl> const& control)
    {
        // Walks the tree depth-first, parent before children, so each control publishes its
        // conditions now that the tree has a size.
        control->UpdateConditionChange();
        for (unsigned long i = 0; i < control->GetChildCount(); ++i)
            Settle(control->GetChildAt(i));
    }

    // A spy registered on the control for every condition notification.
    static RCPtr<SpyNotificationClient> Listen(RCPtr<LControl> const& control)
    {
        RCPtr<SpyNotificationClient> const spy = SpyNotificationClient::Create();
        for (char const* id : kAllConditionIds)
            spy->RegisterForNotification(control, id);
        return spy;
    }

    static std::vector<std::string> Texts(RCPtr<SpyNotificationClient> const& spy)
    {
        std::vector<std::string> texts;
        for (SpyNotificationClient::Received const& r : spy->received)
            texts.push_back(StringT<>(r.id).Narrow());
        spy->received.clear();
        return texts;
    }

    // Gives the root window its 432 by 295 size. mWindow is read from mHost, which works only
    // because mHost is declared, and so built, first.
    FakeWindowServices mHost{RectT<long>(0, 0, 432, 295)};
    RCPtr<TQ::LRootWindow> const mWindow = mHost.GetRootWindow();
};

TEST_F(ControlConditions, MouseAndLogicalHoverPublishOnlyWhatChanged)
{
    RCPtr<LControl> const top = CreateInWindow(Descriptor("top", {Descriptor("a")}));
    RCPtr<LControl> const a = top->GetChild("a");
    RCPtr<SpyNotificationClient> const spy = Listen(a);
    // A settled control starts enabled and visible, with no hover.
    EXPECT_EQ(a->GetConditions(), Condition::Enabled | Condition::Visible);

    // Entering sends the general change first, then the specific hover change.
    EXPECT_EQ(a->OnMouseIn(), 0);
    EXPECT_EQ(Texts(spy), (std::vector<std::string>{Ids::kConditionChange, Ids::kHoverConditionChange}));
    EXPECT_TRUE(a->IsMouseOver());
    // Nothing changed: nothing is sent.
    a->UpdateConditionChange();
    EXPECT_TRUE(spy->received.empty());
    // A logical hover under the mouse changes no bit.
    a->SetHasLogicalHover(true);
    EXPECT_TRUE(spy->received.empty());
    // Leaving keeps the hover: only the mouse-in bit changes, which has no notification of its own.
    a->OnMouseOut();
    EXPECT_EQ(Texts(spy), (std::vector<std::string>{Ids::kConditionChange}));
    EXPECT_TRUE(a->IsHovered());
    // Dropping the logical hover while the mouse is out clears Hover itself, so the hover
    // notification follows the general one again.
    a->SetHasLogicalHover(false);
    EXPECT_EQ(Texts(spy), (std::vector<std::string>{Ids::kConditionChange, Ids::kHoverConditionChange}));
    // The record keeps the last published and the former conditions.
    EXPECT_EQ(a->GetConditionsParam()->GetFormerConditions(),
              Condition::Enabled | Condition::Visible | Condition::Hover);
    EXPECT_EQ(a->GetConditionsParam()->GetConditions(), Condition::Enabled | Condition::Visible);
}

TEST_F(ControlConditions, HidingAParentTellsTheChildrenWhoseOwnFlagIsSetLastFirst)
{
    RCPtr<LControl> const top =
        CreateInWindow(Descriptor("top", {Descriptor("p", {Descriptor("c1"), Descriptor("c2")})}));
    RCPtr<LControl> const p = top->GetChild("p");
    RCPtr<LControl> const c1 = p->GetChild("c1");
    RCPtr<LControl> const c2 = p->GetChild("c2");
    c1->SetVisible(false);
    RCPtr<SpyNotificationClient> const spy = Listen(p);
    spy->RegisterForNotification(c1, Ids::kVisibilityConditionChange);
    spy->RegisterForNotification(c2, Ids::kVisibilityConditionChange);

    // Hiding p publishes p's general and visibility changes, then one visibility change for c2. c1
    // is sent nothing because its own flag already hid it. SetVisible returns false both times p
    // is hidden and true when p is shown.
    EXPECT_FALSE(p->SetVisible(false));
    std::vector<RCPtr<TQ::LNotificationDistributor>> senders;
    std::vector<std::string> const texts = [&] {
        for (SpyNotificationClient::Received const& r : spy->received)
            senders.push_back(r.distributor);
        return Texts(spy);
    }();
    EXPECT_EQ(texts, (std::vector<std::string>{Ids::kConditionChange, Ids::kVisibilityConditionChange,
                                               Ids::kVisibilityConditionChange}));
    // The last sender is c2 itself, not p passing the change on.
    EXPECT_EQ(senders.back().Get(), static_cast<TQ::LNotificationDistributor*>(c2.Get()));
    // c2 keeps its own flag but is hidden through p, and its Visible bit follows the wider scope.
    EXPECT_FALSE(c2->IsVisible(LControl::kScopeWithAncestors));
    EXPECT_TRUE(c2->IsVisible(LControl::kScopeSelf));
    EXPECT_EQ(c2->GetConditions() & Condition::Visible, 0u);

    // Unchanged: nothing happens.
    EXPECT_FALSE(p->SetVisible(false));
    EXPECT_TRUE(spy->received.empty());
    EXPECT_TRUE(p->SetVisible(true));
    // Showing p again leaves c1 hidden by its own flag.
    EXPECT_FALSE(c1->IsVisible(LControl::kScopeWithAncestors));
}

TEST_F(ControlConditions, AControlWithoutWidthOrHeightIsNotVisible)
{
    RCPtr<LControl> const top = CreateInWindow(Descriptor("top", {Descriptor("a")}));
    RCPtr<LControl> const a = top->GetChild("a");
    ASSERT_TRUE(a->IsVisible(LControl::kScopeWithAncestors));
    TQ::LayoutPosition position;
    TQ::LayoutSize size;
    // The size on axis 0 is set to an absolute 0, which gives the control a width of 0.
    a->GetLayout(0, position, size);
    size.absolute = 0;
    a->SetLayout(0, position, size);
    ASSERT_EQ(a->GetSize().width, 0);
    // Zero width hides the control even in its own scope and clears Visible after an update. The
    // layout's visible flag stays true.
    EXPECT_FALSE(a->IsVisible(LControl::kScopeSelf));
    a->UpdateConditionChange();
    EXPECT_EQ(a->GetConditions() & Condition::Visible, 0u);
    EXPECT_TRUE(a->GetLayoutDescriptor()->visible);
}

TEST_F(ControlConditions, DisablingAnAncestorDisablesTheScopeAndTellsTheChildren)
{
    RCPtr<LControl> const top = CreateInWindow(Descriptor("top", {Descriptor("p", {Descriptor("c")})}));
    RCPtr<LControl> const p = top->GetChild("p");
    RCPtr<LControl> const c = p->GetChild("c");
    RCPtr<SpyNotificationClient> const spy = Listen(c);
    EXPECT_TRUE(c->CanAcceptInput());

    // The first disable returns 0 and notifies the child; a repeat returns 1 and sends nothing.
    // The child's own flag stays set, but with ancestors it counts as disabled and takes no input.
    EXPECT_EQ(p->SetEnabled(false), 0);
    EXPECT_EQ(Texts(spy), (std::vector<std::string>{Ids::kConditionChange, Ids::kEnabledConditionChange}));
    EXPECT_TRUE(c->IsEnabled(LControl::kScopeSelf));
    EXPECT_FALSE(c->IsEnabled(LControl::kScopeWithAncestors));
    EXPECT_FALSE(c->CanAcceptInput());
    EXPECT_EQ(p->SetEnabled(false), 1);
    EXPECT_TRUE(spy->received.empty());
}

TEST_F(ControlConditions, ShowingAndHidingInvalidateWhileTheControlIsVisible)
{
    RCPtr<LControl> const top = CreateInWindow(Descriptor("top", {Descriptor("a")}));
    TestControl& a = *TestControl::Of(top->GetChild("a"));
    // Cleared so the log starts at this call; SetVisible must be logged before the invalidation
    // that follows it.
    a.events.clear();
    a.SetVisible(false);
    ASSERT_GE(a.events.size(), 2u);
    EXPECT_EQ(a.events[0], "SetVisible(0)");
    EXPECT_EQ(a.events[1].rfind("Invalidate(", 0), 0u) << a.events[1];
}

// The updater's main screen: fifteen controls whose visibility makes its ten states.
constexpr char const* kScreenControls[] = {
    "buttonNext",
    "buttonExit",
    "labelDeviceNotFound",
    "labelUpdateNotNeeded",
    "labelDeviceReady",
    "labelUpdateInProcess",
    "labelFirmwareFileMissingOrCorrupt",
    "labelFirmwareUpdateFailed",
    "labelFirmwareUpdateSucceed",
    "labelRelaunchInstructionsWin",
    "labelRelaunchInstructionsMac",
    "progressBar",
    "labelFirmwareImageUploadComplete",
    "labelDriverIsTooOld",
    "labelNoCommandLineParams",
};

struct ScreenState {
    char const* name;
    std::set<std::string> visible;
};

ScreenState const kScreenStates[] = {
    {"ready to update", {"buttonNext", "buttonExit", "labelDeviceReady"}},
    {"device not found", {"buttonExit", "labelDeviceNotFound", "labelRelaunchInstructionsWin"}},
    {"update not needed", {"buttonExit", "labelUpdateNotNeeded"}},
    {"file missing or corrupt", {"buttonExit", "labelFirmwareFileMissingOrCorrupt", "labelRelaunchInstructionsWin"}},
    {"update in process", {"labelUpdateInProcess", "progressBar"}},
    {"driver too old", {"buttonExit", "labelDriverIsTooOld"}},
    {"no command-line parameters", {"buttonExit", "labelNoCommandLineParams"}},
    {"update failed", {"buttonExit", "labelFirmwareUpdateFailed", "labelRelaunchInstructionsWin"}},
    {"image upload complete", {"labelFirmwareImageUploadComplete"}},
    {"update complete", {"buttonExit", "labelFirmwareUpdateSucceed"}},
};

// Builds mainControl with the fifteen controls as direct children and settles it. One spy then
// listens only for their visibility changes.
class ScreenStates : public ControlConditions {
protected:
    void SetUp() override
    {
        ControlConditions::SetUp();
        RCPtr<TQ::LControlDescriptor> const screen = Descriptor("mainControl");
        for (char const* name : kScreenControls)
            screen->AddChild(Descriptor(name));
        mScreen = CreateInWindow(screen);
        mSpy = SpyNotificationClient::Create();
        for (char const* name : kScreenControls)
            mSpy->RegisterForNotification(mScreen->GetChild(name), Ids::kVisibilityConditionChange);
    }

    // The fifteen calls of a state setter, always in the same order.
    void Apply(ScreenState const& state)
    {
        for (char const* name : kScreenControls)
            mScreen->GetChild(name)->SetVisible(state.visible.count(name) > 0);
    }

    std::set<std::string> Visible()
    {
        std::set<std::string> visible;
        for (char const* name : kScreenControls) {
            if (mScreen->GetChild(name)->IsVisible(LControl::kScopeWithAncestors))
                visible.insert(name);
        }
        return visible;
    }

    std::map<std::string, int> NotificationsPerControl()
    {
        std::map<std::string, int> counts;
        for (SpyNotificationClient::Received const& r : mSpy->received)
            ++counts[dynamic_cast<LControl*>(r.distributor.Get())->GetName().Narrow()];
        mSpy->received.clear();
        return counts;
    }

    RCPtr<LControl> mScreen;
    RCPtr<SpyNotificationClient> mSpy;
};

TEST_F(ScreenStates, EveryStateShowsExactlyItsControlsWithOneNotificationPerChange)
{
    // All 100 ordered pairs are tried, self-transitions included. Each control whose visibility
    // differs between the two states must send exactly one notification, and a state applied twice
    // sends none. From ready to update in process, for example, buttonNext, buttonExit and
    // labelDeviceReady hide and labelUpdateInProcess and progressBar show, so five controls send
    // one each.
    for (ScreenState const& from : kScreenStates) {
        for (ScreenState const& to : kScreenStates) {
            Apply(from);
            mSpy->received.clear();
            Apply(to);
            EXPECT_EQ(Visible(), to.visible) << from.name << " -> " << to.name;
            std::map<std::string, int> expected;
            for (char const* name : kScreenControls) {
                if (from.visible.count(name) != to.visible.count(name))
                    expected[name] = 1;
            }
            EXPECT_EQ(NotificationsPerControl(), expected) << from.name << " -> " << to.name;
        }
    }
}

TEST_F(ScreenStates, HidingTheFocusedUpdateButtonHandsTheFocusToTheScreen)
{
    // State 0 shows buttonNext; state 4, update in process, hides it and shows neither button.
    Apply(kScreenStates[0]);
    RCPtr<LControl> const next = mScreen->GetChild("buttonNext");
    next->SetFocus(true);
    ASSERT_TRUE(next->HasFocus());
    // Cleared so that positions in the log count only the switch to state 4.
    TestControl::SharedLog().clear();

    Apply(kScreenStates[4]);
    // The screen passes it on to a control still shown.
    RCPtr<LControl> const focused = mScreen->GetFocusedChild();
    ASSERT_TRUE(!!focused);
    EXPECT_TRUE(focused->HasFocus());
    EXPECT_TRUE(focused->IsVisible(LControl::kScopeSelf)) << focused->GetName().Narrow();
    std::vector<std::string> const& log = TestControl::SharedLog();
    // An event missing from the log gets the log's size as its position. So the second check
    // proves the screen's SetFocus was logged at all, and the first that it came after buttonNext
    // was hidden.
    auto const at = [&](char const* event) { return std::find(log.begin(), log.end(), event) - log.begin(); };
    EXPECT_LT(at("buttonNext:SetVisible(0)"), at("mainControl:SetFocus"));
    EXPECT_LT(at("mainControl:SetFocus"), static_cast<long>(log.size()));
}

}  // namespace
}  // namespace TQTest
