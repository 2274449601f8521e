// Whole-file reads and crash-safe whole-file writes of the settings files. Paths are UTF-8.
#pragma once

#include <cstddef>
#include <string>

namespace TQ::SettingsFileAccess {

// Settings are a few keys; a larger file is not read, so none is written either: a file that
// could not be read again would lose every setting in it.
inline constexpr std::size_t kMaxFileBytes = 16u * 1024 * 1024;

enum class ReadOutcome {
    Read,     // `bytes` holds the file
    Missing,  // nothing exists at the path
    Failed,   // something exists but could not be read; `reason` says why
};

// Reads the file without waiting for it: something other than a regular file at the path (a
// FIFO, a device, a folder) is refused at once, as is a file larger than kMaxFileBytes.
ReadOutcome ReadWholeFile(std::string const& path, std::string& bytes, std::string& reason);

// Writes `bytes` to a new temporary file beside `path`, flushes it to the disk and puts it in
// the place of `path`, so that a crash leaves the old file or the new one, never half of one.
// The temporary file is created exclusively under a name nobody can guess, readable by its
// owner alone until it takes the permissions of the file it replaces (Linux; on Windows it is
// opened without sharing while it is written). Where `path` is a symbolic link (Linux), the file
// it finally names is replaced and the link stays. More than
// kMaxFileBytes, or something other than a regular file at the path, is refused. False with the
// reason when any step failed; the temporary file is then removed and `path` is unchanged, but
// for one case on Windows: when the old file was taken from its name and the new one could not
// take its place, the temporary file, the only copy left, stays and the reason names it.
bool ReplaceWholeFile(std::string const& path, std::string const& bytes, std::string& reason);

}  // namespace TQ::SettingsFileAccess
