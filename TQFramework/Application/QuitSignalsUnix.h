// The system's request to quit, in the Linux shell: SIGTERM, SIGINT and SIGHUP, taken from the
// main loop (not from a signal handler), each calls the handler, which asks the application to
// exit; the application may refuse (an update is running), and the signal is consumed anyway.
#pragma once

#include <functional>
#include <glib.h>

namespace TQ {

class QuitSignalsUnix {
public:
    // Watches the three signals while the object lives.
    explicit QuitSignalsUnix(std::function<void()> onQuitRequest);
    ~QuitSignalsUnix();
    QuitSignalsUnix(QuitSignalsUnix const&) = delete;
    QuitSignalsUnix& operator=(QuitSignalsUnix const&) = delete;

private:
    static gboolean OnSignal(gpointer self);

    std::function<void()> mOnQuitRequest;
    guint mSources[3] = {};
};

}  // namespace TQ
