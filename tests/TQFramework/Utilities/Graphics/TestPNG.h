// A small PNG writer for tests: any colour type and bit depth, optionally Adam7-interlaced,
// with palette and transparency chunks as given. Independent of the reader under test.
#pragma once

#include <cstdint>
#include <vector>

struct TestPNG {
    enum ColorType { GREY = 0, RGB = 2, PALETTE = 3, GREY_ALPHA = 4, RGBA = 6 };

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 8;
    ColorType colorType = RGBA;
    bool interlaced = false;
    std::vector<std::uint8_t> palette;       // PLTE: R, G, B per entry
    std::vector<std::uint8_t> transparency;  // tRNS chunk data as stored
    std::vector<std::uint16_t> samples;      // row by row, pixel by pixel, channel by channel

    // An 8-bit RGBA image from R, G, B, A bytes.
    static TestPNG FromRGBA(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> const& rgba);

    std::vector<std::uint8_t> Encode() const;
};
