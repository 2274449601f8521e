/*
 * Windows side of the debug tracer. Messages go to OutputDebugStringA or OutputDebugStringW, and
 * host lookups and the UDP sender use Winsock. Before any socket call, ResolveIPv4, LocalHostName
 * and UdpSender::Open each go through StartSockets, so Winsock starts at whichever of them runs
 * first. A failed start makes each of them return empty or false. UdpSender keeps the socket as an
 * intptr_t, where -1 means not open, and keeps its destination in the 16-byte buffer.
 */
#include "TQFramework/Defs/Debug/DebugOutput.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

namespace TQ::DebugOutput {

namespace {
sockaddr_in* Destination(unsigned char* storage)
{
    // The assertion keeps the header's 16-byte buffer large enough to hold the IPv4 address
    // written through this view.
    static_assert(sizeof(sockaddr_in) <= 16);
    return reinterpret_cast<sockaddr_in*>(storage);
}

// The socket library is started once, at version 2.2, before the first socket call.
bool StartSockets()
{
    // The function-local static runs WSAStartup only on the first call, and later calls return the
    // stored outcome, so a failed start is never retried.
    static bool const started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}
}  // namespace

void WriteToDebugger(char const* text)
{
    // The text is handed over as is, with no cut and no added line end.
    OutputDebugStringA(text);
}

void WriteToDebugger(Platform::Utf16Unit const* text)
{
    OutputDebugStringW(text);
}

std::string ResolveIPv4(char const* host)
{
    if (!host || !*host || !StartSockets())
        return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    // With AF_INET in the hints only IPv4 entries come back, and only the first of them is
    // converted.
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return {};
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof text);
    freeaddrinfo(found);
    return text;
}

std::string LocalHostName()
{
    char name[65] = {};
    // gethostname is given 64 bytes, so the 65th byte stays zero and the name is always
    // terminated.
    if (!StartSockets() || gethostname(name, 64) != 0)
        return {};
    return name;
}

bool UdpSender::Open(std::string const& dottedAddress, unsigned short port)
{
    if (!StartSockets())
        return false;
    sockaddr_in* const destination = Destination(mDestination);
    destination->sin_family = AF_INET;
    destination->sin_port = htons(port);
    // Text that is not dotted IPv4 fails here, before any socket is made.
    if (inet_pton(AF_INET, dottedAddress.c_str(), &destination->sin_addr) != 1)
        return false;
    SOCKET const handle = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (handle == INVALID_SOCKET)
        return false;
    mSocket = static_cast<std::intptr_t>(handle);
    return true;
}

bool UdpSender::IsOpen() const
{
    // Open stores a handle only once it differs from INVALID_SOCKET, so -1 still means that no
    // socket was made.
    return mSocket != -1;
}

void UdpSender::Send(char const* bytes, std::size_t length) const
{
    if (!IsOpen())
        return;
    // The send result is not checked, so a datagram that fails is not reported.
    sendto(static_cast<SOCKET>(mSocket), bytes, static_cast<int>(length), 0,
           reinterpret_cast<sockaddr const*>(mDestination), sizeof(sockaddr_in));
}

}  // namespace TQ::DebugOutput
