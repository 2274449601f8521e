// Where the bytes of a skin or string-table document come from: a file, or, for a path that
// begins with "::", a resource of type "TQXML" embedded in the Windows program. The Linux build
// has no embedded resources and refuses such paths.
#pragma once

#include <cstddef>
#include <vector>

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ::XMLDocumentSource {

// The bytes of one document; a resource's bytes stay in the program module and are not copied.
struct Bytes {
    char const* data = nullptr;
    std::size_t size = 0;
};

// Whether the path names an embedded resource: its first two characters are "::".
bool IsResourcePath(StringT<> const& path);

// The bytes of the resource a "::" path names; size 0 when it is missing or empty.
// Linux: throws the runtime error "Bad Resource Path".
Bytes FindEmbeddedDocument(StringT<> const& path);

// The whole file at the path, read through TQ::File; its errors and std::bad_alloc pass through.
std::vector<char> ReadWholeFile(StringT<> const& path);

// The result when no memory could be had for a file's bytes.
extern TQResult const kNoMemoryForFile;

}  // namespace TQ::XMLDocumentSource
