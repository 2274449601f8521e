/*
 * Tests how control trees are built, ordered, renamed, reparented and freed, and how controls read
 * their settings from create parameters and string tables. Most checks go through TestControl's
 * shared log, which records entries such as "name:Initialize" or "~name" from every control. Other
 * checks go through the per-control events list. Trees come from the fixture's Create and
 * Descriptor. Bare makes a control outside the factory, optionally attached under a parent.
 * Several tests rely on results beyond OK and Fail: 1 for a no-op and InvalidArgument for a null
 * or foreign argument.
 */
#include <algorithm>
#include <stdexcept>

#include "TQFramework/Notification/NotificationDistributor.h"
#include "tests/TQFramework/ControlBase/ControlFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::RCPtr;
using TQ::StringT;
namespace Result = TQ::Result;

using ControlTree = ControlFixture;

// True when any control in the shared log wrote exactly this entry. The log is not cleared here,
// so entries from earlier steps in the same test count.
bool Logged(std::string const& event)
{
    std::vector<std::string> const& log = TestControl::SharedLog();
    return std::find(log.begin(), log.end(), event) != log.end();
}

// A child is initialised and skinned before its next sibling starts. The root initialises only
// after all children are skinned, so it sees both of them.
TEST_F(ControlTree, CreationRunsItsStepsWithTheChildrenPresentAtInitialize)
{
    RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("a"), Descriptor("b")}));
    ASSERT_TRUE(!!root);
    EXPECT_TRUE(root->IsInitialized());
    EXPECT_EQ(TestControl::Of(root)->childrenAtInitialize, 2u);
    std::vector<std::string> const& log = TestControl::SharedLog();
    // An absent event maps to the log's size. If an event that must come first is missing, the
    // comparison fails.
    auto const at = [&](char const* event) { return std::find(log.begin(), log.end(), event) - log.begin(); };
    EXPECT_LT(at("a:InitializeSkin"), at("b:Initialize"));
    EXPECT_LT(at("b:InitializeSkin"), at("root:Initialize"));
    EXPECT_LT(at("root:Initialize"), at("root:InitializeSkin"));
    EXPECT_EQ(root->GetChild("a")->GetParent().Get(), root.Get());
    EXPECT_TRUE(root->GetChild("a")->IsInitialized());
    EXPECT_EQ(root->GetChild("a")->GetRootControl().Get(), root.Get());
}

// Child names are unique within a parent. A second "x" is refused both by Bare's constructor
// attachment and by SetParent, and so is a second empty name.
TEST_F(ControlTree, DuplicateNamesAreRefusedAndReported)
{
    RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("x")}));
    RCPtr<LControl> const twin = Bare(root, "x");  // the constructor's attachment is refused
    EXPECT_FALSE(twin->HasParent());
    EXPECT_EQ(root->GetChildCount(), 1u);
    // The twin stays unparented and the child count stays at 1.
    EXPECT_EQ(twin->SetParent(root), Result::Fail);
    EXPECT_FALSE(twin->HasParent());

    // Two unnamed children are duplicates too.
    RCPtr<LControl> const first = Bare(root, "");
    RCPtr<LControl> const second = Bare(root, "");
    EXPECT_TRUE(first->HasParent());
    EXPECT_FALSE(second->HasParent());

    // A refused attachment is no re-skin: the control stays unskinned and out of the tree.
    EXPECT_EQ(root->SetChildSkin(twin, Descriptor("x")), Result::Fail);
    EXPECT_TRUE(!twin->GetControlDescriptor());
    // A null child or a null descriptor is refused in the same way.
    EXPECT_EQ(root->SetChildSkin(RCPtr<LControl>(), Descriptor("x")), Result::Fail);
    EXPECT_EQ(root->SetChildSkin(twin, TQ::ConstRCPtr<TQ::LControlDescriptor>()), Result::Fail);

    EXPECT_EQ(first->SetParent(root), 1);  // the same parent: nothing to do
}

// Five controls are built inside the scope: "root", "a", "a1", "b" and "other". The registration
// of "other" on "root" links the two trees.
TEST_F(ControlTree, DroppingTheLastOutsideReferenceFreesTheWholeTree)
{
    {
        RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("a", {Descriptor("a1")}), Descriptor("b")}));
        RCPtr<LControl> const other = Create(Descriptor("other"));
        // A registration on a control is a cycle the teardown breaks too.
        other->RegisterForNotification(root, "NID_VALUE_CHANGE");
    }
    // Leaving the scope drops the last outside references. Every destructor, "a1" included, must
    // have run.
    for (char const* name : {"~root", "~a", "~a1", "~b", "~other"})
        EXPECT_TRUE(Logged(name)) << name;
}

