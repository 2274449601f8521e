// One long-lived worker thread that sleeps until it is triggered, runs one job and sleeps again.
// It refuses a new job while one runs.
#pragma once

#include <memory>

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/Stringable.h"
#include "TQFramework/Utilities/Storage/StringT.h"
#include "TQFramework/Utilities/Threading/Thread.h"
#include "TQFramework/Utilities/Threading/ThreadWorker.h"

namespace TQ {

class RetriggerableThreader : public IStringable {
public:
    // Starts the thread, which goes to sleep at once.
    explicit RetriggerableThreader(StringT<> const& name);
    RetriggerableThreader(RetriggerableThreader const&) = delete;
    RetriggerableThreader& operator=(RetriggerableThreader const&) = delete;
    // Kill, then the members go.
    virtual ~RetriggerableThreader();

    StringT<> ToString() const override { return mName; }

    // Hands a job to the thread: 0 when accepted, the general failure while a job runs or
    // once the threader is being killed.
    TQResult Run(RCPtr<LThreadWorker> const& worker, RCPtr<LRefCountedObject> const& params, int priority);
    // Whether a job runs; a thread that has died runs none.
    bool IsRunning() const;
    // Ends the thread after the job that runs, waiting for that at most 60 s.
    void Kill();

    // The thread function; its argument is the state shared by thread and threader.
    static void* ThreadProc(void* state);

private:
    struct State;

    // The thread keeps its own reference to the state, so a job still running when Kill
    // stops waiting finds it valid when it ends.
    std::shared_ptr<State> mState;
    Thread mThread;
    StringT<> mName;
};

}  // namespace TQ
