// A scope in which a control is left out of hit testing: the constructor marks a non-null
// control transparent to GetControlFromPoint, the destructor clears the mark and lets go of it.
#pragma once

#include "TQFramework/ControlBase/Control.h"

namespace TQ {

class AutoSetIsTransparentToGetControlFromPoint {
public:
    explicit AutoSetIsTransparentToGetControlFromPoint(RCPtr<LControl> const& control) : mControl(control)
    {
        if (!!mControl)
            mControl->SetIsTransparentToGetControlFromPoint(true);
    }
    ~AutoSetIsTransparentToGetControlFromPoint()
    {
        if (!!mControl)
            mControl->SetIsTransparentToGetControlFromPoint(false);
    }
    AutoSetIsTransparentToGetControlFromPoint(AutoSetIsTransparentToGetControlFromPoint const&) = delete;
    AutoSetIsTransparentToGetControlFromPoint& operator=(AutoSetIsTransparentToGetControlFromPoint const&) = delete;

private:
    RCPtr<LControl> mControl;
};

}  // namespace TQ
