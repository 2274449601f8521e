// The settings files' property-list reader on arbitrary bytes. What it reads must write out
// as text that reads back to the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TQFramework/IniFileManager/PropertyListReader.h"
#include "TQFramework/IniFileManager/PropertyListWriter.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    TQ::PropertyListValue root;
    std::string reason;
    if (!TQ::ReadPropertyList(std::string_view(reinterpret_cast<char const*>(data), size), root, reason))
        return 0;
    std::string const written = TQ::WritePropertyList(root);
    TQ::PropertyListValue reread;
    if (!TQ::ReadPropertyList(written, reread, reason) || TQ::WritePropertyList(reread) != written)
        std::abort();
    return 0;
}
