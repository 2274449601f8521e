/*
 * Tests a path for the embedded-resource prefix and reads a whole file into memory through
 * TQ::File.
 */
#include "TQFramework/ControlBase/XMLDocumentSource.h"

#include "TQFramework/Utilities/Storage/TQFile.h"

namespace TQ::XMLDocumentSource {

bool IsResourcePath(StringT<> const& path)
{
    return path.GetCharAt(0) == ':' && path.GetCharAt(1) == ':';
}

std::vector<char> ReadWholeFile(StringT<> const& path)
{
    File file(path, StringT<>(), File::MODE_READ);
    // The buffer is sized from the file length; an empty file skips Read and returns an empty
    // vector.
    std::vector<char> bytes(file.GetLength());
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<unsigned long>(bytes.size()), 0);
    file.Close();
    return bytes;
}

}  // namespace TQ::XMLDocumentSource
