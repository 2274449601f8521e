// The skin reader on arbitrary bytes, read as a file the way the application reads its skins,
// twice into one factory (a second load adds to the first), then the descriptors looked up.
#include <cstddef>
#include <cstdint>

#include "TQFramework/ControlBase/ControlFactory.h"
#include "tools/fuzz/MemoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static MemoryFile file("skins");
    if (!file.Write(data, size))
        return 0;
    TQ::RCPtr<TQ::LControlFactory> const factory = TQ::LControlFactory::Create("Cindrel");
    factory->LoadSkins(file.Path().c_str());
    factory->LoadSkins(file.Path().c_str());
    for (unsigned long skin = 0; skin <= factory->GetApplicationSkinCount(); ++skin) {
        factory->SetActiveApplicationSkin(skin);
        factory->GetControlDescriptor("mainControl");
        TQ::StringT<> name;
        float fontSize = 0;
        int style = 0;
        factory->GetApplicationFontOverrides(name, fontSize, style);
    }
    return 0;
}
