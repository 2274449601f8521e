/*
 * Implements UdpReceiver with Winsock. The constructor starts Winsock, opens a UDP socket, binds
 * it to the IPv4 address with port zero and reads back the chosen port. The destructor closes the
 * socket and calls WSACleanup to balance the startup. Receive waits with select for at most the
 * given milliseconds and returns one datagram or nothing. A port of zero means that setup failed.
 */
#include "UdpReceiver.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace TQTest {

UdpReceiver::UdpReceiver(char const* address)
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return;
    SOCKET const handle = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (handle == INVALID_SOCKET)
        return;
    mSocket = static_cast<std::intptr_t>(handle);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, address, &local.sin_addr);
    int length = sizeof local;
    if (bind(handle, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
        getsockname(handle, reinterpret_cast<sockaddr*>(&local), &length) == 0)
        mPort = ntohs(local.sin_port);
}

UdpReceiver::~UdpReceiver()
{
    if (mSocket != -1)
        closesocket(static_cast<SOCKET>(mSocket));
    WSACleanup();
}

std::optional<std::string> UdpReceiver::Receive(int waitMilliseconds)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(static_cast<SOCKET>(mSocket), &readable);
    // Splits milliseconds into seconds and microseconds; for example, 2500 becomes 2 seconds and
    // 500000 microseconds.
    timeval wait{waitMilliseconds / 1000, (waitMilliseconds % 1000) * 1000};
    // Winsock ignores select's first argument, so zero is acceptable here; any result other than
    // one ready socket, including a timeout or an error, yields nothing.
    if (select(0, &readable, nullptr, nullptr, &wait) != 1)
        return std::nullopt;
    // The buffer exceeds the largest UDP payload, so no datagram is truncated.
    char bytes[65536];
    int const received = recv(static_cast<SOCKET>(mSocket), bytes, sizeof bytes, 0);
    if (received < 0)
        return std::nullopt;
    return std::string(bytes, static_cast<std::size_t>(received));
}

}  // namespace TQTest
