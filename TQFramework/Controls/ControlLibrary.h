// The skin class names of the control library and the classes they create.
#pragma once

#include "TQFramework/ControlBase/ControlFactory.h"

namespace TQ::ControlLibrary {

struct ControlClass {
    char const* className;
    LControlFactory::CreateFunction create;
};

// In the order the framework's start-up registers them.
extern ControlClass const kClasses[];
extern unsigned long const kClassCount;

// Registers every class of the library with the factory (a name registered before keeps its
// creator). 0, or the first failed registration's result.
TQResult RegisterClasses(LControlFactory& factory);

}  // namespace TQ::ControlLibrary
