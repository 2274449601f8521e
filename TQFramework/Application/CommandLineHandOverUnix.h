// Both ends of the command-line hand-over between two starts of the Linux program, over a Unix
// stream socket: a later start sends its command line and ends its sending; the first takes it
// and answers with one byte.
//
// The first's end is served from the GLib main loop of the default context without ever
// blocking it. Each connection is read from a watch of its own as its bytes come; a peer that
// is not the user, sends more than kMaxBytes, or has not ended its sending within the limit is
// cut off, and connections past kMaxAtOnce are refused at once. So a slow or silent client
// holds nothing but its own connection, and the window goes on drawing. A whole command line
// goes to the handler up to its first NUL, with every sequence that is not UTF-8 replaced by
// U+FFFD. User-interface thread only.
#pragma once

#include <chrono>
#include <functional>
#include <glib.h>
#include <list>
#include <string>

#include "TQFramework/Application/SocketInFolderUnix.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class CommandLineHandOverUnix {
public:
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    // Connections served at the same time, and waiting to be accepted.
    static constexpr int kMaxAtOnce = 4;

    using Handler = std::function<void(StringT<> const& commandLine)>;

    // The later start's end: sends `commandLine` to the first instance listening at `place` and
    // waits for its answer, all within `limit`. False, with the reason, when it was not taken.
    static bool Send(SocketInFolder const& place, StringT<> const& commandLine, std::chrono::milliseconds limit,
                     std::string& failure);

    // The first's end. `limit`: how long one connection may take from its acceptance to the
    // end of its sending.
    CommandLineHandOverUnix(Handler handler, std::chrono::milliseconds limit);
    // Stops serving, drops the open connections and removes the socket.
    ~CommandLineHandOverUnix();
    CommandLineHandOverUnix(CommandLineHandOverUnix const&) = delete;
    CommandLineHandOverUnix& operator=(CommandLineHandOverUnix const&) = delete;

    // Listens at `place`, replacing whatever socket lies there; its folder stays open as long
    // as this object lives. False, with the reason, when it cannot. Call once.
    bool Listen(SocketInFolder place, std::string& failure);

private:
    struct Connection {
        CommandLineHandOverUnix* server;
        int fd;
        std::string bytes;
        guint readSource = 0;
        guint deadlineSource = 0;
    };
    using Connections = std::list<Connection>;

    static gboolean OnListener(gint fd, GIOCondition condition, gpointer self);
    static gboolean OnReadable(gint fd, GIOCondition condition, gpointer connection);
    static gboolean OnDeadline(gpointer connection);

    void AcceptWaiting();
    void Admit(int fd);
    // False once the connection is gone (taken or dropped).
    bool Read(Connection& connection);
    void Take(Connection& connection);
    void Drop(Connection& connection);
    // Removes the connection's sources and forgets it; its socket stays open: the descriptor.
    int Forget(Connection& connection);

    Handler mHandler;
    std::chrono::milliseconds mLimit;
    SocketInFolder mPlace;
    int mListener = -1;
    guint mListenerSource = 0;
    Connections mConnections;
};

}  // namespace TQ
