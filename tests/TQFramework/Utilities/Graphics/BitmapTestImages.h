// Image files for the bitmap tests, written into a test's own folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "TestPNG.h"
#include "tests/support/TempFolder.h"

// An RGBA image whose pixel (x, y) is R = x, G = y, B = 0x80, A = 0xFF, so every pixel tells
// where it came from.
inline TestPNG CoordinateImage(std::uint32_t width, std::uint32_t height)
{
    std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint8_t* const pixel = &rgba[(std::size_t(y) * width + x) * 4];
            pixel[0] = static_cast<std::uint8_t>(x);
            pixel[1] = static_cast<std::uint8_t>(y);
            pixel[2] = 0x80;
            pixel[3] = 0xFF;
        }
    }
    return TestPNG::FromRGBA(width, height, rgba);
}

inline TQ::StringT<> WritePNG(TempFolder const& folder, std::string const& name, TestPNG const& image)
{
    return folder.Write(name, image.Encode());
}
