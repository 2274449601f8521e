// The static text and picture control: it shows its look and its text and never takes the
// keyboard focus, whatever its skin says. Its tool tip is its own full text while that text
// is cropped.
#pragma once

#include "TQFramework/ControlBase/Control.h"

namespace TQ {

class LLabel : public LControl {
public:
    LLabel(RCPtr<LControl> const& parent, StringT<> const& name) : LControl(parent, name) {}

    ~LLabel() override;
    // Not focusable, for every skin applied. 0.
    TQResult InitializeSkin() override;
    // The full text while it is cropped, else the "TOOLTIP" text.
    StringT<> GetToolTipText() const override;
};

}  // namespace TQ
