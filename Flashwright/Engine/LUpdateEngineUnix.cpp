// The Linux bodies of the engine: hidapi needs no preparation, the poll runs on the caller's
// thread, and the default firmware file lies in the resources beside the program's folder.
#include "Flashwright/Engine/LUpdateEngine.h"

#include <cstdio>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/Defs/Exceptions/TQException.h"

bool LUpdateEngine::PrepareHIDAccess() { return true; }

TQ::TQResult LUpdateEngine::PollCapabilities()
{
    mCapabilities = rkhid::ASIOCaps{};
    return RavikGetASIOCaps(&mCapabilities);
}

// Also written to standard output, without a line end, for the program that started us.
TQ::StringT<> LUpdateEngine::DefaultFirmwarePath() const
{
    TQ::LFrameworkApp const* const app = TQ::GetTheApp();
    TQ_CHECK_NULL(app, "application");
    TQ::StringT<> const path = app->GetApplicationPath() + TQ::StringT<>("/../Resources/Firmware.bin");
    std::fputs(path.CStr(), stdout);
    std::fflush(stdout);
    return path;
}
