/*
 * Sends debug text to the debugger or, once a UDP port of 1 or more is set, as datagrams from a
 * single sender made on first use. gDebugTracer holds the streams, the host name and the port.
 * Both OutputDebugMessage overloads read that state on every message, and UTF-16 text is converted
 * to UTF-8 before it is sent.
 */
#include "TQFramework/Defs/Debug/Debug.h"

#include <cstring>

#include "TQFramework/Defs/Debug/DebugOutput.h"
#include "TQFramework/Utilities/Storage/UTFConversion.h"

namespace TQ {

DebugTracer gDebugTracer;

// Output goes to the tracer's own streams until SetOutputs points it elsewhere.
DebugTracer::DebugTracer() : mNarrowOutput(&mNarrowStream), mWideOutput(&mWideStream) {}

// The streams' final flushes still see the host name and port: members are destroyed after this body.
DebugTracer::~DebugTracer() = default;

void DebugTracer::SetOutputs(std::ostream& narrow, WideStream& wide)
{
    mNarrowOutput = &narrow;
    mWideOutput = &wide;
}

void DebugTracer::RedirectToSocket(char const* host, int port)
{
    // A null host leaves the stored host name as it was; the port is always replaced.
    if (host)
        mHostName = host;
    mUDPPort = port;
}

void DebugTracer::SocketTrace(char const* host, int port, char const* text)
{
    // The sender is static to this function: once open, later host and port arguments are ignored.
    static DebugOutput::UdpSender sSender;
    if (!sSender.IsOpen()) {
        // The destination falls back from the given host, to the local host's name, to the
        // loopback address.
        std::string address = host ? DebugOutput::ResolveIPv4(host) : std::string();
        if (address.empty())
            address = DebugOutput::ResolveIPv4(DebugOutput::LocalHostName().c_str());
        if (address.empty())
            address = "127.0.0.1";
        // The port is cut to 16 bits, e.g. 70000 becomes 4464. If opening fails, the message is
        // dropped and the next call tries again.
        if (!sSender.Open(address, static_cast<unsigned short>(port & 0xFFFF)))
            return;
        // The announcement goes out as three separate sends, one for each piece.
        for (std::string const& announcement : {std::string("*** APPLICATION Launched on "), address,
                                                std::string("***\n")})
            sSender.Send(announcement.data(), announcement.size());
    }
    // Null or empty text sends nothing, apart from the announcement on the first call.
    if (text && *text)
        sSender.Send(text, std::strlen(text));
}

namespace {
char const* HostOrNull()
{
    // An empty stored name becomes null, so SocketTrace resolves the local host instead.
    return gDebugTracer.GetHostName().empty() ? nullptr : gDebugTracer.GetHostName().c_str();
}

// Converted without the framework string: the tracer's last flush runs after the string's
// statics may be gone.
std::string ToUtf8(Platform::Utf16Unit const* text)
{
    std::size_t length = 0;
    while (text[length] != 0)
        ++length;
    // Four bytes per UTF-16 unit bounds the output, so three units get a 12-byte buffer that is
    // then cut to the bytes actually written.
    std::string utf8(4 * length, '\0');
    auto const* source = reinterpret_cast<std::uint16_t const*>(text);
    auto* target = reinterpret_cast<std::uint8_t*>(utf8.data());
    auto* const start = target;
    UTF::ConvertUTF16toUTF8(source, source + length, target, start + utf8.size(), UTF::lenientConversion);
    utf8.resize(static_cast<std::size_t>(target - start));
    return utf8;
}
}  // namespace

void OutputDebugMessage(char const* text)
{
    // The port starts at -1, so messages go to the debugger until RedirectToSocket sets a port of
    // 1 or more.
    if (gDebugTracer.GetUDPPort() < 1)
        DebugOutput::WriteToDebugger(text);
    else
        DebugTracer::SocketTrace(HostOrNull(), gDebugTracer.GetUDPPort(), text);
}

void OutputDebugMessage(Platform::Utf16Unit const* text)
{
    if (gDebugTracer.GetUDPPort() < 1)
        DebugOutput::WriteToDebugger(text);
    else
        DebugTracer::SocketTrace(HostOrNull(), gDebugTracer.GetUDPPort(), ToUtf8(text).c_str());
}

}  // namespace TQ
