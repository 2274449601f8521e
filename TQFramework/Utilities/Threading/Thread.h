// A function with one argument run on a thread of its own, started by Execute and waited for
// with a time limit.
#pragma once

#include <memory>

namespace TQ {

class Thread {
public:
    using Function = void* (*)(void*);

    static constexpr int PRIORITY_NORMAL = 3;

    // Records the function and its argument; nothing runs before Execute.
    Thread(Function function, void* argument);
    Thread(Thread const&) = delete;
    Thread& operator=(Thread const&) = delete;
    // Does not stop a thread that is still running.
    virtual ~Thread();

    // Starts the thread the first time it is called; later calls do nothing.
    void Execute();
    // Started and no longer running.
    bool IsDead() const;
    // Whether the thread has ended, waiting at most `milliseconds` for it (Wait::INFINITE_WAIT:
    // no limit). False at once for a thread that was never started.
    bool WaitForDeath(unsigned long milliseconds);

    // The OS priority and priority boost where the platform has them; false where it has not.
    bool SetPriority(int priority);
    bool SetAutoPriorityBoostEnable(bool enable);

private:
    struct Record;
    std::unique_ptr<Record> mRecord;
};

}  // namespace TQ
