/*
 * Watches SIGTERM, SIGINT and SIGHUP through GLib's main loop and calls the stored quit handler
 * for each one. The watches last as long as the object, and the destructor removes them.
 */
#include "TQFramework/Application/QuitSignalsUnix.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <glib-unix.h>

namespace TQ {

QuitSignalsUnix::QuitSignalsUnix(std::function<void()> onQuitRequest) : mOnQuitRequest(std::move(onQuitRequest))
{
    int const signals[] = {SIGTERM, SIGINT, SIGHUP};
    for (int i = 0; i < 3; ++i)
        mSources[i] = g_unix_signal_add(signals[i], &QuitSignalsUnix::OnSignal, this);
}

QuitSignalsUnix::~QuitSignalsUnix()
{
    // Removing the sources keeps GLib from calling OnSignal with a pointer to an object that no
    // longer exists.
    for (guint source : mSources) {
        if (source != 0)
            g_source_remove(source);
    }
}

gboolean QuitSignalsUnix::OnSignal(gpointer self)
{
    // Nothing unwinds through GLib; a request that failed is only reported.
    try {
        static_cast<QuitSignalsUnix*>(self)->mOnQuitRequest();
    } catch (std::exception const& error) {
        std::fprintf(stderr, "quit request failed: %s\n", error.what());
    } catch (...) {
        std::fputs("quit request failed\n", stderr);
    }
    // Returning G_SOURCE_CONTINUE keeps the watch in place, so each later signal calls the handler
    // again.
    return G_SOURCE_CONTINUE;
}

}  // namespace TQ
