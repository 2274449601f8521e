// A small drag object: the user picks it up with the left button, it follows the pointer
// over the window at once (the first pixel of movement starts the drag) and is offered to the
// drop target under the pointer when released. After every drag, taken or not, it removes
// itself from its parent. It never takes the keyboard focus.
//
// Skins create it as "Framework.FileDropper". User-interface thread only.
#pragma once

#include "TQFramework/ControlBase/Control.h"

namespace TQ {

class LFileDropper : public LControl {
public:
    LFileDropper(RCPtr<LControl> const& parent, StringT<> const& name) : LControl(parent, name) {}

    ~LFileDropper() override;
    // Not focusable and shown, for every skin. 0.
    TQResult InitializeSkin() override;

protected:
    // The base hands the dropper to the target under the pointer; then the parent lets it go.
    void OnDragEnd() override;
    // A left press makes the next move a drag with drop, in both directions.
    void ProcessConditionChange(RCPtr<LConditionsParam> const& conditions) override;
};

}  // namespace TQ
