/*
 * Writes firmware files built by sim::MakeFirmwareFile into a TempFolder and loads them with
 * RavikFirmwareFileInfo::LoadFromFile(path, verifyCrc). The tests check the fields read from the
 * 32-byte big-endian trailer at the file's end, and the result each bad file gets. A file under 32
 * bytes gets InvalidArgument. A bad total length or CRC gets Fail. A missing path, a folder or an
 * empty path gets InvalidArgument. An unreadable file throws. FixCrc rewrites the CRC after each
 * edit, so a test fails only for the change it makes.
 */
#include "Flashwright/Engine/DeviceSpecificInfo/RavikFirmwareFileInfo.h"

#include <random>

#include <gtest/gtest.h>

#include "Flashwright/Engine/DeviceSpecificInfo/CRC32.h"
#include "Flashwright/Engine/DeviceSpecificInfo/FirmwareTrailer.h"
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Utilities/Storage/TQFile.h"
#include "tests/support/SimulatedDevice.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Image(std::size_t size, unsigned seed = 1)
{
    std::mt19937 generator(seed);
    Bytes bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(generator());
    return bytes;
}

// A 70-byte image plus the 32-byte trailer gives the 102 that ReadsTheBigEndianTrailer expects as
// the total length.
Bytes ValidFile(std::size_t imageSize = 70) { return sim::MakeFirmwareFile(Image(imageSize), "RAVIK DJ-8", 0x1234, 0x5022, 0x1234); }

// Where a trailer field lies in the whole file.
std::size_t FieldOffset(Bytes const& file, std::size_t trailerOffset) { return file.size() - FirmwareTrailer::kSize + trailerOffset; }

// The CRC field recomputed, so that only the change under test is wrong.
void FixCrc(Bytes& file)
{
    std::uint8_t const zeros[FirmwareTrailer::kCrcSize] = {};
    std::size_t const crcOffset = FieldOffset(file, FirmwareTrailer::kCrcOffset);
    // The CRC covers every byte before the field, followed by four zero bytes for the field
    // itself. The result is stored big-endian in place.
    std::uint32_t const crc = CRC32().calc(file.data(), static_cast<int>(crcOffset)).calc(zeros, sizeof zeros).get();
    sim::WriteBigEndian(&file[crcOffset], crc, 4);
}

class RavikFirmwareFileInfoTest : public ::testing::Test {
protected:
    TQ::TQResult Load(Bytes const& bytes, bool verifyCrc)
    {
        // The counter gives each load a new file name, so no load reads a file written earlier in
        // the same test.
        return info.LoadFromFile(folder.Write("fw" + std::to_string(counter++) + ".bin", bytes), verifyCrc);
    }

    TempFolder folder;
    RavikFirmwareFileInfo info;
    int counter = 0;
};

TEST_F(RavikFirmwareFileInfoTest, ReadsTheBigEndianTrailer)
{
    ASSERT_EQ(Load(ValidFile(), true), TQ::Result::OK);
    EXPECT_TRUE(info.IsValid());
    EXPECT_EQ(info.GetModelName().Narrow(), "RAVIK DJ-8");
    EXPECT_EQ(info.GetVendorID(), 0x1234);
    EXPECT_EQ(info.GetProductID(), 0x5022);
    EXPECT_EQ(info.GetFirmwareVersion(), 0x1234);
    // The packed version keeps the major number in the top 4 bits and the minor number in the low
    // 12: 0x1234 gives 1 and 0x234.
    EXPECT_EQ(info.GetFirmwareVersion() >> 12, 1);
    EXPECT_EQ(info.GetFirmwareVersion() & 0xFFF, 0x234);
    EXPECT_EQ(info.GetTotalLength(), 102u);
}

TEST_F(RavikFirmwareFileInfoTest, FileOfJustATrailerLoads)
{
    Bytes const file = sim::MakeFirmwareFile({}, "X", 1, 2, 3);
    ASSERT_EQ(file.size(), 32u);
    EXPECT_EQ(Load(file, true), TQ::Result::OK);
}

TEST_F(RavikFirmwareFileInfoTest, SeventeenLettersGiveASixteenCharacterName)
{
    Bytes file = ValidFile();
    // The model name starts at the trailer's first byte. Seventeen letters there, one more than
    // the name holds, must still give exactly 16 characters.
    std::fill(file.end() - 32, file.end() - 15, 'A');
    FixCrc(file);
    ASSERT_EQ(Load(file, true), TQ::Result::OK);
    EXPECT_EQ(info.GetModelName().Narrow(), std::string(16, 'A'));
}

TEST_F(RavikFirmwareFileInfoTest, EveryShortOrArbitraryFileIsRefused)
{
    for (std::size_t length = 0; length <= 64; ++length) {
        Bytes const bytes = Image(length, static_cast<unsigned>(length) + 100);
        // Below 32 bytes no trailer fits. From 32 bytes on, random trailers are rejected as Fail
        // whether or not the CRC is checked.
        TQ::TQResult const expected = length < 32 ? TQ::Result::InvalidArgument : TQ::Result::Fail;
        EXPECT_EQ(Load(bytes, true), expected) << length;
        EXPECT_EQ(Load(bytes, false), expected) << length;
        EXPECT_FALSE(info.IsValid());
    }
}

