#include "TQFramework/Defs/Debug/DebugOutput.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TQ::DebugOutput {

namespace {
// A length byte followed by at most 255 characters, the form the debugger call takes.
void CStrToPStr(unsigned char* dst, char const* src)
{
    unsigned char length = 0;
    while (length < 255 && src[length] != 0) {
        dst[1 + length] = static_cast<unsigned char>(src[length]);
        ++length;
    }
    dst[0] = length;
}

sockaddr_in* Destination(unsigned char* storage)
{
    static_assert(sizeof(sockaddr_in) <= 16);
    return reinterpret_cast<sockaddr_in*>(storage);
}
}  // namespace

// This build has no debugger call: standard error stands in for it, with the same 255-character
// cut, one message a line. A debugger shows nothing for an empty message (the tracer's final
// flush at exit sends one), so neither does standard error.
void WriteToDebugger(char const* text)
{
    unsigned char pascal[256];
    CStrToPStr(pascal, text);
    unsigned char const length = pascal[0];
    if (length == 0)
        return;
    std::fwrite(pascal + 1, 1, length, stderr);
    if (pascal[length] != '\n')
        std::fputc('\n', stderr);
    std::fflush(stderr);
}

// There is no debugger call for UTF-16 text: it is dropped.
void WriteToDebugger(Platform::Utf16Unit const*) {}

std::string ResolveIPv4(char const* host)
{
    if (!host || !*host)
        return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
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
    if (gethostname(name, 64) != 0)
        return {};
    return name;
}

bool UdpSender::Open(std::string const& dottedAddress, unsigned short port)
{
    sockaddr_in* const destination = Destination(mDestination);
    destination->sin_family = AF_INET;
    destination->sin_port = htons(port);
    if (inet_pton(AF_INET, dottedAddress.c_str(), &destination->sin_addr) != 1)
        return false;
    int const descriptor = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (descriptor < 0)
        return false;
    mSocket = descriptor;
    return true;
}

bool UdpSender::IsOpen() const
{
    return mSocket >= 0;
}

void UdpSender::Send(char const* bytes, std::size_t length) const
{
    if (!IsOpen())
        return;
    sendto(static_cast<int>(mSocket), bytes, length, 0, reinterpret_cast<sockaddr const*>(mDestination),
           sizeof(sockaddr_in));
}

}  // namespace TQ::DebugOutput
