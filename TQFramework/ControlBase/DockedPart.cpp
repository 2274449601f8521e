/*
 * Obtains a docked part's drawable from its part descriptor.
 */
#include "TQFramework/ControlBase/DockedPart.h"

#include "TQFramework/ControlBase/VisualPart.h"

namespace TQ {

ConstRCPtr<LVisualPart> LDockedPart::GetVisualPart() const
{
    return mPart->GetVisualPart();
}

}  // namespace TQ
