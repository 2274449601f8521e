/*
 * Implements the region's rectangle list on top of a shared pool of nodes. Every node comes from
 * NodeAlloc, which sets the pool up on first use and tracks live and peak node counts, and every
 * node goes back through NodeFree. Adding keeps interiors disjoint by subtracting the new area
 * first, so PerfSubstract, which cuts each node it hits into up to four outside pieces, is the
 * core of AddRect, Substract and Intersect. Optimize sorts by top and then runs CutIntoBands,
 * MergeWithinBands and MergeBandsVertically in that order, because each step relies on the shape
 * the step before it leaves.
 */
#include "TQFramework/Renderer/RgnLight.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

#include "TQFramework/Utilities/Computation/MathUtils.h"

namespace TQ {

namespace {
std::uint32_t RoundUp(std::uint32_t value, std::uint32_t multiple)
{
    // Rounds up to the next multiple: 28 with multiple 16 gives (28 + 15) / 16 * 16 = 32, and a
    // value that is already a multiple stays as it is.
    return (value + multiple - 1) / multiple * multiple;
}

bool IsEmptyRect(LTRB_Rect const& rect)
{
    // Edges are half-open, so a rectangle whose right equals its left, or whose edges are
    // inverted, covers no pixel.
    return rect.right <= rect.left || rect.bottom <= rect.top;
}
}  // namespace

// Node pool

CRgnLight::CAllocator CRgnLight::sAllocator(sizeof(CRgnLight::CRect));
std::uint32_t CRgnLight::sNodeCount = 0;
// Stays zero until the first NodeAlloc, which uses this to set up the pool exactly once.
std::uint32_t CRgnLight::sMaxNodeCount = 0;

// A slot is the element, then its 32-bit ring word, padded so every element stays aligned.
std::uint32_t CRgnLight::CAllocator::SlotSize() const
{
    // Example: a 24-byte element stays 24, the 4-byte word makes 28, and rounding to a 16-byte
    // maximum alignment gives a 32-byte slot.
    return RoundUp(RoundUp(mElementSize, sizeof(std::uint32_t)) + sizeof(std::uint32_t), alignof(std::max_align_t));
}

void CRgnLight::CAllocator::Init(std::uint32_t elementSize, std::uint32_t count)
{
    // Any earlier block is released first, and any node still in use from it becomes invalid.
    Clear();
    mElementSize = elementSize;
    mCapacity = count;
    mBlock = static_cast<unsigned char*>(::operator new(static_cast<std::size_t>(count) * SlotSize()));
    Drop();
}

void CRgnLight::CAllocator::Drop()
{
    mFreeCount = mCapacity;
    mRingStart = 0;
    // Ring position i starts out naming slot i, so the first allocations hand out slots 0, 1, 2 in
    // order.
    for (std::uint32_t i = 0; i < mCapacity; ++i)
        IndexAt(i) = i;
}

void CRgnLight::CAllocator::Clear()
{
    ::operator delete(mBlock);
    mBlock = nullptr;
    mFreeCount = 0;
    mRingStart = 0;
    mCapacity = 0;
}

void* CRgnLight::CAllocator::NodeAt(std::uint32_t slot) const
{
    return mBlock + static_cast<std::size_t>(slot) * SlotSize();
}

std::uint32_t& CRgnLight::CAllocator::IndexAt(std::uint32_t ringPosition) const
{
    // The word for ring position i lives after the element bytes of slot i. Alloc zeroes only the
    // element bytes, so the ring survives while that slot is in use.
    void* const word = static_cast<unsigned char*>(NodeAt(ringPosition)) + RoundUp(mElementSize, sizeof(std::uint32_t));
    return *static_cast<std::uint32_t*>(word);
}

bool CRgnLight::CAllocator::IsInBlock(void const* element) const
{
    auto const address = reinterpret_cast<std::uintptr_t>(element);
    auto const begin = reinterpret_cast<std::uintptr_t>(mBlock);
    // Heap nodes lie outside the block, so Free sends them back to the heap.
    return mBlock != nullptr && address >= begin && (address - begin) / SlotSize() < mCapacity;
}

void* CRgnLight::CAllocator::Alloc()
{
    void* element;
    if (mFreeCount > 0) {
        // Takes the slot named at the ring's start. Example with 512 slots, start 0 and 512 free:
        // slot IndexAt(0) is handed out, start becomes 1 and 511 remain free.
        element = NodeAt(IndexAt(mRingStart));
        mRingStart = (mRingStart + 1) % mCapacity;
        --mFreeCount;
    } else {
        // The pool is exhausted, so the node comes from the general heap; IsInBlock is false for
        // it, and Free returns it there.
        element = ::operator new(mElementSize);
    }
    std::memset(element, 0, mElementSize);
    return element;
}

void CRgnLight::CAllocator::Free(void* element)
{
    if (mFreeCount < mCapacity && IsInBlock(element)) {
        auto const slot = static_cast<std::uint32_t>(
            (reinterpret_cast<std::uintptr_t>(element) - reinterpret_cast<std::uintptr_t>(mBlock)) / SlotSize());
        // The freed slot is written at the ring's end. Continuing the example, freeing that slot
        // with start 1 and 511 free writes position (1 + 511) % 512 = 0.
        IndexAt((mRingStart + mFreeCount) % mCapacity) = slot;
        ++mFreeCount;
    } else {
        ::operator delete(element);
    }
}

CRgnLight::CRect* CRgnLight::NodeAlloc(LTRB_Rect const& rect)
{
    if (sMaxNodeCount == 0)
        sAllocator.Init(CAllocator::kPoolCapacity);
    if (++sNodeCount > sMaxNodeCount)
        sMaxNodeCount = sNodeCount;
    // The node is constructed in zeroed storage with a null link. NodeFree runs no destructor,
    // which a plain rectangle-and-pointer struct does not need.
    return new (sAllocator.Alloc()) CRect{rect, nullptr};
}

void CRgnLight::NodeFree(CRect* node)
{
    --sNodeCount;
    sAllocator.Free(node);
}

// List primitives

void CRgnLight::PushFront(CRect* node)
{
    node->next = mHead;
    mHead = node;
}

// `previous` may be null when it is not known; it is then searched from the head.
void CRgnLight::Unlink(CRect* node, CRect* previous)
{
    // The search handles a case PerfSubstract creates: the node was the head, but pieces have
    // since been pushed in front of it. The caller's null `previous` is then stale, and the real
    // predecessor must be found.
    if (!previous && mHead != node) {
        previous = mHead;
        while (previous->next != node)
            previous = previous->next;
    }
    if (previous)
        previous->next = node->next;
    else
        mHead = node->next;
    node->next = nullptr;
}

// Adding and removing

void CRgnLight::AddRect(LTRB_Rect const& rect)
{
    if (IsEmptyRect(rect))
        return;
    // Subtracting first keeps interiors disjoint, so the new rectangle can go in whole. The
    // overlapped parts of old rectangles are freed.
    PerfSubstract(rect, nullptr);
    PushFront(NodeAlloc(rect));
}

void CRgnLight::AddRect(long left, long top, long right, long bottom)
{
    AddRect(LTRB_Rect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right),
                      static_cast<std::int32_t>(bottom)});
}

