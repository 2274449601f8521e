// The simulated device of the Windows end-to-end runs, as a program of its own beside the
// updater: it serves the device described in $E2E_DEVICE on a named pipe, prints the pipe's
// path (the line the run hands to the updater as $E2E_DEVICE_PIPE), writes every report it
// receives to $E2E_TRANSCRIPT as it comes, and ends, adding the device's state, when its
// standard input ends.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/e2e/ServedDeviceWin.h"

namespace {

std::string Environment(char const* name)
{
    char const* const value = std::getenv(name);
    return value ? value : "";
}

std::string Narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }

// Appends the reports received since the last call.
void Transcribe(sim::PipeDeviceServer const& server, std::size_t& written, std::FILE* transcript)
{
    auto const messages = server.Messages();
    for (; written < messages.size(); ++written)
        std::fputs(e2e::ReportLine(messages[written]).c_str(), transcript);
    std::fflush(transcript);
}

}  // namespace

int main()
{
    std::string reason;
    auto const served = e2e::ServeDevice(Environment(e2e::kDeviceVariable), reason);
    if (!served) {
        std::fprintf(stderr, "pipe device: %s\n", reason.empty() ? "no device described" : reason.c_str());
        return 2;
    }
    std::FILE* const transcript = std::fopen(Environment(e2e::kTranscriptVariable).c_str(), "wb");
    if (!transcript) {
        std::fprintf(stderr, "pipe device: cannot write the transcript\n");
        return 2;
    }
    sim::PipeDeviceServer const& server = served->server;
    sim::SimulatedDevice const& device = *served->device;
    std::printf("%s\n", Narrow(server.Path()).c_str());
    std::fflush(stdout);

    std::atomic<bool> inputEnded{false};
    std::thread reader([&] {
        char line[64];
        while (std::fgets(line, sizeof line, stdin)) {
        }
        inputEnded = true;
    });
    std::size_t written = 0;
    while (!inputEnded) {
        Transcribe(server, written, transcript);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    reader.join();
    Transcribe(server, written, transcript);
    std::fputs(e2e::DeviceSummaryLine(device.BlocksReceived(), device.ImageVerified(), device.Executed(),
                                      device.ReceivedImage())
                   .c_str(),
               transcript);
    std::fclose(transcript);
    return 0;
}
