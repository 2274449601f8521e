#include "TQFramework/IniFileManager/SettingsFileAccess.h"

#include <algorithm>
#include <windows.h>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ::SettingsFileAccess {
namespace {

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

// Puts the written file in place of the target. An existing target is replaced with
// ReplaceFileW, which keeps its security settings (a file only its owner may read stays so);
// its attributes the new file already has, as not every ReplaceFileW carries them over (wine's
// does not). A first file is moved into place.
bool PutInPlace(StringT<> const& temporary, StringT<> const& target, bool targetExists)
{
    if (!targetExists)
        return MoveFileExW(temporary.CStr(), target.CStr(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    return ReplaceFileW(target.CStr(), temporary.CStr(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
}

}  // namespace

bool ReplaceWholeFile(std::string const& path, std::string const& bytes, std::string& reason)
{
    std::string const temporaryName = path + ".tmp-" + std::to_string(GetCurrentProcessId());
    StringT<> const target(path.c_str());
    StringT<> const temporary(temporaryName.c_str());
    DWORD const existing = GetFileAttributesW(target.CStr());
    HANDLE const file =
        CreateFileW(temporary.CStr(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, AttributesToKeep(existing), nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = temporaryName + ": " + Platform::SystemErrorMessage(GetLastError());
        return false;
    }
    bool const written = WriteAll(file, bytes) && FlushFileBuffers(file);
    DWORD const writeError = GetLastError();
    CloseHandle(file);
    if (!written || !PutInPlace(temporary, target, existing != INVALID_FILE_ATTRIBUTES)) {
        reason = (written ? path : temporaryName) + ": " + Platform::SystemErrorMessage(written ? GetLastError() : writeError);
        DeleteFileW(temporary.CStr());
        return false;
    }
    return true;
}

}  // namespace TQ::SettingsFileAccess
