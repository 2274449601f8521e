/*
 * Wraps a C stdio stream whose open function each platform supplies; ByteCount measures by seeking
 * to the end and back, so reads continue where they were.
 */
#include "Flashwright/Engine/FirmwareFileStream.h"

#include <cerrno>
#include <cstring>

bool FirmwareFileStream::Open(TQ::StringT<> const& path, std::string& error)
{
    Close();
    // Reset, so that a code left by an earlier call is not reported as this open's failure.
    errno = 0;
    mFile = OpenForReading(path);
    if (!mFile)
        error = std::strerror(errno);
    return IsOpen();
}

void FirmwareFileStream::Close()
{
    if (mFile)
        std::fclose(mFile);
    mFile = nullptr;
}

long FirmwareFileStream::ByteCount() const
{
    if (!mFile)
        return 0;
    long const position = std::ftell(mFile);
    std::fseek(mFile, 0, SEEK_END);
    long const length = std::ftell(mFile);
    std::fseek(mFile, position, SEEK_SET);
    return length;
}

long FirmwareFileStream::Read(long count, std::uint8_t* buffer)
{
    if (!mFile)
        return TQ::Result::Fail;
    return static_cast<long>(std::fread(buffer, 1, static_cast<std::size_t>(count), mFile));
}
