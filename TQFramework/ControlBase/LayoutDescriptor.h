// The layout attributes of one skin control. The skin's descriptor is shared by
// every control built from it; each control keeps its own clone and stores its
// live visible and enabled state there. The fields are read and written
// directly by the control and the layout calculation; the dimension-checked
// accessors serve callers that pass a dimension number.
#pragma once

#include "TQFramework/ControlBase/LayoutValues.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"

namespace TQ {

class LLayoutDescriptor : public virtual LRefCountedObject {
public:
    enum TextOverflowX { kOverflowClip = 0, kOverflowExpand = 1, kOverflowWrap = 2 };
    enum TextOverflowY { kOverflowYClip = 0, kOverflowYExpand = 1 };

    // Visible, enabled, clipped to the parent, at (0, 0) of the parent's client
    // area, 16 by 40.
    static RCPtr<LLayoutDescriptor> Create();
    // A new descriptor with every field copied.
    RCPtr<LLayoutDescriptor> Clone() const;

    // Dimension 0 is X, 1 is Y; any other gives Result::InvalidArgument and
    // changes nothing.
    TQResult SetLayout(int dimension, LayoutPosition const& position, LayoutSize const& size);
    TQResult GetLayout(int dimension, LayoutPosition& position, LayoutSize& size) const;
    TQResult SetMinMaxSize(int dimension, LayoutMinMaxSize const& min, LayoutMinMaxSize const& max);
    TQResult GetMinMaxSize(int dimension, LayoutMinMaxSize& min, LayoutMinMaxSize& max) const;

    // Replaces a sibling's name in the position and size references (minimum and
    // maximum references are left alone); 0 when at least one was replaced,
    // else 1.
    TQResult RenameSibling(StringT<> const& oldName, StringT<> const& newName);

    int GetLayoutOrder() const { return layoutOrder; }

    bool clipToParent = true;
    int zOrder = 0;
    int tabStop = 0;
    bool visible = true;
    bool enabled = true;
    LayoutPosition position[2];
    LayoutSize size[2];
    LayoutMinMaxSize minSize[2];
    LayoutMinMaxSize maxSize[2];
    StringT<> textDecoration;
    int textOverflowX = kOverflowClip;
    int textOverflowY = kOverflowYClip;
    int layoutOrder = 0;

protected:
    LLayoutDescriptor();
    LLayoutDescriptor(LLayoutDescriptor const& other);
    ~LLayoutDescriptor() override = default;
};

}  // namespace TQ
