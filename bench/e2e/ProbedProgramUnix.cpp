/*
 * Starts a program with the frame probe preloaded and reads back what the probe writes. The
 * constructor gives each run its own swap log in the folder, removes any old one, notes the start
 * time and only then spawns the process. Swaps parses the whole log on every call and WaitForSwap
 * polls it, so each call sees the probe's newest lines. CpuSeconds reads the child's /proc stat,
 * and ExposeWindows opens a connection of its own to the X server.
 */
#include "bench/e2e/ProbedProgramUnix.h"

#include "tests/e2e/ProcessWindowsUnix.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

// The same clock the probe writes, so times from both processes compare directly.
long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

namespace {

// Joins with colons, as LD_PRELOAD takes them: {"a.so", "b.so"} gives "a.so:b.so".
std::string Joined(std::vector<std::string> const& parts)
{
    std::string text;
    for (std::string const& part : parts)
        text += (text.empty() ? "" : ":") + part;
    return text;
}

// Exposes `window` and every window inside it that shows anything.
void ExposeTree(Display* display, Window window)
{
    XWindowAttributes attributes{};
    // Width and height 0 clear to the window's full extent, and True makes the server send Expose.
    // InputOnly windows cannot be cleared and are skipped.
    if (XGetWindowAttributes(display, window, &attributes) && attributes.c_class == InputOutput)
        XClearArea(display, window, 0, 0, 0, 0, True);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i)
        ExposeTree(display, children[i]);
    if (children)
        XFree(children);
}

int NextRunNumber()
{
    // Numbers runs 1, 2, ... within this process, so programs sharing a folder write separate
    // logs.
    static int runs = 0;
    return ++runs;
}

}  // namespace

ProbedProgram::ProbedProgram(std::filesystem::path const& program, std::vector<std::string> const& arguments,
                             ChildProcess::Environment environment, std::vector<std::string> const& preloads,
                             std::filesystem::path const& folder)
    : mSwapLog(folder / ("swaps-" + std::to_string(NextRunNumber())))
{
    std::vector<std::string> libraries(preloads);
    libraries.push_back(E2E_FRAME_PROBE);
    environment.emplace_back("LD_PRELOAD", Joined(libraries));
    environment.emplace_back("E2E_FRAME_PROBE", mSwapLog.string());
    // Stops Swaps from reading lines left by an earlier process that had the same run number
    // before the probe opens the file afresh.
    std::filesystem::remove(mSwapLog);
    // Taken before spawning, so the first-frame time includes process creation.
    mStartNs = MonotonicNs();
    mProcess = std::make_unique<ChildProcess>(program, arguments, environment, folder);
}

ProbedProgram::~ProbedProgram() = default;

std::vector<Swap> ProbedProgram::Swaps() const
{
    std::vector<Swap> swaps;
    std::istringstream lines(ReadTextFile(mSwapLog));
    Swap swap;
    // Reads number, time and memory triples until one fails; "1 500 2048" gives swap 1 at 500 ns
    // with 2048 kB.
    while (lines >> swap.number >> swap.monotonicNs >> swap.peakResidentKb)
        swaps.push_back(swap);
    return swaps;
}

bool ProbedProgram::WaitForSwap(std::size_t count, Swap& swap) const
{
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        std::vector<Swap> const swaps = Swaps();
        // Index `count` is the swap after the first `count`; a count of 0 waits for the very first
        // one.
        if (swaps.size() > count) {
            swap = swaps[count];
            return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

double ProbedProgram::CpuSeconds() const
{
    std::string const stat = ReadTextFile("/proc/" + std::to_string(mProcess->Pid()) + "/stat");
    // The fields after the command name, which ends at the last ')': state is field 3, utime 14.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    // stime is field 15; both fields are in clock ticks, so 250 ticks at 100 per second make 2.5
    // s.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14)
            user = std::stoull(field);
        if (number == 15)
            system = std::stoull(field);
    }
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

long long ProbedProgram::ExposeWindows() const
{
    Display* const display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    // A window may go between the listing and the exposure; that is no failure of the run.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    long long const start = MonotonicNs();
    for (Window const window : e2e::TopLevelWindowsOf(display, mProcess->Pid()))
        ExposeTree(display, window);
    // Waits until the server has handled every clear, so the exposures exist before the connection
    // closes.
    XSync(display, False);
    XCloseDisplay(display);
    return start;
}
