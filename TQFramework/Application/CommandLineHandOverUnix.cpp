/*
 * Passes a later start's command line to the first instance over a Unix stream socket. Send
 * connects, writes the narrowed text (cut one byte past kMaxBytes), half-closes the connection and
 * waits for a one-byte answer before the deadline. Listen binds the socket and hands the listener
 * to the GLib main loop; each accepted connection from the same user becomes a Connection with a
 * read source and a deadline source. Reading to the end of the stream passes the text to the
 * handler and answers, while too many bytes, a read error or the deadline drop the connection.
 * Forget removes both sources and the list entry; the destructor drops the open connections, then
 * closes the socket and removes its file.
 */
#include "TQFramework/Application/CommandLineHandOverUnix.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <glib-unix.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "TQFramework/Platform/Unix/SystemFailure.h"

namespace TQ {

namespace {

// The one byte the first instance answers once it has taken a command line.
constexpr char kTaken = '1';
constexpr std::size_t kReadChunk = 4096;

using Clock = std::chrono::steady_clock;

// Waits until the socket is ready for `events` or the deadline passes.
bool AwaitReady(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        // The remaining time is recomputed on each pass, so a wait interrupted by EINTR or ended
        // by a poll timeout never goes past the deadline.
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd ready{fd, events, 0};
        int const result = poll(&ready, 1, static_cast<int>(left.count()));
        if (result > 0)
            return true;
        if (result < 0 && errno != EINTR)
            return false;
    }
}

bool SendAll(int fd, char const* bytes, std::size_t size, Clock::time_point deadline)
{
    while (size > 0) {
        if (!AwaitReady(fd, POLLOUT, deadline))
            return false;
        // MSG_NOSIGNAL turns a peer that has gone into an error instead of SIGPIPE; a partial send
        // advances the data and waits again.
        ssize_t const sent = send(fd, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (sent > 0) {
            bytes += sent;
            size -= static_cast<std::size_t>(sent);
        }
    }
    return true;
}

bool PeerIsThisUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    // A failed query counts as another user.
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

// The text up to the first NUL, with every sequence that is not UTF-8 replaced.
StringT<> ValidText(std::string const& bytes)
{
    // The bytes stop at the first NUL; g_utf8_make_valid returns a new string that must be freed.
    std::size_t const length = std::min(bytes.size(), std::strlen(bytes.c_str()));
    gchar* const valid = g_utf8_make_valid(bytes.data(), static_cast<gssize>(length));
    StringT<> text(valid);
    g_free(valid);
    return text;
}

}  // namespace

bool CommandLineHandOverUnix::Send(SocketInFolder const& place, StringT<> const& commandLine,
                                   std::chrono::milliseconds limit, std::string& failure)
{
    auto const deadline = Clock::now() + limit;
    sockaddr_un address;
    if (!MakeSocketAddress(place, address, failure))
        return false;
    // Not blocking: a first instance that accepts nothing (a silent run) with its queue full
    // refuses at once rather than holding this start.
    int const fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr const*>(&address), sizeof(address)) != 0) {
        failure = Platform::SystemFailure("the first instance could not be reached", errno);
        if (fd >= 0)
            close(fd);
        return false;
    }
    // One byte past the limit is enough for the first instance to drop a longer line.
    std::string const bytes = commandLine.Narrow();
    // E.g. with kMaxBytes of 100, at most 101 bytes go out, and 101 exceeds the receiver's cap in
    // Read.
    std::size_t const size = std::min(bytes.size(), kMaxBytes + 1);
    char answer = 0;
    // Closing the write side ends the stream, which makes the first instance's recv return 0 and
    // take the line; only the byte kTaken counts as success.
    bool const taken = SendAll(fd, bytes.data(), size, deadline) && shutdown(fd, SHUT_WR) == 0 &&
                       AwaitReady(fd, POLLIN, deadline) && recv(fd, &answer, 1, MSG_DONTWAIT) == 1 && answer == kTaken;
    if (!taken)
        failure = "the first instance did not take the command line";
    close(fd);
    return taken;
}

CommandLineHandOverUnix::CommandLineHandOverUnix(Handler handler, std::chrono::milliseconds limit)
    : mHandler(std::move(handler)), mLimit(limit)
{
}

CommandLineHandOverUnix::~CommandLineHandOverUnix()
{
    // Drop removes the front entry each time, so the loop ends.
    while (!mConnections.empty())
        Drop(mConnections.front());
    if (mListenerSource)
        g_source_remove(mListenerSource);
    if (mListener >= 0) {
        close(mListener);
        // The socket file is removed only when Listen succeeded.
        unlinkat(mPlace.folder, mPlace.name.c_str(), 0);
    }
}

