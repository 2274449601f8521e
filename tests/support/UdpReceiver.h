// A UDP socket bound on a loopback address, for tests that receive datagrams.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace TQTest {

class UdpReceiver {
public:
    // Binds an ephemeral port on the address.
    explicit UdpReceiver(char const* address = "127.0.0.1");
    ~UdpReceiver();
    UdpReceiver(UdpReceiver const&) = delete;
    UdpReceiver& operator=(UdpReceiver const&) = delete;

    bool IsBound() const { return mPort != 0; }
    unsigned short Port() const { return mPort; }
    // The next datagram, or nothing when none arrives within the wait.
    std::optional<std::string> Receive(int waitMilliseconds = 2000);

private:
    std::intptr_t mSocket = -1;
    unsigned short mPort = 0;
};

}  // namespace TQTest
