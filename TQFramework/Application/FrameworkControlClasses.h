// The framework's start-up registers the control library's classes with the control factory.
#pragma once

#include "TQFramework/ControlBase/ControlFactory.h"

namespace TQ {

// Registers every class of the control library in its table order; a failed registration throws
// the failed-result exception, and so does a null factory.
void RegisterFrameworkControlClasses(RCPtr<LControlFactory> const& factory);

}  // namespace TQ
