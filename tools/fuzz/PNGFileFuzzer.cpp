// The PNG reader on arbitrary bytes: every input ends in pixels of the announced size or in
// the reader's runtime error; never a crash, a leak or a huge allocation.
//
// The reader takes a path, so each input is written to an in-memory file reached through
// /proc/self/fd.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "TQFramework/Utilities/Graphics/PNGFile.h"

namespace {
int InputFile()
{
    static int const descriptor = memfd_create("png-fuzz-input", 0);
    if (descriptor < 0)
        std::abort();
    return descriptor;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    int const file = InputFile();
    if (ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    static TQ::StringT<> const path(("/proc/self/fd/" + std::to_string(file)).c_str());
    TQ::RCPtr<TQ::LBitmapData> pixels;
    try {
        TQ::PNGFile::Read(path, pixels);
    } catch (std::runtime_error const&) {
        return 0;
    }
    unsigned long const width = pixels->GetWidth();
    unsigned long const height = pixels->GetHeight();
    if (width == 0 || height == 0 || width > TQ::PNGFile::kMaxSide || height > TQ::PNGFile::kMaxSide ||
        pixels->GetStride() != width * 4 || !pixels->GetPixelBytes(width - 1, height - 1))
        std::abort();
    return 0;
}
