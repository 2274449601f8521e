// Preloaded under a program that draws with GLX: every glXSwapBuffers is noted in the file
// named by $E2E_FRAME_PROBE, one line per swap as it returns:
//   "<swap number> <CLOCK_MONOTONIC nanoseconds> <VmHWM kB>"
// so that a benchmark in another process can see the first frame, the peak resident memory by
// then and the end of each later repaint on the same clock.
#include <dlfcn.h>
#include <GL/glx.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long PeakResidentKilobytes()
{
    std::FILE* const status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kilobytes = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kilobytes = std::strtol(line + 6, nullptr, 10);
    std::fclose(status);
    return kilobytes;
}

long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

std::FILE* Log()
{
    static std::FILE* const log = [] {
        char const* const path = std::getenv("E2E_FRAME_PROBE");
        return path ? std::fopen(path, "w") : nullptr;
    }();
    return log;
}

}  // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    using Swap = void (*)(Display*, GLXDrawable);
    static Swap const next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    static long swaps = 0;
    next(display, drawable);
    if (std::FILE* const log = Log()) {
        std::fprintf(log, "%ld %lld %ld\n", ++swaps, MonotonicNanoseconds(), PeakResidentKilobytes());
        std::fflush(log);
    }
}
