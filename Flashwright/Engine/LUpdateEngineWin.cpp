// The Windows bodies of the engine: hid.dll is loaded by name, the capability poll runs on a
// short-lived thread of its own, and the default firmware file lies beside the program.
#include "Flashwright/Engine/LUpdateEngine.h"

#include "Flashwright/Engine/HID/HIDLibraryWin.h"
#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Utilities/Threading/Thread.h"

namespace {

// At most two transfers of 5 s each run in the poll, so this wait is never the one that ends it.
constexpr unsigned long kPollThreadWaitMs = 60000;

struct PollJob {
    LUpdateEngine* engine;
    rkhid::ASIOCaps* caps;
    TQ::TQResult result = TQ::Result::Fail;
};

void* RunPoll(void* argument)
{
    auto* const job = static_cast<PollJob*>(argument);
    try {
        job->result = job->engine->RavikGetASIOCaps(job->caps);
    } catch (...) {
        job->result = TQ::Result::Fail;
    }
    return nullptr;
}

}  // namespace

bool LUpdateEngine::PrepareHIDAccess() { return LoadHIDLibrary() == TQ::Result::OK; }

// The record is not cleared first: after a failed poll it still holds the last reply.
TQ::TQResult LUpdateEngine::PollCapabilities()
{
    PollJob job{this, &mCapabilities};
    TQ::Thread thread(RunPoll, &job);
    thread.Execute();
    thread.WaitForDeath(kPollThreadWaitMs);
    return job.result;
}

TQ::StringT<> LUpdateEngine::DefaultFirmwarePath() const
{
    TQ::LFrameworkApp const* const app = TQ::GetTheApp();
    TQ_CHECK_NULL(app, "application");
    return app->GetApplicationPath() + TQ::StringT<>("\\Firmware.bin");
}
