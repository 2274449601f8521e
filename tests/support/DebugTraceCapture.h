// Collects what is written to the debug tracer's 8-bit stream while it lives, instead of
// letting it reach the debugger output.
#pragma once

#include <sstream>
#include <string>

#include "TQFramework/Defs/Debug/Debug.h"

class DebugTraceCapture {
public:
    DebugTraceCapture() : mNarrow(TQ::gDebugTracer.Narrow()), mWide(TQ::gDebugTracer.Wide())
    {
        TQ::gDebugTracer.SetOutputs(mText, mWide);
    }
    ~DebugTraceCapture() { TQ::gDebugTracer.SetOutputs(mNarrow, mWide); }
    DebugTraceCapture(DebugTraceCapture const&) = delete;
    DebugTraceCapture& operator=(DebugTraceCapture const&) = delete;

    std::string Text() const { return mText.str(); }

private:
    std::ostream& mNarrow;
    TQ::DebugTracer::WideStream& mWide;
    std::ostringstream mText;
};
