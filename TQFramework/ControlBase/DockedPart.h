// A part of a look attached to some of the control's four edges with offsets; along the edges
// it is not attached to it keeps its own width or height (fixed here, or the part's).
#pragma once

#include "TQFramework/ControlBase/VisualPartDescriptor.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"

namespace TQ {

class LVisualPart;

class LDockedPart : public virtual LRefCountedObject {
public:
    struct DockingInfo {
        enum Flags { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };

        int dockingFlags = 0;
        int leftOffset = 0;
        int topOffset = 0;
        int rightOffset = 0;
        int bottomOffset = 0;
        bool hasWidth = false;
        int width = 0;
        bool hasHeight = false;
        int height = 0;

        bool DocksLeft() const { return (dockingFlags & kLeft) != 0; }
        bool DocksTop() const { return (dockingFlags & kTop) != 0; }
        bool DocksRight() const { return (dockingFlags & kRight) != 0; }
        bool DocksBottom() const { return (dockingFlags & kBottom) != 0; }
    };

    static RCPtr<LDockedPart> Create(ConstRCPtr<LVisualPartDescriptor> const& part, DockingInfo const& docking)
    {
        return RCPtr<LDockedPart>(new LDockedPart(part, docking));
    }

    DockingInfo const& GetDockingInfo() const { return mDocking; }
    ConstRCPtr<LVisualPartDescriptor> const& GetPartDescriptor() const { return mPart; }
    // The fixed width when one is given, else the part's own width; GetHeight likewise.
    long GetWidth() const { return mDocking.hasWidth ? mDocking.width : mPart->GetSize().width; }
    long GetHeight() const { return mDocking.hasHeight ? mDocking.height : mPart->GetSize().height; }
    // The part's drawable, made on first use.
    ConstRCPtr<LVisualPart> GetVisualPart() const;

protected:
    LDockedPart(ConstRCPtr<LVisualPartDescriptor> const& part, DockingInfo const& docking)
        : mPart(part), mDocking(docking)
    {}
    ~LDockedPart() override = default;

private:
    ConstRCPtr<LVisualPartDescriptor> mPart;
    DockingInfo mDocking;
};

}  // namespace TQ
