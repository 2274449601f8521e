/*
 * Opens a file from a folder and a name, keeps its descriptor in a reference-counted holder that
 * copies of the File share, and does reads, writes, seeks and length queries through the
 * FilePlatform functions. Each platform call moves the bytes of one OS call, so Read and Write
 * loop until the whole count is done. Platform constants decide whether a short read throws and
 * what Seek returns. The path services ask FilePlatform::KindOf what is at a path, and
 * make_sure_path_exists creates a folder for each separator it finds.
 */
#include "TQFramework/Utilities/Storage/TQFile.h"

#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Utilities/Storage/TQFilePlatform.h"

namespace TQ {

namespace {
// Both separators count on every platform, so paths in either style are split the same way.
bool IsSeparator(StringT<>::CharType unit)
{
    return unit == '\\' || unit == '/';
}
}  // namespace

File::File(StringT<> const& folder, StringT<> const& name, std::uint32_t mode) : mMode(mode)
{
    Open(folder, name, mode);
}

File::~File()
{
    Close();
}

TQResult File::Open(StringT<> const& folder, StringT<> const& name, std::uint32_t mode)
{
    // An open File keeps its path and mode; the new arguments are ignored.
    if (IsOpen())
        return 1;
    // An empty name means the folder is the whole path; both empty cannot name anything.
    if (name.IsEmpty()) {
        if (folder.IsEmpty())
            TQ_THROW(RuntimeError, "invalid pathname");
        mPath = folder;
    } else {
        mName = name;
        mPath = folder + StringT<>(Platform::kPathSeparator) + name;
    }
    mMode = mode;
    int const descriptor = FilePlatform::OpenDescriptor(mPath, mode);
    if (descriptor < 0)
        TQ_THROW(RuntimeError, "open");
    // A new holder starts the reference count, so copies of this File made afterwards share one
    // descriptor.
    mDescriptor = LHolder<int>::Create();
    *mDescriptor->Get() = descriptor;
    return 0;
}

TQResult File::Close()
{
    if (!mDescriptor)
        return 0;
    // A copy that shares the descriptor only lets go of it; the last holder closes the file.
    if (mDescriptor->GetReferenceCount() == 1) {
        FilePlatform::CloseDescriptor(*mDescriptor->Get());
        // Only the last holder deletes the file, after the descriptor is closed, using this copy's
        // mode and path.
        if (mMode & MODE_DELETE_ON_CLOSE)
            FilePlatform::RemoveFile(mPath);
    }
    mDescriptor.SetNull();
    return 0;
}

unsigned long File::Read(void* buffer, unsigned long count, unsigned long position)
{
    if (!IsOpen())
        TQ_THROW(RuntimeError, "read");
    // The seek must land exactly on the position: for position 100, anything but 100 returned
    // throws.
    if (position != kCurrentPosition &&
        FilePlatform::SeekDescriptor(GetRef(), position, SEEK_FROM_START) != static_cast<long long>(position))
        TQ_THROW(RuntimeError, FilePlatform::kPositionFailure);
    unsigned long done = 0;
    // One platform read can return fewer bytes than asked; 0 means the end of the file and stops
    // the loop.
    while (done < count) {
        long const read = FilePlatform::ReadDescriptor(GetRef(), static_cast<char*>(buffer) + done, count - done);
        if (read < 0)
            TQ_THROW(RuntimeError, "read");
        if (read == 0)
            break;
        done += static_cast<unsigned long>(read);
    }
    // On Linux the end before `count` throws; on Windows the shorter count is returned.
    if (done < count && FilePlatform::kShortReadFails)
        TQ_THROW(RuntimeError, "read");
    return done;
}

unsigned long File::Write(void const* data, unsigned long count, unsigned long position)
{
    // The mode is tested first, so a read-only File throws this even while closed.
    if (!(mMode & MODE_WRITE))
        TQ_THROW(RuntimeError, "file is read only");
    if (!IsOpen())
        TQ_THROW(RuntimeError, "write");
    if (position != kCurrentPosition &&
        FilePlatform::SeekDescriptor(GetRef(), position, SEEK_FROM_START) != static_cast<long long>(position))
        TQ_THROW(RuntimeError, FilePlatform::kPositionFailure);
    unsigned long done = 0;
    while (done < count) {
        long const written =
            FilePlatform::WriteDescriptor(GetRef(), static_cast<char const*>(data) + done, count - done);
        // A write of 0 bytes counts as failure, as the loop could otherwise never finish.
        if (written <= 0)
            TQ_THROW(RuntimeError, "write");
        done += static_cast<unsigned long>(written);
    }
    return done;
}

TQResult File::Seek(long offset, int origin)
{
    if (!IsOpen() || origin < SEEK_FROM_START || origin > SEEK_FROM_END)
        return -1;
    long long const position = FilePlatform::SeekDescriptor(GetRef(), offset, origin);
    if (position < 0)
        return -1;
    return FilePlatform::kSeekGivesPosition ? static_cast<TQResult>(position) : 0;
}

unsigned long File::GetLength() const
{
    // A closed file gives -1 and throws the same error as a failed length query.
    long long const length = IsOpen() ? FilePlatform::DescriptorLength(GetRef()) : -1;
    if (length < 0)
        TQ_THROW(RuntimeError, FilePlatform::kLengthFailure);
    return static_cast<unsigned long>(length);
}

int File::GetRef() const
{
    return IsOpen() ? *mDescriptor->Get() : -1;
}

bool File::FileExists(StringT<> const& path)
{
    return FilePlatform::KindOf(path) == FilePlatform::PathKind::File;
}

bool File::PathExists(StringT<> const& path)
{
    return FilePlatform::KindOf(path) != FilePlatform::PathKind::None;
}

TQResult File::CreateFolder(StringT<> const& path)
{
    switch (FilePlatform::KindOf(path)) {
    case FilePlatform::PathKind::Folder:
        return 1;
    case FilePlatform::PathKind::File:
        return Result::Fail;
    case FilePlatform::PathKind::None:
        break;
    }
    // Reached only when nothing is at the path: parents and the folder itself are created.
    return make_sure_path_exists(path, false) ? 0 : Result::Fail;
}

StringT<> File::StripPath(StringT<> const& path)
{
    // The later of the two separators wins: "a/b\c.txt" gives 3 and returns "c.txt"; "a/b/" ends
    // at its separator and is returned whole.
    long const separator = std::max(path.LastIndexOf('\\'), path.LastIndexOf('/'));
    if (separator < 0 || separator + 1 == static_cast<long>(path.GetLength()))
        return path;
    return path.GetSubString(separator + 1);
}

StringT<> File::MakeLegalFileName(StringT<> const& name)
{
    StringT<> legal = name;
    legal.Replace("\\/:*?\"<>|&;,^()", '_');
    return legal;
}

bool make_sure_path_exists(StringT<> const& path, bool isFile)
{
    unsigned long const length = path.GetLength();
    unsigned long lastSeparator = 0;
    // Starting at 1 skips a leading separator, so a root such as "/x" never asks for an empty
    // folder.
    for (unsigned long i = 1; i < length; ++i) {
        if (IsSeparator(path.GetCharAt(i))) {
            FilePlatform::CreateOneFolder(path.Left(static_cast<long>(i)));
            lastSeparator = i;
        }
    }
    // For "a/b/c" folders "a", "a/b" and then "a/b/c" are created, and the result is whether
    // "a/b/c" exists.
    if (!isFile) {
        FilePlatform::CreateOneFolder(path);
        return File::PathExists(path);
    }
    // For "a/b/f.txt" the test is on "a/b"; a name with no separator after index 0 counts as
    // having its folder.
    return lastSeparator == 0 || File::PathExists(path.Left(static_cast<long>(lastSeparator)));
}

}  // namespace TQ
