// One running instance per user of the Linux program. The first start holds a lock; a second
// start finds it held, hands its command line to the first and ends without going further, so
// that two processes never talk to one device at the same time.
//
// The lock is flock() on "lock" in a folder of the user's own (created with mode 0700, refused
// when it is not the user's or others may enter it) under $XDG_RUNTIME_DIR, or under the
// user's cache folder ($XDG_CACHE_HOME, default ~/.cache) when that is not set. The kernel
// releases the lock when the process ends, however it ends: a crashed instance never keeps a
// later one out. No session bus is needed, so headless and silent runs keep the rule.
//
// The command line goes over "socket", a Unix stream socket beside the lock. The first
// instance listens on it from the start and serves it whenever the GLib main loop of the
// default context runs; a first instance without a main loop (a silent run) never answers,
// and the second then ends after waiting a bounded time. Only the user reaches the folder,
// the peer's user is checked again on each connection, and at most kMaxCommandLineBytes are
// taken (a longer command line is dropped; bytes that are not UTF-8 become U+FFFD).
// User-interface thread only.
#pragma once

#include <chrono>
#include <functional>
#include <glib.h>
#include <string>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class SingleInstanceUnix {
public:
    // The exit status of a second start that handed over, as the Windows build's.
    static constexpr int kSecondInstanceStatus = -1;
    static constexpr std::size_t kMaxCommandLineBytes = 64 * 1024;
    // How long a second start waits for the first to take its command line.
    static constexpr std::chrono::milliseconds kAnswerWait{2000};

    enum class Claim {
        First,   // the lock is ours until this object goes
        Second,  // another process holds it
        Failed   // no lock could be made (GetFailure says why): the caller carries on alone
    };

    // Called by the first instance with each command line handed over.
    using CommandLineHandler = std::function<void(StringT<> const& commandLine)>;

    // The folder of the lock for an instance name, under the run-time or the cache folder
    // as above; empty when neither can be named.
    static std::string FolderFor(StringT<> const& instanceName);

    explicit SingleInstanceUnix(std::string folder);
    // Stops serving and, when first, removes the socket and releases the lock.
    ~SingleInstanceUnix();
    SingleInstanceUnix(SingleInstanceUnix const&) = delete;
    SingleInstanceUnix& operator=(SingleInstanceUnix const&) = delete;

    // Takes the lock. First: the socket is listened on, and `onCommandLine` gets what later
    // starts hand over (a socket that cannot be made leaves the lock held, with the reason
    // in GetFailure). Call once.
    Claim ClaimFirstInstance(CommandLineHandler onCommandLine);
    // As a second instance: sends the command line to the first and waits for its answer, at
    // most `answerWait`. False, with the reason, when the first did not take it.
    bool HandOverToFirstInstance(StringT<> const& commandLine, std::chrono::milliseconds answerWait = kAnswerWait);

    std::string const& GetFailure() const { return mFailure; }

private:
    bool MakeFolder();
    void Listen();
    void ServeOneConnection();
    static gboolean OnConnection(gint fd, GIOCondition condition, gpointer self);

    std::string mFolder;
    std::string mFailure;
    int mLock = -1;
    int mListener = -1;
    guint mSource = 0;
    CommandLineHandler mOnCommandLine;
};

}  // namespace TQ
