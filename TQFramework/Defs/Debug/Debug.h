// The process-wide debug tracer: two streams (8-bit and UTF-16 text) whose flushed messages go
// to the debugger output, or as UDP datagrams once a port has been set ("-DEBUG_CONSOLE:<port>[:<host>]").
#pragma once

#include <ostream>
#include <string>

#include "TQFramework/Defs/Debug/DebugOutStream.h"
#include "TQPlatform.h"

namespace TQ {

class DebugTracer {
public:
    using WideStream = std::basic_ostream<Platform::Utf16Unit>;

    DebugTracer();
    ~DebugTracer();
    DebugTracer(DebugTracer const&) = delete;
    DebugTracer& operator=(DebugTracer const&) = delete;

    std::ostream& Narrow() { return *mNarrowOutput; }
    WideStream& Wide() { return *mWideOutput; }
    // Points both outputs at other streams (the Windows debug console uses the standard error streams).
    void SetOutputs(std::ostream& narrow, WideStream& wide);
    // Windows build: opens a console window of 500 lines and sends the trace to its error
    // stream from then on, unbuffered. A console call that fails leaves its stream as it was.
    void RedirectToConsole();

    // A null host keeps the previous host name. A port of 1 or more sends later messages over UDP.
    void RedirectToSocket(char const* host, int port);
    int GetUDPPort() const { return mUDPPort; }
    std::string const& GetHostName() const { return mHostName; }

    // Sends text as one datagram. The first call makes the socket, chooses the destination from
    // host and port (kept for the life of the process) and announces the process.
    static void SocketTrace(char const* host, int port, char const* text);

private:
    basic_dostream<char> mNarrowStream;
    basic_dostream<Platform::Utf16Unit> mWideStream;
    std::ostream* mNarrowOutput;
    WideStream* mWideOutput;
    std::string mHostName;
    int mUDPPort = -1;
};

extern DebugTracer gDebugTracer;

}  // namespace TQ
