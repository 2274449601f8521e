// The font-file name reader on arbitrary bytes: whatever a file claims, every read stays
// inside it and each pair it gives has both names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "TQFramework/Renderer/FontRenderer/FontFileNames.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    TQ::FontFileMemory file(data, static_cast<unsigned long>(size));
    for (TQ::FontFamilyName const& name : TQ::ReadFontFamilyNames(file)) {
        if (name.family.IsEmpty() || name.subfamily.IsEmpty())
            std::abort();
    }
    return 0;
}