// The parent is destroyed while its child is still held here. The child survives with its parent
// link cleared, not left dangling.
TEST_F(ControlTree, AChildHeldFromOutsideOutlivesTheTreeWithoutParent)
{
    RCPtr<LControl> child;
    {
        RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("a")}));
        child = root->GetChild("a");
    }
    EXPECT_TRUE(Logged("~root"));
    EXPECT_FALSE(child->HasParent());
}

// Sorted orders are cached. Editing a descriptor's zOrder or tabStop does not reorder until
// InvalidateSort, and equal keys keep insertion order.
TEST_F(ControlTree, SortedOrdersFollowTheirKeysOnlyAfterInvalidation)
{
    RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("a"), Descriptor("b"), Descriptor("c")}));
    EXPECT_EQ(Names(root, LControl::kZOrder), (std::vector<std::string>{"a", "b", "c"}));  // equal keys

    root->GetChild("a")->GetLayoutDescriptor()->zOrder = 5;
    root->GetChild("c")->GetLayoutDescriptor()->tabStop = -1;
    EXPECT_EQ(Names(root, LControl::kZOrder), (std::vector<std::string>{"a", "b", "c"}));  // still stale
    root->InvalidateSort();
    // After invalidation: b and c (z 0) keep their order ahead of a (z 5). Tab order puts c (-1)
    // ahead of a and b (0).
    EXPECT_EQ(Names(root, LControl::kZOrder), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(Names(root, LControl::kTabStopOrder), (std::vector<std::string>{"c", "a", "b"}));

    // A topmost child comes after every clipping one whatever its Z order; the setter marks
    // the orders stale.
    root->GetChild("b")->GetLayoutDescriptor()->zOrder = -9;
    root->GetChild("b")->SetClipsToParent(false);
    // b is now topmost, so it goes last despite z -9. SetClipsToParent invalidated the cache
    // itself.
    EXPECT_EQ(Names(root, LControl::kZOrder), (std::vector<std::string>{"c", "a", "b"}));

    // Docked dimensions come before the Z order.
    TQ::LayoutPosition position;
    TQ::LayoutSize size;
    RCPtr<LControl> const c = root->GetChild("c");
    // Axis 0 is X. Marking c docked through SetLayout also invalidates the sort.
    c->GetLayout(0, position, size);
    position.docked = true;
    c->SetLayout(0, position, size);
    // The docked flag is compared before the Z order. Undocked a (z 5) now precedes docked c (z
    // 0), while topmost b stays last.
    EXPECT_EQ(Names(root, LControl::kZOrder), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(root->GetIndexOf(c, LControl::kZOrder), 1);
    // A control that is not a child gives index -1.
    EXPECT_EQ(root->GetIndexOf(Bare(RCPtr<LControl>(), "stranger"), LControl::kInsertionOrder), -1);
}

// Expects a std::runtime_error whose text starts with "Runtime Error : " and ends with the
// child-list source file and the given line. Any other exception type escapes and fails the test.
void ExpectAccessError(std::function<void()> const& access, std::string const& line)
{
    try {
        access();
        ADD_FAILURE() << "no exception";
    } catch (std::runtime_error const& error) {
        std::string const text = error.what();
        // rfind starting at position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(text.rfind("Runtime Error : ", 0), 0u) << text;
        std::string const suffix = " : TQFramework/ControlBase/ControlChildList.cpp : Line " + line;
        EXPECT_TRUE(text.size() > suffix.size() &&
                    text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
            << text;
    }
}

// Index 1 is out of range for a one-child list, and 7 is not a sort type. The const and non-const
// overloads each report their own line.
TEST_F(ControlTree, ChildAccessErrorsNameTheirLines)
{
    RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("a")}));
    LControl const& constRoot = *root;
    auto const badSort = static_cast<LControl::SortType>(7);
    ExpectAccessError([&] { root->GetChildAt(1); }, "3277");
    ExpectAccessError([&] { root->GetChildAt(0, badSort); }, "3297");
    ExpectAccessError([&] { constRoot.GetChildAt(1); }, "3305");
    ExpectAccessError([&] { constRoot.GetChildAt(0, badSort); }, "3325");
}

