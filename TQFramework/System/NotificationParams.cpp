// The pools of the frequently created notification records, built at program start. Records
// are created and released on the user-interface thread only, so the pools have no mutex.
#include "TQFramework/System/ConditionsParam.h"
#include "TQFramework/System/MenuActivationParam.h"
#include "TQFramework/System/MouseParams.h"
#include "TQFramework/System/ValueParam.h"

namespace TQ {

ReuseAllocator<LPointWithModifiersParam, 4> LPointWithModifiersParam::sReuseAllocator(false);
ReuseAllocator<LMouseButtonParam, 4> LMouseButtonParam::sReuseAllocator(false);
ReuseAllocator<LMouseWheelParam, 4> LMouseWheelParam::sReuseAllocator(false);
ReuseAllocator<LValueParam, 4> LValueParam::sReuseAllocator(false);
ReuseAllocator<LConditionsParam, 4> LConditionsParam::sReuseAllocator(false);
ReuseAllocator<LMenuActivationParam, 4> LMenuActivationParam::sReuseAllocator(false);

}  // namespace TQ
