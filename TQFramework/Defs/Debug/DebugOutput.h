// The platform side of the debug tracer: the debugger output and a UDP socket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "TQPlatform.h"

namespace TQ::DebugOutput {

// Hands a message to the platform's debugger output.
void WriteToDebugger(char const* text);
void WriteToDebugger(Platform::Utf16Unit const* text);

// The first IPv4 address of a host name, as dotted-decimal text; empty when it does not resolve.
std::string ResolveIPv4(char const* host);
// This machine's own host name (at most 64 bytes); empty when there is none.
std::string LocalHostName();

// A UDP socket for sending to one IPv4 address and port; Open fails when no socket can be made.
class UdpSender {
public:
    bool Open(std::string const& dottedAddress, unsigned short port);
    bool IsOpen() const;
    void Send(char const* bytes, std::size_t length) const;

private:
    std::intptr_t mSocket = -1;
    unsigned char mDestination[16] = {};
};

}  // namespace TQ::DebugOutput
