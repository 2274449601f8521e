/*
 * Implements UdpReceiver with POSIX sockets. The constructor opens a UDP socket and binds it to
 * the given IPv4 address with port zero, so the system picks a free port, then reads that port
 * back. Receive polls for at most the wait and returns one datagram's bytes. A port of zero means
 * that creating or binding the socket failed.
 */
#include "UdpReceiver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TQTest {

UdpReceiver::UdpReceiver(char const* address)
{
    int const descriptor = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    // On failure mSocket stays -1 and mPort stays 0, so IsBound reports false.
    if (descriptor < 0)
        return;
    mSocket = descriptor;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, address, &local.sin_addr);
    socklen_t length = sizeof local;
    // Binding to port zero lets the system choose, so getsockname is the only way to learn the
    // port it picked.
    if (bind(descriptor, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &length) == 0)
        mPort = ntohs(local.sin_port);
}

UdpReceiver::~UdpReceiver()
{
    if (mSocket >= 0)
        close(static_cast<int>(mSocket));
}

std::optional<std::string> UdpReceiver::Receive(int waitMilliseconds)
{
    pollfd ready{static_cast<int>(mSocket), POLLIN, 0};
    if (poll(&ready, 1, waitMilliseconds) != 1)
        return std::nullopt;
    // The buffer is larger than any UDP payload, so a datagram is never cut short.
    char bytes[65536];
    ssize_t const received = recv(static_cast<int>(mSocket), bytes, sizeof bytes, 0);
    if (received < 0)
        return std::nullopt;
    return std::string(bytes, static_cast<std::size_t>(received));
}

}  // namespace TQTest
