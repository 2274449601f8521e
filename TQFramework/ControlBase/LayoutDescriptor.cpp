/*
 * Builds, clones and edits layout descriptors. The constructor sets the default size, and Clone
 * uses the copy constructor. The dimension-numbered accessors share one range check that leaves
 * the descriptor untouched on failure. Renaming a sibling walks the position and size references
 * of both dimensions.
 */
#include "TQFramework/ControlBase/LayoutDescriptor.h"

namespace TQ {
namespace {

// Written into size[0] and size[1] as absolute values; the reference stays Self and the relative
// part 0.
constexpr double kDefaultWidth = 16.0;
constexpr double kDefaultHeight = 40.0;

bool IsDimension(int dimension)
{
    return dimension == 0 || dimension == 1;
}

// Replaces the name only on an exact match: a reference "Button1" with oldName "Button1" becomes
// newName and reports true, while any other name is left as it is.
bool RenameReference(StringT<>& referenceName, StringT<> const& oldName, StringT<> const& newName)
{
    if (referenceName != oldName)
        return false;
    referenceName = newName;
    return true;
}

}  // namespace

LLayoutDescriptor::LLayoutDescriptor()
{
    size[0].absolute = kDefaultWidth;
    size[1].absolute = kDefaultHeight;
}

// The counted base is not copied: the clone starts with its own counts.
LLayoutDescriptor::LLayoutDescriptor(LLayoutDescriptor const& other)
    : LRefCountedObject(), clipToParent(other.clipToParent), zOrder(other.zOrder), tabStop(other.tabStop),
      visible(other.visible),
      enabled(other.enabled), position{other.position[0], other.position[1]}, size{other.size[0], other.size[1]},
      minSize{other.minSize[0], other.minSize[1]}, maxSize{other.maxSize[0], other.maxSize[1]},
      textDecoration(other.textDecoration), textOverflowX(other.textOverflowX), textOverflowY(other.textOverflowY),
      layoutOrder(other.layoutOrder)
{}

RCPtr<LLayoutDescriptor> LLayoutDescriptor::Create()
{
    return RCPtr<LLayoutDescriptor>(new LLayoutDescriptor());
}

RCPtr<LLayoutDescriptor> LLayoutDescriptor::Clone() const
{
    return RCPtr<LLayoutDescriptor>(new LLayoutDescriptor(*this));
}

TQResult LLayoutDescriptor::SetLayout(int dimension, LayoutPosition const& newPosition, LayoutSize const& newSize)
{
    if (!IsDimension(dimension))
        return Result::InvalidArgument;
    position[dimension] = newPosition;
    size[dimension] = newSize;
    return 0;
}

TQResult LLayoutDescriptor::GetLayout(int dimension, LayoutPosition& outPosition, LayoutSize& outSize) const
{
    if (!IsDimension(dimension))
        return Result::InvalidArgument;
    outPosition = position[dimension];
    outSize = size[dimension];
    return 0;
}

TQResult LLayoutDescriptor::SetMinMaxSize(int dimension, LayoutMinMaxSize const& min, LayoutMinMaxSize const& max)
{
    if (!IsDimension(dimension))
        return Result::InvalidArgument;
    minSize[dimension] = min;
    maxSize[dimension] = max;
    return 0;
}

TQResult LLayoutDescriptor::GetMinMaxSize(int dimension, LayoutMinMaxSize& min, LayoutMinMaxSize& max) const
{
    if (!IsDimension(dimension))
        return Result::InvalidArgument;
    min = minSize[dimension];
    max = maxSize[dimension];
    return 0;
}

TQResult LLayoutDescriptor::RenameSibling(StringT<> const& oldName, StringT<> const& newName)
{
    bool renamed = false;
    // Uses |= rather than ||, so all four references are visited even after a first match; a
    // matching name is renamed whatever its reference kind.
    for (int dimension = 0; dimension < 2; ++dimension) {
        renamed |= RenameReference(position[dimension].referenceName, oldName, newName);
        renamed |= RenameReference(size[dimension].referenceName, oldName, newName);
    }
    return renamed ? 0 : 1;
}

}  // namespace TQ
