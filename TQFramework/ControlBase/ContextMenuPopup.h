// What a control asks of the popup that shows its context menu: the popup-menu class of the
// control library implements it, so that the control base opens a menu without knowing its
// class.
#pragma once

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/ObjectBase/RCPtr.h"

namespace TQ {

class LMenuDescriptor;

class IContextMenuPopup {
public:
    // Shows a private copy of the menu. Result::InvalidArgument for a null menu.
    virtual TQResult SetMenuDescriptor(ConstRCPtr<LMenuDescriptor> const& menu) = 0;
    // Opens at the mouse position, kept inside the window, with the focus. 0.
    virtual TQResult Show() = 0;

protected:
    ~IContextMenuPopup() = default;
};

}  // namespace TQ
