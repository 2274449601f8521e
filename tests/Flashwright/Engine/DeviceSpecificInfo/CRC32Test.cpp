/*
 * Checks CRC32, an accumulator that is fed with calc, which returns the object so calls chain, and
 * is read with get. Results are compared with the known check value for "123456789", with zlib's
 * crc32, and with a bitwise reference. Other tests cover feeding in pieces, reset, counts of zero
 * or below, and the firmware rule of taking the CRC with its stored field counted as four zero
 * bytes.
 */
#include "Flashwright/Engine/DeviceSpecificInfo/CRC32.h"

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

std::vector<std::uint8_t> RandomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 generator(seed);
    std::vector<std::uint8_t> bytes(count);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(generator());
    return bytes;
}

std::uint32_t ZlibCrc(std::vector<std::uint8_t> const& bytes)
{
    // crc32(0, Z_NULL, 0) yields zlib's starting value, and one further call covers the whole
    // buffer.
    return static_cast<std::uint32_t>(crc32(crc32(0, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

// The table rule itself, bit by bit, so the check does not rest on zlib alone.
std::uint32_t BitwiseCrc(std::vector<std::uint8_t> const& bytes)
{
    // Starting at all ones and inverting at the end means empty input gives ~0xFFFFFFFF = 0, which
    // is the result EmptyInputGivesZero expects from CRC32.
    std::uint32_t value = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        value ^= b;
        // Per bit, shift right and XOR in 0xEDB88320 only when the dropped low bit was 1. The
        // expression 0u - (value & 1u) is all ones or zero, so it acts as that condition without a
        // branch.
        for (int bit = 0; bit < 8; ++bit)
            value = (value >> 1) ^ (0xEDB88320u & (0u - (value & 1u)));
    }
    return ~value;
}

TEST(CRC32, KnownCheckValue)
{
    char const text[] = "123456789";
    EXPECT_EQ(CRC32().calc(text, 9).get(), 0xCBF43926u);
}

TEST(CRC32, EmptyInputGivesZero) { EXPECT_EQ(CRC32().get(), 0u); }

TEST(CRC32, MatchesZlibAndTableRuleOnRandomDataOfManyLengths)
{
    // The lengths sit on and around powers of two. Seeding with the length gives each length its
    // own data, and the same data on every run.
    for (std::size_t length : {0, 1, 2, 3, 4, 5, 7, 8, 15, 16, 31, 32, 33, 63, 64, 255, 256, 1023, 1024, 1025, 4096, 65537}) {
        auto const bytes = RandomBytes(length, static_cast<unsigned>(length));
        std::uint32_t const crc = CRC32().calc(bytes.data(), static_cast<int>(bytes.size())).get();
        EXPECT_EQ(crc, ZlibCrc(bytes)) << "length " << length;
        EXPECT_EQ(crc, BitwiseCrc(bytes)) << "length " << length;
    }
}

TEST(CRC32, FeedingInPiecesEqualsFeedingAtOnce)
{
    auto const bytes = RandomBytes(5000, 7);
    CRC32 pieces;
    // Piece sizes run 1, 4, 13, 40, 121, 364, 62, … (each is step*3 % 1031 + 1), so they stay
    // within 1..1031. std::min cuts the last piece to the bytes that remain.
    for (std::size_t offset = 0, step = 1; offset < bytes.size(); offset += step, step = step * 3 % 1031 + 1)
        pieces.calc(bytes.data() + offset, static_cast<int>(std::min(step, bytes.size() - offset)));
    EXPECT_EQ(pieces.get(), ZlibCrc(bytes));
}

TEST(CRC32, ZeroOrNegativeCountChangesNothing)
{
    std::uint8_t const byte = 0x5A;
    CRC32 crc;
    crc.calc(&byte, 1);
    std::uint32_t const before = crc.get();
    // Counts of 0 and -1, and a null pointer with -100, must each leave the sum unchanged. The
    // null pointer therefore must not be read when the count is not positive.
    crc.calc(&byte, 0).calc(&byte, -1).calc(nullptr, -100);
    EXPECT_EQ(crc.get(), before);
}

TEST(CRC32, ResetStartsOver)
{
    auto const bytes = RandomBytes(100, 3);
    CRC32 crc;
    crc.calc(bytes.data(), 50);
    crc.reset();
    crc.calc(bytes.data(), 100);
    EXPECT_EQ(crc.get(), ZlibCrc(bytes));
}

// A firmware file's CRC is taken with its stored CRC field as four zero bytes.
TEST(CRC32, TrailerRuleOverShortestFile)
{
    auto bytes = RandomBytes(32, 11);
    std::vector<std::uint8_t> withZeroField(bytes.begin(), bytes.end() - 4);
    withZeroField.insert(withZeroField.end(), 4, 0);
    std::uint8_t const zeros[4] = {};
    // The first 28 bytes, then four zero bytes in place of the last four, give the same result as
    // a CRC over a copy whose last four bytes are zero.
    std::uint32_t const crc = CRC32().calc(bytes.data(), 28).calc(zeros, 4).get();
    EXPECT_EQ(crc, ZlibCrc(withZeroField));
}

}  // namespace