// Renaming a child updates sibling references to its old name, but only in siblings inserted after
// it. "early" keeps "mid" while "late" follows to "middle".
TEST_F(ControlTree, RenamingUpdatesOnlyTheLaterSiblingsReferences)
{
    RCPtr<TQ::LControlDescriptor> const early = Descriptor("early");
    RCPtr<TQ::LControlDescriptor> const late = Descriptor("late");
    early->GetLayoutDescriptor()->position[0].reference = TQ::LayoutPosition::kSibling;
    early->GetLayoutDescriptor()->position[0].referenceName = "mid";
    late->GetLayoutDescriptor()->position[1].reference = TQ::LayoutPosition::kSibling;
    late->GetLayoutDescriptor()->position[1].referenceName = "mid";
    RCPtr<LControl> const root = Create(Descriptor("root", {early, Descriptor("mid"), late}));

    RCPtr<LControl> const mid = root->GetChild("mid");
    EXPECT_EQ(mid->SetName("mid"), 1);
    // A rename onto an existing sibling's name fails, and renaming to the same name returns 1.
    EXPECT_EQ(mid->SetName("late"), Result::Fail);
    EXPECT_EQ(mid->SetName("middle"), Result::OK);
    EXPECT_EQ(mid->GetName(), "middle");
    EXPECT_EQ(root->GetChild("early")->GetLayoutDescriptor()->position[0].referenceName, "mid");
    EXPECT_EQ(root->GetChild("late")->GetLayoutDescriptor()->position[1].referenceName, "middle");

    // A control without a parent has no siblings to clash with, so any name is accepted.
    RCPtr<LControl> const loose = Bare(RCPtr<LControl>(), "loose");
    EXPECT_EQ(loose->SetName("free"), Result::OK);
    EXPECT_EQ(loose->GetName(), "free");
}

// A topmost descendant counts at every ancestor, not only its parent. After mid also becomes
// topmost, root counts 2.
TEST_F(ControlTree, TopmostCountsReachEveryAncestor)
{
    RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("mid", {Descriptor("leaf")})}));
    RCPtr<LControl> const mid = root->GetChild("mid");
    RCPtr<LControl> const leaf = mid->GetChild("leaf");
    EXPECT_FALSE(leaf->SetClipsToParent(false));
    EXPECT_TRUE(leaf->IsTopmost());
    EXPECT_EQ(mid->GetTopmostChildCount(), 1);
    EXPECT_EQ(root->GetTopmostChildCount(), 1);
    mid->SetClipsToParent(false);
    EXPECT_EQ(root->GetTopmostChildCount(), 2);

    // Leaving takes the child's own count plus itself off every former ancestor.
    EXPECT_EQ(mid->SetParent(RCPtr<LControl>()), Result::OK);
    // Leaving subtracts mid's own count of 1 plus mid itself from root: 2 − 2 = 0. Mid keeps its
    // count of 1.
    EXPECT_EQ(root->GetTopmostChildCount(), 0);
    EXPECT_EQ(mid->GetTopmostChildCount(), 1);
    EXPECT_TRUE(Logged("root:ChildRemoved(mid,0)"));
}

// Only the top control may hold a window. A child refuses one, yet it still reaches the window
// through its root.
TEST_F(ControlTree, RootWindowBelongsToTheTopControl)
{
    RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("a")}));
    root->SetControlText("Updater");
    RCPtr<LControl> const a = root->GetChild("a");
    FakeWindowServices host(TQ::RectT<long>(100, 50, 300, 200));
    RCPtr<TQ::LRootWindow> const window = host.GetRootWindow();

    EXPECT_EQ(a->SetRootWindow(window), Result::Fail);
    EXPECT_EQ(root->SetRootWindow(window), Result::OK);
    EXPECT_TRUE(root->HasRootWindow());
    EXPECT_FALSE(a->HasRootWindow());
    EXPECT_EQ(a->GetRootWindow().Get(), window.Get());
    // Taking the window sets its title from the top control's text.
    EXPECT_EQ(host.titles, (std::vector<std::string>{"Updater"}));
    EXPECT_TRUE(Logged("a:ProcessRootWindowAquired"));

    EXPECT_EQ(root->UnParent(), Result::OK);  // a top control leaves its window
    EXPECT_FALSE(root->HasRootWindow());
}