bool CommandLineHandOverUnix::Listen(SocketInFolder place, std::string& failure)
{
    sockaddr_un address;
    if (!MakeSocketAddress(place, address, failure))
        return false;
    int const listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0) {
        failure = Platform::SystemFailure("no socket", errno);
        return false;
    }
    // A socket left by an instance that ended without removing it: the caller's lock says it is dead.
    unlinkat(place.folder, place.name.c_str(), 0);
    if (bind(listener, reinterpret_cast<sockaddr const*>(&address), sizeof(address)) != 0 ||
        listen(listener, kMaxAtOnce) != 0) {
        failure = Platform::SystemFailure("the socket " + place.Path() + " could not be listened on", errno);
        close(listener);
        return false;
    }
    mPlace = std::move(place);
    mListener = listener;
    // The GLib source holds `this`; the destructor removes it before the object goes.
    mListenerSource = g_unix_fd_add(mListener, G_IO_IN, &CommandLineHandOverUnix::OnListener, this);
    return true;
}

gboolean CommandLineHandOverUnix::OnListener(gint, GIOCondition, gpointer self)
{
    static_cast<CommandLineHandOverUnix*>(self)->AcceptWaiting();
    return G_SOURCE_CONTINUE;
}

gboolean CommandLineHandOverUnix::OnReadable(gint, GIOCondition, gpointer data)
{
    Connection& connection = *static_cast<Connection*>(data);
    return connection.server->Read(connection) ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

gboolean CommandLineHandOverUnix::OnDeadline(gpointer data)
{
    Connection& connection = *static_cast<Connection*>(data);
    connection.deadlineSource = 0;  // ends with this call
    connection.server->Drop(connection);
    return G_SOURCE_REMOVE;
}

void CommandLineHandOverUnix::AcceptWaiting()
{
    for (;;) {
        // Accepts until no connection is pending; an interrupted or aborted accept is retried.
        int const fd = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0)
            Admit(fd);
        else if (errno != EINTR && errno != ECONNABORTED)
            return;
    }
}

void CommandLineHandOverUnix::Admit(int fd)
{
    // Over the limit or from another user, the connection closes without an answer, so that Send
    // reports failure.
    if (mConnections.size() >= static_cast<std::size_t>(kMaxAtOnce) || !PeerIsThisUser(fd)) {
        close(fd);
        return;
    }
    Connection& connection = mConnections.emplace_back(Connection{this, fd, std::string()});
    connection.readSource = g_unix_fd_add(fd, G_IO_IN, &CommandLineHandOverUnix::OnReadable, &connection);
    // Each connection gets its own deadline of mLimit.
    connection.deadlineSource = g_timeout_add(static_cast<guint>(mLimit.count()), &CommandLineHandOverUnix::OnDeadline,
                                              &connection);
}

bool CommandLineHandOverUnix::Read(Connection& connection)
{
    char buffer[kReadChunk];
    for (;;) {
        ssize_t const got = recv(connection.fd, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (got > 0) {
            connection.bytes.append(buffer, static_cast<std::size_t>(got));
            // Reading goes on while within the cap; more than kMaxBytes falls through to Drop.
            if (connection.bytes.size() <= kMaxBytes)
                continue;
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Nothing more for now: the source waits for the next readable event.
            return true;
        } else if (got == 0) {
            // End of stream, after the sender's half-close: the text is taken.
            Take(connection);
            return false;
        }
        // Over the cap or any other error: dropped without an answer.
        Drop(connection);
        return false;
    }
}

void CommandLineHandOverUnix::Take(Connection& connection)
{
    // The text is built before Forget, which erases the connection and its bytes.
    StringT<> const text = ValidText(connection.bytes);
    // Forgotten first: the handler may run a main loop that serves further connections.
    int const fd = Forget(connection);
    // Nothing unwinds through GLib.
    try {
        if (mHandler)
            mHandler(text);
    } catch (std::exception const& error) {
        std::fprintf(stderr, "A second instance's command line failed: %s\n", error.what());
    } catch (...) {
        std::fputs("A second instance's command line failed\n", stderr);
    }
    // The answer is sent whether or not the handler threw.
    send(fd, &kTaken, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    close(fd);
}

void CommandLineHandOverUnix::Drop(Connection& connection)
{
    close(Forget(connection));
}

int CommandLineHandOverUnix::Forget(Connection& connection)
{
    // Copied first, as the entry is erased below and the reference is no longer valid afterwards.
    int const fd = connection.fd;
    if (connection.readSource)
        g_source_remove(connection.readSource);
    if (connection.deadlineSource)
        g_source_remove(connection.deadlineSource);
    mConnections.remove_if([&](Connection const& each) { return &each == &connection; });
    return fd;
}

}  // namespace TQ
