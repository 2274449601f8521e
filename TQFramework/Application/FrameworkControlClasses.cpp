/*
 * Registers the control library's classes with a factory, turning a null factory or a failed
 * registration into the check macro's throw.
 */
#include "TQFramework/Application/FrameworkControlClasses.h"

#include "TQFramework/Controls/ControlLibrary.h"
#include "TQFramework/Defs/Exceptions/TQException.h"

namespace TQ {

void RegisterFrameworkControlClasses(RCPtr<LControlFactory> const& factory)
{
    TQ_CHECK_RESULT(!factory ? Result::Fail : Result::OK);
    TQ_CHECK_RESULT(ControlLibrary::RegisterClasses(*factory));
}

}  // namespace TQ