void CRgnLight::Union(CRgnLight const& other)
{
    // A region united with itself is unchanged.
    if (&other == this)
        return;
    for (CRect const* node = other.mHead; node; node = node->next)
        AddRect(node->rect);
}

void CRgnLight::Substract(LTRB_Rect const& rect)
{
    PerfSubstract(rect, nullptr);
}

void CRgnLight::Substract(CRgnLight const& other)
{
    if (&other == this)
        Clear();
    else
        PerfSubstract(other, nullptr);
}

void CRgnLight::Intersect(CRgnLight const& other)
{
    if (&other == this)
        return;
    CRgnLight inside;
    // The removed pieces, each node ∩ other, are collected in `inside`. After the swap, `inside`
    // holds what lay outside `other`, and its destructor frees that.
    PerfSubstract(other, &inside);
    Swap(inside);
}

// Each intersecting node is cut into the pieces outside the rectangle, which go to the head
// (so the walk never meets them), and what is left of it, node ∩ rect, leaves the list.
void CRgnLight::PerfSubstract(LTRB_Rect const& rect, CRgnLight* removed)
{
    if (IsEmptyRect(rect))
        return;
    // `previous` is the last node kept. It does not move when a node is removed, so it stays the
    // predecessor of `next`.
    CRect* previous = nullptr;
    CRect* node = mHead;
    while (node) {
        CRect* const next = node->next;
        if (!RectsIntersect(node->rect, rect)) {
            previous = node;
            node = next;
            continue;
        }
        LTRB_Rect& n = node->rect;
        // Example: node (0,0,10,10) minus rect (2,3,5,20) leaves top (0,0,10,3), no bottom piece,
        // left (0,3,2,10) and right (5,3,10,10), and (2,3,5,10) is removed. Top and bottom pieces
        // take the full width and side pieces only the remaining height, so the pieces never
        // overlap.
        if (n.top < rect.top) {
            PushFront(NodeAlloc(LTRB_Rect{n.left, n.top, n.right, rect.top}));
            n.top = rect.top;
        }
        if (n.bottom > rect.bottom) {
            PushFront(NodeAlloc(LTRB_Rect{n.left, rect.bottom, n.right, n.bottom}));
            n.bottom = rect.bottom;
        }
        if (n.left < rect.left) {
            PushFront(NodeAlloc(LTRB_Rect{n.left, n.top, rect.left, n.bottom}));
            n.left = rect.left;
        }
        if (n.right > rect.right) {
            PushFront(NodeAlloc(LTRB_Rect{rect.right, n.top, n.right, n.bottom}));
            n.right = rect.right;
        }
        // Pieces pushed above may now sit before this node; Unlink's search covers that case when
        // `previous` is null.
        Unlink(node, previous);
        if (removed)
            removed->PushFront(node);
        else
            NodeFree(node);
        node = next;
    }
}

