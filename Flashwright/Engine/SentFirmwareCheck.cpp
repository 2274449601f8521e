/*
 * Follows each sent block into a running CRC-32 that counts the stored-CRC bytes as zeros, and
 * copies the bytes that fall in the trailer window at the verified length's end. Matches then
 * requires the exact length, trailer fields naming the verified length and CRC, and the running
 * CRC equal to the verified one.
 */
#include "Flashwright/Engine/SentFirmwareCheck.h"

#include <algorithm>

#include "Flashwright/Engine/DeviceSpecificInfo/FirmwareTrailer.h"

using namespace FirmwareTrailer;

SentFirmwareCheck::SentFirmwareCheck(RavikFirmwareFileInfo const& verified)
    : mVerified(verified.IsValid()), mLength(verified.GetTotalLength()), mCrc(verified.GetCRC())
{
}

void SentFirmwareCheck::Feed(std::uint8_t const* data, long count)
{
    std::uint64_t const begin = mSent;
    mSent += static_cast<std::uint64_t>(count);
    if (!mVerified)
        return;
    // Bytes past the verified length are counted but neither hashed nor copied, so a longer file
    // fails the length test.
    std::uint64_t const end = std::min<std::uint64_t>(mSent, mLength);
    std::uint64_t const storedCrcStart = mLength - kCrcSize;
    if (begin < storedCrcStart)
        mRunningCrc.calc(data, static_cast<int>(std::min(end, storedCrcStart) - begin));
    static std::uint8_t const zero = 0;
    // Stored-CRC positions inside this block each feed one zero byte.
    for (std::uint64_t position = std::max(begin, storedCrcStart); position < end; ++position)
        mRunningCrc.calc(&zero, 1);
    std::uint64_t const trailerStart = mLength - kSize;
    for (std::uint64_t position = std::max(begin, trailerStart); position < end; ++position)
        mTrailer[position - trailerStart] = data[position - begin];
}

bool SentFirmwareCheck::Matches() const
{
    // An invalid record never matches, whatever was fed.
    return mVerified && mSent == mLength && ReadBigEndian32(mTrailer + kTotalLengthOffset) == mLength &&
           ReadBigEndian32(mTrailer + kCrcOffset) == mCrc && mRunningCrc.get() == mCrc;
}