// Marking a child hides it and requests an idle call, but it stays parented until
// ProcessChildrenMarkedForUnparenting. Null and foreign children are refused.
TEST_F(ControlTree, ChildrenMarkedForUnparentingLeaveAtTheNextIdleCall)
{
    RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("a"), Descriptor("b")}));
    RCPtr<LControl> const a = root->GetChild("a");
    EXPECT_EQ(root->MarkChildForUnparenting(Bare(RCPtr<LControl>(), "stranger")), Result::InvalidArgument);
    EXPECT_EQ(root->MarkChildForUnparenting(RCPtr<LControl>()), Result::InvalidArgument);

    EXPECT_EQ(root->MarkChildForUnparenting(a), Result::OK);
    std::vector<std::string> const& events = TestControl::Of(a)->events;
    EXPECT_NE(std::find(events.begin(), events.end(), "SetVisible(0)"), events.end());
    EXPECT_TRUE(a->HasParent());
    EXPECT_EQ(root->GetIdleRequestCount(), 1);

    EXPECT_EQ(root->ProcessChildrenMarkedForUnparenting(), Result::OK);
    EXPECT_FALSE(a->HasParent());
    EXPECT_EQ(root->GetIdleRequestCount(), 0);
    // Once unparented, the child is back to clipping to its parent.
    EXPECT_TRUE(a->ClipsToParent());

    // Adopting a child carries out the pending unparenting first.
    RCPtr<LControl> const b = root->GetChild("b");
    root->MarkChildForUnparenting(b);
    // Adopting a new child runs the pending unparenting first, so b has already left by the time c
    // is attached.
    RCPtr<LControl> const c = Bare(root, "c");
    EXPECT_FALSE(b->HasParent());
    EXPECT_TRUE(c->HasParent());
}

// The edit target is the nearest control that claims it, counting the control itself and walking
// up. Without a claim the result is null.
TEST_F(ControlTree, EditTargetIsTheNearestClaimingAncestor)
{
    RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("editor", {Descriptor("caret")})}));
    RCPtr<LControl> const editor = root->GetChild("editor");
    RCPtr<LControl> const caret = editor->GetChild("caret");
    EXPECT_TRUE(!caret->GetEditTarget());
    TestControl::Of(editor)->editTarget = true;
    EXPECT_EQ(caret->GetEditTarget().Get(), editor.Get());
    EXPECT_EQ(editor->GetEditTarget().Get(), editor.Get());
    // The base PerformEdit throws a std::logic_error naming itself. A claiming control must
    // override it.
    try {
        editor->PerformEdit(TQ::EditCopy);
        ADD_FAILURE();
    } catch (std::logic_error const& error) {
        std::string const text = error.what();
        EXPECT_NE(text.find("Logic Error : LControl::PerformEdit must be overridden : "), std::string::npos) << text;
        EXPECT_NE(text.find(" : Line 575"), std::string::npos) << text;
    }
}

// A control initialised by hand, outside the factory's build, already has a handler but ignores
// notifications. A fully created one answers the ping.
TEST_F(ControlTree, HandlerAnswersOnlyOnceTheControlIsInitialised)
{
    RCPtr<LControl> const early = Bare(RCPtr<LControl>(), "early");
    early->Initialize();  // a handler, but not yet initialised
    ASSERT_EQ(TestControl::Of(early)->MapPing(), Result::OK);
    early->SendNotification(early, "NID_TEST_PING", RCPtr<TQ::LRefCountedObject>());
    EXPECT_TRUE(TestControl::Of(early)->events.empty() || TestControl::Of(early)->events.back() != "OnPing");

    RCPtr<LControl> const built = Create(Descriptor("built"));
    ASSERT_EQ(TestControl::Of(built)->MapPing(), Result::OK);
    built->SendNotification(built, "NID_TEST_PING", RCPtr<TQ::LRefCountedObject>());
    EXPECT_EQ(TestControl::Of(built)->events.back(), "OnPing");
    // A control's notification center is the application's default one.
    EXPECT_EQ(built->GetNotificationCenter().Get(), mApp->GetDefaultNotificationCenter().Get());
}

