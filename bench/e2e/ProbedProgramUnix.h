// A program started for a measurement, with the frame probe preloaded (see FrameProbeUnix.cpp)
// on the benchmark's own X display: when its first frame came and how much memory it held by
// then, the CPU time it has used, and its windows exposed anew to time a full repaint.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/ChildProcessUnix.h"

struct Swap {
    long number = 0;
    long long monotonicNs = 0;
    long peakResidentKb = 0;
};

class ProbedProgram {
public:
    // Starts `program` now; `preloads` go before the frame probe in LD_PRELOAD.
    ProbedProgram(std::filesystem::path const& program, std::vector<std::string> const& arguments,
                  ChildProcess::Environment environment, std::vector<std::string> const& preloads,
                  std::filesystem::path const& folder);
    ~ProbedProgram();

    // The monotonic time at which the program was started.
    long long StartNs() const { return mStartNs; }
    // Waits for the swap after the first `count`; false when none came within ten seconds.
    bool WaitForSwap(std::size_t count, Swap& swap) const;
    std::size_t SwapCount() const { return Swaps().size(); }
    // User and system time the process has used so far, in seconds.
    double CpuSeconds() const;
    // Asks the X server to expose every window of the process in full; returns the monotonic
    // time just before.
    long long ExposeWindows() const;
    std::string Errors() const { return mProcess->Errors(); }

private:
    std::vector<Swap> Swaps() const;

    std::filesystem::path mSwapLog;
    long long mStartNs = 0;
    std::unique_ptr<ChildProcess> mProcess;
};

long long MonotonicNs();
