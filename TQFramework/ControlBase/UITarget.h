// The input operations through which a root window drives the controls of its tree: the mouse
// entering, moving, pressing, releasing and leaving, the capture, keys, wheel turns, the parent's
// new size and the focus leaving. Points in the records are local to the target, except the
// wheel record's, which is in window coordinates.
//
// Every operation returns a result code: 0 handled, 1 nothing to do or not handled, a failure
// otherwise. User-interface thread only. The interface owns nothing; its implementations are
// counted objects held through their own pointers.
#pragma once

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/System/InputTypes.h"
#include "TQFramework/Utilities/Computation/PointT.h"
#include "TQFramework/Utilities/Computation/SizeT.h"

namespace TQ {

class LKeyParam;
class LMouseButtonParam;
class LMouseWheelParam;
class LPointWithModifiersParam;

class UITarget {
public:
    virtual TQResult OnMouseIn() = 0;
    virtual TQResult OnMouseMove(RCPtr<LPointWithModifiersParam> const& record) = 0;
    virtual TQResult OnMouseDown(RCPtr<LMouseButtonParam> const& record) = 0;
    virtual TQResult OnMouseUp(RCPtr<LMouseButtonParam> const& record) = 0;
    virtual TQResult OnMouseOut() = 0;
    // Takes the mouse capture for a held button pressed at `point` (the target's coordinates).
    virtual TQResult SetMouseCapture(MouseButton button, PointT<long> point) = 0;
    virtual TQResult ReleaseMouseCapture() = 0;
    virtual TQResult OnKey(RCPtr<LKeyParam> const& key) = 0;
    virtual TQResult OnMouseWheel(RCPtr<LMouseWheelParam> const& record) = 0;
    virtual TQResult OnMouseHWheel(RCPtr<LMouseWheelParam> const& record) = 0;
    virtual TQResult OnParentResized(SizeT<long> const& parentSize) = 0;
    // Nonzero lets the focus go.
    virtual TQResult CheckCanLoseFocus() = 0;
    virtual TQResult RemoveFocus() = 0;

protected:
    virtual ~UITarget() = default;
};

}  // namespace TQ
