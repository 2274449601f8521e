// The layout values of one dimension of a control, as the skin gives them. How
// they become rectangles is the layout calculation's.
#pragma once

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

// Where a control sits along one axis.
struct LayoutPosition {
    // The skin words of the reference.
    enum Reference { kParent = 0, kClient = 1, kSibling = 2 };

    float anchor = 0.0f;
    // 0 "Parent" or "Screen", 1 "Client" or "Active Window", 2 the sibling named next.
    int reference = kClient;
    StringT<> referenceName;
    float relative = 0.0f;
    double absolute = 0.0;
    bool docked = false;
};

// How large a control is along one axis.
struct LayoutSize {
    enum Reference { kParent = 0, kClient = 1, kSelf = 2, kSibling = 3 };

    // 0 "Parent" or "Screen", 1 "Client" or "Active Window", 2 "Self", 3 the sibling named next.
    int reference = kSelf;
    StringT<> referenceName;
    float relative = 0.0f;
    double absolute = 0.0;
};

// A minimum or maximum size along one axis.
struct LayoutMinMaxSize {
    bool otherControl = false;  // false for "Self", true when referenceName names a control
    StringT<> referenceName;
    float relative = 0.0f;
    double absolute = 0.0;
};

// Equal when the rule would place (size) alike: the reference name counts only where the
// reference kind names a sibling or a control. Numbers compare exactly, so a NaN never equals.
inline bool operator==(LayoutPosition const& a, LayoutPosition const& b)
{
    return a.anchor == b.anchor && a.reference == b.reference &&
           (a.reference != LayoutPosition::kSibling || a.referenceName == b.referenceName) &&
           a.relative == b.relative && a.absolute == b.absolute && a.docked == b.docked;
}
inline bool operator!=(LayoutPosition const& a, LayoutPosition const& b)
{
    return !(a == b);
}

inline bool operator==(LayoutSize const& a, LayoutSize const& b)
{
    return a.reference == b.reference && (a.reference != LayoutSize::kSibling || a.referenceName == b.referenceName) &&
           a.relative == b.relative && a.absolute == b.absolute;
}
inline bool operator!=(LayoutSize const& a, LayoutSize const& b)
{
    return !(a == b);
}

inline bool operator==(LayoutMinMaxSize const& a, LayoutMinMaxSize const& b)
{
    return a.otherControl == b.otherControl && (!a.otherControl || a.referenceName == b.referenceName) &&
           a.relative == b.relative && a.absolute == b.absolute;
}
inline bool operator!=(LayoutMinMaxSize const& a, LayoutMinMaxSize const& b)
{
    return !(a == b);
}

}  // namespace TQ
