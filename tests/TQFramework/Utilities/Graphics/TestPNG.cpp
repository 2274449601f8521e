/*
 * Encodes a TestPNG into the bytes of a PNG file. Encode first checks that the sample count
 * matches width, height and channels. It turns the samples into filter-0 rows, once for the whole
 * image or once per Adam7 pass, and compresses them with zlib. It then writes the signature, IHDR,
 * the optional PLTE and tRNS, one IDAT and IEND. Each chunk goes through PutChunk, which frames
 * the data with its length and a CRC-32.
 */
#include "TestPNG.h"

#include <cstring>
#include <stdexcept>
#include <zlib.h>

namespace {
// The number of samples per pixel; palette and grey images store one per pixel, and an unknown
// type gives 0.
int ChannelsOf(TestPNG::ColorType type)
{
    switch (type) {
    case TestPNG::GREY:
    case TestPNG::PALETTE: return 1;
    case TestPNG::GREY_ALPHA: return 2;
    case TestPNG::RGB: return 3;
    case TestPNG::RGBA: return 4;
    }
    return 0;
}

void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The CRC covers the 4 type bytes and the data but not the length, so the type and data are
// gathered in one buffer first.
void PutChunk(std::vector<std::uint8_t>& out, char const* type, std::vector<std::uint8_t> const& data)
{
    PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBigEndian32(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

struct Pass {
    std::uint32_t x0, y0, dx, dy;
};
// One pass from (0, 0) stepping 1 each way covers every pixel; a non-interlaced image is written
// as this single pass.
constexpr Pass kWholeImage[] = {{0, 0, 1, 1}};
// The seven Adam7 passes, each given as start column, start row, column step and row step.
constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// Filter type 0 rows of the pass, samples packed most significant bit first.
void PutPassRows(TestPNG const& image, Pass const& pass, std::vector<std::uint8_t>& raw)
{
    int const channels = ChannelsOf(image.colorType);
    for (std::uint32_t y = pass.y0; y < image.height; y += pass.dy) {
        // A pass that starts right of the last column has no pixels in any row, so it writes
        // nothing; with a width of 3, the pass starting at column 4 is skipped.
        if (pass.x0 >= image.width)
            return;
        // Each row opens with filter type byte 0 (none).
        raw.push_back(0);
        std::uint32_t bits = 0;
        int bitCount = 0;
        for (std::uint32_t x = pass.x0; x < image.width; x += pass.dx) {
            for (int c = 0; c < channels; ++c) {
                std::uint16_t const sample = image.samples[(std::size_t(y) * image.width + x) * channels + c];
                if (image.bitDepth == 16) {
                    raw.push_back(static_cast<std::uint8_t>(sample >> 8));
                    raw.push_back(static_cast<std::uint8_t>(sample));
                } else if (image.bitDepth == 8) {
                    raw.push_back(static_cast<std::uint8_t>(sample));
                } else {
                    // Depths 1, 2 and 4 divide 8, so bitCount reaches 8 exactly and never
                    // overshoots.
                    bits = (bits << image.bitDepth) | sample;
                    bitCount += image.bitDepth;
                    if (bitCount == 8) {
                        raw.push_back(static_cast<std::uint8_t>(bits));
                        bits = 0;
                        bitCount = 0;
                    }
                }
            }
        }
        // A row's leftover bits are padded with zeros on the right: 11 two-bit samples fill two
        // bytes and leave 6 bits, which are shifted left by 2.
        if (bitCount > 0)
            raw.push_back(static_cast<std::uint8_t>(bits << (8 - bitCount)));
    }
}
}  // namespace

TestPNG TestPNG::FromRGBA(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> const& rgba)
{
    TestPNG image;
    image.width = width;
    image.height = height;
    // The default layout is 8-bit RGBA, so each byte becomes one sample.
    image.samples.assign(rgba.begin(), rgba.end());
    return image;
}

std::vector<std::uint8_t> TestPNG::Encode() const
{
    if (samples.size() != std::size_t(width) * height * ChannelsOf(colorType))
        throw std::logic_error("TestPNG: sample count does not match the image");
    std::vector<std::uint8_t> raw;
    if (interlaced) {
        for (Pass const& pass : kAdam7)
            PutPassRows(*this, pass, raw);
    } else {
        PutPassRows(*this, kWholeImage[0], raw);
    }
    // compressBound gives the worst-case size; the buffer is then trimmed to the size compress
    // reports.
    uLongf compressedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> compressed(compressedSize);
    compress(compressed.data(), &compressedSize, raw.data(), static_cast<uLong>(raw.size()));
    compressed.resize(compressedSize);

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian32(header, width);
    PutBigEndian32(header, height);
    header.push_back(static_cast<std::uint8_t>(bitDepth));
    header.push_back(static_cast<std::uint8_t>(colorType));
    // Compression method 0 and filter method 0, the only ones PNG defines.
    header.push_back(0);
    header.push_back(0);
    header.push_back(interlaced ? 1 : 0);
    PutChunk(file, "IHDR", header);
    if (!palette.empty())
        PutChunk(file, "PLTE", palette);
    if (!transparency.empty())
        PutChunk(file, "tRNS", transparency);
    PutChunk(file, "IDAT", compressed);
    PutChunk(file, "IEND", {});
    return file;
}
