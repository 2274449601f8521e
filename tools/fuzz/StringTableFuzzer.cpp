// The string-table reader with its locale passes on arbitrary bytes, read as a file the way the
// application reads its tables. A language without texts of its own makes every pass run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "TQFramework/ControlBase/ControlFactory.h"

namespace {
// A file in memory, so that the runs do not wait for a disk.
int const kFile = memfd_create("string-tables", 0);
std::string const kPath = "/proc/self/fd/" + std::to_string(kFile);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (ftruncate(kFile, 0) != 0 || pwrite(kFile, data, size, 0) != static_cast<ssize_t>(size))
        return 0;
    TQ::RCPtr<TQ::LControlFactory> const factory = TQ::LControlFactory::Create("Cindrel");
    factory->LoadStringTables(kPath.c_str(), kPath.c_str(), 1031);
    TQ::RCPtr<TQ::LStringTable> const table = factory->GetAppStringTable();
    if (!!table) {
        TQ::LStringTable::StringPairs strings;
        table->GetStrings(strings);
    }
    return 0;
}
