// The control classes the framework registers with the control factory at start-up: each skin
// class name ("Framework." and the name) with the creator of its class.
#pragma once

#include "TQFramework/ControlBase/ControlFactory.h"

namespace TQ {

struct FrameworkControlClass {
    char const* name;  // without the "Framework." prefix
    LControlFactory::CreateFunction create;
};

// The 35 classes in registration order.
extern FrameworkControlClass const kFrameworkControlClasses[35];

// Registers every class in table order; a failed registration throws the failed-result
// exception, and so does a null factory.
void RegisterFrameworkControlClasses(RCPtr<LControlFactory> const& factory);

}  // namespace TQ