void CRgnLight::PerfSubstract(CRgnLight const& other, CRgnLight* removed)
{
    if (&other == this) {
        // Removing a region from itself walks a copy, so the walk stays off the list it is
        // changing.
        CRgnLight const copy(other);
        PerfSubstract(copy, removed);
        return;
    }
    for (CRect const* node = other.mHead; node; node = node->next)
        PerfSubstract(node->rect, removed);
}

void CRgnLight::PerfAppend(CRgnLight const& other)
{
    for (CRect const* node = other.mHead; node; node = node->next)
        PushFront(NodeAlloc(node->rect));
}

CRgnLight& CRgnLight::Copy(CRgnLight const& other)
{
    if (&other != this) {
        Clear();
        PerfAppend(other);
    }
    return *this;
}

void CRgnLight::Clear()
{
    while (mHead) {
        CRect* const node = mHead;
        mHead = node->next;
        NodeFree(node);
    }
}

void CRgnLight::Swap(CRgnLight& other)
{
    // Exchanging heads moves whole lists in constant time; no node is copied.
    std::swap(mHead, other.mHead);
}

void CRgnLight::Offset(long dx, long dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (CRect* node = mHead; node; node = node->next) {
        node->rect.left += static_cast<std::int32_t>(dx);
        node->rect.right += static_cast<std::int32_t>(dx);
        node->rect.top += static_cast<std::int32_t>(dy);
        node->rect.bottom += static_cast<std::int32_t>(dy);
    }
}

// Queries

bool CRgnLight::GetBox(LTRB_Rect& out) const
{
    out = LTRB_Rect();
    if (!mHead)
        return false;
    out = mHead->rect;
    for (CRect const* node = mHead->next; node; node = node->next) {
        out.left = std::min(out.left, node->rect.left);
        out.top = std::min(out.top, node->rect.top);
        out.right = std::max(out.right, node->rect.right);
        out.bottom = std::max(out.bottom, node->rect.bottom);
    }
    return true;
}

