// Refreshing a menu's item states from their owner. Apart from the rest of the menu model
// because the updater belongs to the control base.
#include "TQFramework/ControlBase/MenuItemUpdater.h"
#include "TQFramework/Controls/MenuDescriptor.h"
#include "TQFramework/Controls/MenuItemState.h"

namespace TQ {

TQResult LMenuDescriptor::UpdateItems(ConstRCPtr<LMenuItemUpdater> const& updater)
{
    if (!updater)
        return Result::InvalidArgument;
    ConstRCPtr<LMenuDescriptor> const self(this);
    for (unsigned long i = GetItemCount(); i-- > 0;) {
        // Held: the owner may change the menu while it answers.
        ConstRCPtr<LMenuItemDescriptor> const item = GetItemAt(i);
        if (!item || item->IsParent() || item->IsSeparator())
            continue;
        MenuItemState state;
        GetMenuItemState(i, state);
        updater->UpdateMenuItemState(self, i, item->GetCommand(), state);
        SetMenuItemState(i, state);
    }
    return Result::OK;
}

}  // namespace TQ
