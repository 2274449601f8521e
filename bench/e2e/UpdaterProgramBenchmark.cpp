// The updater program as a whole, on a display of the benchmark's own, against the floor
// program (a bare GTK 3 window with a GLX context that clears and swaps), both measured the
// same way through the preloaded frame probe. The updater shows its ready screen: a simulated
// device (preloaded too) with an older version than the firmware file given.
//   StartUp: program start to the first glXSwapBuffers, and the peak resident memory (VmHWM)
//            by then. Goals: at most the floor + 100 ms and the floor + 20 MB.
//   Idle:    CPU used over 10 s once the window shows (the updater's 30 Hz tick running), in
//            percent of one core. Goal: at most 1 %.
//   Repaint: from exposing the whole window to the end of the swap that redraws it, median;
//            the floor's clear and swap of the same surface is the baseline. Goal: at most 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "bench/e2e/ProbedProgramUnix.h"
#include "tests/e2e/PreloadedDevice.h"
#include "tests/support/PrivateDisplayUnix.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

// The updater's main window's client size, which the floor's surface takes too.
constexpr char kScreenWidth[] = "432";
constexpr char kScreenHeight[] = "295";
constexpr std::uint16_t kDeviceVersion = 0x0100;
constexpr std::uint16_t kFileVersion = 0x0200;

struct Subject {
    std::filesystem::path program;
    std::vector<std::string> arguments;
    ChildProcess::Environment environment;
    std::vector<std::string> preloads;
};

class Subjects {
public:
    Subjects()
    {
        if (!PrivateDisplay::Start())
            std::abort();
        std::filesystem::path const firmware = mFolder.Path() / "Firmware.bin";
        auto const bytes = sim::MakeFirmwareFile(std::vector<std::uint8_t>(2048, 0x5A), e2e::kModelName, e2e::kVendorId,
                                                 e2e::kProductId, kFileVersion);
        std::ofstream(firmware, std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()), bytes.size());
        std::string const home = mFolder.Path().string();
        // Closed to others, as the home folder of the one-instance lock must be.
        std::filesystem::permissions(mFolder.Path(), std::filesystem::perms::owner_all);
        floor = {E2E_FLOOR_PROGRAM, {kScreenWidth, kScreenHeight}, {}, {}};
        updater = {E2E_UPDATER_PROGRAM,
                   {"-ABSOLUTE_FIRMWARE_FILE_PATH=" + firmware.string()},
                   {{"HOME", home}, {"XDG_CONFIG_HOME", home}, {"XDG_DATA_HOME", home},
                    {e2e::kUserHomeVariable, home},
                    {"GSETTINGS_BACKEND", "memory"}, {e2e::kDeviceVariable, e2e::DescribeDevice(kDeviceVersion)}},
                   {E2E_PRELOADED_DEVICE}};
    }

    std::unique_ptr<ProbedProgram> Start(Subject const& subject) const
    {
        return std::make_unique<ProbedProgram>(subject.program, subject.arguments, subject.environment, subject.preloads,
                                               mFolder.Path());
    }

    Subject floor;
    Subject updater;

private:
    TempFolder mFolder;
};

Subjects const& TheSubjects()
{
    static Subjects const subjects;
    return subjects;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Reports `name` for the floor and the updater, their difference and the goal for it.
void Report(benchmark::State& state, std::string const& name, double floor, double updater, double goal)
{
    state.counters["floor_" + name] = floor;
    state.counters["updater_" + name] = updater;
    state.counters["difference_" + name] = updater - floor;
    state.counters["goal_" + name] = goal;
}

struct FirstFrame {
    double ms = 0;
    double peakMb = 0;
};

FirstFrame MeasureFirstFrame(Subject const& subject, benchmark::State& state)
{
    auto const program = TheSubjects().Start(subject);
    Swap swap;
    if (!program->WaitForSwap(0, swap)) {
        state.SkipWithError(("no frame from " + subject.program.filename().string() + ": " + program->Errors()).c_str());
        return {};
    }
    return {double(swap.monotonicNs - program->StartNs()) / 1e6, double(swap.peakResidentKb) / 1024.0};
}

void StartUp(benchmark::State& state)
{
    std::vector<double> floorMs, updaterMs, floorMb, updaterMb;
    for (auto _ : state) {
        FirstFrame const floor = MeasureFirstFrame(TheSubjects().floor, state);
        FirstFrame const updater = MeasureFirstFrame(TheSubjects().updater, state);
        floorMs.push_back(floor.ms), floorMb.push_back(floor.peakMb);
        updaterMs.push_back(updater.ms), updaterMb.push_back(updater.peakMb);
        state.SetIterationTime((floor.ms + updater.ms) / 1e3);
    }
    Report(state, "first_frame_ms", Median(floorMs), Median(updaterMs), 100);
    Report(state, "peak_MB", Median(floorMb), Median(updaterMb), 20);
}
BENCHMARK(StartUp)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Percent of one core used over `span` once the first frame has been shown and a second has
// passed.
void Idle(benchmark::State& state)
{
    constexpr auto kSpan = 10s;
    for (auto _ : state) {
        auto const floor = TheSubjects().Start(TheSubjects().floor);
        auto const updater = TheSubjects().Start(TheSubjects().updater);
        Swap swap;
        if (!floor->WaitForSwap(0, swap) || !updater->WaitForSwap(0, swap)) {
            state.SkipWithError("no first frame");
            return;
        }
        std::this_thread::sleep_for(1s);
        double const floorStart = floor->CpuSeconds(), updaterStart = updater->CpuSeconds();
        std::this_thread::sleep_for(kSpan);
        double const seconds = std::chrono::duration<double>(kSpan).count();
        Report(state, "cpu_percent", 100 * (floor->CpuSeconds() - floorStart) / seconds,
               100 * (updater->CpuSeconds() - updaterStart) / seconds, 1);
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(Idle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Milliseconds from exposing the program's windows to the end of the swap that follows, for
// `count` exposures a moment apart.
std::vector<double> RepaintTimes(ProbedProgram const& program, int count)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_for(50ms);
        std::size_t const swaps = program.SwapCount();
        long long const exposed = program.ExposeWindows();
        Swap swap;
        if (!program.WaitForSwap(swaps, swap))
            break;
        times.push_back(double(swap.monotonicNs - exposed) / 1e6);
    }
    return times;
}

// Each program alone on the screen, as a window above the other would get no exposure.
std::vector<double> RepaintTimesOf(Subject const& subject, benchmark::State& state)
{
    constexpr int kExposures = 30;
    auto const program = TheSubjects().Start(subject);
    Swap swap;
    if (!program->WaitForSwap(0, swap)) {
        state.SkipWithError(("no frame from " + subject.program.filename().string()).c_str());
        return {};
    }
    std::this_thread::sleep_for(1s);  // the ready screen settled
    return RepaintTimes(*program, kExposures);
}

void Repaint(benchmark::State& state)
{
    std::vector<double> floorMs, updaterMs;
    for (auto _ : state) {
        floorMs = RepaintTimesOf(TheSubjects().floor, state);
        updaterMs = RepaintTimesOf(TheSubjects().updater, state);
        state.SetIterationTime(Median(updaterMs) / 1e3);
    }
    Report(state, "repaint_ms", Median(floorMs), Median(updaterMs), 2);
}
BENCHMARK(Repaint)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
