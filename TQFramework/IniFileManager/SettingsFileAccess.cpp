/*
 * Holds the portable half of the settings file access: the size limit on reads and writes, the
 * temporary names, and the chunked read loop that both platform readers run through ReadSome.
 * ReadWholeFile and ReplaceWholeFile wrap the Native functions with the limit.
 */
#include "TQFramework/IniFileManager/SettingsFileAccess.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <random>

#include "TQFramework/IniFileManager/SettingsFileAccessPlatform.h"

namespace TQ::SettingsFileAccess {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

std::string TooLarge(std::string const& path)
{
    return path + ": larger than a settings file can be (" + std::to_string(kMaxFileBytes) + " bytes)";
}

}  // namespace

std::string TemporaryNameBeside(std::string const& target)
{
    // The system's random source: a name another user could work out would let them plant a
    // file or a link there first.
    std::random_device random;
    char digits[17];
    // Two 32-bit draws as eight hex digits each: 16 characters plus the terminating NUL fill the
    // 17 bytes.
    std::snprintf(digits, sizeof digits, "%08x%08x", static_cast<unsigned>(random()), static_cast<unsigned>(random()));
    return target + ".tmp-" + digits;
}

bool ReadUpTo(std::size_t readLimit, std::string& bytes, ReadSome const& readSome)
{
    bytes.clear();
    while (bytes.size() < readLimit) {
        std::size_t const before = bytes.size();
        // Grows by at most one chunk and never past readLimit; with a limit of 100000, the reads
        // ask for 65536 and then 34464 bytes.
        bytes.resize(before + std::min(kReadChunk, readLimit - before));
        long const count = readSome(bytes.data() + before, bytes.size() - before);
        // Shrinks back to what was read; a failure keeps the bytes read before it.
        bytes.resize(before + static_cast<std::size_t>(std::max(count, 0L)));
        if (count == 0)
            return true;
        if (count < 0)
            return false;
    }
    // Reaching readLimit stops without checking for more, so a larger file comes back cut at the
    // limit.
    return true;
}

ReadOutcome ReadWholeFile(std::string const& path, std::string& bytes, std::string& reason)
{
    // One byte more than the limit is asked for, so a file above the limit shows up as too long
    // rather than as a whole file cut short.
    ReadOutcome const outcome = Native::ReadRegularFile(path, kMaxFileBytes + 1, bytes, reason);
    if (outcome == ReadOutcome::Read && bytes.size() > kMaxFileBytes) {
        reason = TooLarge(path);
        return ReadOutcome::Failed;
    }
    return outcome;
}

bool ReplaceWholeFile(std::string const& path, std::string const& bytes, std::string& reason)
{
    // Checked before anything on disk is touched.
    if (bytes.size() > kMaxFileBytes) {
        reason = TooLarge(path);
        return false;
    }
    try {
        return Native::ReplaceRegularFile(path, bytes, reason);
    } catch (std::exception const& e) {
        // The random source of the temporary name may be missing.
        reason = path + ": " + e.what();
        return false;
    }
}

}  // namespace TQ::SettingsFileAccess
