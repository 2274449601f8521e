// A binary file opened by folder and name (or full path): reads and writes at the current or
// an absolute position, seeks, reports its length. Failures throw the framework's runtime
// error. Copies of an open file share its descriptor; the last one to close it closes it.
//
// Also a few path services: existence tests, folder creation, the file-name part of a path
// and legal file names.
#pragma once

#include <cstdint>

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Utilities/Storage/Holder.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class File {
public:
    // Open-mode flags, combined with OR. Every open file can be read.
    enum TMode : std::uint32_t {
        MODE_READ = 0x10000,
        MODE_WRITE = 0x20000,             // reading and writing
        MODE_TRUNCATE = 0x40000,          // Windows, with MODE_CREATE: fail when the file exists
        MODE_CREATE = 0x80000,            // create the file when it does not exist
        MODE_DELETE_ON_CLOSE = 0x100000,  // delete the file when the last holder closes it
    };

    enum SeekStart { SEEK_FROM_START = 0, SEEK_FROM_CURRENT = 1, SEEK_FROM_END = 2 };

    // As a position: where the last read or write stopped.
    static constexpr unsigned long kCurrentPosition = 0xFFFFFFFF;

    // Opens at once: an open failure throws out of the constructor.
    File(StringT<> const& folder, StringT<> const& name, std::uint32_t mode);
    File(File const&) = default;
    File& operator=(File const&) = default;
    virtual ~File();

    // The path is folder + separator + name, or the folder alone when the name is empty.
    // 1 when already open, 0 when opened; throws when the file cannot be opened.
    virtual TQResult Open(StringT<> const& folder, StringT<> const& name, std::uint32_t mode);
    // Closes the file when this is its last holder. Always 0.
    virtual TQResult Close();
    // Reads `count` bytes, first moving to `position` unless it is kCurrentPosition; returns
    // the number read.
    virtual unsigned long Read(void* buffer, unsigned long count, unsigned long position = kCurrentPosition);
    // Writes `count` bytes (MODE_WRITE only), first moving to `position` as Read does.
    virtual unsigned long Write(void const* data, unsigned long count, unsigned long position = kCurrentPosition);
    // Moves the position relative to SeekStart; never throws. Linux: 0 or -1. Windows: the new
    // position or -1.
    virtual TQResult Seek(long offset, int origin);

    unsigned long GetLength() const;
    // The OS file descriptor; -1 while closed.
    int GetRef() const;
    bool IsOpen() const { return !!mDescriptor; }

    // Something that is not a folder exists at the path.
    static bool FileExists(StringT<> const& path);
    // A file or a folder exists at the path.
    static bool PathExists(StringT<> const& path);
    // 1 when the folder exists already, the general failure when a file is in the way, else
    // creates it with its missing parents: 0, or the general failure when that did not work.
    static TQResult CreateFolder(StringT<> const& path);
    // The part after the last "\" or "/"; the whole path when there is none or it ends there.
    static StringT<> StripPath(StringT<> const& path);
    // The name with each of \ / : * ? " < > | & ; , ^ ( ) replaced by '_'.
    static StringT<> MakeLegalFileName(StringT<> const& name);

#ifdef _WIN32
    // windows.h makes GetLongPathName a macro; the member keeps its own name.
#undef GetLongPathName
    // The long form of a path (its 8.3 parts expanded).
    static StringT<> GetLongPathName(StringT<> const& path);
    // Fills `files` with folder + "\" + name of every file (not folder) matching the pattern.
    // Returns their count; the not-implemented code when the folder is none, the general
    // failure when the listing broke off.
    static TQResult FindFiles(StringT<> const& folder, StringT<> const& pattern, StringArrayT& files);
    // The folder part of a path.
    static StringT<> StripFileName(StringT<> const& path);
#endif

private:
    RCPtr<LHolder<int>> mDescriptor;
    StringT<> mName;
    StringT<> mPath;
    std::uint32_t mMode;
};

// Creates every folder on the way to `path` and, unless `isFile`, the path itself, ignoring
// failures. Returns whether the folder (for a file: its folder) exists afterwards.
bool make_sure_path_exists(StringT<> const& path, bool isFile);

}  // namespace TQ
