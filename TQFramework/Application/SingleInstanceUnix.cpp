#include "TQFramework/Application/SingleInstanceUnix.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <glib-unix.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "TQFramework/Utilities/Storage/TQFile.h"

namespace TQ {

namespace {

constexpr char kLockFile[] = "/lock";
constexpr char kSocketFile[] = "/socket";
// The one byte the first instance answers once it has taken a command line.
constexpr char kTaken = '1';
// A connected peer that sends nothing holds the user interface at most this long.
constexpr long kReadTimeoutMicroseconds = 500000;

std::string AbsoluteVariable(char const* name)
{
    char const* const value = std::getenv(name);
    return value && value[0] == '/' ? value : std::string();
}

std::string BaseFolder()
{
    if (std::string runtime = AbsoluteVariable("XDG_RUNTIME_DIR"); !runtime.empty())
        return runtime;
    if (std::string cache = AbsoluteVariable("XDG_CACHE_HOME"); !cache.empty())
        return cache;
    std::string const home = AbsoluteVariable("HOME");
    return home.empty() ? std::string() : home + "/.cache";
}

std::string Reason(char const* what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

bool MakeAddress(std::string const& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Waits until the socket is ready for `events` or the deadline passes.
bool AwaitReady(int fd, short events, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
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

bool SendAll(int fd, char const* bytes, std::size_t size, std::chrono::steady_clock::time_point deadline)
{
    while (size > 0) {
        if (!AwaitReady(fd, POLLOUT, deadline))
            return false;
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
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

// What the peer sent up to the end of its sending, or false when it sent more than the limit
// or nothing came in time.
bool ReadBounded(int fd, std::string& bytes)
{
    timeval const timeout{0, kReadTimeoutMicroseconds};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    char buffer[4096];
    for (;;) {
        ssize_t const got = recv(fd, buffer, sizeof(buffer), 0);
        if (got == 0)
            return true;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > SingleInstanceUnix::kMaxCommandLineBytes)
            return false;
    }
}

// The text up to the first NUL, with every sequence that is not UTF-8 replaced.
StringT<> ValidText(std::string const& bytes)
{
    std::size_t const length = std::min(bytes.size(), std::strlen(bytes.c_str()));
    gchar* const valid = g_utf8_make_valid(bytes.data(), static_cast<gssize>(length));
    StringT<> text(valid);
    g_free(valid);
    return text;
}

}  // namespace

std::string SingleInstanceUnix::FolderFor(StringT<> const& instanceName)
{
    std::string const base = BaseFolder();
    return base.empty() ? std::string() : base + "/" + File::MakeLegalFileName(instanceName).Narrow();
}

SingleInstanceUnix::SingleInstanceUnix(std::string folder) : mFolder(std::move(folder)) {}

SingleInstanceUnix::~SingleInstanceUnix()
{
    if (mSource)
        g_source_remove(mSource);
    if (mListener >= 0) {
        close(mListener);
        unlink((mFolder + kSocketFile).c_str());
    }
    if (mLock >= 0)
        close(mLock);
}

bool SingleInstanceUnix::MakeFolder()
{
    if (mFolder.empty()) {
        mFailure = "no run-time or cache folder to keep the lock in";
        return false;
    }
    if (g_mkdir_with_parents(mFolder.c_str(), 0700) != 0) {
        mFailure = Reason(("the folder " + mFolder + " could not be made").c_str(), errno);
        return false;
    }
    struct stat status {};
    if (lstat(mFolder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid() ||
        (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        mFailure = "the folder " + mFolder + " is not the user's own";
        return false;
    }
    return true;
}

SingleInstanceUnix::Claim SingleInstanceUnix::ClaimFirstInstance(CommandLineHandler onCommandLine)
{
    if (!MakeFolder())
        return Claim::Failed;
    std::string const path = mFolder + kLockFile;
    mLock = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (mLock < 0) {
        mFailure = Reason(("the lock " + path + " could not be opened").c_str(), errno);
        return Claim::Failed;
    }
    if (flock(mLock, LOCK_EX | LOCK_NB) != 0) {
        int const error = errno;
        close(mLock);
        mLock = -1;
        if (error == EWOULDBLOCK)
            return Claim::Second;
        mFailure = Reason(("the lock " + path + " could not be taken").c_str(), error);
        return Claim::Failed;
    }
    mOnCommandLine = std::move(onCommandLine);
    Listen();
    return Claim::First;
}

void SingleInstanceUnix::Listen()
{
    std::string const path = mFolder + kSocketFile;
    sockaddr_un address;
    if (!MakeAddress(path, address)) {
        mFailure = "the socket path " + path + " is too long";
        return;
    }
    mListener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (mListener < 0) {
        mFailure = Reason("no socket", errno);
        return;
    }
    // A socket left by an instance that ended without removing it: the lock says it is dead.
    unlink(path.c_str());
    if (bind(mListener, reinterpret_cast<sockaddr const*>(&address), sizeof(address)) != 0 ||
        listen(mListener, 4) != 0) {
        mFailure = Reason(("the socket " + path + " could not be listened on").c_str(), errno);
        close(mListener);
        mListener = -1;
        return;
    }
    mSource = g_unix_fd_add(mListener, G_IO_IN, &SingleInstanceUnix::OnConnection, this);
}

gboolean SingleInstanceUnix::OnConnection(gint, GIOCondition, gpointer self)
{
    static_cast<SingleInstanceUnix*>(self)->ServeOneConnection();
    return G_SOURCE_CONTINUE;
}

void SingleInstanceUnix::ServeOneConnection()
{
    int const connection = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return;
    std::string bytes;
    bool const taken = PeerIsThisUser(connection) && ReadBounded(connection, bytes);
    if (taken && mOnCommandLine) {
        // Nothing unwinds through GLib.
        try {
            mOnCommandLine(ValidText(bytes));
        } catch (std::exception const& error) {
            std::fprintf(stderr, "A second instance's command line failed: %s\n", error.what());
        } catch (...) {
            std::fputs("A second instance's command line failed\n", stderr);
        }
    }
    if (taken)
        send(connection, &kTaken, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    close(connection);
}

bool SingleInstanceUnix::HandOverToFirstInstance(StringT<> const& commandLine, std::chrono::milliseconds answerWait)
{
    auto const deadline = std::chrono::steady_clock::now() + answerWait;
    sockaddr_un address;
    if (!MakeAddress(mFolder + kSocketFile, address)) {
        mFailure = "the socket path is too long";
        return false;
    }
    int const fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr const*>(&address), sizeof(address)) != 0) {
        mFailure = Reason("the first instance could not be reached", errno);
        if (fd >= 0)
            close(fd);
        return false;
    }
    // One byte past the limit is enough for the first instance to drop a longer line.
    std::string const bytes = commandLine.Narrow();
    std::size_t const size = std::min(bytes.size(), kMaxCommandLineBytes + 1);
    char answer = 0;
    bool const taken = SendAll(fd, bytes.data(), size, deadline) && shutdown(fd, SHUT_WR) == 0 &&
                       AwaitReady(fd, POLLIN, deadline) && recv(fd, &answer, 1, MSG_DONTWAIT) == 1 &&
                       answer == kTaken;
    if (!taken)
        mFailure = "the first instance did not take the command line";
    close(fd);
    return taken;
}

}  // namespace TQ
