// The PNG reader: every colour type, depth and interlacing comes out as 8-bit R, G, B, A;
// bad files end in the reader's exceptions with the framework's texts.
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <zlib.h>

#include "BitmapTestImages.h"
#include "TQFramework/Utilities/Graphics/PNGFile.h"

using namespace TQ;

namespace {
using RGBA = std::array<std::uint8_t, 4>;

// One row of the format table: how the test image is built, and what the reader must produce for
// each of its pixels.
struct FormatCase {
    char const* name;
    TestPNG::ColorType colorType;
    int bitDepth;
    bool interlaced;
    // PLTE bytes; when empty, no PLTE chunk is written.
    std::vector<std::uint8_t> palette;
    // tRNS bytes as stored; when empty, no tRNS chunk is written.
    std::vector<std::uint8_t> transparency;
    // The samples of pixel i and the colour the reader must give for it.
    std::function<std::vector<std::uint16_t>(unsigned)> samples;
    std::function<RGBA(unsigned)> expected;
};

// A width of 11 and a height of 9 leave partial Adam7 passes, and at depths below 8 they leave
// rows that don't end on a byte boundary.
constexpr std::uint32_t kWidth = 11;
constexpr std::uint32_t kHeight = 9;

// A value that changes with each pixel and channel and wraps mod 256: for pixel 10, channel 2 it
// is 10 * 37 + 2 * 101 = 572, kept as 60.
std::uint8_t Byte(unsigned i, unsigned salt)
{
    return static_cast<std::uint8_t>(i * 37 + salt * 101);
}

std::vector<FormatCase> const& FormatCases()
{
    // The table is built once, on first use, and each later call returns that same table.
    static std::vector<FormatCase> const cases = {
        {"rgba8",
         TestPNG::RGBA,
         8,
         false,
         {},
         {},
         [](unsigned i) {
             return std::vector<std::uint16_t>{Byte(i, 0), Byte(i, 1), Byte(i, 2), Byte(i, 3)};
         },
         [](unsigned i) {
             return RGBA{Byte(i, 0), Byte(i, 1), Byte(i, 2), Byte(i, 3)};
         }},
        {"rgba8 interlaced",
         TestPNG::RGBA,
         8,
         true,
         {},
         {},
         [](unsigned i) {
             return std::vector<std::uint16_t>{Byte(i, 0), Byte(i, 1), Byte(i, 2), Byte(i, 3)};
         },
         [](unsigned i) {
             return RGBA{Byte(i, 0), Byte(i, 1), Byte(i, 2), Byte(i, 3)};
         }},
        {"rgb8",
         TestPNG::RGB,
         8,
         false,
         {},
         {},
         [](unsigned i) {
             return std::vector<std::uint16_t>{Byte(i, 0), Byte(i, 1), Byte(i, 2)};
         },
         [](unsigned i) {
             // The file has no alpha, so RGB comes out opaque.
             return RGBA{Byte(i, 0), Byte(i, 1), Byte(i, 2), 0xFF};
         }},
        {"rgb8 with a transparent colour",
         TestPNG::RGB,
         8,
         false,
         {},
         {0, 5, 0, 6, 0, 7},
         [](unsigned i) {
             // For RGB, tRNS holds three 16-bit samples, here 5, 6, 7. Odd pixels match that
             // colour exactly and must read as transparent; even pixels differ in blue and stay
             // opaque.
             return std::vector<std::uint16_t>{5, 6, static_cast<std::uint16_t>(i % 2 ? 7 : 8)};
         },
         [](unsigned i) {
             return RGBA{5, 6, static_cast<std::uint8_t>(i % 2 ? 7 : 8), static_cast<std::uint8_t>(i % 2 ? 0 : 0xFF)};
         }},
        {"rgb16",
         TestPNG::RGB,
         16,
         false,
         {},
         {},
         [](unsigned i) {
             // Each 16-bit sample keeps only its high byte: the 0x7F low byte of red does not
             // round it up, and 0xFFFF becomes 0xFF.
             return std::vector<std::uint16_t>{static_cast<std::uint16_t>(Byte(i, 0) << 8 | 0x7F),
                                               static_cast<std::uint16_t>(Byte(i, 1) << 8), 0xFFFF};
         },
         [](unsigned i) {
             return RGBA{Byte(i, 0), Byte(i, 1), 0xFF, 0xFF};
         }},
        {"rgba16 interlaced",
         TestPNG::RGBA,
         16,
         true,
         {},
         {},
         [](unsigned i) {
             return std::vector<std::uint16_t>{static_cast<std::uint16_t>(Byte(i, 0) << 8), 0, 0x1234,
                                               static_cast<std::uint16_t>(Byte(i, 3) << 8 | 0xFF)};
         },
         [](unsigned i) {
             // 0x1234 becomes 0x12, and the 0xFF low byte of alpha is dropped.
             return RGBA{Byte(i, 0), 0, 0x12, Byte(i, 3)};
         }},
        {"grey8",
         TestPNG::GREY,
         8,
         false,
         {},
         {},
         [](unsigned i) { return std::vector<std::uint16_t>{Byte(i, 0)}; },
         [](unsigned i) {
             return RGBA{Byte(i, 0), Byte(i, 0), Byte(i, 0), 0xFF};
         }},
        {"grey1",
         TestPNG::GREY,
         1,
         false,
         {},
         {},
         [](unsigned i) { return std::vector<std::uint16_t>{static_cast<std::uint16_t>(i % 3 == 0)}; },
         [](unsigned i) {
             // A 1-bit level of 1 is scaled to full white.
             std::uint8_t const v = i % 3 == 0 ? 0xFF : 0;
             return RGBA{v, v, v, 0xFF};
         }},
        {"grey2 with a transparent level, interlaced",
         TestPNG::GREY,
         2,
         true,
         {},
         {0, 1},
         [](unsigned i) { return std::vector<std::uint16_t>{static_cast<std::uint16_t>(i % 4)}; },
         [](unsigned i) {
             // The 2-bit levels 0 to 3 are scaled by 0x55, so 3 becomes 0xFF. The tRNS value 1
             // makes level 1 transparent.
             std::uint8_t const v = static_cast<std::uint8_t>((i % 4) * 0x55);
             return RGBA{v, v, v, static_cast<std::uint8_t>(i % 4 == 1 ? 0 : 0xFF)};
         }},
        {"grey and alpha 8",
         TestPNG::GREY_ALPHA,
         8,
         false,
         {},
         {},
         [](unsigned i) {
             return std::vector<std::uint16_t>{Byte(i, 0), Byte(i, 1)};
         },
         [](unsigned i) {
             // Grey is copied into all three colour channels, and the second sample becomes alpha.
             return RGBA{Byte(i, 0), Byte(i, 0), Byte(i, 0), Byte(i, 1)};
         }},
        {"grey and alpha 16",
         TestPNG::GREY_ALPHA,
         16,
         false,
         {},
         {},
         [](unsigned i) {
             return std::vector<std::uint16_t>{static_cast<std::uint16_t>(Byte(i, 0) << 8),
                                               static_cast<std::uint16_t>(Byte(i, 1) << 8)};
         },
         [](unsigned i) {
             return RGBA{Byte(i, 0), Byte(i, 0), Byte(i, 0), Byte(i, 1)};
         }},
        {"palette8",
         TestPNG::PALETTE,
         8,
         false,
         {10, 20, 30, 40, 50, 60, 70, 80, 90},
         {},
         [](unsigned i) { return std::vector<std::uint16_t>{static_cast<std::uint16_t>(i % 3)}; },
         [](unsigned i) {
             // There are three entries: (10, 20, 30), (40, 50, 60) and (70, 80, 90). Index k gives
             // 10 + 30 k, then the next two values.
             std::uint8_t const base = static_cast<std::uint8_t>(10 + 30 * (i % 3));
             return RGBA{base, static_cast<std::uint8_t>(base + 10), static_cast<std::uint8_t>(base + 20), 0xFF};
         }},
        {"palette4 with transparency",
         TestPNG::PALETTE,
         4,
         false,
         {1, 2, 3, 4, 5, 6},
         {0x40},
         [](unsigned i) { return std::vector<std::uint16_t>{static_cast<std::uint16_t>(i % 2)}; },
         [](unsigned i) {
             // tRNS holds one alpha, which belongs to entry 0 only; entry 1 has none and is
             // opaque.
             return i % 2 ? RGBA{4, 5, 6, 0xFF} : RGBA{1, 2, 3, 0x40};
         }},
        {"palette2 interlaced",
         TestPNG::PALETTE,
         2,
         true,
         {0, 0, 0, 255, 255, 255},
         {},
         [](unsigned i) { return std::vector<std::uint16_t>{static_cast<std::uint16_t>(i % 5 == 0)}; },
         [](unsigned i) {
             // Index 1 names the second entry, which is white.
             std::uint8_t const v = i % 5 == 0 ? 0xFF : 0;
             return RGBA{v, v, v, 0xFF};
         }},
    };
    return cases;
}

// Copies the case's layout into a TestPNG and lays the samples out pixel after pixel, row by row,
// as Encode expects.
TestPNG ImageOf(FormatCase const& c)
{
    TestPNG image;
    image.width = kWidth;
    image.height = kHeight;
    image.colorType = c.colorType;
    image.bitDepth = c.bitDepth;
    image.interlaced = c.interlaced;
    image.palette = c.palette;
    image.transparency = c.transparency;
    for (unsigned i = 0; i < kWidth * kHeight; ++i) {
        std::vector<std::uint16_t> const samples = c.samples(i);
        image.samples.insert(image.samples.end(), samples.begin(), samples.end());
    }
    return image;
}

class PNGFileTest : public ::testing::Test {
protected:
    // The message of the reader's runtime error for the file.
    std::string ErrorOf(StringT<> const& path)
    {
        // Left null so that the handler can check that the reader assigned nothing before
        // throwing.
        RCPtr<LBitmapData> data;
        try {
            PNGFile::Read(path, data);
        } catch (std::runtime_error const& error) {
            EXPECT_FALSE(data);
            return error.what();
        }
        // When nothing is thrown, the failure is recorded, and the empty text also makes the
        // caller's Contains check fail.
        ADD_FAILURE() << "no exception for " << path.Narrow();
        return "";
    }