TEST_F(RavikFirmwareFileInfoTest, EveryTruncationIsRefused)
{
    Bytes const file = ValidFile();
    for (std::size_t length = 0; length < file.size(); ++length) {
        Bytes const truncated(file.begin(), file.begin() + static_cast<long>(length));
        EXPECT_EQ(Load(truncated, true), length < 32 ? TQ::Result::InvalidArgument : TQ::Result::Fail) << length;
        EXPECT_FALSE(info.IsValid());
    }
}

TEST_F(RavikFirmwareFileInfoTest, TotalLengthOffByOneFailsWithOrWithoutCrc)
{
    for (int delta : {-1, +1}) {
        Bytes file = ValidFile();
        sim::WriteBigEndian(&file[FieldOffset(file, FirmwareTrailer::kTotalLengthOffset)],
                            static_cast<std::uint32_t>(file.size() + delta), 4);
        FixCrc(file);
        EXPECT_EQ(Load(file, true), TQ::Result::Fail) << delta;
        EXPECT_EQ(Load(file, false), TQ::Result::Fail) << delta;
        EXPECT_EQ(info.GetVendorID(), 0x1234);  // the fields read so far stay
        EXPECT_FALSE(info.IsValid());
    }
}

TEST_F(RavikFirmwareFileInfoTest, AFlippedByteAnywhereFailsTheCrcCheck)
{
    Bytes const file = ValidFile();
    for (std::size_t offset = 0; offset < file.size(); ++offset) {
        std::size_t const lengthField = FieldOffset(file, FirmwareTrailer::kTotalLengthOffset);
        if (offset >= lengthField && offset < lengthField + 4)
            continue;  // the length field fails its own check, tested above
        Bytes flipped = file;
        flipped[offset] ^= 0x01;
        EXPECT_EQ(Load(flipped, true), TQ::Result::Fail) << offset;
    }
}

TEST_F(RavikFirmwareFileInfoTest, WrongCrcLoadsWithoutTheCheck)
{
    Bytes file = ValidFile();
    // Byte 5 lies in the image, outside the trailer.
    file[5] ^= 0xFF;
    EXPECT_EQ(Load(file, false), TQ::Result::OK);
    EXPECT_TRUE(info.IsValid());
    // With the CRC rewritten, the same edited image passes the check. The acceptance above
    // therefore came only from skipping the check.
    FixCrc(file);
    EXPECT_EQ(Load(file, true), TQ::Result::OK);
}

TEST_F(RavikFirmwareFileInfoTest, MissingPathAndFolderAreInvalidArguments)
{
    EXPECT_EQ(info.LoadFromFile(folder.PathOf("missing.bin"), true), TQ::Result::InvalidArgument);
    // A folder given as the file path, and an empty path, are refused in the same way as a missing
    // file.
    EXPECT_EQ(info.LoadFromFile(TempFolder::ToString(folder.Path()), true), TQ::Result::InvalidArgument);
    EXPECT_EQ(info.LoadFromFile(TQ::StringT<>(), true), TQ::Result::InvalidArgument);
}

TEST_F(RavikFirmwareFileInfoTest, UnreadableFileRaisesTheFileLayersException)
{
    UnreadableFile const unreadable(folder);
    // UnreadableFile leaves its path empty where the system cannot make such a file.
    if (unreadable.Path().IsEmpty())
        GTEST_SKIP() << "this system offers no file that cannot be read";
    EXPECT_THROW(info.LoadFromFile(unreadable.Path(), true), TQ::ExceptionBase);
    EXPECT_FALSE(info.IsValid());
}

TEST_F(RavikFirmwareFileInfoTest, NonAsciiPath)
{
    TQ::StringT<> const path = folder.Write(u8"Fïrmwäre 固件/fw.bin", ValidFile());
    EXPECT_EQ(info.LoadFromFile(path, true), TQ::Result::OK);
}

// Tests CRC32's overload that reads a range of a TQ::File. It must equal the buffer CRC for the
// whole file, for ranges starting or ending around 65536, for the last byte alone and for an empty
// range.
TEST(CRC32File, EqualsTheBufferCrcOverAnyRange)
{
    TempFolder folder;
    Bytes const bytes = Image(200000, 9);
    TQ::StringT<> const path = folder.Write("data.bin", bytes);
    TQ::File file(path, TQ::StringT<>(), TQ::File::MODE_READ);
    struct Range {
        std::uint32_t offset, length;
    };
    for (Range r : {Range{0, 200000}, Range{0, 65536}, Range{0, 65537}, Range{65535, 70000}, Range{17, 3000},
                    Range{199999, 1}, Range{0, 0}}) {
        std::uint32_t const expected = CRC32().calc(bytes.data() + r.offset, static_cast<int>(r.length)).get();
        EXPECT_EQ(CRC32().calc(file, r.offset, r.length).get(), expected) << r.offset << "+" << r.length;
    }
    EXPECT_EQ(CRC32().calc(file, 0, 0x80000000u).get(), 0u);  // a negative length reads nothing
}

}  // namespace
