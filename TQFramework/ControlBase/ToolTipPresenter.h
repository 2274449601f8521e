// What a control asks of the tool tip it shows: the tool-tip class of the control library
// implements it, so that the control base reaches a tip without knowing its class.
#pragma once

#include "TQFramework/Defs/Types/TQResult.h"

namespace TQ {

class IToolTipPresenter {
public:
    // Starts showing the tip (its text is the control text). 0.
    virtual TQResult Show() = 0;
    // Ends the tip. 0.
    virtual TQResult Dismiss() = 0;

protected:
    ~IToolTipPresenter() = default;
};

}  // namespace TQ
