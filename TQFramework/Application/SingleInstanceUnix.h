// One running instance per user of the Linux program. The first start holds a lock; a second
// start finds it held, hands its command line to the first and ends without going further, so
// that two processes never talk to one device at the same time.
//
// The lock is flock() on "lock" in the user's private folder "<home>/.cache/<instance name>"
// (PrivateFolderUnix.h: the home folder from the password database, every step checked), so
// every start of one user finds the same lock whatever its environment says, and no other
// user can make, change or replace it. The kernel releases the lock when the process ends,
// however it ends: a crashed instance never keeps a later one out. No session bus is needed, so
// headless and silent runs keep the rule.
//
// The command line goes over "socket" beside the lock (CommandLineHandOverUnix.h). Both ends
// address it through the descriptor of the checked folder, kept open as long as this object
// lives (SocketInFolderUnix.h): so the length of the home folder's path does not matter, and
// nothing can take the folder's place between its check and the bind or the connect. The first
// instance listens on it from the start and serves it whenever the GLib main loop of the
// default context runs, never blocking it; a first instance without a main loop (a silent run)
// never answers, and the second then ends after waiting a bounded time.
// User-interface thread only.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "TQFramework/Application/CommandLineHandOverUnix.h"
#include "TQFramework/Platform/Unix/Descriptor.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class SingleInstanceUnix {
public:
    // The exit status of a second start that handed over, as the Windows build's.
    static constexpr int kSecondInstanceStatus = -1;
    // How long a second start waits for the first to take its command line, and how long the
    // first serves one connection.
    static constexpr std::chrono::milliseconds kHandOverTime{2000};

    enum class Claim {
        First,   // the lock is ours until this object goes
        Second,  // another process holds it
        Failed   // no lock could be kept (GetFailure says why): the caller carries on alone
    };

    using CommandLineHandler = CommandLineHandOverUnix::Handler;

    // The lock of `instanceName` in the user's home folder.
    explicit SingleInstanceUnix(StringT<> const& instanceName);
    // The same in `home` in place of the user's home folder, with `handOverTime` in place of
    // kHandOverTime (tests).
    SingleInstanceUnix(std::string home, StringT<> const& instanceName, std::chrono::milliseconds handOverTime);
    // Stops serving and, when first, removes the socket and releases the lock.
    ~SingleInstanceUnix();
    SingleInstanceUnix(SingleInstanceUnix const&) = delete;
    SingleInstanceUnix& operator=(SingleInstanceUnix const&) = delete;

    // Takes the lock. First: the socket is listened on, and `onCommandLine` gets what later
    // starts hand over (a socket that cannot be made leaves the lock held, with the reason
    // in GetFailure). Call once.
    Claim ClaimFirstInstance(CommandLineHandler onCommandLine);
    // As a second instance: sends the command line to the first and waits for its answer, at
    // most the hand-over time. False, with the reason, when the first did not take it.
    bool HandOverToFirstInstance(StringT<> const& commandLine);

    // The folder of the lock and the socket.
    std::string const& GetFolder() const { return mFolder; }
    std::string const& GetFailure() const { return mFailure; }

private:
    // The checked folder, opened at the first call; -1, with the reason, when it cannot be.
    int OpenFolder();
    bool OpenLock();
    SocketInFolder Socket() const;

    std::string mHome;
    std::string mName;
    std::string mFolder;
    std::chrono::milliseconds mHandOverTime;
    std::string mFailure;
    // Closed with the members, after the destructor let go of the server and the lock.
    Platform::Descriptor mFolderDescriptor;
    int mLock = -1;
    std::unique_ptr<CommandLineHandOverUnix> mServer;
};

}  // namespace TQ
