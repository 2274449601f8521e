// Output streams whose text goes to the debug output as one message per flush.
#pragma once

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>

#include "TQPlatform.h"

namespace TQ {

// Sends one finished message to the debugger or, when the tracer has a UDP port, to the socket.
void OutputDebugMessage(char const* text);
void OutputDebugMessage(Platform::Utf16Unit const* text);

// Collects text and sends it as one message on each sync. A multi-character write is cut into
// messages of at most kMaxMessage characters; characters put one at a time are not limited.
template <class C, class Traits = std::char_traits<C>>
class basic_debugbuf : public std::basic_stringbuf<C, Traits> {
    using Base = std::basic_stringbuf<C, Traits>;

public:
    static constexpr std::streamsize kMaxMessage = 1023;

    basic_debugbuf() : Base(std::basic_string<C, Traits>(), std::ios_base::in | std::ios_base::out) {}
    ~basic_debugbuf() override
    {
        if (this->pbase())
            sync();
    }

    void output_debug_string(C const* text) { OutputDebugMessage(text); }

protected:
    std::streamsize xsputn(C const* s, std::streamsize n) override
    {
        std::streamsize appended = 0;
        while (appended < n) {
            std::streamsize const held = this->pptr() - this->pbase();
            if (held >= kMaxMessage)
                sync();
            std::streamsize const chunk = std::max<std::streamsize>(0, std::min(kMaxMessage - held, n - appended));
            appended += Base::xsputn(s + appended, chunk);
        }
        return appended;
    }

    int sync() override
    {
        std::basic_string<C, Traits> message = this->str().substr(0, this->pptr() - this->pbase());
        output_debug_string(message.c_str());
        this->str(std::basic_string<C, Traits>());
        return 0;
    }
};

// An output stream over its own debug buffer, which it owns.
template <class C, class Traits = std::char_traits<C>>
class basic_dostream : public std::basic_ostream<C, Traits> {
public:
    basic_dostream() : std::basic_ostream<C, Traits>(new basic_debugbuf<C, Traits>) {}
    ~basic_dostream() override { delete this->rdbuf(); }
};

}  // namespace TQ
