// Pixels drawn with OpenGL, read back from the bound framebuffer; both builds.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace TQTest {

struct RGBA {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(RGBA const& other) const { return r == other.r && g == other.g && b == other.b && a == other.a; }
    bool operator!=(RGBA const& other) const { return !(*this == other); }
};
std::ostream& operator<<(std::ostream& out, RGBA const& pixel);

// Pixels read back from the current framebuffer, rows from the top as the renderer's y runs.
class ReadBack {
public:
    // The rectangle (0, 0, width, height) of the bound framebuffer (glReadPixels).
    ReadBack(long width, long height);

    RGBA At(long x, long y) const;
    long Width() const { return mWidth; }
    long Height() const { return mHeight; }
    // Pixels equal to the colour inside (left, top, right, bottom), edges exclusive right/bottom.
    long Count(RGBA const& color, long left, long top, long right, long bottom) const;
    // Writes the pixels as a PNG into the folder named by TQ_TEST_PICTURES, for a look at what
    // was drawn, and returns its path; nothing (and an empty path) when it is not set.
    std::string SavePNG(std::string const& name) const;

private:
    long mWidth;
    long mHeight;
    std::vector<std::uint8_t> mRows;
};

}  // namespace TQTest
