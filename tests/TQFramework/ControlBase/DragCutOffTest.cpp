// A drag with drop that is cut off before the release: the dragged control or its panel leaves
// the tree, the root control is replaced, a re-skin drops the control, the window loses the
// mouse, or the drop target leaves the tree (or is marked to leave it) before the release. None of them drops: the drag
// ends as a cancelled one, and the window takes the next click. Only a release over a target in
// the window's tree drops.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "TQFramework/Application/Cursors.h"
#include "tests/TQFramework/ControlBase/MouseFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::PointT;
using TQ::RCPtr;
namespace Result = TQ::Result;

constexpr unsigned long kArrowCursor = 10, kDropMoveCursor = 11, kNoDropCursor = 12;
// Window points: over the target, and on the control "other".
PointT<long> const kOverTarget(300, 100);
PointT<long> const kOnOther(30, 260);

// A mouse probe that is dragged with drop, or takes drops, as a test sets it up; it records
// the drop hooks with the dragged control's name.
class DragProbe : public MouseProbe {
public:
    using MouseProbe::MouseProbe;

    static DragProbe* Of(RCPtr<LControl> const& control) { return dynamic_cast<DragProbe*>(control.Get()); }

    bool dragsWithDrop = false;
    bool takesDrops = false;

    void ProcessConditionChange(RCPtr<TQ::LConditionsParam> const& conditions) override
    {
        if (dragsWithDrop && (conditions->GetConditions() & TQ::Condition::LeftDragable))
            SetDragType(kDragMoveWithDrop, kDragX | kDragY);
    }
    bool IsDropTarget(RCPtr<LControl> const&) const override { return takesDrops; }
    void OnDropIn(RCPtr<LControl> const& dragged) override { Hook("OnDropIn", dragged); }
    void OnDropOut(RCPtr<LControl> const& dragged) override { Hook("OnDropOut", dragged); }
    TQ::TQResult AcceptDrop(RCPtr<LControl> const& dragged) override
    {
        Hook("AcceptDrop", dragged);
        return Result::OK;
    }

private:
    void Hook(std::string const& name, RCPtr<LControl> const& dragged)
    {
        Record(name + "(" + dragged->GetName().Narrow() + ")");
    }
};

// How the drag is cut off while the item is over the target.
enum class CutOff {
    ItemUnParented,
    PanelUnParented,
    PanelMarkedForUnparenting,
    PanelDetached,
    RootReplaced,
    ReskinDropsItem,
    CaptureLost,
    TargetUnParented,
    TargetMarkedForUnparenting,
};

struct CutOffCase {
    CutOff way;
    char const* name;
};

constexpr CutOffCase kCutOffs[] = {
    {CutOff::ItemUnParented, "the dragged control unparented"},
    {CutOff::PanelUnParented, "its panel unparented"},
    {CutOff::PanelMarkedForUnparenting, "its panel marked for unparenting"},
    {CutOff::PanelDetached, "its panel detached with SetParent(null)"},
    {CutOff::RootReplaced, "the root control replaced"},
    {CutOff::ReskinDropsItem, "a re-skin that no longer names it"},
    {CutOff::CaptureLost, "the window lost the mouse"},
    {CutOff::TargetUnParented, "the target unparented before the release"},
    {CutOff::TargetMarkedForUnparenting, "the target marked for unparenting before the release"},
};

class DragCutOff : public MouseFixture {
protected:
    // Every probe of these trees is a drag probe: the factory keeps the first class registered
    // under a name, and this one comes before the fixture's.
    DragCutOff() { mFactory->RegisterControlClass(TQ::StringT<>(kProbeClass), &LControl::Create<DragProbe>); }

    void SetUp() override
    {
        MouseFixture::SetUp();
        mApp->cursorHandles = {{TQ::Cursors::ARROW.Narrow(), kArrowCursor},
                               {TQ::Cursors::DROP_MOVE.Narrow(), kDropMoveCursor},
                               {TQ::Cursors::NO_DROP.Narrow(), kNoDropCursor}};
    }

    // root > "panel" (0, 0, 200 by 150) > "item" (20, 20) and "spare" (20, 70), both 40 by 30
    // and dragged with drop; the target "area" at (200, 0), 200 by 200; "other" at (20, 250).
    static RCPtr<TQ::LControlDescriptor> Skin(bool withItem = true)
    {
        RCPtr<TQ::LControlDescriptor> const panel = Box("panel", 0, 0, 200, 150, {Box("spare", 20, 70, 40, 30)});
        if (withItem)
            panel->AddChild(Box("item", 20, 20, 40, 30));
        return Box("root", 0, 0, 400, 300, {panel, Box("area", 200, 0, 200, 200), Box("other", 20, 250, 80, 30)});
    }

    void InstallTree() { Adopt(Install(Skin())); }

