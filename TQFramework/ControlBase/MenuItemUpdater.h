// Lets a menu ask a control about the state of its items without keeping the control alive:
// the control drops itself from its updater (ReleaseControl) when it goes, after which every
// question fails.
#pragma once

#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Storage/StringFwd.h"

namespace TQ {

class LControl;
class LMenuDescriptor;
struct MenuItemState;

class LMenuItemUpdater : public virtual LRefCountedObject {
public:
    static RCPtr<LMenuItemUpdater> Create(ConstRCPtr<LControl> const& control);

    ~LMenuItemUpdater() override;

    // The control's UpdateMenuItemState with the same arguments; Result::Fail once the control
    // has been released.
    TQResult UpdateMenuItemState(ConstRCPtr<LMenuDescriptor> const& menu, unsigned long index,
                                 StringT<> const& command, MenuItemState& state) const;
    void ReleaseControl();

private:
    explicit LMenuItemUpdater(ConstRCPtr<LControl> const& control);

    ConstRCPtr<LControl> mControl;
};

}  // namespace TQ
