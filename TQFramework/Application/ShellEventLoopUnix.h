// The main loop of the Linux shell: a GLib main loop on the default context that runs the
// framework's periodic tick, and takes SIGTERM, SIGINT and SIGHUP as quit requests, while
// it runs. GTK's dialogs run their own nested loops inside it.
// User-interface thread only.
#pragma once

#include <functional>
#include <glib.h>

#include "TQFramework/Application/IdleTickerUnix.h"

namespace TQ {

class ShellEventLoopUnix {
public:
    ShellEventLoopUnix(IdleTickerUnix::Tick tick, IdleTickerUnix::Quitting quitting,
                       std::function<void()> onQuitRequest);
    ~ShellEventLoopUnix();
    ShellEventLoopUnix(ShellEventLoopUnix const&) = delete;
    ShellEventLoopUnix& operator=(ShellEventLoopUnix const&) = delete;

    // Runs until Quit or until a tick throws, which is then thrown from here.
    void Run();
    // Ends Run after the current dispatch; may be called from a tick.
    void Quit();
    bool IsRunning() const { return g_main_loop_is_running(mLoop); }

private:
    GMainLoop* mLoop;
    IdleTickerUnix mTicker;
    std::function<void()> mOnQuitRequest;
};

}  // namespace TQ
