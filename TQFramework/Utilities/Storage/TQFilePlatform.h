// What the file class asks of the platform: descriptors, positions and the file system.
// Failures of these return -1 or false; the file class turns them into exceptions.
#pragma once

#include <cstdint>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ::FilePlatform {

enum class PathKind { None, File, Folder };

// A descriptor opened as the File modes ask, or -1.
int OpenDescriptor(StringT<> const& path, std::uint32_t mode);
void CloseDescriptor(int descriptor);
void RemoveFile(StringT<> const& path);

// The new position, or -1.
long long SeekDescriptor(int descriptor, long long offset, int origin);
// The number of bytes read (0 at the end) or written, or -1; one OS call.
long ReadDescriptor(int descriptor, void* buffer, unsigned long count);
long WriteDescriptor(int descriptor, void const* data, unsigned long count);
// The length in bytes, or -1.
long long DescriptorLength(int descriptor);

PathKind KindOf(StringT<> const& path);
// Creates one folder; an existing one or a failure are not reported.
void CreateOneFolder(StringT<> const& path);

// The words of the exceptions for a failed length or position, which name the OS call.
extern char const* const kLengthFailure;
extern char const* const kPositionFailure;
// Whether a read that meets the end of the file before its count is a failure.
extern bool const kShortReadFails;
// Whether Seek returns the new position (else 0).
extern bool const kSeekGivesPosition;

}  // namespace TQ::FilePlatform
