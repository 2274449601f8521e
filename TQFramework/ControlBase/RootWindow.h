// The window that hosts a tree of controls, as far as the control base reaches it: the top
// control of a tree holds its window, gives it its title, resizes it to its own size and
// measures itself against the screen through it. The window itself (input routing,
// painting, the platform window behind it) builds on this interface.
//
// User-interface thread only.
#pragma once

#include "TQFramework/Notification/NotificationDistributor.h"
#include "TQFramework/Utilities/Computation/PointT.h"
#include "TQFramework/Utilities/Computation/RectT.h"
#include "TQFramework/Utilities/Computation/SizeT.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LRootWindow : public LNotificationDistributor {
public:
    // The window's title; `fromControl` is false when the top control's text changed and
    // true when the window was just given to the control.
    virtual TQResult SetWindowText(StringT<> const& text, bool fromControl) = 0;
    // Moves and sizes the window's client area (screen coordinates).
    virtual TQResult SetRect(RectT<long> const& rect) = 0;
    // A point of the client area in screen coordinates.
    virtual PointT<long> WindowToScreen(PointT<long> const& point) const = 0;
    // The client area's size.
    virtual SizeT<long> GetSize() const = 0;

protected:
    ~LRootWindow() override = default;
};

}  // namespace TQ
