#include "TQFramework/IniFileManager/SettingsFileAccess.h"

#include <algorithm>
#include <utility>
#include <windows.h>

#include "TQFramework/IniFileManager/SettingsFileAccessPlatform.h"
#include "TQFramework/IniFileManager/SettingsFileReplaceWin.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ::SettingsFileAccess {
namespace {

std::string Failure(std::string const& path, DWORD error)
{
    return path + ": " + Platform::SystemErrorMessage(error);
}

class Handle {
public:
    explicit Handle(HANDLE handle) : mHandle(handle) {}
    ~Handle() { CloseHandle(mHandle); }
    Handle(Handle const&) = delete;
    Handle& operator=(Handle const&) = delete;
    HANDLE Get() const { return mHandle; }

private:
    HANDLE mHandle;
};

// A read of at most `size` bytes; below 0 when it failed.
long ReadSomeOf(HANDLE file, char* buffer, std::size_t size)
{
    DWORD count = 0;
    if (!ReadFile(file, buffer, static_cast<DWORD>(size), &count, nullptr))
        return -1;
    return static_cast<long>(count);
}

bool WriteAll(HANDLE file, std::string const& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        DWORD const chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 30));
        DWORD count = 0;
        if (!WriteFile(file, bytes.data() + written, chunk, &count, nullptr) || count == 0)
            return false;
        written += count;
    }
    return true;
}

// The attributes a rewrite carries over from the file it replaces. Read-only is not among them:
// such a file is not replaced at all.
DWORD AttributesToKeep(DWORD existing)
{
    constexpr DWORD kKept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    DWORD const kept = existing == INVALID_FILE_ATTRIBUTES ? 0 : existing & kKept;
    return kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
}

unsigned long ReplaceWithReplaceFile(wchar_t const* target, wchar_t const* replacement)
{
    return ReplaceFileW(target, replacement, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
               ? ERROR_SUCCESS
               : GetLastError();
}

Native::ReplaceExisting& ReplaceExistingStep()
{
    static Native::ReplaceExisting step = ReplaceWithReplaceFile;
    return step;
}

DWORD MoveIntoPlace(StringT<> const& temporary, StringT<> const& target)
{
    return MoveFileExW(temporary.CStr(), target.CStr(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? ERROR_SUCCESS
               : GetLastError();
}

// ReplaceFileW gave up after it had taken the old file from its name: the new content is in the
// temporary file alone, so that is moved into place (without the old file's security settings,
// which may not have carried over), or kept where it is when that fails too.
bool FinishHalfReplacement(StringT<> const& temporary, StringT<> const& target, DWORD replaceError, std::string& reason)
{
    DWORD const moveError = MoveIntoPlace(temporary, target);
    if (moveError == ERROR_SUCCESS)
        return true;
    reason = Failure(target.Narrow(), replaceError) + "; the new content is kept in " + temporary.Narrow() +
             ", which could not take its place: " + Platform::SystemErrorMessage(moveError);
    return false;
}

// Puts the written file in place of the target. An existing target is replaced with
// ReplaceFileW, which keeps its security settings (a file only its owner may read stays so);
// its attributes the new file already has, as not every ReplaceFileW carries them over (wine's
// does not). A first file is moved into place. When that fails, the temporary file is removed
// unless it holds the only copy of the settings.
bool PutInPlace(StringT<> const& temporary, StringT<> const& target, bool targetExists, std::string& reason)
{
    DWORD const error =
        targetExists ? ReplaceExistingStep()(target.CStr(), temporary.CStr()) : MoveIntoPlace(temporary, target);
    if (error == ERROR_SUCCESS)
        return true;
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
        return FinishHalfReplacement(temporary, target, error, reason);
    // Any other failure leaves both files under their own names.
    reason = Failure(target.Narrow(), error);
    DeleteFileW(temporary.CStr());
    return false;
}

}  // namespace

namespace Native {

ReadOutcome ReadRegularFile(std::string const& path, std::size_t readLimit, std::string& bytes, std::string& reason)
{
    StringT<> const filePath(path.c_str());
    HANDLE const opened = CreateFileW(filePath.CStr(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        DWORD const error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return ReadOutcome::Missing;
        reason = Failure(path, error);
        return ReadOutcome::Failed;
    }
    Handle const file(opened);
    // A pipe or a device would make the read wait for data that may never come.
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
        reason = path + ": not a regular file";
        return ReadOutcome::Failed;
    }
    auto const readSome = [&file](char* buffer, std::size_t size) { return ReadSomeOf(file.Get(), buffer, size); };
    if (!ReadUpTo(readLimit, bytes, readSome)) {
        reason = Failure(path, GetLastError());
        return ReadOutcome::Failed;
    }
    return ReadOutcome::Read;
}

bool ReplaceRegularFile(std::string const& path, std::string const& bytes, std::string& reason)
{
    std::string const temporaryName = TemporaryNameBeside(path);
    StringT<> const target(path.c_str());
    StringT<> const temporary(temporaryName.c_str());
    DWORD const existing = GetFileAttributesW(target.CStr());
    // CREATE_NEW: whatever is at the name already, a file or a link planted there, fails the
    // creation instead of being written through. Not shared while it is written.
    HANDLE const file =
        CreateFileW(temporary.CStr(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, AttributesToKeep(existing), nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = Failure(temporaryName, GetLastError());
        return false;
    }
    bool const written = WriteAll(file, bytes) && FlushFileBuffers(file);
    DWORD const writeError = GetLastError();
    CloseHandle(file);
    if (!written) {
        reason = Failure(temporaryName, writeError);
        DeleteFileW(temporary.CStr());
        return false;
    }
    return PutInPlace(temporary, target, existing != INVALID_FILE_ATTRIBUTES, reason);
}

ReplaceExisting UseReplaceExisting(ReplaceExisting step)
{
    return std::exchange(ReplaceExistingStep(), std::move(step));
}

}  // namespace Native
}  // namespace TQ::SettingsFileAccess
