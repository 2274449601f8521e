// Whole-file reads and crash-safe whole-file writes of the settings files. Paths are UTF-8.
#pragma once

#include <string>

namespace TQ::SettingsFileAccess {

enum class ReadOutcome {
    Read,     // `bytes` holds the file
    Missing,  // nothing exists at the path
    Failed,   // something exists but could not be read; `reason` says why
};

ReadOutcome ReadWholeFile(std::string const& path, std::string& bytes, std::string& reason);

// Writes `bytes` to a temporary file beside `path`, flushes it to the disk and renames it over
// `path`, so that a crash leaves the old file or the new one, never half of one. False with the
// reason when any step failed; the temporary file is then removed and `path` is unchanged.
bool ReplaceWholeFile(std::string const& path, std::string const& bytes, std::string& reason);

}  // namespace TQ::SettingsFileAccess
