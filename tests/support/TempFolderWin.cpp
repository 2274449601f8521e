/*
 * Keeps a freshly written file open with no sharing, so other opens of it fail.
 */
#include "tests/support/TempFolder.h"

#include <windows.h>

UnreadableFile::UnreadableFile(TempFolder const& folder)
{
    TQ::StringT<> const path = folder.Write("unreadable.bin", std::vector<std::uint8_t>(64, 0x55));
    // Share mode 0 refuses every other open while this handle lives.
    HANDLE const handle = CreateFileW(path.CStr(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // On failure the path stays empty, which tells the caller that no such file is offered.
    if (handle == INVALID_HANDLE_VALUE)
        return;
    mHandle = reinterpret_cast<std::intptr_t>(handle);
    mPath = path;
}

UnreadableFile::~UnreadableFile()
{
    if (mHandle != -1)
        CloseHandle(reinterpret_cast<HANDLE>(mHandle));
}