// Parameter values are trimmed and lower-cased, then compared with "true", so "TRUE " and "tRuE"
// count and "yes" does not.
TEST_F(ControlTree, CreateParametersAreLowerCasedTrimmedAndComparedWithTrue)
{
    struct Case {
        TQ::LStringTable::StringMap params;
        int tabStop;
        bool notFocusable, wantsTab, parentToolTip;
        double value;
    };
    // A tab stop of -1 alone makes a control not focusable, but an explicit "false" overrides it
    // (row 4). INITIAL_VALUE 7 is held to 1.0, while 0.25 passes through.
    Case const cases[] = {
        {{}, 0, false, false, false, 0.0},
        {{}, -1, true, false, false, 0.0},
        {{{"NOT_FOCUSABLE", "TRUE "}, {"WANTS_TAB", " True"}}, 0, true, true, false, 0.0},
        {{{"NOT_FOCUSABLE", "false"}, {"USE_PARENT_TOOLTIP", "tRuE"}}, -1, false, false, true, 0.0},
        {{{"WANTS_TAB", "yes"}, {"INITIAL_VALUE", "0.25"}}, 0, false, false, false, 0.25},
        {{{"INITIAL_VALUE", "7"}}, 0, false, false, false, 1.0},
    };
    for (Case const& c : cases) {
        RCPtr<TQ::LControlDescriptor> const descriptor = WithParams(Descriptor("c"), c.params);
        descriptor->GetLayoutDescriptor()->tabStop = c.tabStop;
        RCPtr<LControl> const control = Create(descriptor);
        EXPECT_EQ(control->IsNotFocusable(), c.notFocusable);
        EXPECT_EQ(control->WantsTab(), c.wantsTab);
        EXPECT_EQ(control->UsesParentToolTip(), c.parentToolTip);
        EXPECT_EQ(control->GetValue(), c.value);
    }
}

// DEFER_CREATE follows the same trimmed, lower-cased test: "TRUE " defers the child and "no"
// builds it.
TEST_F(ControlTree, DeferredChildrenAreNotCreated)
{
    RCPtr<LControl> const root =
        Create(Descriptor("root", {WithParams(Descriptor("later"), {{"DEFER_CREATE", "TRUE "}}),
                                   WithParams(Descriptor("now"), {{"DEFER_CREATE", "no"}})}));
    EXPECT_TRUE(!root->GetChild("later"));
    EXPECT_TRUE(!!root->GetChild("now"));
    EXPECT_TRUE(LControl::IsDeferedCreate(WithParams(Descriptor("x"), {{"DEFER_CREATE", " true"}})));
}

// Wraps the given StringTable elements in a string-table document and returns its bytes for the
// temp folder.
std::vector<std::uint8_t> StringTables(std::string const& tables)
{
    std::string const document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zelvo_StringTable_Definitions>" +
                                 tables + "</Zelvo_StringTable_Definitions>\n";
    return std::vector<std::uint8_t>(document.begin(), document.end());
}

// One StringTable with the given ID. Each entry becomes a String holding a single Locale element
// with the text, inserted without escaping.
std::string Table(std::string const& id, std::vector<std::pair<std::string, std::string>> const& entries)
{
    std::string table = "<StringTable ID=\"" + id + "\">";
    for (auto const& [key, text] : entries)
        table += "<String ID=\"" + key + "\"><Locale LCID=\"0x0009\">" + text + "</Locale></String>";
    return table + "</StringTable>";
}

// The root's table ID joins the application name to its own name. The child's ID joins a class
// name to "child".
TEST_F(ControlTree, StringTablesComeByParentClassAndName)
{
    TempFolder folder;
    std::string const tables = Table("TestApp|root", {{"LABEL", "Root"}, {"TOOLTIP", "Tip"}}) +
                               Table("Test.Control|child", {{"LABEL", "Child"}, {"LHK.NID_EDIT_COPY_REQ", "Ctrl+C"}});
    ASSERT_EQ(mFactory->LoadStringTables(folder.Write("StringTables.xml", StringTables(tables)),
                                         folder.Write("FrameworkStrings.xml", StringTables(Table("Framework", {}))), 9),
              Result::OK);
    RCPtr<LControl> const root = Create(Descriptor("root", {Descriptor("child")}));
    RCPtr<LControl> const child = root->GetChild("child");
    // LABEL becomes the control text and TOOLTIP the tooltip.
    EXPECT_EQ(root->GetControlText(), "Root");
    EXPECT_EQ(root->GetToolTipText(), "Tip");
    EXPECT_EQ(child->GetControlText(), "Child");
    EXPECT_EQ(child->GetStringTableEntry("MISSING"), "");
    // An "LHK." key becomes a local hot key for the notification named after the prefix.
    EXPECT_TRUE(child->GetLocalHotKeys().HasHotKeys("NID_EDIT_COPY_REQ"));
    // A missing key, or a control with no table at all, yields empty text.
    EXPECT_EQ(Bare(RCPtr<LControl>(), "tableless")->GetStringTableEntry("LABEL"), "");
}

}  // namespace
}  // namespace TQTest