    StringT<> WriteBytes(std::vector<std::uint8_t> const& bytes) { return folder.Write("image.png", bytes); }

    TempFolder folder;
};

bool Contains(std::string const& text, std::string const& part)
{
    return text.find(part) != std::string::npos;
}
}  // namespace

TEST_F(PNGFileTest, EveryLayoutBecomesEightBitRGBA)
{
    for (FormatCase const& c : FormatCases()) {
        SCOPED_TRACE(c.name);
        RCPtr<LBitmapData> data;
        // The same file name is rewritten for each case; Read returns 0 on success.
        ASSERT_EQ(0, PNGFile::Read(WritePNG(folder, "format.png", ImageOf(c)), data));
        ASSERT_EQ(kWidth, data->GetWidth());
        ASSERT_EQ(kHeight, data->GetHeight());
        // The stride is exactly four bytes per pixel, so rows carry no padding.
        EXPECT_EQ(kWidth * 4, data->GetStride());
        for (unsigned i = 0; i < kWidth * kHeight; ++i) {
            // Pixel i lies at column i % kWidth, row i / kWidth, in the same order ImageOf wrote
            // it.
            std::uint8_t const* const bytes = data->GetPixelBytes(i % kWidth, i / kWidth);
            RGBA const read{bytes[0], bytes[1], bytes[2], bytes[3]};
            ASSERT_EQ(c.expected(i), read) << "pixel " << i % kWidth << ", " << i / kWidth;
        }
    }
}

