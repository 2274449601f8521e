// A light-weight region: a set of pixels as a singly linked list of rectangles whose
// interiors never overlap (they may touch) and none of which is empty. Dirty areas and clips
// are kept in one; Optimize rewrites the list in a compact band form.
//
// Value-like (not counted). Nodes come from one process-wide pool of 512 nodes and from the
// heap when the pool is exhausted. Regions and the pool belong to the user-interface thread:
// nothing here is locked.
#pragma once

#include <cstdint>

#include "TQFramework/Utilities/Computation/LTRBRect.h"
#include "TQFramework/Utilities/Computation/PointT.h"
#include "TQFramework/Utilities/Computation/RectT.h"
#include "TQFramework/Utilities/Storage/TQArray.h"

namespace TQ {

class CRgnLight {
public:
    // A node: the rectangle first, so a rectangle pointer from GetFirst/GetNext is the node.
    struct CRect {
        LTRB_Rect rect;
        CRect* next;
    };

    // A fixed block of slots with a ring of free slot indices; allocations beyond it go to the
    // general heap, and their nodes return there.
    class CAllocator {
    public:
        static constexpr std::uint32_t kPoolCapacity = 512;

        explicit CAllocator(std::uint32_t elementSize) : mElementSize(elementSize) {}
        ~CAllocator() { Clear(); }
        CAllocator(CAllocator const&) = delete;
        CAllocator& operator=(CAllocator const&) = delete;

        // Re-initialises with the current element size.
        void Init(std::uint32_t count) { Init(mElementSize, count); }
        void Init(std::uint32_t elementSize, std::uint32_t count);
        // Marks every slot free.
        void Drop();
        // Frees the block; the counts become zero.
        void Clear();

        // A zeroed element: a free slot, or heap memory when none is free.
        void* Alloc();
        void Free(void* element);

        void* NodeAt(std::uint32_t slot) const;
        std::uint32_t& IndexAt(std::uint32_t ringPosition) const;
        bool IsInBlock(void const* element) const;
        std::uint32_t GetFreeCount() const { return mFreeCount; }
        std::uint32_t GetCapacity() const { return mCapacity; }

    private:
        std::uint32_t SlotSize() const;

        unsigned char* mBlock = nullptr;
        std::uint32_t mFreeCount = 0;
        std::uint32_t mRingStart = 0;
        std::uint32_t mCapacity = 0;
        std::uint32_t mElementSize;
    };

    static CAllocator sAllocator;
    // Nodes allocated now, from pool or heap, and the high-water mark.
    static std::uint32_t sNodeCount;
    static std::uint32_t sMaxNodeCount;

    CRgnLight() = default;
    CRgnLight(CRgnLight const& other) { PerfAppend(other); }
    CRgnLight& operator=(CRgnLight const& other) { return Copy(other); }
    ~CRgnLight() { Clear(); }

    // Empty rectangles are ignored; otherwise the rectangle's area is taken out of the region
    // and the rectangle added whole.
    void AddRect(LTRB_Rect const& rect);
    template <class T>
    void AddRect(RectT<T> const& rect)
    {
        AddRect(rect.GetLTRB_Rect());
    }
    void AddRect(long left, long top, long right, long bottom);
    // Every rectangle of the other region added: the union of both.
    void Union(CRgnLight const& other);

    void Substract(LTRB_Rect const& rect);
    void Substract(CRgnLight const& other);
    void Intersect(CRgnLight const& other);
    // Takes the area out; the removed pieces move into `removed` when it is given.
    void PerfSubstract(LTRB_Rect const& rect, CRgnLight* removed);
    void PerfSubstract(CRgnLight const& other, CRgnLight* removed);
    // Adds copies of the other region's rectangles without removing overlaps: only for
    // copying a valid region into an empty one.
    void PerfAppend(CRgnLight const& other);

    CRgnLight& Copy(CRgnLight const& other);
    void Clear();
    void Swap(CRgnLight& other);
    void Offset(long dx, long dy);

    // The bounding box and true; (0, 0, 0, 0) and false for an empty region.
    bool GetBox(LTRB_Rect& out) const;
    unsigned long GetRectsCount() const;
    bool IsEmpty() const { return mHead == nullptr; }
    LTRB_Rect const* GetFirst() const { return mHead ? &mHead->rect : nullptr; }
    static LTRB_Rect const* GetNext(LTRB_Rect const* rect);
    // Every rectangle, in list order.
    void GetRects(Array<RectT<long>>& out) const;

    // Whether some rectangle's interior overlaps the rectangle's interior.
    bool RectInRgn(LTRB_Rect const& rect) const;
    // The rectangle moved by the offset and kept to the non-negative 32-bit plane, its edges
    // rounded to whole numbers, then tested as above.
    bool RectInRgn(RectT<double> const& rect, PointT<double> const& offset) const;
    // True only when the region is exactly this one rectangle.
    bool operator==(RectT<long> const& rect) const;

    // Rewrites the list in band form: sorted by top, rectangles of one band sharing top and
    // bottom, sorted by left without touching neighbours, equal neighbours of adjacent bands
    // merged. Keeps the list as it was when the band form would hold more rectangles.
    void Optimize();

    // Half-open spans overlap in both axes; rectangles that only touch do not intersect.
    static bool RectsIntersect(LTRB_Rect const& a, LTRB_Rect const& b);

private:
    static CRect* NodeAlloc(LTRB_Rect const& rect);
    static void NodeFree(CRect* node);

    void PushFront(CRect* node);
    void Unlink(CRect* node, CRect* previous);
    void CutIntoBands();
    void MergeWithinBands();
    void MergeBandsVertically();

    CRect* mHead = nullptr;
};

}  // namespace TQ
