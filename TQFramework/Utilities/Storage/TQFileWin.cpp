// Files over the C run-time's descriptors with the wide (UTF-16) path functions, and the
// Windows path services.
#include "TQFramework/Utilities/Storage/TQFilePlatform.h"
#include "TQFramework/Utilities/Storage/TQFile.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#include <shlwapi.h>

#include <vector>

#include "TQFramework/Utilities/Storage/StringArrayT.h"

#undef GetLongPathName

namespace TQ {

namespace FilePlatform {

// Windows exceptions name the run-time calls used; short reads return the smaller count and Seek
// returns the new position.
char const* const kLengthFailure = "fstat";
char const* const kPositionFailure = "lseek";
bool const kShortReadFails = false;
bool const kSeekGivesPosition = true;

int OpenDescriptor(StringT<> const& path, std::uint32_t mode)
{
    // Binary mode keeps the run-time from translating line ends or stopping at end-of-file bytes.
    int flags = _O_BINARY | ((mode & File::MODE_WRITE) ? _O_RDWR : _O_RDONLY);
    if (mode & File::MODE_CREATE) {
        flags |= _O_CREAT;
        // MODE_TRUNCATE only matters with MODE_CREATE: the open then fails when the file exists.
        if (mode & File::MODE_TRUNCATE)
            flags |= _O_EXCL;
    }
    int descriptor = -1;
    // Other processes may open the file for reading and writing meanwhile; a created file gets
    // read and write permission.
    if (_wsopen_s(&descriptor, path.CStr(), flags, _SH_DENYNO, _S_IREAD | _S_IWRITE) != 0)
        return -1;
    return descriptor;
}

void CloseDescriptor(int descriptor)
{
    _close(descriptor);
}

void RemoveFile(StringT<> const& path)
{
    _wunlink(path.CStr());
}

long long SeekDescriptor(int descriptor, long long offset, int origin)
{
    return _lseeki64(descriptor, offset, origin);
}

long ReadDescriptor(int descriptor, void* buffer, unsigned long count)
{
    // The run-time takes an unsigned int count, so the count is narrowed here.
    return _read(descriptor, buffer, static_cast<unsigned int>(count));
}

long WriteDescriptor(int descriptor, void const* data, unsigned long count)
{
    return _write(descriptor, data, static_cast<unsigned int>(count));
}

long long DescriptorLength(int descriptor)
{
    struct _stat64 status;
    return _fstat64(descriptor, &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

PathKind KindOf(StringT<> const& path)
{
    DWORD const attributes = path.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.CStr());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return PathKind::None;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
}

void CreateOneFolder(StringT<> const& path)
{
    CreateDirectoryW(path.CStr(), nullptr);
}

}  // namespace FilePlatform

StringT<> File::GetLongPathName(StringT<> const& path)
{
    wchar_t longPath[MAX_PATH] = {};
    // The call returns the length written, or the size needed when the buffer is too small, or 0
    // on failure.
    DWORD const length = GetLongPathNameW(path.CStr(), longPath, MAX_PATH);
    // A missing file or a long form that does not fit: the path as given.
    if (length == 0 || length >= MAX_PATH)
        return path;
    return StringT<>(longPath);
}

TQResult File::FindFiles(StringT<> const& folder, StringT<> const& pattern, StringArrayT& files)
{
    // The list is emptied first, so a missing folder or no match leaves it empty.
    files.SetCount(0);
    if (FilePlatform::KindOf(folder) != FilePlatform::PathKind::Folder)
        return Result::NotImplemented;
    StringT<> const prefix = folder + StringT<>('\\');
    WIN32_FIND_DATAW entry;
    HANDLE const search = FindFirstFileW((prefix + pattern).CStr(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : Result::Fail;
    do {
        // Folders matching the pattern are skipped; only files are listed.
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.AppendItem(prefix + StringT<>(entry.cFileName));
    } while (FindNextFileW(search, &entry));
    // The error is read before FindClose, which could change it; only ERROR_NO_MORE_FILES means
    // the listing ran to its end.
    DWORD const stopped = GetLastError();
    FindClose(search);
    if (stopped != ERROR_NO_MORE_FILES)
        return Result::Fail;
    return static_cast<TQResult>(files.GetCount());
}

StringT<> File::StripFileName(StringT<> const& path)
{
    // PathRemoveFileSpecW edits its buffer in place, so a copy with its terminator is made:
    // "C:\dir\f.txt" becomes "C:\dir".
    std::vector<wchar_t> folder(path.CStr(), path.CStr() + path.GetLength() + 1);
    PathRemoveFileSpecW(folder.data());
    return StringT<>(folder.data());
}

}  // namespace TQ
