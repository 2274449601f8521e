// A fresh folder for one test's files, removed with everything in it at the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "TQFramework/Utilities/Storage/StringT.h"

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(TempFolder const&) = delete;
    TempFolder& operator=(TempFolder const&) = delete;

    std::filesystem::path const& Path() const { return mPath; }
    // Writes `bytes` to the file `name` (UTF-8) in the folder; returns its full path.
    TQ::StringT<> Write(std::string const& name, std::vector<std::uint8_t> const& bytes) const;
    TQ::StringT<> PathOf(std::string const& name) const;

    static TQ::StringT<> ToString(std::filesystem::path const& path);

private:
    std::filesystem::path mPath;
};

// A file that exists but cannot be opened for reading, held so while this object lives:
// read permission withdrawn (or, for a user that ignores permissions, a write-only system
// file) on Linux, opened without sharing on Windows. Empty path when the system offers none.
class UnreadableFile {
public:
    explicit UnreadableFile(TempFolder const& folder);
    ~UnreadableFile();
    UnreadableFile(UnreadableFile const&) = delete;
    UnreadableFile& operator=(UnreadableFile const&) = delete;

    TQ::StringT<> const& Path() const { return mPath; }

private:
    TQ::StringT<> mPath;
#ifdef _WIN32
    std::intptr_t mHandle = -1;  // the file held open without sharing
#endif
};