TEST_F(PNGFileTest, AMissingFileCannotBeOpened)
{
    StringT<> const path = folder.PathOf("missing.png");
    // The error text must contain the path exactly as given.
    EXPECT_TRUE(Contains(ErrorOf(path), "[read_png_file] File " + path.Narrow() + " could not be opened for reading"));
}

TEST_F(PNGFileTest, ThePathIsDataNotAFormat)
{
    // The file name holds printf conversions; the message must carry them literally, with the path
    // intact.
    StringT<> const path = folder.PathOf("100%n%s%d.png");
    EXPECT_TRUE(Contains(ErrorOf(path), "File " + path.Narrow() + " could not"));
}

TEST_F(PNGFileTest, BadFilesEndInTheReadersErrors)
{
    constexpr std::size_t kSignatureAndHeader = 33;  // the signature, then IHDR's 25 bytes
    constexpr std::size_t kEndChunk = 12;            // IEND: length, type and CRC
    std::vector<std::uint8_t> const good = CoordinateImage(8, 8).Encode();
    // One IDAT chunk follows the header: its length, type, data and CRC; then IEND.
    std::size_t const dataLength = std::size_t(good[kSignatureAndHeader]) << 24 | good[kSignatureAndHeader + 1] << 16 |
                                   good[kSignatureAndHeader + 2] << 8 | good[kSignatureAndHeader + 3];
    // IDAT's big-endian length field sits at offset 33. Its CRC follows the 4-byte length, the
    // 4-byte type and the data, so the CRC starts at 33 + 8 + dataLength.
    std::size_t const dataCRC = kSignatureAndHeader + 8 + dataLength;
    // Confirms that the file is exactly one IDAT plus IEND, so the offsets above are right.
    ASSERT_EQ(dataCRC + 4 + kEndChunk, good.size());
    std::vector<std::uint8_t> badHeaderCRC = good;
    // Offset 29 is the first byte of IHDR's CRC, the last field of the 33-byte prefix.
    badHeaderCRC[kSignatureAndHeader - 4] ^= 0xFF;  // the IHDR chunk's CRC
    std::vector<std::uint8_t> badDataCRC = good;
    badDataCRC[dataCRC] ^= 0xFF;
    std::vector<std::uint8_t> notPNG = good;
    // Byte 1 of the signature is 'P'; any other value fails the signature check.
    notPNG[1] = 'J';

    struct Case {
        char const* name;
        std::vector<std::uint8_t> bytes;
        char const* message;
    };
    // Each case names the reader stage that rejects it: the signature check, header setup
    // (init_io) or pixel reading (read_image). The pixel cut of 20 bytes removes IEND's 12 bytes,
    // IDAT's 4-byte CRC and 4 bytes of its data.
    Case const cases[] = {
        {"empty", {}, "is not recognized as a PNG file"},
        {"bad signature", notPNG, "is not recognized as a PNG file"},
        {"signature only", std::vector<std::uint8_t>(good.begin(), good.begin() + 8), "Error during init_io"},
        {"cut in the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 20), "Error during init_io"},
        {"bad header CRC", badHeaderCRC, "Error during init_io"},
        {"cut in the pixels", std::vector<std::uint8_t>(good.begin(), good.end() - 20), "Error during read_image"},
        {"bad data CRC", badDataCRC, "Error during read_image"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same image.png.
        std::string const message = ErrorOf(WriteBytes(c.bytes));
        EXPECT_TRUE(Contains(message, c.message)) << message;
    }
}

TEST_F(PNGFileTest, TheNotAPNGMessageNamesThePath)
{
    // Ten bytes starting with a GIF signature: long enough to hold a signature, but not a PNG one.
    StringT<> const path = WriteBytes({'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0});
    EXPECT_TRUE(Contains(ErrorOf(path), "[read_png_file] File " + path.Narrow() + " is not recognized as a PNG file"));
}

TEST_F(PNGFileTest, SidesAboveTheLargestTextureAreRefused)
{
    TestPNG wide;
    // One column past the limit is refused while the header is read.
    wide.width = PNGFile::kMaxSide + 1;
    wide.height = 1;
    wide.colorType = TestPNG::GREY;
    // GREY has one channel, so there is one zero sample for each column of the single row.
    wide.samples.assign(wide.width, 0);
    EXPECT_TRUE(Contains(ErrorOf(WritePNG(folder, "wide.png", wide)), "Error during init_io"));

    TestPNG largest = wide;
    largest.width = PNGFile::kMaxSide;
    largest.samples.assign(largest.width, 0);
    RCPtr<LBitmapData> data;
    // A width of exactly kMaxSide is still accepted.
    EXPECT_EQ(0, PNGFile::Read(WritePNG(folder, "largest.png", largest), data));
    EXPECT_EQ(PNGFile::kMaxSide, data->GetWidth());
}

TEST_F(PNGFileTest, AHeaderAnnouncingMorePixelsThanTheFileCanHoldIsRefusedBeforeAllocating)
{
    // 16384 x 16384 RGBA would be 1 GiB of pixels; the file holds a few bytes of data.
    std::vector<std::uint8_t> const good = CoordinateImage(1, 1).Encode();
    // Replace IHDR (bytes 8 to 32) by one announcing the large image, with its CRC.
    std::vector<std::uint8_t> large = good;
    // Offsets 16 to 19 hold the width and 20 to 23 the height, big-endian; each becomes
    // 0x00004000, which is 16384.
    large[16] = large[17] = large[19] = large[20] = large[21] = large[23] = 0;
    large[18] = large[22] = 0x40;
    // The CRC covers the chunk type and data at offsets 12 to 28. It is written big-endian over
    // the old CRC at offsets 29 to 32.
    std::uint32_t const crc = static_cast<std::uint32_t>(crc32(0, large.data() + 12, 17));
    for (int i = 0; i < 4; ++i)
        large[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    // The header is valid, so the refusal comes from the pixel-reading stage.
    EXPECT_TRUE(Contains(ErrorOf(WriteBytes(large)), "Error during read_image"));
}
