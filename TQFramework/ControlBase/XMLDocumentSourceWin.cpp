// Windows: a "::" path names a resource of type "TQXML" in the program's own module.
#include "TQFramework/ControlBase/XMLDocumentSource.h"

#include <windows.h>

namespace TQ::XMLDocumentSource {

TQResult const kNoMemoryForFile = Result::OutOfMemory;

namespace {
// The rest of the path upper-cased, with '.' and ' ' made '_', so "::app skins" names APP_SKINS.
StringT<> ResourceName(StringT<> const& path)
{
    StringT<> name = path.GetSubString(2).ToUpper();
    name.Replace(StringT<>(L". "), L'_');
    return name;
}
}  // namespace

Bytes FindEmbeddedDocument(StringT<> const& path)
{
    HMODULE const module = GetModuleHandleW(nullptr);
    HRSRC const resource = FindResourceW(module, ResourceName(path).CStr(), L"TQXML");
    if (!resource)
        return {};
    DWORD const size = SizeofResource(module, resource);
    HGLOBAL const loaded = size ? LoadResource(module, resource) : nullptr;
    void const* const data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return {};
    return {static_cast<char const*>(data), size};
}

}  // namespace TQ::XMLDocumentSource
