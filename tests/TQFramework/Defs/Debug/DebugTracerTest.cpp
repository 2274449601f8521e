#include "TQFramework/Defs/Debug/Debug.h"

#include <gtest/gtest.h>

#include <string>

#include "UdpReceiver.h"

namespace TQ {
namespace {

// Every test leaves the tracer sending to the debugger again.
class DebugTracerTest : public ::testing::Test {
protected:
    void TearDown() override { gDebugTracer.RedirectToSocket("", -1); }
};

// Standard error stands in for the debugger in the Linux build; Windows has OutputDebugString.
bool DebuggerIsStandardError()
{
    return !Platform::kThrowSitesNameFunction;
}

std::string DebuggerTextOf(std::string const& message)
{
    ::testing::internal::CaptureStderr();
    gDebugTracer.Narrow() << message << std::flush;
    return ::testing::internal::GetCapturedStderr();
}

TEST_F(DebugTracerTest, DebuggerMessagesAreCutTo255Characters)
{
    if (!DebuggerIsStandardError())
        GTEST_SKIP() << "this build writes to OutputDebugString";
    EXPECT_EQ(DebuggerTextOf(std::string(300, 'x')), std::string(255, 'x') + "\n");
    EXPECT_EQ(DebuggerTextOf(std::string(255, 'y')), std::string(255, 'y') + "\n");
}

// One message is one line on standard error: a message that ends its own line gets no second
// line end, and an empty one (the final flush at exit) writes nothing.
TEST_F(DebugTracerTest, DebuggerMessagesAreOneLineEach)
{
    if (!DebuggerIsStandardError())
        GTEST_SKIP() << "this build writes to OutputDebugString";
    struct Case {
        std::string message;
        std::string written;
    } const cases[] = {
        {"", ""},
        {"abc", "abc\n"},
        {"abc\n", "abc\n"},
        {"\n", "\n"},
        {std::string(254, 'z') + "\n", std::string(254, 'z') + "\n"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(DebuggerTextOf(c.message), c.written) << '"' << c.message << '"';
    ::testing::internal::CaptureStderr();
    gDebugTracer.Narrow() << "traced" << std::endl;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "traced\n");
}

TEST_F(DebugTracerTest, PortsBelowOneKeepTheDebuggerOutput)
{
    if (!DebuggerIsStandardError())
        GTEST_SKIP() << "this build writes to OutputDebugString";
    for (int port : {0, -1}) {
        gDebugTracer.RedirectToSocket("127.0.0.1", port);
        EXPECT_EQ(DebuggerTextOf("abc"), "abc\n");
    }
}

TEST_F(DebugTracerTest, RedirectToSocketKeepsTheHostWhenNull)
{
    gDebugTracer.RedirectToSocket("tracehost", 0);
    gDebugTracer.RedirectToSocket(nullptr, 7);
    EXPECT_EQ(gDebugTracer.GetHostName(), "tracehost");
    EXPECT_EQ(gDebugTracer.GetUDPPort(), 7);
}

// One process has one trace socket whose destination is fixed by its first datagram, so the
// socket's whole life is one scenario.
TEST_F(DebugTracerTest, UdpRedirectionAnnouncesTheProcessAndKeepsItsDestination)
{
    TQTest::UdpReceiver receiver;
    ASSERT_TRUE(receiver.IsBound());

    // Only the low 16 bits of the port count.
    gDebugTracer.RedirectToSocket("127.0.0.1", receiver.Port() + 0x10000);
    gDebugTracer.Narrow() << std::flush;  // an empty message announces but sends nothing of its own
    EXPECT_EQ(receiver.Receive(), "*** APPLICATION Launched on ");
    EXPECT_EQ(receiver.Receive(), "127.0.0.1");
    EXPECT_EQ(receiver.Receive(), "***\n");
    EXPECT_EQ(receiver.Receive(200), std::nullopt);

    gDebugTracer.Narrow() << "abc" << std::flush;
    EXPECT_EQ(receiver.Receive(), "abc");

    // One write is sent in messages of at most 1023 characters.
    gDebugTracer.Narrow() << std::string(2500, 'z') << std::flush;
    EXPECT_EQ(receiver.Receive(), std::string(1023, 'z'));
    EXPECT_EQ(receiver.Receive(), std::string(1023, 'z'));
    EXPECT_EQ(receiver.Receive(), std::string(454, 'z'));

    // UTF-16 text travels as UTF-8.
    Platform::Utf16Unit const wide[] = {'o', 'k', 0xE9};
    gDebugTracer.Wide().write(wide, 3);
    gDebugTracer.Wide().flush();
    EXPECT_EQ(receiver.Receive(), "ok\xC3\xA9");

    // A later redirection does not move the destination chosen by the first datagram.
    TQTest::UdpReceiver other("127.0.0.2");
    gDebugTracer.RedirectToSocket("127.0.0.2", other.Port());
    gDebugTracer.Narrow() << "def" << std::flush;
    EXPECT_EQ(receiver.Receive(), "def");
    EXPECT_EQ(other.Receive(200), std::nullopt);
}

}  // namespace
}  // namespace TQ