    void Adopt(RCPtr<LControl> const& root)
    {
        mRoot = root;
        mPanel = mRoot->GetChild("panel");
        mItem = mPanel->GetChild("item");
        mSpare = mPanel->GetChild("spare");
        mArea = mRoot->GetChild("area");
        DragProbe::Of(mItem)->dragsWithDrop = true;
        DragProbe::Of(mSpare)->dragsWithDrop = true;
        DragProbe::Of(mArea)->takesDrops = true;
    }

    // The control grabbed at `grab` is dragged over the target.
    void DragOverTarget(PointT<long> const& grab)
    {
        Press(grab);
        Move(grab + PointT<long>(10, 6));
        Move(kOverTarget);
    }

    void Cut(CutOff way)
    {
        switch (way) {
        case CutOff::ItemUnParented: mItem->UnParent(); break;
        case CutOff::PanelUnParented: mPanel->UnParent(); break;
        case CutOff::PanelMarkedForUnparenting:
            ASSERT_EQ(mRoot->MarkChildForUnparenting(mPanel), Result::OK);
            mWindow->DeliverNotificationAllClients(TQ::LNotification::Create(TQ::ControlNotifications::kIdle));
            break;
        case CutOff::PanelDetached: mPanel->SetParent(RCPtr<LControl>()); break;
        case CutOff::RootReplaced:
            mOldRoot = mRoot;
            Adopt(Create(Skin()));
            mWindow->SetRootControl(mRoot);
            break;
        case CutOff::ReskinDropsItem: mRoot->SetSkin(TQ::ConstRCPtr<TQ::LControlDescriptor>(Skin(false))); break;
        case CutOff::CaptureLost: mWindow->OnCaptureLost(); break;
        case CutOff::TargetUnParented: mArea->UnParent(); break;
        case CutOff::TargetMarkedForUnparenting: ASSERT_EQ(mRoot->MarkChildForUnparenting(mArea), Result::OK); break;
        }
    }

    // The log entries of these drop hooks, in order.
    static std::vector<std::string> Hooks(std::vector<std::string> const& log, std::vector<std::string> const& hooks)
    {
        std::vector<std::string> found;
        std::copy_if(log.begin(), log.end(), std::back_inserter(found), [&hooks](std::string const& entry) {
            return std::any_of(hooks.begin(), hooks.end(), [&entry](std::string const& hook) {
                return entry.find(":" + hook + "(") != std::string::npos;
            });
        });
        return found;
    }

    RCPtr<LControl> mRoot, mPanel, mItem, mSpare, mArea, mOldRoot;
};

TEST_F(DragCutOff, ADragCutOffBeforeTheReleaseDropsNothingAndEndsAsCancelled)
{
    for (CutOffCase const& c : kCutOffs) {
        SCOPED_TRACE(c.name);
        mHost.buttons = 0;
        InstallTree();
        RCPtr<LControl> const item = mItem;
        DragOverTarget(PointT<long>(30, 30));
        ASSERT_EQ(Hooks(TakeLog(), {"OnDropIn"}), std::vector<std::string>{"area:OnDropIn(item)"});
        ASSERT_TRUE(item->IsLeftDragging());
        ASSERT_EQ(mHost.cursor, kDropMoveCursor);

        Cut(c.way);
        Release(kOverTarget);  // the button still held comes up
        std::vector<std::string> const log = TakeLog();

        EXPECT_EQ(Hooks(log, {"AcceptDrop"}), std::vector<std::string>());
        // Cancelled: the target heard the drag leave, the control clips to its parent again,
        // the window shows the default cursor, and nothing holds the mouse.
        EXPECT_EQ(Hooks(log, {"OnDropOut"}), std::vector<std::string>{"area:OnDropOut(item)"});
        EXPECT_FALSE(item->IsLeftDragging());
        EXPECT_FALSE(item->IsMouseCaptured());
        EXPECT_FALSE(item->IsTopmost());
        EXPECT_EQ(mHost.cursor, kArrowCursor);
        EXPECT_EQ(mWindow->GetCaptureControl().Get(), nullptr);
        EXPECT_TRUE(Clicked("other", kOnOther));

        mWindow->SetRootControl(RCPtr<LControl>());
        mOldRoot.SetNull();
    }
}

TEST_F(DragCutOff, AfterACancelledDragAReleaseOverTheTargetDropsOnce)
{
    InstallTree();
    DragOverTarget(PointT<long>(30, 30));
    mWindow->OnCaptureLost();
    Release(kOverTarget);

    DragOverTarget(PointT<long>(30, 80));
    Release(kOverTarget);
    EXPECT_EQ(Hooks(TakeLog(), {"AcceptDrop", "OnDropOut"}),
              (std::vector<std::string>{"area:OnDropOut(item)", "area:AcceptDrop(spare)", "area:OnDropOut(spare)"}));
    EXPECT_EQ(mHost.cursor, kArrowCursor);
    EXPECT_TRUE(Clicked("other", kOnOther));
}

}  // namespace
}  // namespace TQTest
