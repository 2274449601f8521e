// Between the application and the update engine: applies the start mode given on the command
// line, turns the engine's findings into the state the main screen starts in, and runs every
// interactive or automatic update on a long-lived worker thread.
#pragma once

#include <functional>

#include "Flashwright/Engine/LUpdateEngineInterface.h"
#include "TQFramework/Utilities/Threading/RetriggerableThreader.h"
#include "TQFramework/Utilities/Threading/ThreadWorker.h"

class LUpdateProcessor : public TQ::LThreadWorker {
public:
    enum UIStartupState {
        ReadyToUpdate = 0,
        DeviceNotFound = 1,
        UpdateNotNeeded = 2,
        FirmwareFileMissingOrCorrupt = 3,
        UpdateInProcess = 4,
        DriverIsTooOld = 5,
        NoCommandLineParams = 6,
        FirmwareUpdateFailed = 7,
        NoState = 8,
    };

    using EngineFactory = std::function<TQ::RCPtr<LUpdateEngineInterface>()>;

    // `makeEngine` makes the engine when Initialize runs.
    static TQ::RCPtr<LUpdateProcessor> Create(EngineFactory makeEngine = &LUpdateEngineInterface::Create);

    // Creates the engine, lets it evaluate the command line and applies the start mode:
    // 0, or Result::QuietExitA020 when the program is to end without a window.
    TQ::TQResult Initialize(TQ::StringT<> commandLine);
    UIStartupState GetUIStartupState() const { return mStartupState; }
    // Runs the update on the worker thread: 0 when it was started, Result::Fail while an
    // earlier update still runs.
    TQ::TQResult StartUpdate();
    // Makes `path` the firmware file and sets the state from the engine's checks: 0, or
    // Result::Fail, changing nothing, while an update runs (CanApplicationExit() false).
    TQ::TQResult SetFirmwareFile(TQ::StringT<> const& path);
    // False from the moment the worker takes an update until it has finished.
    bool CanApplicationExit() const;
    TQ::RCPtr<LUpdateEngineInterface> GetUpdateEngineInterface() const { return mEngine; }
    // The engine's switch test over the command line given to Initialize.
    bool CommandLineHasSwitch(TQ::StringT<> const& switchName, TQ::StringT<>& value) const;

    // On the worker thread: the update; its outcome reaches the screen as notifications.
    TQ::TQResult RunWorker(TQ::RCPtr<TQ::LRefCountedObject> const& params) override;

private:
    explicit LUpdateProcessor(EngineFactory makeEngine);

    bool HasSwitch(char const* switchName) const;
    // The state for an engine result of Initialize or SetFirmwareFile; others keep the state.
    void ApplyEngineResult(TQ::TQResult result);

    EngineFactory mMakeEngine;
    TQ::StringT<> mCommandLine;
    TQ::RCPtr<LUpdateEngineInterface> mEngine;
    // Declared after the engine, so it goes first: its destruction waits for a running update.
    TQ::RetriggerableThreader mThreader;
    UIStartupState mStartupState = NoState;
};
