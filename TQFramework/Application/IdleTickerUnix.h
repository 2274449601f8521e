// The framework's periodic tick in the Linux shell, driven by a GLib timeout of 1/30 s.
//
// Each regular tick is an idle start (true). While a tick reports work, at most two more
// follow at once (false), then the 1/30 s period applies again; while the application quits
// none runs. The next tick is armed only when a tick has returned, so a nested main loop
// opened inside a tick (a dialog) never runs a tick inside it.
// User-interface thread only; a tick may stop or restart the ticker but not destroy it.
#pragma once

#include <exception>
#include <functional>
#include <glib.h>

namespace TQ {

class IdleTickerUnix {
public:
    // One tick: idleStart tells a regular tick from a follow-up; true when work remains.
    using Tick = std::function<bool(bool idleStart)>;
    using Quitting = std::function<bool()>;

    static constexpr guint kPeriodMilliseconds = 1000 / 30;
    static constexpr int kMaxFollowUps = 2;

    // onEscape, when given, is called after a tick threw (the ticker has stopped then), so that
    // the loop's runner can end the loop and rethrow.
    IdleTickerUnix(Tick tick, Quitting quitting, std::function<void()> onEscape = {});
    ~IdleTickerUnix();
    IdleTickerUnix(IdleTickerUnix const&) = delete;
    IdleTickerUnix& operator=(IdleTickerUnix const&) = delete;

    // The first tick comes at once.
    void Start();
    void Stop();
    bool IsRunning() const { return mRunning; }
    // An exception a tick threw, which stopped the ticker; null when none. Cleared by the call.
    std::exception_ptr TakeEscapedException();

private:
    static gboolean OnTimeout(gpointer self);
    void Arm(guint milliseconds);

    Tick mTick;
    Quitting mQuitting;
    std::function<void()> mOnEscape;
    guint mSource = 0;
    bool mRunning = false;
    std::exception_ptr mEscaped;
    // Ticks run since the last regular one: 0 for a regular tick.
    int mFollowUps = 0;
};

}  // namespace TQ
