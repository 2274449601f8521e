// The platform half of SettingsFileAccess.h (SettingsFileAccessUnix.cpp, SettingsFileAccessWin.cpp);
// the size limit and the temporary names are the portable half's.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "TQFramework/IniFileManager/SettingsFileAccess.h"

namespace TQ::SettingsFileAccess {

// A name for a new file beside `target` that nobody can guess: the target's name followed by
// random digits.
std::string TemporaryNameBeside(std::string const& target);

// Reads through `readSome` (the bytes it read into the buffer of that size, 0 at the end of the
// file, below 0 when it failed) to the end of the file or to `readLimit` bytes; false when a
// read failed.
using ReadSome = std::function<long(char* buffer, std::size_t size)>;
bool ReadUpTo(std::size_t readLimit, std::string& bytes, ReadSome const& readSome);

namespace Native {

// Opens the file without blocking and reads at most `readLimit` bytes of it when it is a
// regular file.
ReadOutcome ReadRegularFile(std::string const& path, std::size_t readLimit, std::string& bytes, std::string& reason);

// ReplaceWholeFile without the size limit.
bool ReplaceRegularFile(std::string const& path, std::string const& bytes, std::string& reason);

}  // namespace Native
}  // namespace TQ::SettingsFileAccess
