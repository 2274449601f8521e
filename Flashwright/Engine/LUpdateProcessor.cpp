#include "Flashwright/Engine/LUpdateProcessor.h"

#include "Flashwright/Engine/CommandLineSwitch.h"

namespace {
char const kSwitchSilent[] = "-SILENT";
char const kSwitchStartAutomatically[] = "-START_UPDATE_AUTOMATICALLY";
char const kSwitchSilentIfNotNeeded[] = "-SILENT_IF_UPDATE_NOT_NEEDED";
}  // namespace

TQ::RCPtr<LUpdateProcessor> LUpdateProcessor::Create(EngineFactory makeEngine)
{
    return TQ::RCPtr<LUpdateProcessor>(new LUpdateProcessor(std::move(makeEngine)));
}

LUpdateProcessor::LUpdateProcessor(EngineFactory makeEngine)
    : mMakeEngine(std::move(makeEngine)), mThreader(TQ::StringT<>())
{
}

TQ::TQResult LUpdateProcessor::Initialize(TQ::StringT<> commandLine)
{
    mCommandLine = commandLine;
    mEngine = mMakeEngine();
    TQ::TQResult const result = mEngine->Initialize(mCommandLine);
    if (HasSwitch(kSwitchSilent)) {
        if (result == LUpdateEngineInterface::READY)
            mEngine->PerformUpdate();
        return TQ::Result::QuietExitA020;
    }
    if (result == LUpdateEngineInterface::READY && HasSwitch(kSwitchStartAutomatically)) {
        mStartupState = UpdateInProcess;
        StartUpdate();
        return TQ::Result::OK;
    }
    if (result == LUpdateEngineInterface::UPDATE_NOT_NEEDED && HasSwitch(kSwitchSilentIfNotNeeded))
        return TQ::Result::QuietExitA020;
    ApplyEngineResult(result);
    return TQ::Result::OK;
}

void LUpdateProcessor::ApplyEngineResult(TQ::TQResult result)
{
    using Engine = LUpdateEngineInterface;
    switch (result) {
    case Engine::READY: mStartupState = ReadyToUpdate; break;
    case Engine::DEVICE_NOT_FOUND: mStartupState = DeviceNotFound; break;
    case Engine::UPDATE_NOT_NEEDED: mStartupState = UpdateNotNeeded; break;
    case Engine::FIRMWARE_FILE_INVALID: mStartupState = FirmwareFileMissingOrCorrupt; break;
    case Engine::DRIVER_TOO_OLD: mStartupState = DriverIsTooOld; break;
    case Engine::NO_COMMAND_LINE_PARAMS: mStartupState = NoCommandLineParams; break;
    case Engine::HID_LIBRARY_MISSING: mStartupState = FirmwareUpdateFailed; break;
    default: break;
    }
}

TQ::TQResult LUpdateProcessor::StartUpdate()
{
    return mThreader.Run(TQ::RCPtr<TQ::LThreadWorker>(this), TQ::RCPtr<TQ::LRefCountedObject>::Null,
                         TQ::Thread::PRIORITY_NORMAL);
}

TQ::TQResult LUpdateProcessor::RunWorker(TQ::RCPtr<TQ::LRefCountedObject> const&)
{
    mEngine->PerformUpdate();
    return TQ::Result::OK;
}

// The worker reads the firmware path and the verified file without a lock, and a new device
// search would close the handle it writes to: a file is only changed between updates.
TQ::TQResult LUpdateProcessor::SetFirmwareFile(TQ::StringT<> const& path)
{
    if (!CanApplicationExit())
        return TQ::Result::Fail;
    ApplyEngineResult(mEngine->SetFirmwareFile(path));
    return TQ::Result::OK;
}

// The engine raises its own flag only after its opening pause (and after preparing the
// device); the worker's busy state covers the whole update, so an exit is refused at once.
bool LUpdateProcessor::CanApplicationExit() const
{
    return !mThreader.IsRunning() && !(!!mEngine && mEngine->IsUpdateInProcess());
}

bool LUpdateProcessor::CommandLineHasSwitch(TQ::StringT<> const& switchName, TQ::StringT<>& value) const
{
    return ::CommandLineHasSwitch(mCommandLine, switchName, value);
}

bool LUpdateProcessor::HasSwitch(char const* switchName) const
{
    TQ::StringT<> ignored;
    return CommandLineHasSwitch(TQ::StringT<>(switchName), ignored);
}
