// The new content of a settings file while it is written: a file beside the file it is to
// replace, created exclusively (an existing file or link at its name fails the creation) under
// a name nobody can guess, and readable by its owner alone until it is put in place with its
// final permissions. Removed when it is not put in place.
#pragma once

#include <string>
#include <sys/types.h>

namespace TQ::SettingsFileAccess {

class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile();
    TemporaryFile(TemporaryFile const&) = delete;
    TemporaryFile& operator=(TemporaryFile const&) = delete;

    // Creates the file in the folder of `target`; false with the reason when it could not be.
    bool Create(std::string const& target, std::string& reason);
    // Writes `bytes`, gives the file `mode`, flushes it to the disk and renames it over the
    // target; false with the reason when a step failed.
    bool PutInPlace(std::string const& bytes, mode_t mode, std::string& reason);

    // Empty until created.
    std::string const& Path() const { return mPath; }

private:
    bool Failed(std::string& reason) const;

    std::string mTarget;
    std::string mPath;
    int mDescriptor = -1;
    bool mPlaced = false;
};

}  // namespace TQ::SettingsFileAccess