unsigned long CRgnLight::GetRectsCount() const
{
    unsigned long count = 0;
    for (CRect const* node = mHead; node; node = node->next)
        ++count;
    return count;
}

LTRB_Rect const* CRgnLight::GetNext(LTRB_Rect const* rect)
{
    // The pointer must come from GetFirst or GetNext of a live region, because any other rectangle
    // would be read as a node.
    CRect const* const next = reinterpret_cast<CRect const*>(rect)->next;
    return next ? &next->rect : nullptr;
}

void CRgnLight::GetRects(Array<RectT<long>>& out) const
{
    out.SetCount(0);
    for (CRect const* node = mHead; node; node = node->next)
        out.AppendItem(RectT<long>(node->rect));
}

bool CRgnLight::RectInRgn(LTRB_Rect const& rect) const
{
    for (CRect const* node = mHead; node; node = node->next) {
        if (RectsIntersect(node->rect, rect))
            return true;
    }
    return false;
}

bool CRgnLight::RectInRgn(RectT<double> const& rect, PointT<double> const& offset) const
{
    // 2147483647 is the largest 32-bit signed value, so the clipped edges round into the 32-bit
    // range.
    RectT<double> const plane(0, 0, 2147483647.0, 2147483647.0);
    RectT<double> moved = rect + offset;
    if (!RectT<double>::Intersect(moved, moved, plane))
        return false;
    return RectInRgn(LTRB_Rect{MathUtils::ToIntNearest(moved.GetLeft()), MathUtils::ToIntNearest(moved.GetTop()),
                               MathUtils::ToIntNearest(moved.GetRight()), MathUtils::ToIntNearest(moved.GetBottom())});
}

bool CRgnLight::operator==(RectT<long> const& rect) const
{
    // A region made of several pieces never equals a rectangle here, even when their union is
    // exactly that rectangle.
    return mHead && !mHead->next && RectT<long>(mHead->rect) == rect;
}

bool CRgnLight::RectsIntersect(LTRB_Rect const& a, LTRB_Rect const& b)
{
    // Example: (0,0,5,5) against (5,0,10,5). Since 0 < 5 the second test runs, 5 > 5 fails, and
    // the touching rectangles do not intersect.
    bool const inX = a.left >= b.left ? a.left < b.right : a.right > b.left;
    bool const inY = a.top >= b.top ? a.top < b.bottom : a.bottom > b.top;
    return inX && inY;
}

// Band form

void CRgnLight::Optimize()
{
    if (!mHead)
        return;
    unsigned long const before = GetRectsCount();
    // Cutting into bands can cost more rectangles than the merges save (two rectangles
    // staggered by half their height end as three); then the list stays as it was.
    CRgnLight original(*this);
    // A bubble sort by top that swaps rectangle contents rather than links, so the nodes keep
    // their places in the list.
    bool swapped = mHead->next != nullptr;
    while (swapped) {
        swapped = false;
        for (CRect* node = mHead; node->next; node = node->next) {
            if (node->next->rect.top < node->rect.top) {
                std::swap(node->rect, node->next->rect);
                swapped = true;
            }
        }
    }
    // The order matters. Merging within a band needs each band to share one top and one bottom,
    // which only cutting gives, and the vertical merge walks bands sorted by left.
    CutIntoBands();
    MergeWithinBands();
    MergeBandsVertically();
    // Swapping back hands the band-form nodes to `original`, whose destructor frees them.
    if (GetRectsCount() > before)
        Swap(original);
}

