/*
 * On Windows, the wide-character path opens through _wfopen in binary read mode.
 */
#include "Flashwright/Engine/FirmwareFileStream.h"

std::FILE* FirmwareFileStream::OpenForReading(TQ::StringT<> const& path) { return _wfopen(path.CStr(), L"rb"); }
