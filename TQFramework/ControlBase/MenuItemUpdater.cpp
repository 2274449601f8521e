/*
 * Forwards menu-item queries to a control until the control is released, and gives each control
 * one updater, created when it is first asked for. The updater's hold on the control is counted as
 * a contained reference.
 */
#include "TQFramework/ControlBase/MenuItemUpdater.h"

#include "TQFramework/ControlBase/Control.h"

namespace TQ {

LMenuItemUpdater::LMenuItemUpdater(ConstRCPtr<LControl> const& control) : mControl(control) {}

LMenuItemUpdater::~LMenuItemUpdater() = default;

RCPtr<LMenuItemUpdater> LMenuItemUpdater::Create(ConstRCPtr<LControl> const& control)
{
    return RCPtr<LMenuItemUpdater>(new LMenuItemUpdater(control));
}

TQResult LMenuItemUpdater::UpdateMenuItemState(ConstRCPtr<LMenuDescriptor> const& menu, unsigned long index,
                                               StringT<> const& command, MenuItemState& state) const
{
    if (!mControl)
        return Result::Fail;
    return mControl->UpdateMenuItemState(menu, index, command, state);
}

void LMenuItemUpdater::ReleaseControl()
{
    mControl.SetNull();
}

RCPtr<LMenuItemUpdater> const& LControl::GetOrCreateMenuItemUpdater()
{
    if (!mMenuItemUpdater) {
        mMenuItemUpdater = LMenuItemUpdater::Create(ConstRCPtr<LControl>(this));
        // The updater's reference back to this control makes a cycle, so it is counted as
        // contained and the cycle does not keep the control alive.
        ModifyNumContainedReferences(1);
    }
    return mMenuItemUpdater;
}

TQResult LControl::UpdateMenuItemState(ConstRCPtr<LMenuDescriptor> const&, unsigned long, StringT<> const&,
                                       MenuItemState&) const
{
    // The base control handles no menu item and answers 1.
    return 1;
}

}  // namespace TQ
