// The main loop of the Linux shell: a GLib main loop on the default context that runs the
// framework's periodic tick, and takes SIGTERM, SIGINT and SIGHUP as quit requests, while
// it runs. GTK's dialogs and modal windows run their own nested loops inside it; a nested
// loop of this class (a modal window's) holds the enclosing one's tick back while it runs, so
// that only one tick runs at a time.
// User-interface thread only.
#pragma once

#include <exception>
#include <functional>
#include <glib.h>

#include "TQFramework/Application/IdleTickerUnix.h"

namespace TQ {

class ShellEventLoopUnix {
public:
    // Without onQuitRequest (a modal window's nested loop) the quit signals are left to the
    // loop around it.
    ShellEventLoopUnix(IdleTickerUnix::Tick tick, IdleTickerUnix::Quitting quitting,
                       std::function<void()> onQuitRequest);
    ~ShellEventLoopUnix();
    ShellEventLoopUnix(ShellEventLoopUnix const&) = delete;
    ShellEventLoopUnix& operator=(ShellEventLoopUnix const&) = delete;

    // Runs until Quit, or until a tick or a window's event throws, which is then thrown from
    // here.
    void Run();
    // Ends Run after the current dispatch; may be called from a tick.
    void Quit();
    bool IsRunning() const { return g_main_loop_is_running(mLoop); }
    // The periodic tick, which a modal loop holds back while it runs its own.
    IdleTickerUnix& GetTicker() { return mTicker; }

private:
    GMainLoop* mLoop;
    IdleTickerUnix mTicker;
    std::function<void()> mOnQuitRequest;
    // The first exception a window's event threw while the loop ran.
    std::exception_ptr mEscaped;
    // The loop this one runs inside of, while it runs.
    ShellEventLoopUnix* mEnclosing = nullptr;
};

}  // namespace TQ
