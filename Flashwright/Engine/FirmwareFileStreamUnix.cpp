/*
 * On Unix, the narrow path goes straight to fopen in binary read mode.
 */
#include "Flashwright/Engine/FirmwareFileStream.h"

std::FILE* FirmwareFileStream::OpenForReading(TQ::StringT<> const& path) { return std::fopen(path.CStr(), "rb"); }
