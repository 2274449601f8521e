// The string-table reader with its locale passes on arbitrary bytes, read as a file the way the
// application reads its tables. A language without texts of its own makes every pass run.
#include <cstddef>
#include <cstdint>

#include "TQFramework/ControlBase/ControlFactory.h"
#include "tools/fuzz/MemoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static MemoryFile file("string-tables");
    if (!file.Write(data, size))
        return 0;
    TQ::RCPtr<TQ::LControlFactory> const factory = TQ::LControlFactory::Create("Cindrel");
    factory->LoadStringTables(file.Path().c_str(), file.Path().c_str(), 1031);
    TQ::RCPtr<TQ::LStringTable> const table = factory->GetAppStringTable();
    if (!!table) {
        TQ::LStringTable::StringPairs strings;
        table->GetStrings(strings);
    }
    return 0;
}
