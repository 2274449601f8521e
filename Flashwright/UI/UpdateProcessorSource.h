// Where the main screen finds the update processor: the application object. The updater's own
// application class implements it; an application object that does not leaves the screen
// without a processor (the screen then shows no versions and ignores Update and the menus that
// need one).
#pragma once

#include "Flashwright/Engine/LUpdateProcessor.h"
#include "TQFramework/Application/FrameworkApp.h"

class IUpdateProcessorSource {
public:
    // A counted copy of the processor; null before the application's start-up made it.
    virtual TQ::RCPtr<LUpdateProcessor> GetTheUpdateProcessorEngine() const = 0;

    // The running application's processor, or null when the application object is none.
    static TQ::RCPtr<LUpdateProcessor> FromRunningApplication()
    {
        auto const* source = dynamic_cast<IUpdateProcessorSource const*>(TQ::GetTheApp());
        return source ? source->GetTheUpdateProcessorEngine() : TQ::RCPtr<LUpdateProcessor>();
    }

protected:
    ~IUpdateProcessorSource() = default;
};
