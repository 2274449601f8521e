// The firmware file as the upload reads it: a buffered stream opened for binary reading.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/Utilities/Storage/StringT.h"

class FirmwareFileStream {
public:
    FirmwareFileStream() = default;
    ~FirmwareFileStream() { Close(); }
    FirmwareFileStream(FirmwareFileStream const&) = delete;
    FirmwareFileStream& operator=(FirmwareFileStream const&) = delete;

    // Closes any open file first. False when the file cannot be opened; `error` then holds
    // the system's text for why.
    bool Open(TQ::StringT<> const& path, std::string& error);
    void Close();
    bool IsOpen() const { return mFile != nullptr; }

    // The file's length, the read position kept; 0 when none is open.
    long ByteCount() const;
    // Reads up to `count` bytes at the read position: the number read, or Result::Fail when
    // no file is open.
    long Read(long count, std::uint8_t* buffer);

private:
    // The platform's open of `path` for binary reading; null on failure, errno set.
    static std::FILE* OpenForReading(TQ::StringT<> const& path);

    std::FILE* mFile = nullptr;
};
