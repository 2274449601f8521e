#include "Flashwright/Engine/SentFirmwareCheck.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kStoredCrcSize = 4;
constexpr std::size_t kTrailerLengthOffset = 24;
constexpr std::size_t kTrailerCrcOffset = 28;

std::uint32_t BigEndian32(std::uint8_t const* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

}  // namespace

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
    std::uint64_t const end = std::min<std::uint64_t>(mSent, mLength);
    std::uint64_t const storedCrcStart = mLength - kStoredCrcSize;
    if (begin < storedCrcStart)
        mRunningCrc.calc(data, static_cast<int>(std::min(end, storedCrcStart) - begin));
    static std::uint8_t const zero = 0;
    for (std::uint64_t position = std::max(begin, storedCrcStart); position < end; ++position)
        mRunningCrc.calc(&zero, 1);
    std::uint64_t const trailerStart = mLength - RavikFirmwareFileInfo::kTrailerSize;
    for (std::uint64_t position = std::max(begin, trailerStart); position < end; ++position)
        mTrailer[position - trailerStart] = data[position - begin];
}

bool SentFirmwareCheck::Matches() const
{
    return mVerified && mSent == mLength && BigEndian32(mTrailer + kTrailerLengthOffset) == mLength &&
           BigEndian32(mTrailer + kTrailerCrcOffset) == mCrc && mRunningCrc.get() == mCrc;
}
