// The children of one control, in insertion order, with two sorted views (Z order and
// tab-stop order) that are rebuilt lazily: a change of the list, or InvalidateSort, makes
// them stale until the next sorted access.
//
// The list holds each child; each child's link back to the owner is counted as a contained
// reference of the owner. Not shared; user-interface thread only.
#pragma once

#include <map>

#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/Utilities/Storage/RCPtrArray.h"
#include "TQFramework/Utilities/Storage/TQArray.h"

namespace TQ {

class LControl::ChildControlList {
public:
    explicit ChildControlList(LControl* owner) : mOwner(owner) {}
    ChildControlList(ChildControlList const&) = delete;
    ChildControlList& operator=(ChildControlList const&) = delete;

    // Result::InvalidArgument for null, Result::Fail for a name a child already has (two
    // empty names included); otherwise the child joins with the owner as its parent. 0.
    TQResult AddChild(LControl* child);
    // The former index, or -1 when the child is not in the list.
    long RemoveChild(LControl* child);
    // From the last child to the first; the first form hands the children out first.
    void RemoveAll();
    void RemoveAll(RCPtrArray<LControl>& removed);

    // Child access out of range or with an unknown sort type is a programming error and
    // throws a runtime error; the line numbers name the access and the fault as the
    // framework's logs have always shown them.
    struct AccessErrorLines {
        int indexOutOfRange;
        int unknownSortType;
    };
    static constexpr AccessErrorLines kAccessLines{3277, 3297};
    static constexpr AccessErrorLines kConstAccessLines{3305, 3325};

    unsigned long GetCount() const { return mChildren.GetCount(); }
    RCPtr<LControl> const& GetAt(unsigned long index, SortType sort, AccessErrorLines const& lines) const;
    long GetIndexOf(LControl const* child, SortType sort) const;
    // The child's index in insertion order, or -1: `likely` is tried first, then the index by
    // name, so that a walk that knows about where the child is finds it at once.
    long PositionOf(LControl const* child, unsigned long likely) const;
    RCPtr<LControl> const& Find(StringT<> const& name) const;
    // As SetName through the list: 1 same name, Result::Fail taken, Result::InvalidArgument
    // not in the list, else 0 with the later siblings' layouts renamed.
    TQResult Rename(LControl* child, StringT<> const& name);
    void InvalidateSort() { ++mModificationCount; }

    // Z order: clipping children first, then fewer docked dimensions, then smaller Z order,
    // then insertion order. Tab-stop order: smaller tab stop, then insertion order.
    bool ZOrderComparer(unsigned long a, unsigned long b) const;
    bool TabStopComparer(unsigned long a, unsigned long b) const;

private:
    void PerformSort() const;
    // The children after a removed one moved one place down.
    void ShiftIndexesAfter(unsigned long removed);
    // The topmost descendants the child brings, plus itself when it does not clip.
    static long TopmostWeight(LControl const& child);

    LControl* mOwner;
    RCPtrArray<LControl> mChildren;
    // Each child's index by its name: layouts find their siblings by name, and a long list
    // (a menu's rows, each placed after the one before) must not search it once per row.
    std::map<StringT<>, unsigned long> mIndexByName;
    mutable Array<unsigned long> mTabStopOrder;
    mutable Array<unsigned long> mZOrder;
    unsigned long mModificationCount = 1;
    mutable unsigned long mSortedAt = 0;
};

}  // namespace TQ