// On a list sorted by top: every rectangle of a run of equal tops is cut at the run's
// smallest bottom or at the next run's top, whichever is higher up; the lower part goes back
// into the list at its place by top.
void CRgnLight::CutIntoBands()
{
    std::int32_t runTop = 0;
    std::int32_t cut = 0;
    for (CRect* p = mHead; p; p = p->next) {
        // `p == mHead` starts the first run even when its top equals runTop's initial 0.
        if (p == mHead || p->rect.top != runTop) {
            runTop = p->rect.top;
            cut = p->rect.bottom;
            CRect const* q = p->next;
            for (; q && q->rect.top == runTop; q = q->next)
                cut = std::min(cut, q->rect.bottom);
            // Example: a run at top 0 with bottoms 10 and 12, followed by a run at top 5, is cut
            // at 5. With no later run starting above 10, it would be cut at 10.
            if (q && q->rect.top < cut)
                cut = q->rect.top;
        }
        if (cut < p->rect.bottom) {
            CRect* const lower = NodeAlloc(LTRB_Rect{p->rect.left, cut, p->rect.right, p->rect.bottom});
            p->rect.bottom = cut;
            CRect* at = p;
            // The lower piece goes after every node whose top is at most `cut`, which keeps the
            // list sorted by top so later runs see it.
            while (at->next && at->next->rect.top <= cut)
                at = at->next;
            lower->next = at->next;
            at->next = lower;
        }
    }
}

// Within each band (one top, one bottom): sorted by left, touching neighbours joined.
void CRgnLight::MergeWithinBands()
{
    for (CRect* band = mHead; band;) {
        std::int32_t const top = band->rect.top;
        bool changed = true;
        while (changed) {
            changed = false;
            // A bubble pass over the band. Touching neighbours merge into n, and the pass rechecks
            // n against its new successor. Otherwise out-of-order pairs swap contents, so `band`
            // stays the band's first node.
            for (CRect* n = band; n->next && n->next->rect.top == top;) {
                CRect* const m = n->next;
                // After CutIntoBands, equal tops imply equal bottoms, so joining two touching
                // rectangles yields a rectangle.
                if (m->rect.left == n->rect.right || m->rect.right == n->rect.left) {
                    n->rect.left = std::min(n->rect.left, m->rect.left);
                    n->rect.right = std::max(n->rect.right, m->rect.right);
                    n->next = m->next;
                    NodeFree(m);
                    changed = true;
                    continue;
                }
                if (m->rect.left < n->rect.left) {
                    std::swap(n->rect, m->rect);
                    changed = true;
                }
                n = m;
            }
        }
        CRect* last = band;
        while (last->next && last->next->rect.top == top)
            last = last->next;
        band = last->next;
    }
}

// A rectangle of a band whose twin (same left and right) starts right below it in the next
// band gives its top to the twin and leaves. Bands are told apart by their bottoms, which
// the merge leaves alone.
void CRgnLight::MergeBandsVertically()
{
    // A pointer to the link lets the band's first node be freed with the link before it, even
    // mHead, updated.
    CRect** bandLink = &mHead;
    while (*bandLink) {
        std::int32_t const bandBottom = (*bandLink)->rect.bottom;
        CRect* nextBand = *bandLink;
        while (nextBand && nextBand->rect.bottom == bandBottom)
            nextBand = nextBand->next;
        if (!nextBand)
            return;
        // Only bands that touch can merge; a gap leaves both bands as they are.
        if (nextBand->rect.top == bandBottom) {
            std::int32_t const nextBottom = nextBand->rect.bottom;
            CRect** pLink = bandLink;
            CRect* q = nextBand;
            // A merge walk over two lists sorted by left. The side with the smaller left advances,
            // equal lefts advance both, and the walk ends at the end of either band.
            while (*pLink != nextBand && q && q->rect.bottom == nextBottom) {
                CRect* const p = *pLink;
                if (q->rect.left < p->rect.left) {
                    q = q->next;
                } else if (p->rect.left < q->rect.left) {
                    pLink = &p->next;
                } else {
                    if (p->rect.right == q->rect.right) {
                        // Example: (0,0,10,5) above (0,5,10,12) becomes a single (0,0,10,12). q
                        // keeps its bottom, so it still counts as part of the lower band.
                        q->rect.top = p->rect.top;
                        *pLink = p->next;
                        NodeFree(p);
                    } else {
                        pLink = &p->next;
                    }
                    q = q->next;
                }
            }
        }
        // Steps past what remains of this band to the link of the next band.
        while (*bandLink != nextBand)
            bandLink = &(*bandLink)->next;
    }
}

}  // namespace TQ
