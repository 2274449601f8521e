// The platform half of SettingsFileAccess.h (SettingsFileAccessUnix.cpp, SettingsFileAccessWin.cpp);
// the size limit and the temporary names are the portable half's.
#pragma once

#include <cstddef>
#include <string>

#include "TQFramework/IniFileManager/SettingsFileAccess.h"

namespace TQ::SettingsFileAccess {

// A name for a new file beside `target` that nobody can guess: the target's name followed by
// random digits.
std::string TemporaryNameBeside(std::string const& target);

namespace Native {

// Opens the file without blocking and reads at most `readLimit` bytes of it when it is a
// regular file.
ReadOutcome ReadRegularFile(std::string const& path, std::size_t readLimit, std::string& bytes, std::string& reason);

// ReplaceWholeFile without the size limit.
bool ReplaceRegularFile(std::string const& path, std::string const& bytes, std::string& reason);

}  // namespace Native
}  // namespace TQ::SettingsFileAccess
